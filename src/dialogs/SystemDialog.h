// "  Sistem": the document's accidental system, drawing style, fixed beam
// slopes and koma numbers, edited together. The calligraphic styles imply a
// system and fixed slopes; the check boxes are enabled where they mean
// something for the chosen values.
#pragma once

#include <array>
#include <string_view>

#include "model/AccidentalSystems.h"

class CRuvenkDoc;

class SystemDialog {
public:
    static constexpr std::string_view CAPTION = "  Sistem";
    // Radio buttons of the two groups; the index is the stored value. The
    // systems' labels and control ids come from the rows of the systems.
    static const std::array<std::string_view, SYSTEM_COUNT> SYSTEM_LABELS;
    static const std::array<int, SYSTEM_COUNT> SYSTEM_CONTROLS;
    static const std::array<std::string_view, STYLE_COUNT> STYLE_LABELS;
    static const std::array<int, STYLE_COUNT> STYLE_CONTROLS;
    // "&Modern" and "&Ruvenk" are shown but never offered.
    static bool IsStyleOffered(int style) { return style >= 0 && style <= 2; }

    int accidentalSystem = 0;
    int drawingStyle = 0;
    int fixedSlopes = 0;
    int showKomaValue = 0;
    // "Sabit &Egimler" and "Koma &Degeri"; "Sabit &Mesafe" is always disabled.
    bool fixedSlopesEnabled = true;
    bool komaValueEnabled = true;

    // The document's four values; the check boxes enabled as they imply.
    void Load(const CRuvenkDoc& doc);
    void Store(CRuvenkDoc& doc) const;

    // A click on a radio button of the "Stil" or the "Arizalar" group.
    void OnStyle(int style);
    void OnSystem(int system);

private:
    void UpdateEnabled();
};
