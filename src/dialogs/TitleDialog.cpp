/*
 * Copies the five title texts and their hide flags between the document and the dialog, storing
 * each flag as 0 or 1. Load clears chosenMakam, so only a makam picked during this use installs a
 * key signature when Apply runs. The list entries come from the catalogue tables, up to the first
 * empty name in each table.
 */
#include "dialogs/TitleDialog.h"

#include "model/CRuvenkDoc.h"
#include "model/Catalogue.h"

const std::array<std::string_view, TitleDialog::ROWS> TitleDialog::LABELS = {
    "&Baslik:", "&Makam:", "&Tür:", "B&estekâr:", "G&üftekâr:"};

std::vector<std::string_view> TitleDialog::MakamNames() {
    std::vector<std::string_view> names;
    for (const MakamRow& row : MAKAMS) {
        // Stopping at the first empty name keeps each list index equal to its table row, which
        // OnMakamChosen relies on.
        if (row.name.empty()) break;
        names.push_back(row.name);
    }
    return names;
}

std::vector<std::string_view> TitleDialog::FormNames() {
    std::vector<std::string_view> names;
    for (std::string_view name : FORMS) {
        if (name.empty()) break;
        names.push_back(name);
    }
    return names;
}

void TitleDialog::Load(const CRuvenkDoc& doc) {
    texts = {doc.title, doc.makamName, doc.formName, doc.composer, doc.lyricist};
    hidden = {doc.hideTitle != 0, doc.hideMakam != 0, doc.hideForm != 0, doc.hideComposer != 0,
              doc.hideLyricist != 0};
    chosenMakam = -1;
}

void TitleDialog::Apply(CRuvenkDoc& doc) const {
    doc.title = texts[TITLE];
    doc.makamName = texts[MAKAM];
    doc.formName = texts[FORM];
    doc.composer = texts[COMPOSER];
    doc.lyricist = texts[LYRICIST];
    doc.hideTitle = hidden[TITLE] ? 1 : 0;
    doc.hideMakam = hidden[MAKAM] ? 1 : 0;
    doc.hideForm = hidden[FORM] ? 1 : 0;
    doc.hideComposer = hidden[COMPOSER] ? 1 : 0;
    doc.hideLyricist = hidden[LYRICIST] ? 1 : 0;
    // An out-of-range row, including -1, skips the key signature but still writes the texts.
    if (chosenMakam >= 0 && chosenMakam < MAKAM_COUNT) doc.InstallMakamKeySignature(chosenMakam);
    doc.SetModifiedFlag();
}
