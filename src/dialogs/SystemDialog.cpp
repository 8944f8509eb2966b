#include "dialogs/SystemDialog.h"

#include "model/CRuvenkDoc.h"
#include "model/Codes.h"

const std::array<std::string_view, 5> SystemDialog::SYSTEM_LABELS = {
    "&Arel-Ezgi", "&Onyedili sistem", "Rauf &Yekta", "Töre-&Karadeniz", "&Sarisözen"};
const std::array<std::string_view, 5> SystemDialog::STYLE_LABELS = {
    "&Barok", "Hattat &1 (Yektâ stili)", "Hattat &2 (Töre stili)", "&Modern", "&Ruvenk"};

void SystemDialog::Load(const CRuvenkDoc& doc) {
    accidentalSystem = doc.accidentalSystem;
    drawingStyle = doc.drawingStyle;
    fixedSlopes = doc.fixedSlopes;
    showKomaValue = doc.showKomaValue;
    UpdateEnabled();
}

void SystemDialog::Store(CRuvenkDoc& doc) const {
    doc.accidentalSystem = accidentalSystem;
    doc.drawingStyle = drawingStyle;
    doc.fixedSlopes = fixedSlopes;
    doc.showKomaValue = showKomaValue;
}

// The calligraphic styles always have fixed slopes, so the box cannot be
// changed there; Sarisözen writes the koma numbers as part of its signs.
void SystemDialog::UpdateEnabled() {
    fixedSlopesEnabled = drawingStyle != 1 && drawingStyle != 2;
    komaValueEnabled = accidentalSystem != SYSTEM_SARISOZEN;
}

void SystemDialog::OnStyle(int style) {
    if (!IsStyleOffered(style)) return;
    drawingStyle = style;
    switch (style) {
        case 0:
            fixedSlopes = 0;
            break;
        case 1:
            accidentalSystem = SYSTEM_RAUF_YEKTA;
            fixedSlopes = 1;
            break;
        case 2:
            accidentalSystem = SYSTEM_TORE_KARADENIZ;
            fixedSlopes = 1;
            break;
        default:
            break;
    }
    UpdateEnabled();
}

void SystemDialog::OnSystem(int system) {
    if (system < 0 || system >= SYSTEM_COUNT) return;
    accidentalSystem = system;
    if (system == SYSTEM_SARISOZEN) showKomaValue = 0;
    UpdateEnabled();
}
