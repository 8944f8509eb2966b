/*
 * Reads the old score format with two calls, which run in order: the key signature first, then the
 * figures. Each call empties its part of the document before filling it through the document's add
 * and insert methods. Before each part it sets the section number (1, 2, 3) on the input, and
 * every refusal goes through the input's Fail. A figure character becomes a figure kind by its
 * position in the code strings of Codes.h.
 */
#include "model/OldScoreReader.h"

#include <array>

#include "model/ByteInput.h"
#include "model/CRuvenkDoc.h"
#include "model/Cp1254.h"
#include "model/sAyirgac.h"
#include "model/sBag.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sNokta.h"
#include "model/sNota.h"
#include "model/sSenyo.h"

namespace {

bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

// The code is the character's position; absence leaves it equal to the string's size, which gives
// false.
bool In(std::uint8_t b, std::string_view codes, int& code) {
    code = FindChar(static_cast<char>(b), codes);
    return code < static_cast<int>(codes.size());
}

// Old symbol digits "1".."8" and the symbol codes they stand for; "0" (no
// symbol) has no koma value and is refused.
constexpr std::array<int, 9> kOldSymbol = {-1, 0, 1, 2, 4, 5, 6, 8, 9};

// One key-signature line: a blank, one or two digits, a blank, CR LF.
bool ReadDigitLine(ByteInput& in, int maxDigits, int& value) {
    std::uint8_t b = 0;
    if (!in.Expect(' ') || !in.ReadByte(b)) return false;
    if (!IsDigit(b)) return in.Fail();
    value = b - '0';
    if (!in.ReadByte(b)) return false;
    // With maxDigits 1, a second digit is not taken, and the blank test below then fails. With
    // maxDigits 2, " 12 " gives 12.
    if (IsDigit(b) && maxDigits > 1) {
        value = value * 10 + (b - '0');
        if (!in.ReadByte(b)) return false;
    }
    return (b == ' ' || in.Fail()) && in.ReadCRLF();
}

// A number of the figure section: a blank, digits, a blank, CR LF. The
// current format keeps metre in three digits and unit in two; longer numbers
// are no metre or unit and could not be saved again.
bool ReadOldNumber(ByteInput& in, int maxDigits, int& value) {
    std::uint8_t b = 0;
    if (!in.Expect(' ') || !in.ReadByte(b)) return false;
    if (!IsDigit(b)) return in.Fail();
    value = 0;
    // The loop refuses one digit more than maxDigits. With maxDigits 3, " 120 " gives 120, while "
    // 1200 " fails on its fourth digit.
    for (int digits = 0; IsDigit(b); ++digits) {
        if (digits == maxDigits) return in.Fail();
        value = value * 10 + (b - '0');
        if (!in.ReadByte(b)) return false;
    }
    return (b == ' ' || in.Fail()) && in.ReadCRLF();
}

}  // namespace

bool ReadOldKeySignature(CRuvenkDoc& doc, ByteInput& in) {
    doc.fileVersion = 10;
    in.SetSection(1);
    std::uint8_t c = 0;
    if (!in.ReadByte(c)) return false;
    // A single digit gives its value, and "-1" gives '0' - '1' = -1. The range test then allows
    // -1..6, so 0 to 7 entries follow.
    int n = c - '0';
    if (c == '-') {
        if (!in.ReadByte(c)) return false;
        n = '0' - c;
    }
    if (!in.Expect(' ')) return false;
    if (n < -1 || n > 6) return in.Fail();
    if (!in.ReadCRLF()) return false;

    in.SetSection(2);
    doc.ClearKeySignature();
    for (int i = 0; i <= n; ++i) {
        int digit = 0, position = 0;
        if (!ReadDigitLine(in, 1, digit) || !ReadDigitLine(in, 2, position)) return false;
        // A digit of 9 is looked up at index 0, so both 0 and 9 give -1 and are refused.
        int code = kOldSymbol[digit <= 8 ? digit : 0];
        // Positions count from 1 and must name a staff position.
        if (code < 0 || position < 1 || position > static_cast<int>(NOTE_LETTERS.size()))
            return in.Fail();
        // Positions are stored from 0: file position 11 becomes staff position 10, the middle
        // line.
        doc.AddKeyEntry(std::make_unique<sAriza>(code, position - 1, doc.accidentalSystem));
    }
    doc.EnsureMiddleLineEntry();
    return true;
}

bool ReadOldFigures(CRuvenkDoc& doc, ByteInput& in) {
    in.SetSection(3);
    doc.ClearFigures();
    int metre = 0, unit = 0;
    if (!ReadOldNumber(in, 3, metre) || !ReadOldNumber(in, 2, unit)) return false;
    // The first figure is always a section marker that carries the metre and unit read above.
    auto marker = std::make_unique<sHane>();
    marker->SetMetre(metre);
    marker->SetUnit(unit);
    doc.InsertFigure(std::move(marker));

    // A dot repeats the staff position of the last note read; before any note it is refused.
    int lastNotePos = -1;
    for (;;) {
        std::uint8_t b = 0;
        int code = 0;
        if (!in.ReadByte(b)) return false;
        // A figure more than a score may have.
        if (b != '\r' && doc.FigureCount() >= MAX_FIGURES) return in.Fail();
        if (In(b, VALUE_CHARS, code)) {
            std::uint8_t next = 0;
            int pos = 0;
            if (!in.ReadByte(next)) return false;
            // A duration character followed by a note letter is a note; followed by '?', it is a
            // rest, which a grace duration cannot be.
            if (In(next, NOTE_LETTERS, pos)) {
                doc.InsertFigure(std::make_unique<sNota>(pos, code));
                lastNotePos = pos;
            } else if (next == '?' && code != VALUE_GRACE) {
                doc.InsertFigure(std::make_unique<sEs>(code));
            } else {
                return in.Fail();
            }
        } else if (In(b, ACCIDENTAL_CHARS, code)) {
            // An accidental stands alone here, with staff position -1.
            doc.InsertFigure(std::make_unique<sAriza>(code, -1, doc.accidentalSystem));
        } else if (b == '.') {
            if (lastNotePos < 0) return in.Fail();
            doc.InsertFigure(std::make_unique<sNokta>(lastNotePos));
        } else if (In(b, OLD_BARLINE_CHARS, code)) {
            doc.InsertFigure(std::make_unique<sAyirgac>(code));
        } else if (In(b, BAG_CHARS, code)) {
            doc.InsertFigure(std::make_unique<sBag>(code));
        } else if (In(b, DOLAP_CHARS, code)) {
            std::string text;
            // Only a start mark carries text, read up to a double quote; input that ends first
            // makes the read fail.
            if (code == DOLAP_START) {
                for (;;) {
                    if (!in.ReadByte(b)) return false;
                    if (b == '"') break;
                    text += static_cast<char>(b);
                }
            }
            doc.InsertFigure(std::make_unique<sDolap>(code, Cp1254ToUtf8(text)));
        } else if (In(b, SENYO_CHARS, code)) {
            doc.InsertFigure(std::make_unique<sSenyo>(code));
        } else if (b == '\r') {
            // The figure line ends at the carriage return, which must be followed by a line feed.
            return in.Expect('\n');
        } else {
            return in.Fail();
        }
    }
}
