/*
 * Edits the section marker held in the request the dialog is given: every handler writes straight
 * into request_.marker, so there is no separate apply step. The constructor either resets the
 * marker or, when editing, rebuilds the usul list for the marker's metre and puts its usul back.
 * OnMetreChanged fills usulItems_ and usulRows_ side by side, and OnUsulChosen indexes both with
 * the same item, so the two vectors must always grow together. A new metre drops any usul already
 * chosen. DrawPreview places the marker at a fixed point and draws it over five staff lines.
 */
#include "dialogs/SectionDialog.h"

#include "model/Catalogue.h"
#include "platform/Surface.h"

// Builds the value digit by digit from the left, so "120" gives 1, 12, 120. Empty text succeeds
// with 0. The value is written only on success, so a failing call leaves it as it was.
bool ReadDigits(std::string_view text, int& value) {
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // Stopping as soon as v passes 99999 keeps the next v * 10 + 9 far below the int range.
        if (v > 99999) return false;
    }
    value = v;
    return true;
}

SectionDialog::SectionDialog(SectionDialogLogic& request, const Metrics& screen)
    : request_(request), screen_(screen) {
    sHane& m = request_.marker;
    // OnMetreChanged clears the usul index and name, so a copy of the marker is taken first and
    // its usul restored afterwards.
    if (request_.editing) {
        // The usul list of the marker's metre, with the marker's usul kept.
        const sHane kept = m;
        // A negative metre would turn into text with a '-', which ReadDigits refuses, so the metre
        // would become 0.
        OnMetreChanged(std::to_string(kept.metre));
        m.SetUsulIndex(kept.UsulIndex());
        m.usulName = kept.usulName;
        // Both paths clear newStaff and segno; only the marker itself is kept when editing.
        request_.newStaff = false;
        request_.segno = false;
        return;
    }
    m.sectionName.clear();
    m.usulName.clear();
    m.SetUsulIndex(-1);
    m.metre = 0;
    m.unit = 0;
    m.metronome = 0;
    m.endsPassage = 0;
    // Takes the advance that a default-constructed sHane holds, rather than zero.
    m.advance = sHane().advance;
    request_.newStaff = false;
    request_.segno = false;
}

void SectionDialog::OnNameChanged(std::string text) {
    request_.marker.sectionName = std::move(text);
}

bool SectionDialog::OnMetreChanged(std::string_view text) {
    int metre = 0;
    const bool digits = ReadDigits(text, metre);
    if (!digits) metre = 0;
    request_.marker.SetMetre(metre);
    usulItems_.clear();
    usulRows_.clear();
    // Each table row whose usul suits the metre becomes one item, and its row number is kept at
    // the same position in usulRows_.
    for (int row : UsulsForMetre(metre)) {
        usulItems_.emplace_back(USULS[static_cast<std::size_t>(row)].name);
        usulRows_.push_back(row);
    }
    // The "(Usul yok)" item is always last, with row -1, so the list is never empty, even for
    // metre 0.
    usulItems_.emplace_back(NO_USUL);
    usulRows_.push_back(-1);
    // The list's edit asks for a choice; no usul is chosen yet.
    request_.marker.SetUsulIndex(-1);
    request_.marker.usulName.clear();
    return digits;
}

bool SectionDialog::OnUnitChanged(std::string_view text) {
    int unit = 0;
    const bool digits = ReadDigits(text, unit);
    request_.marker.SetUnit(digits ? unit : 0);
    return digits;
}

bool SectionDialog::OnMetronomeChanged(std::string_view text) {
    int metronome = 0;
    const bool digits = ReadDigits(text, metronome);
    request_.marker.SetMetronome(digits ? metronome : 0);
    return digits;
}

void SectionDialog::OnUsulChosen(int item) {
    // An item out of range, including -1 for no selection, clears the name but leaves the usul
    // index as it was.
    if (item < 0 || item >= static_cast<int>(usulItems_.size())) {
        request_.marker.usulName.clear();
        return;
    }
    // "(Usul yok)" means no usul: the marker names none.
    const int row = usulRows_[static_cast<std::size_t>(item)];
    request_.marker.SetUsulIndex(row);
    // The "(Usul yok)" item maps to row -1, which gives index -1 and an empty name.
    request_.marker.usulName =
        row >= 0 ? usulItems_[static_cast<std::size_t>(item)] : std::string();
}

void SectionDialog::OnUsulTyped(std::string text) {
    // Typed text need not match any table row, so the index is set to -1 and only the name is
    // kept.
    request_.marker.usulName = std::move(text);
    request_.marker.SetUsulIndex(-1);
}

SectionDialog::Box SectionDialog::PreviewBox() const {
    const int b = screen_.baseUnit;
    // The corners are in base units: with b = 2 the box runs from (168, 12) to (284, 110).
    return {84 * b, 6 * b, 142 * b, 55 * b};
}

void SectionDialog::DrawPreview(Surface& surface) {
    const int b = screen_.baseUnit;
    const int s = screen_.stepUnit;
    ClearPreview(surface, PreviewBox());
    sHane& marker = request_.marker;
    // These lines overwrite the marker's x and y in the request with a fixed point in the dialog
    // before it is drawn.
    marker.x = 89 * b;
    marker.y = 63 * b;
    marker.DrawPreview(DrawContext{screen_, {}, 0, nullptr}, surface);
    ScopedPen pen(surface, Pen{2, COLOR_BLACK});
    // The lines go down from 33b in steps of 2s: with b = 2 and s = 3 they are at y = 66, 72, 78,
    // 84 and 90.
    for (int k = 0; k < 5; ++k) {
        const int y = 33 * b + 2 * k * s;
        surface.MoveTo(85 * b, y);
        surface.LineTo(140 * b, y);
    }
}
