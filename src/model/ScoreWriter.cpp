// Writer of the current score format (version 21).
#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "model/Cp1254.h"
#include "model/ScoreFile.h"
#include "model/sAyirgac.h"
#include "model/sCreshendo.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNota.h"

namespace {

// The same byte as the reader's HEIGHT_MARK (166).
constexpr char HEIGHT_MARK = '\xA6';  // "¦" before a volta height or a below-staff remark

char CodeChar(std::string_view codes, int code, char fallback) {
    // Out-of-range codes write the fallback byte instead of indexing past the table.
    return code >= 0 && code < static_cast<int>(codes.size()) ? codes[code] : fallback;
}

// Writes the sections in the order ScoreReader reads them, appending everything to out_.
class ScoreWriter {
public:
    explicit ScoreWriter(CRuvenkDoc& doc) : doc_(doc) {}

    std::string Run() {
        // A size estimate only: a few bytes per figure, plus room for each lyric line's syllables.
        out_.reserve(64 + doc_.figures.size() * (4 + 4 * static_cast<std::size_t>(doc_.lyricLineCount)));
        WriteKeySection();
        WriteFigureSection();
        WriteHeaderSection();
        WriteLyricSection();
        WriteSystemSection();
        // out_ is moved out, so each ScoreWriter is run once.
        return std::move(out_);
    }

private:
    void CRLF() { out_ += "\r\n"; }

    // n digits, after a sign for a signed field ("+" above 0, else "-"). Values
    // outside the digits write bytes outside '0'..'9', which read back exactly.
    void Number(int value, int digits, bool isSigned = false) {
        if (isSigned) {
            out_ += value > 0 ? '+' : '-';
            if (value <= 0) value = -value;
        }
        int d = 1;
        // d becomes 10^(digits-1). For example, 7 with 3 digits writes "007", and -5 signed with 2
        // digits writes "-05". Zero signed writes "-00".
        for (int i = 1; i < digits; ++i) d *= 10;
        for (int i = 0; i < digits; ++i) {
            out_ += static_cast<char>('0' + value / d);
            value %= d;
            d /= 10;
        }
    }

    // A text in the file's code page. A double quote would end the text early
    // on reading, so it is written as two apostrophes, as the editors do.
    void Text(std::string_view text, std::string_view suffix = {}) {
        out_ += '"';
        std::string bytes = Utf8ToCp1254(text);
        for (char c : bytes) {
            if (c == '"')
                out_ += "''";
            else
                out_ += c;
        }
        // The suffix goes inside the quotes, where the reader's SplitHeightMark looks for it at
        // the text's end.
        out_ += suffix;
        out_ += '"';
    }

    // The symbol written for an accidental: its sign in the current system,
    // chosen now if it has none; the natural when no sign fits, in which case
    // the systems section still carries the exact koma value.
    char SymbolChar(sAriza& a) {
        // This can change the accidental in the document by choosing its glyph, which is why the
        // writer holds a non-const document.
        if (a.SymbolIn(doc_.accidentalSystem) < 0) a.ChooseGlyph(doc_.accidentalSystem);
        int code = a.SymbolIn(doc_.accidentalSystem);
        return CodeChar(ACCIDENTAL_CHARS, code < 0 ? KEY_NATURAL : code, '=');
    }

    void WriteKeySection() {
        // The version read back as 21, at least 20, so the reader takes the current format.
        out_ += "R21";
        CRLF();
        Number(doc_.accidentalSystem, 1);
        // The system and the entry count are one digit each, matching the reader's ReadNumber(1,
        // …) calls.
        Number(doc_.KeySignatureCount(), 1);
        for (auto& entry : doc_.keySignature) {
            out_ += CodeChar(NOTE_LETTERS, entry->staffPos, 'T');
            out_ += SymbolChar(*entry);
        }
        CRLF();
    }

    void WriteFigure(sFigur& f) {
        switch (f.kind) {
            case KIND_NOTA: {
                auto& n = static_cast<sNota&>(f);
                out_ += CodeChar(NOTE_LETTERS, n.staffPos, 'T');
                out_ += CodeChar(VALUE_CHARS, n.value, '4');
                out_ += CodeChar(ARTICULATION_CHARS, n.articulation, ' ');
                break;
            }
            case KIND_ES:
                out_ += '?';
                out_ += CodeChar(VALUE_CHARS, static_cast<sEs&>(f).value, '4');
                break;
            case KIND_ARIZA: out_ += SymbolChar(static_cast<sAriza&>(f)); break;
            case KIND_NOKTA: out_ += '.'; break;
            case KIND_AYIRGAC:
                out_ += CodeChar(BARLINE_CHARS, f.subtype, '/');
                // Measure bars end a line, which the reader expects.
                if (IsMeasureBarSubtype(f.subtype)) CRLF();
                break;
            case KIND_BAG: out_ += CodeChar(BAG_CHARS, f.subtype, '('); break;
            case KIND_DOLAP: {
                auto& v = static_cast<sDolap&>(f);
                if (v.subtype != DOLAP_START) {
                    out_ += ']';
                    break;
                }
                out_ += '[';
                char height[2] = {HEIGHT_MARK, static_cast<char>('0' + v.voltaHeight)};
                // Only heights 1 and 2 are marked, matching the reader's digits "12". Any other
                // height writes no mark and reads back as 0.
                bool marked = v.voltaHeight == 1 || v.voltaHeight == 2;
                Text(v.voltaText, marked ? std::string_view(height, 2) : std::string_view());
                break;
            }
            case KIND_HANE: {
                auto& h = static_cast<sHane&>(f);
                out_ += '<';
                CRLF();
                Number(h.metre, 3);
                CRLF();
                Number(h.unit, 2);
                CRLF();
                Number(h.metronome, 3);
                CRLF();
                Number(h.usulIndex, 2);
                CRLF();
                out_ += static_cast<char>('0' + h.endsPassage);
                CRLF();
                Text(h.sectionName);
                CRLF();
                Text(h.usulName);
                CRLF();
                out_ += '>';
                break;
            }
            case KIND_KAYIT: {
                auto& k = static_cast<sKayit&>(f);
                static constexpr char below[2] = {HEIGHT_MARK, '1'};
                Text(k.noteText, k.noteBelow != 0 ? std::string_view(below, 2) : std::string_view());
                break;
            }
            case KIND_SENYO: out_ += CodeChar(SENYO_CHARS, f.subtype, '@'); break;
            case KIND_CRESHENDO:
                out_ += '>';
                Number(f.subtype, 1);
                break;
            default: break;
        }
    }

    void WriteFigureSection() {
        // Six-digit figure count. The figures that follow have no separators except the line ends
        // after measure bars and inside section markers.
        Number(doc_.FigureCount(), 6);
        CRLF();
        for (auto& f : doc_.figures) WriteFigure(*f);
    }

    void WriteHeaderSection() {
        out_ += '\\';
        CRLF();
        // The order must match the five ReadText calls in ScoreReader::ReadHeaderSection.
        const std::pair<const std::string*, int> texts[] = {
            {&doc_.title, doc_.hideTitle},       {&doc_.composer, doc_.hideComposer},
            {&doc_.lyricist, doc_.hideLyricist}, {&doc_.makamName, doc_.hideMakam},
            {&doc_.formName, doc_.hideForm},
        };
        for (auto& [text, hidden] : texts) {
            Text(*text);
            Number(hidden, 1);
            CRLF();
        }
        // Fixed-width fields with no separators. The reader takes them by width in this order.
        Number(doc_.staffDistance, 3);
        Number(doc_.fixedSlopes, 1);
        Number(doc_.showKomaValue, 1);
        Number(doc_.drawingStyle, 1);
        Number(doc_.lyricLineCount, 1);
        Number(doc_.spareGap, 2, true);
        Number(doc_.lyricGap, 2, true);
        Number(doc_.sizeFactor, 2);
    }

    void WriteLyricSection() {
        out_ += '\\';
        // Clamped to 0..LYRIC_LINES so that lyrics[line] stays inside each note's array.
        int lines = std::min(std::max(doc_.lyricLineCount, 0), LYRIC_LINES);
        for (int line = 0; line < lines; ++line) {
            CRLF();
            for (auto& f : doc_.figures) {
                // The same figures as the reader's LyricsOf: non-grace notes and rests get a
                // syllable, and measure bars a '/' and a line end.
                if (auto* n = As<sNota>(f.get()); n && !n->IsGrace()) {
                    Text(n->lyrics[line]);
                    out_ += '-';
                } else if (auto* r = As<sEs>(f.get())) {
                    Text(r->lyrics[line]);
                    out_ += '-';
                } else if (f->kind == KIND_AYIRGAC && IsMeasureBarSubtype(f->subtype)) {
                    out_ += '/';
                    CRLF();
                }
            }
        }
    }

    void WriteSystems(const sAriza& a) {
        CRLF();
        Number(a.komaTenths, 2, true);
        // Codes are shifted up by 1, so -1 (no sign) writes the first character of SYSTEM_CHARS.
        for (int code : a.symbols) out_ += CodeChar(SYSTEM_CHARS, code + 1, '.');
    }

    void WriteSystemSection() {
        out_ += '\\';
        // Key entries first, then figure accidentals in order, the order ReadSystemSection reads
        // them back.
        for (auto& entry : doc_.keySignature) WriteSystems(*entry);
        for (auto& f : doc_.figures)
            if (auto* a = As<sAriza>(f.get())) WriteSystems(*a);
    }

    CRuvenkDoc& doc_;
    std::string out_;
};

}  // namespace

std::string WriteScore(CRuvenkDoc& doc) { return ScoreWriter(doc).Run(); }
