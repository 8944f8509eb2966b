// "Hane - Usul ": composes a new section marker (section name, metre, unit,
// metronome, usul, end of passage) and whether a new-staff barline and a segno
// go before it. The usul list offers the usuls whose beats equal the typed
// metre; a preview draws the marker on a small staff while the user types.
// The form fills the marker of the editing command's request.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/PreviewArea.h"
#include "model/DrawContext.h"
#include "view/EditDialogs.h"

class Surface;

class SectionDialog {
public:
    static constexpr std::string_view CAPTION = "Hane - Usul ";
    static constexpr std::string_view NO_USUL = "(Usul yok)";
    static constexpr std::string_view CHOOSE_USUL = "(Listeden seciniz!)";
    // Characters each number edit holds: metre, unit, metronome.
    static constexpr int METRE_LIMIT = 3;
    static constexpr int UNIT_LIMIT = 2;
    static constexpr int METRONOME_LIMIT = 3;

    // Every use starts from an empty request, unless it edits a marker
    // already in the score; the preview draws with the screen's layout units.
    SectionDialog(SectionDialogLogic& request, const Metrics& screen);

    SectionDialogLogic& Request() { return request_; }
    const sHane& Marker() const { return request_.marker; }

    void OnNameChanged(std::string text);
    // The three number edits take the digits 0-9 only: any other character
    // empties the edit (the value becomes 0) and the call returns false.
    bool OnMetreChanged(std::string_view text);
    bool OnUnitChanged(std::string_view text);
    bool OnMetronomeChanged(std::string_view text);
    // The usul list's items: the usuls of the metre, then "(Usul yok)".
    const std::vector<std::string>& UsulItems() const { return usulItems_; }
    // An item chosen from the list (-1: no selection).
    void OnUsulChosen(int item);
    // A name typed into the list's edit.
    void OnUsulTyped(std::string text);
    void OnNewStaff(bool on) { request_.newStaff = on; }
    void OnSegno(bool on) { request_.segno = on; }
    void OnEndsPassage(bool on) { request_.marker.endsPassage = on ? 1 : 0; }

    // The preview, in the dialog's coordinates: a white box from (84b, 6b) to
    // (142b, 55b), the marker at (89b, 63b) and five staff lines.
    using Box = PreviewArea;
    Box PreviewBox() const;
    void DrawPreview(Surface& surface);

private:
    SectionDialogLogic& request_;
    Metrics screen_;
    std::vector<std::string> usulItems_;
    std::vector<int> usulRows_;  // table row of each item, -1 for "(Usul yok)"
};

// The value of a number edit; nothing when it holds a character other than a digit.
bool ReadDigits(std::string_view text, int& value);
