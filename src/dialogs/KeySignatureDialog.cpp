/*
 * Edits a key signature as up to seven short texts, each parsed into an sAriza entry. Open fills
 * the texts from the document, Initialise empties the entries, and Refresh parses every text,
 * putting a refused one back to its last accepted text. Draw shows the entries on a small staff,
 * and Apply replaces the document's key signature with them. texts_ holds what the edits show,
 * accepted_ the last text each edit parsed without refusal, and entries_ the parsed result; an
 * entry with staffPos -1 is empty.
 */
#include "dialogs/KeySignatureDialog.h"

#include <memory>

#include "figures/GlyphTable.h"
#include "model/CRuvenkDoc.h"
#include "model/Codes.h"
#include "model/Cp1254.h"
#include "platform/Beeper.h"
#include "platform/Surface.h"

KeySignatureDialog::KeySignatureDialog()
    : entries_{sAriza(-1, -1, 0), sAriza(-1, -1, 0), sAriza(-1, -1, 0), sAriza(-1, -1, 0),
               sAriza(-1, -1, 0), sAriza(-1, -1, 0), sAriza(-1, -1, 0)} {
    for (sAriza& e : entries_) Clear(e);
}

KeySignatureDialog::Settings KeySignatureDialog::SettingsOf(const CRuvenkDoc& doc) {
    return {doc.accidentalSystem, doc.drawingStyle, doc.fixedSlopes, doc.showKomaValue};
}

// staffPos -1 marks the entry empty: Entry returns null for it, Draw skips it and Apply leaves it
// out.
void KeySignatureDialog::Clear(sAriza& entry) {
    entry.staffPos = -1;
    entry.symbols.fill(-1);
    entry.komaTenths = 0;
    entry.forGrace = 0;
    entry.advance = 3;
    entry.x = -1;
    entry.y = -1;
}

// sAriza has no assignment of its own; the entries copy the fields that matter.
void KeySignatureDialog::Restore(sAriza& entry, const sAriza& from) {
    entry.staffPos = from.staffPos;
    entry.symbols = from.symbols;
    entry.komaTenths = from.komaTenths;
    entry.forGrace = from.forGrace;
    entry.advance = from.advance;
    entry.x = from.x;
    entry.y = from.y;
}

DrawContext KeySignatureDialog::PreviewContext() const {
    DrawContext dc;
    dc.metrics = screen_;
    dc.settings.accidentalSystem = settings_.accidentalSystem;
    dc.settings.drawingStyle = settings_.drawingStyle;
    dc.settings.fixedSlopes = settings_.fixedSlopes;
    dc.settings.showKomaValue = settings_.showKomaValue;
    return dc;
}

void KeySignatureDialog::Open(const CRuvenkDoc& doc) {
    settings_ = SettingsOf(doc);
    const int n = doc.KeySignatureCount();
    if (n == 0) return;
    const int system = settings_.accidentalSystem;
    // A natural at the front is the one Apply adds on the middle line, so it gets no edit and the
    // edits read from the next entry.
    const int skip = doc.KeyEntry(0)->SymbolIn(system) == KEY_NATURAL ? 1 : 0;
    for (int i = 0; i < EDITS; ++i) {
        std::string text;
        if (const sAriza* e = doc.KeyEntry(i + skip)) {
            if (e->staffPos >= 0 && e->staffPos < static_cast<int>(NOTE_LETTERS.size()))
                text += NOTE_LETTERS[static_cast<std::size_t>(e->staffPos)];
            int code = e->SymbolIn(system);
            if (code >= 0 && code < static_cast<int>(ACCIDENTAL_CHARS.size()))
                text += ACCIDENTAL_CHARS[static_cast<std::size_t>(code)];
            // Komas are shown only for a nonzero whole number of tens, as their absolute value:
            // -30 tenths gives "3".
            if (e->komaTenths != 0 && e->komaTenths % 10 == 0)
                text += std::to_string(std::abs(e->komaTenths) / 10);
        }
        texts_[static_cast<std::size_t>(i)] = text;
        // The opened text counts as accepted, so a refused edit falls back to it.
        accepted_[static_cast<std::size_t>(i)] = text;
    }
}

void KeySignatureDialog::Initialise() {
    for (sAriza& e : entries_) Clear(e);
}

void KeySignatureDialog::SetText(int i, std::string text) {
    if (i < 0 || i >= EDITS) return;
    texts_[static_cast<std::size_t>(i)] = std::move(text);
}

const sAriza* KeySignatureDialog::Entry(int i) const {
    if (i < 0 || i >= EDITS) return nullptr;
    const sAriza& e = entries_[static_cast<std::size_t>(i)];
    return e.staffPos >= 0 ? &e : nullptr;
}

KeySignatureDialog::Outcome KeySignatureDialog::Parse(int i) {
    const auto k = static_cast<std::size_t>(i);
    sAriza& entry = entries_[k];
    // In code page 1254 each character is one byte, so the size checks below count characters.
    const std::string bytes = Utf8ToCp1254(texts_[k]);
    if (bytes.empty()) {
        Clear(entry);
        accepted_[k].clear();
        return Outcome::Cleared;
    }
    // A letter alone is being typed: it shows nothing, and holds nothing that
    // OK could take over from an earlier text.
    if (bytes.size() == 1) {
        Clear(entry);
        return Outcome::Cleared;
    }
    if (bytes.size() > static_cast<std::size_t>(EDIT_LIMIT)) return Outcome::Refused;

    // FindChar answers the table's size when the character is not in it.
    const int letter = FindChar(bytes[0], NOTE_LETTERS);
    const int code = FindChar(bytes[1], ACCIDENTAL_CHARS);
    if (letter == static_cast<int>(NOTE_LETTERS.size()) ||
        code == static_cast<int>(ACCIDENTAL_CHARS.size()) || code == KEY_NATURAL)
        return Outcome::Refused;

    // The same note name within the staff's octave, positions 8..14.
    const int pos = (letter + 6) % 7 + 8;
    // Letter index 0 maps to position 14 and index 1 to 8. Each staff position may be held by one
    // edit only; the other edits are compared as they stand now, later ones still holding their
    // previous reading.
    for (int j = 0; j < EDITS; ++j)
        if (j != i && entries_[static_cast<std::size_t>(j)].staffPos == pos)
            return Outcome::Refused;

    Clear(entry);
    entry.staffPos = pos;
    // The entry is cleared before it is rebuilt, so a refusal below leaves it half written;
    // Refresh puts the old entry back.
    entry.ChangeAccidental(0, code, settings_.accidentalSystem);
    if (bytes.size() == 3) {
        // A koma digit from 1 to 8 becomes tenths, negative for accidental codes from 6 up: code 2
        // with "3" gives 30, code 7 with "3" gives -30.
        const int digit = bytes[2] - '0';
        if (digit < 1 || digit > 8) return Outcome::Refused;
        entry.ChangeAccidental(code >= 6 ? -10 * digit : 10 * digit, -1,
                               settings_.accidentalSystem);
    }
    // The koma change must leave the symbol the typed character named, or the text is refused.
    if (entry.SymbolIn(settings_.accidentalSystem) != code) return Outcome::Refused;

    accepted_[k] = texts_[k];
    return Outcome::Accepted;
}

bool KeySignatureDialog::Refresh(Beeper& beeper) {
    bool rewritten = false;
    for (int i = 0; i < EDITS; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The entry is copied before Parse, which may overwrite it even when it refuses the text.
        const sAriza before = entries_[k];
        if (Parse(i) != Outcome::Refused) continue;
        // Undo the keystroke: the last accepted text, read again.
        Restore(entries_[k], before);
        texts_[k] = accepted_[k];
        rewritten = true;
        beeper.Beep(REFUSAL_HZ, REFUSAL_MS);
        if (Parse(i) == Outcome::Refused) {
            // The accepted text no longer fits (another edit took its note).
            texts_[k].clear();
            accepted_[k].clear();
            Clear(entries_[k]);
        }
    }
    return rewritten;
}

KeySignatureDialog::Box KeySignatureDialog::PreviewBox() const {
    const int b = screen_.baseUnit;
    // With baseUnit 2 the box runs from (136, 12) to (254, 86).
    return {68 * b, 6 * b, 127 * b, 43 * b};
}

void KeySignatureDialog::Draw(Surface& surface) {
    const int b = screen_.baseUnit;
    const int s = screen_.stepUnit;
    const DrawContext dc = PreviewContext();
    ClearPreview(surface, PreviewBox());
    DrawBitmap(GLYPH_CLEF_BAROK, 72 * b, 10 * b, dc, surface);
    for (int i = 0; i < EDITS; ++i) {
        sAriza& entry = entries_[static_cast<std::size_t>(i)];
        if (entry.staffPos < 0) continue;
        // Entries sit 5b apart from 82b, so the seventh is at 112b. The positions are stored in
        // the entries, and Apply copies them with the rest.
        entry.x = 5 * b * i + 82 * b;
        entry.y = 18 * s;
        entry.DrawInKeySignature(settings_.drawingStyle, dc, surface);
    }
    ScopedPen pen(surface, Pen{2, COLOR_BLACK});
    for (int k = 0; k < 5; ++k) {
        // Five lines lie 2s apart from 17b, inset by s from each side of the box.
        const int y = 17 * b + 2 * k * s;
        surface.MoveTo(68 * b + s, y);
        surface.LineTo(127 * b - s, y);
    }
}

void KeySignatureDialog::Apply(CRuvenkDoc& doc) const {
    doc.ClearKeySignature();
    // Entries go in edit order; empty edits are left out.
    for (const sAriza& e : entries_)
        if (e.staffPos >= 0) doc.AddKeyEntry(std::make_unique<sAriza>(e));
    doc.EnsureMiddleLineEntry();
}
