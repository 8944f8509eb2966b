#include "dialogs/SystemDialog.h"

#include "model/CRuvenkDoc.h"
#include "model/Codes.h"

namespace {

// One field of every system's row, in the order of the rows.
template <typename T, typename Field>
constexpr std::array<T, SYSTEM_COUNT> SystemColumn(Field field) {
    std::array<T, SYSTEM_COUNT> column{};
    for (std::size_t s = 0; s < column.size(); ++s) column[s] = ACCIDENTAL_SYSTEMS[s].*field;
    return column;
}

}  // namespace

const std::array<std::string_view, SYSTEM_COUNT> SystemDialog::SYSTEM_LABELS =
    SystemColumn<std::string_view>(&AccidentalSystemRow::dialogLabel);
const std::array<int, SYSTEM_COUNT> SystemDialog::SYSTEM_CONTROLS =
    SystemColumn<int>(&AccidentalSystemRow::dialogControl);
const std::array<std::string_view, STYLE_COUNT> SystemDialog::STYLE_LABELS = {
    "&Barok", "Hattat &1 (Yektâ stili)", "Hattat &2 (Töre stili)", "&Modern", "&Ruvenk"};
const std::array<int, STYLE_COUNT> SystemDialog::STYLE_CONTROLS = {1011, 1013, 1014, 1012, 1015};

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
// changed there; a system of numbered signs (Sarisözen) writes the koma
// numbers as part of its signs.
void SystemDialog::UpdateEnabled() {
    fixedSlopesEnabled = drawingStyle != 1 && drawingStyle != 2;
    komaValueEnabled = SystemRowOf(accidentalSystem).signs != SignRule::Numbered;
}

// A calligraphic style chooses the system written in its tradition.
void SystemDialog::OnStyle(int style) {
    if (!IsStyleOffered(style)) return;
    drawingStyle = style;
    fixedSlopes = style == 1 || style == 2 ? 1 : 0;
    for (int s = 0; s < SYSTEM_COUNT; ++s)
        if (ACCIDENTAL_SYSTEMS[s].calligraphicStyle == style) accidentalSystem = s;
    UpdateEnabled();
}

void SystemDialog::OnSystem(int system) {
    if (system < 0 || system >= SYSTEM_COUNT) return;
    accidentalSystem = system;
    if (SystemRowOf(system).signs == SignRule::Numbered) showKomaValue = 0;
    UpdateEnabled();
}
