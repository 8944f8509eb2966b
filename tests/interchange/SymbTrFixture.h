// Small synthetic scores in the SymbTr text layout, written by the tests
// themselves, and a compact description of the figures an import gives.
#pragma once

#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "interchange/SymbTrReader.h"
#include "model/CRuvenkDoc.h"
#include "model/sAriza.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNota.h"

namespace symbtr_test {

// One row: Kod, Nota53, Pay/Payda, LNS, Soz1; Ms follows from a quarter-note
// tempo of 60 unless given.
struct Row {
    int kod = 9;
    std::string nota;
    int pay = 0, payda = 0;
    int lns = 95;
    std::string soz;
    int ms = -1;
    std::string ae;  // the NotaAE spelling when it differs from Nota53
};

inline Row U(const std::string& name, int metre, int unit) {
    return {51, "", metre, unit, 0, name, 0, ""};
}
inline Row N(const std::string& nota, int pay, int payda, const std::string& soz = "",
             int lns = 95) {
    return {9, nota, pay, payda, lns, soz, -1, ""};
}
inline Row E(int pay, int payda, const std::string& soz = "") {
    return {9, "Es", pay, payda, 100, soz, -1, ""};
}
// A note whose Arel-Ezgi spelling differs from its 53-tone one.
inline Row NA(const std::string& nota, const std::string& ae, int pay, int payda) {
    Row r{9, nota, pay, payda, 95, "", -1, ""};
    r.ae = ae;
    return r;
}
inline Row G(const std::string& nota, const std::string& soz = "") {
    return {8, nota, 0, 0, 95, soz, 0, ""};
}
inline Row K(int kod, const std::string& nota, int pay, int payda, const std::string& soz = "") {
    return {kod, nota, pay, payda, 95, soz, -1, ""};
}

// The file's text: header, rows with Sira, Koma53 and an Offset counted in
// usul cycles from the durations, LF line ends. NotaAE repeats Nota53 in the
// letter spelling unless the row gives its own.
inline std::string SymbTrFile(const std::vector<Row>& rows) {
    std::ostringstream out;
    out << "Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n";
    double offset = 0.0, cycle = 1.0;  // whole notes per cycle
    int sira = 0;
    for (const Row& r : rows) {
        ++sira;
        int koma = 0, komaAE = 0;
        std::string ae;
        if (r.kod == 51) {
            cycle = r.payda > 0 ? static_cast<double>(r.pay) / r.payda : 1.0;
        } else if (r.nota == "Es") {
            koma = -1;
        } else if (!r.nota.empty()) {
            SymbTrPitch p;
            if (ParsePitch53(r.nota, p)) {
                koma = p.Koma53();
                ae = std::string(1, "CDEFGAB"[p.step]) + r.nota.substr(r.nota.find_first_of(
                                                             "0123456789"));
            }
            if (!r.ae.empty()) ae = r.ae;
            komaAE = ParsePitchAE(ae, p) ? p.Koma53() : koma;
        }
        if (r.nota == "Es") {
            ae = "Es";
            komaAE = -1;
        }
        if (r.kod != 51 && r.payda > 0) offset += static_cast<double>(r.pay) / r.payda / cycle;
        const int ms = r.ms >= 0 ? r.ms : (r.payda > 0 ? 4000 * r.pay / r.payda : 0);
        out << sira << '\t' << r.kod << '\t' << r.nota << '\t' << ae << '\t' << koma << '\t'
            << komaAE << '\t' << r.pay << '\t' << r.payda << '\t' << ms << '\t' << r.lns << '\t'
            << (r.nota == "Es" ? 0 : 96) << '\t' << r.soz << '\t' << offset << '\n';
    }
    return out.str();
}

// The figures as tokens: H<metre>/<unit>u<usul>t<metronome>[<name>] section marker,
// N<pos>/<value>[a<art>] note, G<pos> grace note, R<value> rest, A<tenths>
// accidental, "." dot, | || |. ^ barlines (single, double, final, new staff),
// ( ) 3) tie/slur start, end and triplet end, K:<text> remark.
inline std::string Describe(const CRuvenkDoc& doc, bool withBreaks = false) {
    std::string out;
    auto add = [&](const std::string& token) {
        if (!out.empty()) out += ' ';
        out += token;
    };
    for (const auto& f : doc.figures) {
        switch (f->kind) {
            case KIND_HANE: {
                const auto& h = static_cast<const sHane&>(*f);
                add("H" + std::to_string(h.metre) + "/" + std::to_string(h.unit) + "u" +
                    std::to_string(h.usulIndex) + "t" + std::to_string(h.metronome) +
                    (h.sectionName.empty() ? "" : "[" + h.sectionName + "]"));
                break;
            }
            case KIND_NOTA: {
                const auto& n = static_cast<const sNota&>(*f);
                if (n.IsGrace())
                    add("G" + std::to_string(n.staffPos));
                else
                    add("N" + std::to_string(n.staffPos) + "/" + std::to_string(n.value) +
                        (n.articulation != 0 ? "a" + std::to_string(n.articulation) : ""));
                break;
            }
            case KIND_ES:
                add("R" + std::to_string(static_cast<const sEs&>(*f).value));
                break;
            case KIND_ARIZA:
                add("A" + std::to_string(static_cast<const sAriza&>(*f).komaTenths));
                break;
            case KIND_NOKTA:
                add(".");
                break;
            case KIND_AYIRGAC:
                switch (f->subtype) {
                    case BAR_SINGLE:
                        add("|");
                        break;
                    case BAR_DOUBLE:
                        add("||");
                        break;
                    case BAR_FINAL:
                        add("|.");
                        break;
                    case BAR_NEW_STAFF:
                        if (withBreaks) add("^");
                        break;
                    default:
                        add("B" + std::to_string(f->subtype));
                        break;
                }
                break;
            case KIND_BAG:
                add(f->subtype == BAG_START ? "(" : f->subtype == BAG_END ? ")" : "3)");
                break;
            case KIND_KAYIT:
                add("K:" + static_cast<const sKayit&>(*f).noteText);
                break;
            default:
                add("?");
                break;
        }
    }
    return out;
}

// The lyric syllables of line 1 of every note and rest that has one.
inline std::vector<std::string> Syllables(const CRuvenkDoc& doc) {
    std::vector<std::string> out;
    for (const auto& f : doc.figures) {
        if (const auto* n = As<sNota>(f.get()); n && !n->lyrics[0].empty())
            out.push_back(n->lyrics[0]);
        if (const auto* r = As<sEs>(f.get()); r && !r->lyrics[0].empty())
            out.push_back(r->lyrics[0]);
    }
    return out;
}

inline std::string RandomNota(std::mt19937& rng) {
    static const char* const STEPS[] = {"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"};
    static const int KOMAS[] = {0, 0, 0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 8, -8};
    const int step = static_cast<int>(rng() % 7);
    const int octave = step <= 1 ? 5 : 4 + static_cast<int>(rng() % 2);
    const int koma = KOMAS[rng() % std::size(KOMAS)];
    std::string n = std::string(STEPS[step]) + std::to_string(octave);
    if (koma != 0) n += (koma > 0 ? "#" : "b") + std::to_string(std::abs(koma));
    return n;
}

// Durations as Pay/Payda in 1/384 units: plain, dotted, tied-only values and
// whole triplet groups (negative: three notes of that triplet value).
struct Dur {
    int units, pay, payda;
};
inline constexpr Dur DURATIONS[] = {{384, 1, 1},  {288, 3, 4},  {192, 1, 2}, {144, 3, 8},
                                    {96, 1, 4},   {72, 3, 16},  {48, 1, 8},  {36, 3, 32},
                                    {24, 1, 16},  {12, 1, 32},  {240, 5, 8}, {336, 7, 8},
                                    {120, 5, 16}, {-96, 1, 12}, {-48, 1, 24}};

// A random piece that is metrically sound: one to three sections in Aksak,
// Sofyan, Fer, Düyek (written 16/8) or Hafîf, filled with plain, dotted and
// tied-only durations, beat-aligned triplets, rests, grace notes, ties of LNS
// 100, staccato and syllables. `pitches` receives the pitches in the order
// they sound, a tied note once.
inline std::vector<Row> RandomSoundPiece(unsigned seed, std::vector<std::string>& pitches) {
    std::mt19937 rng(seed);
    struct Usul {
        const char* name;
        int metre, unit, cycle;
    };
    static const Usul USULS_USED[] = {{"Aksak", 9, 8, 432},
                                      {"Sofyan", 4, 4, 384},
                                      {"Fer", 16, 4, 1536},
                                      {"Düyek", 16, 8, 768},
                                      {"Hafîf", 32, 2, 6144}};
    std::vector<Row> rows;
    std::string last;
    bool afterTriplet = false;
    const int sections = 1 + static_cast<int>(rng() % 3);
    for (int s = 0; s < sections; ++s) {
        const Usul& u = USULS_USED[rng() % std::size(USULS_USED)];
        rows.push_back(U(u.name, u.metre, u.unit));
        const int cycles = u.cycle > 2000 ? 1 : 2 + static_cast<int>(rng() % 3);
        for (int c = 0; c < cycles; ++c) {
            int left = u.cycle;
            while (left > 0) {
                Dur d = DURATIONS[rng() % std::size(DURATIONS)];
                if (std::abs(d.units) > left) continue;
                // Triplets fill a beat of their own, as they do in the music.
                if (d.units < 0 && (u.cycle - left) % -d.units != 0) continue;
                left -= std::abs(d.units);
                if (d.units < 0) {  // a triplet group
                    for (int k = 0; k < 3; ++k) {
                        last = RandomNota(rng);
                        pitches.push_back(last);
                        rows.push_back(N(last, d.pay, d.payda, rng() % 4 == 0 ? "la " : ""));
                    }
                    afterTriplet = true;
                    continue;
                }
                if (rng() % 7 == 0) {
                    rows.push_back(E(d.pay, d.payda, rng() % 3 == 0 ? "ah " : ""));
                    continue;
                }
                if (rng() % 8 == 0) {
                    const std::string grace = RandomNota(rng);
                    pitches.push_back(grace);
                    rows.push_back(G(grace));
                }
                // Now and then the pitch before, tied onto.
                const bool tie = !last.empty() && !afterTriplet && rng() % 5 == 0 &&
                                 rows.back().kod == 9 && rows.back().nota == last;
                afterTriplet = false;
                if (tie) rows.back().lns = 100;
                const std::string nota = tie ? last : RandomNota(rng);
                if (!tie) pitches.push_back(nota);
                last = nota;
                rows.push_back(
                    N(nota, d.pay, d.payda, rng() % 3 == 0 ? "gül" : "", rng() % 9 == 0 ? 50 : 95));
            }
        }
    }
    return rows;
}

}  // namespace symbtr_test
