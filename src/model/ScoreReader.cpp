// Reader of the current score format (versions 20 and up); the old format's
// key signature and figures are read by OldScoreReader.cpp.
#include <algorithm>
#include <utility>

#include "model/ByteInput.h"
#include "model/CRuvenkDoc.h"
#include "model/Catalogue.h"
#include "model/Cp1254.h"
#include "model/OldScoreReader.h"
#include "model/ScoreFile.h"
#include "model/sAyirgac.h"
#include "model/sBag.h"
#include "model/sCreshendo.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "model/sNota.h"
#include "model/sSenyo.h"

namespace {

// Compared against a text byte only after casting it to std::uint8_t, so the test holds whether
// char is signed or not.
constexpr std::uint8_t HEIGHT_MARK = 166;  // "¦" before a volta height or a below-staff remark

// Stores the position of b within codes in code. A position at or past the end of codes means the
// byte is not one of them, and the result is then false.
bool In(std::uint8_t b, std::string_view codes, int& code) {
    code = FindChar(static_cast<char>(b), codes);
    return code < static_cast<int>(codes.size());
}

// Splits a trailing height mark ("¦" and a digit among `digits`) off a file
// text. A text that is only the mark is an empty text with the mark: that is
// what the writer makes of an empty volta text with a height, or an empty
// remark below the staff.
int SplitHeightMark(std::string& text, std::string_view digits) {
    std::size_t n = text.size();
    // The mark must be the second-to-last byte. For example, "Volta¦2" with digits "12" finds the
    // digit at index 1, shortens the text to "Volta" and returns 2. Return 0 means no mark, and
    // the text is left untouched.
    if (n < 2 || static_cast<std::uint8_t>(text[n - 2]) != HEIGHT_MARK) return 0;
    int d = FindChar(text[n - 1], digits);
    if (d == static_cast<int>(digits.size())) return 0;
    text.resize(n - 2);
    return d + 1;
}

// Reads the sections strictly in file order, all through the one ByteInput. Each step returns
// false once input fails, and in_.Fail()'s result is used directly as that false.
class ScoreReader {
public:
    // ByteInput gets the document's loadError, which ReadScore checks after Run to decide whether
    // to locate the failure.
    ScoreReader(CRuvenkDoc& doc, std::string_view bytes) : doc_(doc), in_(bytes, doc.loadError) {}

    // Byte offset of the failure, turned into a line and column by PlaceInText.
    std::size_t FailedAt() const { return in_.FailedAt(); }

    void Run() {
        if (!ReadKeySection()) return;
        // fileVersion comes from the key section. An 'R' file has its two digits there, already
        // checked to be 20 or more.
        bool current = doc_.fileVersion >= 20;
        in_.SetSection(3);
        if (!(current ? ReadFigureSection() : ReadOldFigures(doc_, in_))) return;
        if (!current) return;  // the old format ends with its figures
        if (!ReadHeaderSection()) return;
        if (!ReadLyricSection()) return;
        ReadSystemSection();
    }

private:
    // The first byte picks the format: a space hands the rest of the key signature to the old
    // reader, 'R' starts a version number, and anything else fails.
    bool ReadKeySection() {
        in_.SetSection(1);
        doc_.ResetForReading();
        std::uint8_t b = 0;
        if (!in_.ReadByte(b)) return false;
        if (b == ' ') return ReadOldKeySignature(doc_, in_);
        if (b != 'R') return in_.Fail();
        std::uint8_t d1 = 0, d2 = 0;
        if (!in_.ReadByte(d1) || !in_.ReadByte(d2)) return false;
        // Computed before the digit check, so non-digit bytes may give a meaningless number. The
        // next line rejects it either way. "R21" gives 10*2+1 = 21.
        doc_.fileVersion = 10 * (d1 - '0') + (d2 - '0');
        if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9' || doc_.fileVersion < 20) return in_.Fail();
        if (!in_.ReadCRLF()) return false;

        in_.SetSection(4);
        int system = 0;
        if (!in_.ReadNumber(1, false, system)) return false;
        // The system indexes per-system tables, so it is checked before being stored.
        if (system < 0 || system >= SYSTEM_COUNT) return in_.Fail();
        doc_.accidentalSystem = system;

        in_.SetSection(1);
        doc_.ClearKeySignature();
        // A zero or negative count gives an empty key signature.
        int count = 0;
        if (!in_.ReadNumber(1, false, count)) return false;
        in_.SetSection(2);
        // Each entry is two bytes: a note letter giving the staff position, then a sign giving the
        // symbol code.
        for (int i = 0; i < count; ++i) {
            std::uint8_t letter = 0, sign = 0;
            int pos = 0, code = 0;
            if (!in_.ReadByte(letter)) return false;
            if (!In(letter, NOTE_LETTERS, pos)) return in_.Fail();
            if (!in_.ReadByte(sign)) return false;
            if (!In(sign, ACCIDENTAL_CHARS, code)) return in_.Fail();
            // Entries are created in the file's own system.
            doc_.AddKeyEntry(std::make_unique<sAriza>(code, pos, system));
        }
        in_.SetSection(1);
        return in_.ReadCRLF();
    }

    bool ReadFigureSection() {
        doc_.ClearFigures();
        int count = 0;
        // Six digits of figure count, then a line end. Counts above MAX_FIGURES are refused before
        // anything is read.
        if (!in_.ReadNumber(6, false, count) || !in_.ReadCRLF()) return false;
        if (count > MAX_FIGURES) return in_.Fail();  // more than a score may have
        // -1 means no note yet, so a dot before the first note fails.
        int lastNotePos = -1;
        // Each successful ReadFigure adds exactly one figure through Add. The loop therefore
        // tracks the document's own count.
        while (doc_.FigureCount() < count) {
            std::uint8_t b = 0;
            if (!in_.ReadByte(b) || !ReadFigure(b, lastNotePos)) return false;
        }
        return true;
    }

    // The first byte chooses the figure kind. The tests run in this order, so a byte found in an
    // earlier table is read as that kind.
    bool ReadFigure(std::uint8_t b, int& lastNotePos) {
        int code = 0;
        if (In(b, NOTE_LETTERS, code)) {
            std::uint8_t v = 0, a = 0;
            int value = 0, articulation = 0;
            if (!in_.ReadByte(v)) return false;
            if (!In(v, VALUE_CHARS, value)) return in_.Fail();
            if (!in_.ReadByte(a)) return false;
            if (!In(a, ARTICULATION_CHARS, articulation)) return in_.Fail();
            auto note = std::make_unique<sNota>(code, value);
            note->articulation = articulation;
            // Remembered so that a following dot takes this note's position.
            lastNotePos = code;
            return Add(std::move(note));
        }
        if (b == '?') {
            std::uint8_t v = 0;
            int value = 0;
            if (!in_.ReadByte(v)) return false;
            // A rest may not take the grace value.
            if (!In(v, VALUE_CHARS, value) || value == VALUE_GRACE) return in_.Fail();
            return Add(std::make_unique<sEs>(value));
        }
        // Stored without a staff position (-1). AttachAccidentalsToNotes gives it one after the
        // whole file is read.
        if (In(b, ACCIDENTAL_CHARS, code))
            return Add(std::make_unique<sAriza>(code, -1, doc_.accidentalSystem));
        if (b == '.') {
            if (lastNotePos < 0) return in_.Fail();
            return Add(std::make_unique<sNokta>(lastNotePos));
        }
        if (In(b, BARLINE_CHARS, code)) {
            // A measure bar is followed by a line end, which the writer puts there too.
            if (IsMeasureBarSubtype(code) && !in_.ReadCRLF()) return false;
            return Add(std::make_unique<sAyirgac>(code));
        }
        if (In(b, BAG_CHARS, code)) return Add(std::make_unique<sBag>(code));
        if (In(b, DOLAP_CHARS, code)) return ReadVolta(code);
        if (b == '<') return ReadSectionMarker();
        if (b == '"') {
            std::string text = in_.ReadString();
            // Only "1" is accepted as the digit, so below becomes 1 with the mark and 0 without
            // it.
            int below = SplitHeightMark(text, "1");
            return Add(std::make_unique<sKayit>(Cp1254ToUtf8(text), below));
        }
        if (In(b, SENYO_CHARS, code)) return Add(std::make_unique<sSenyo>(code));
        if (b == '>') {
            int subtype = 0;
            if (!in_.ReadNumber(1, false, subtype)) return false;
            if (subtype < 0 || subtype >= CRESHENDO_KINDS) return in_.Fail();
            return Add(std::make_unique<sCreshendo>(subtype));
        }
        return in_.Fail();
    }

    bool ReadVolta(int subtype) {
        auto volta = std::make_unique<sDolap>(subtype);
        // Only a start volta carries a text. An end volta is the single byte.
        if (subtype == DOLAP_START) {
            std::uint8_t quote = 0;  // the opening quote, whatever its value
            if (!in_.ReadByte(quote)) return false;
            std::string text = in_.ReadString();
            // With digits "12", a mark gives height 1 or 2, and no mark gives 0.
            volta->voltaHeight = SplitHeightMark(text, "12");
            volta->voltaText = Cp1254ToUtf8(text);
        }
        return Add(std::move(volta));
    }

    // Field order and widths mirror the writer: metre 3 digits, unit 2, metronome 3, usul 2, each
    // after a line end. Then the ends byte, two quoted texts, a line end and the closing '>'.
    bool ReadSectionMarker() {
        auto marker = std::make_unique<sHane>();
        int metre = 0, unit = 0, metronome = 0, usul = 0;
        std::uint8_t ends = 0;
        if (!in_.ReadCRLF() || !in_.ReadNumber(3, false, metre) || !in_.ReadCRLF() ||
            !in_.ReadNumber(2, false, unit) || !in_.ReadCRLF() ||
            !in_.ReadNumber(3, false, metronome) || !in_.ReadCRLF() ||
            !in_.ReadNumber(2, false, usul) || !in_.ReadCRLF() || !in_.ReadByte(ends) ||
            !in_.ReadQuoteStart())
            return false;
        marker->sectionName = Cp1254ToUtf8(in_.ReadString());
        if (!in_.ReadQuoteStart()) return false;
        marker->usulName = Cp1254ToUtf8(in_.ReadString());
        if (!in_.ReadCRLF() || !in_.Expect('>')) return false;
        // The range is checked only after the whole marker is read. -1 is allowed as an usul
        // index.
        if (usul < -1 || usul >= USUL_COUNT) return in_.Fail();
        marker->SetMetre(metre);
        marker->SetUnit(unit);
        marker->SetMetronome(metronome);
        marker->SetUsulIndex(usul);
        // The writer stores this as '0' plus the value.
        marker->endsPassage = ends - '0';
        return Add(std::move(marker));
    }

    // Always succeeds, so callers can return its result as the read's result.
    bool Add(std::unique_ptr<sFigur> figure) {
        doc_.InsertFigure(std::move(figure));
        return true;
    }

    // A quoted text followed by a one-digit hidden flag. The raw bytes are converted from code
    // page 1254 only once the flag has been read.
    bool ReadText(std::string& text, int& hidden) {
        if (!in_.ReadQuoteStart()) return false;
        std::string raw = in_.ReadString();
        if (!in_.ReadNumber(1, false, hidden)) return false;
        text = Cp1254ToUtf8(raw);
        return true;
    }

    bool ReadHeaderSection() {
        in_.SetSection(4);
        if (!in_.Expect('\\')) return false;
        if (!ReadText(doc_.title, doc_.hideTitle) || !ReadText(doc_.composer, doc_.hideComposer) ||
            !ReadText(doc_.lyricist, doc_.hideLyricist) ||
            !ReadText(doc_.makamName, doc_.hideMakam) || !ReadText(doc_.formName, doc_.hideForm) ||
            !in_.ReadCRLF())
            return false;
        // All settings are read and checked before any is stored. A failure therefore stores none
        // of them.
        int staffDistance = 0, fixedSlopes = 0, showKoma = 0, style = 0, lyricLines = 0;
        int spareGap = 0, lyricGap = 0, sizeFactor = 0;
        if (!in_.ReadNumber(3, false, staffDistance) || !in_.ReadNumber(1, false, fixedSlopes) ||
            !in_.ReadNumber(1, false, showKoma) || !in_.ReadNumber(1, false, style) ||
            !in_.ReadNumber(1, false, lyricLines) || !in_.ReadNumber(2, true, spareGap) ||
            !in_.ReadNumber(2, true, lyricGap) || !in_.ReadNumber(2, false, sizeFactor))
            return false;
        // Settings outside their ranges would index tables elsewhere (five lyric
        // strings, five styles) or divide by zero in the page layout.
        if (staffDistance <= 0 || style < 0 || style >= STYLE_COUNT || lyricLines < 0 ||
            lyricLines > LYRIC_LINES || (sizeFactor != 28 && sizeFactor != 32 && sizeFactor != 40))
            return in_.Fail();
        doc_.staffDistance = staffDistance;
        doc_.fixedSlopes = fixedSlopes;
        doc_.showKomaValue = showKoma;
        doc_.drawingStyle = style;
        doc_.lyricLineCount = lyricLines;
        doc_.spareGap = spareGap;
        doc_.lyricGap = lyricGap;
        doc_.sizeFactor = sizeFactor;
        return true;
    }

    static std::array<std::string, LYRIC_LINES>* LyricsOf(sFigur* f) {
        // Grace notes carry no lyrics, so their figures are skipped in the lyric section like any
        // other figure.
        if (auto* note = As<sNota>(f)) return note->IsGrace() ? nullptr : &note->lyrics;
        if (auto* rest = As<sEs>(f)) return &rest->lyrics;
        return nullptr;
    }

    // Must follow the figure and header sections, since it walks the figures already read and uses
    // lyricLineCount. With two lyric lines, the figures are walked twice.
    bool ReadLyricSection() {
        in_.SetSection(5);
        if (!in_.Expect('\\')) return false;
        // Each pass starts on a new line. Every note or rest expects a quoted syllable followed by
        // '-', and every measure bar expects '/' and a line end.
        for (int line = 0; line < doc_.lyricLineCount; ++line) {
            if (!in_.ReadCRLF()) return false;
            for (auto& f : doc_.figures) {
                if (auto* lyrics = LyricsOf(f.get())) {
                    if (!in_.Expect('"')) return false;
                    (*lyrics)[line] = Cp1254ToUtf8(in_.ReadString());
                    if (!in_.Expect('-')) return false;
                } else if (auto* bar = As<sAyirgac>(f.get()); bar && bar->IsMeasureBar()) {
                    if (!in_.Expect('/') || !in_.ReadCRLF()) return false;
                }
            }
        }
        return true;
    }

    // Version 21 holds one sign a system for exactly these five systems: a
    // further system needs a new version, whose reader still takes five here
    // from the older files.
    static_assert(SYSTEM_COUNT == 5, "the systems section of version 21 has five signs a line");
    // One line per accidental: a signed two-digit koma value, then one sign byte per system.
    bool ReadSystems(sAriza& a) {
        int koma = 0;
        if (!in_.ReadCRLF() || !in_.ReadNumber(2, true, koma)) return false;
        std::array<std::int32_t, SYSTEM_COUNT> symbols{};
        for (auto& s : symbols) {
            std::uint8_t b = 0;
            int code = 0;
            if (!in_.ReadByte(b)) return false;
            if (!In(b, SYSTEM_CHARS, code)) return in_.Fail();
            // The writer adds 1 to each code, so the first character of SYSTEM_CHARS reads back as
            // -1.
            s = code - 1;
        }
        // Stored only after all five signs read. They replace the values the accidental got when
        // it was built from its symbol code.
        a.komaTenths = koma;
        a.symbols = symbols;
        return true;
    }

    bool ReadSystemSection() {
        in_.SetSection(6);
        if (!in_.Expect('\\')) return false;
        // Key entries come first, then the accidentals among the figures in figure order, the same
        // order the writer uses.
        for (auto& entry : doc_.keySignature)
            if (!ReadSystems(*entry)) return false;
        for (auto& f : doc_.figures)
            if (auto* a = As<sAriza>(f.get()); a && !ReadSystems(*a)) return false;
        return true;
    }

    CRuvenkDoc& doc_;
    ByteInput in_;
};

// The file stores koma values as drawn, with the shift for the note's position
// already applied. Accidentals come back without a position, and the first
// drawing would shift them again; give each the position of the note that
// follows it now, without shifting, so that opening, drawing and saving keeps
// every koma value.
void AttachAccidentalsToNotes(CRuvenkDoc& doc) {
    auto& figures = doc.figures;
    // Written as i + 1 so that an empty figure list gives no unsigned underflow. The last figure
    // has no follower and is skipped.
    for (std::size_t i = 0; i + 1 < figures.size(); ++i) {
        auto* a = As<sAriza>(figures[i].get());
        auto* note = As<sNota>(figures[i + 1].get());
        if (a == nullptr || note == nullptr) continue;
        a->staffPos = note->staffPos;
        // Records whether the following note is a grace note, as 1 or 0.
        a->forGrace = note->IsGrace() ? 1 : 0;
    }
}

}  // namespace

void ReadScore(CRuvenkDoc& doc, std::string_view bytes) {
    ScoreReader reader(doc, bytes);
    // Accidentals are attached even after a failed read, using whatever figures were read.
    reader.Run();
    if (doc.loadError != 0) doc.loadErrorPlace = PlaceInText(bytes, reader.FailedAt());
    AttachAccidentalsToNotes(doc);
}

ReadPlace PlaceInText(std::string_view bytes, std::size_t offset) {
    ReadPlace place;
    place.atEnd = offset >= bytes.size();
    offset = std::min(offset, bytes.size());
    const std::string_view before = bytes.substr(0, offset);
    // The line is 1 plus the newlines before the offset. The column counts bytes after the last
    // newline, so a '\r' still counts on its line.
    place.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    place.column =
        1 + static_cast<int>(lineStart == std::string_view::npos ? offset : offset - lineStart - 1);
    return place;
}
