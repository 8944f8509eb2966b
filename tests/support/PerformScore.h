// Scores for the walker, check and MIDI tests, one token per figure:
//   a..v        a quarter note on staff position 0..21: a passage of a form
//   n<pos>/<v>  note on position pos with value v (7 = grace note)
//   r<v>        rest             .       dot           #<tenths> accidental
//   |  ||  |:  :|  :|:  |.       barlines: single, double, repeat start and
//                                end, double repeat, final
//   /  ,  ;     barlines: new staff, group split, gap
//   [  ]        volta start, volta end
//   S  S2  M  K segno, second segno, segno mark, coda
//   (  )  3)    tie/slur start, end, triplet end
//   H[<metre>/<unit>][u<usul>][t<metronome>][e]
//               section marker; e: it ends the passage played after a segno
//   R<text>     staff remark
// A count prefix repeats a token ("4*a"). Every figure gets y 0 until a token
// "_" moves the rest a staff (1000 units) lower.
#pragma once

#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "model/CRuvenkDoc.h"
#include "model/sAriza.h"
#include "model/sAyirgac.h"
#include "model/sBag.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "model/sNota.h"
#include "model/sSenyo.h"

namespace perform_test {

inline std::unique_ptr<sHane> Section(const std::string& text) {
    auto h = std::make_unique<sHane>();
    std::size_t i = 0;
    auto number = [&] {
        std::size_t used = 0;
        int v = std::stoi(text.substr(i), &used);
        i += used;
        return v;
    };
    if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        h->SetMetre(number());
        ++i;  // '/'
        h->SetUnit(number());
    }
    while (i < text.size()) {
        char c = text[i++];
        if (c == 'u') h->SetUsulIndex(number());
        if (c == 't') h->SetMetronome(number());
        if (c == 'e') h->endsPassage = 1;
    }
    return h;
}

inline std::unique_ptr<sFigur> Token(const std::string& t, int lastPos) {
    if (t.size() == 1 && t[0] >= 'a' && t[0] <= 'v') return std::make_unique<sNota>(t[0] - 'a', 2);
    if (t == "|") return std::make_unique<sAyirgac>(BAR_SINGLE);
    if (t == "||") return std::make_unique<sAyirgac>(BAR_DOUBLE);
    if (t == "|:") return std::make_unique<sAyirgac>(BAR_REPEAT_START);
    if (t == ":|") return std::make_unique<sAyirgac>(BAR_REPEAT_END);
    if (t == ":|:") return std::make_unique<sAyirgac>(BAR_DOUBLE_REPEAT);
    if (t == "|.") return std::make_unique<sAyirgac>(BAR_FINAL);
    if (t == "/") return std::make_unique<sAyirgac>(BAR_NEW_STAFF);
    if (t == ",") return std::make_unique<sAyirgac>(BAR_GROUP_SPLIT);
    if (t == ";") return std::make_unique<sAyirgac>(BAR_GAP);
    if (t == "[") return std::make_unique<sDolap>(DOLAP_START, "1.");
    if (t == "]") return std::make_unique<sDolap>(DOLAP_END);
    if (t == "S") return std::make_unique<sSenyo>(SENYO);
    if (t == "S2") return std::make_unique<sSenyo>(SENYO2);
    if (t == "M") return std::make_unique<sSenyo>(SENYO_MARK);
    if (t == "K") return std::make_unique<sSenyo>(KODA);
    if (t == "(") return std::make_unique<sBag>(BAG_START);
    if (t == ")") return std::make_unique<sBag>(BAG_END);
    if (t == "3)") return std::make_unique<sBag>(BAG_TRIPLET_END);
    if (t == ".") return std::make_unique<sNokta>(lastPos);
    switch (t[0]) {
        case 'n': {
            auto slash = t.find('/');
            return std::make_unique<sNota>(std::stoi(t.substr(1, slash - 1)),
                                           std::stoi(t.substr(slash + 1)));
        }
        case 'r':
            return std::make_unique<sEs>(std::stoi(t.substr(1)));
        case '#': {
            auto a = std::make_unique<sAriza>(KEY_NATURAL, -1, SYSTEM_AREL_EZGI);
            a->komaTenths = std::stoi(t.substr(1));
            return a;
        }
        case 'H':
            return Section(t.substr(1));
        case 'R':
            return std::make_unique<sKayit>(t.substr(1), 0);
        default:
            return nullptr;
    }
}

// Replaces the score's figures by those of `text`.
inline void BuildScore(CRuvenkDoc& doc, std::string_view text) {
    doc.figures.clear();
    std::istringstream in{std::string(text)};
    std::string token;
    int y = 0, lastPos = 10;
    while (in >> token) {
        if (token == "_") {
            y += 1000;
            continue;
        }
        int times = 1;
        if (auto star = token.find('*'); star != std::string::npos && star > 0) {
            times = std::stoi(token.substr(0, star));
            token = token.substr(star + 1);
        }
        for (int i = 0; i < times; ++i) {
            auto f = Token(token, lastPos);
            if (f == nullptr) throw std::invalid_argument("bad token " + token);
            if (auto* n = As<sNota>(f.get())) lastPos = n->staffPos;
            f->y = y;
            doc.figures.push_back(std::move(f));
        }
    }
}

// Bytes as lower-case hexadecimal, for comparing MIDI bytes in messages.
inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

}  // namespace perform_test
