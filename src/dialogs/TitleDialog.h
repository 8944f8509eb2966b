// "Baslik": the five texts of the title block, each with a flag that keeps it
// in the file for archiving only. Choosing a makam from the list also installs
// that makam's key signature when the dialog is accepted.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class CRuvenkDoc;

class TitleDialog {
public:
    static constexpr std::string_view CAPTION = "Baslik";
    static constexpr std::string_view FOOTNOTE =
        "* )  X  isareti konursa, notada gösterilmeyecek: Yalniz arsivleme icin.";

    // The five rows in dialog order: title, makam, form, composer, lyricist.
    enum Row { TITLE, MAKAM, FORM, COMPOSER, LYRICIST, ROWS };
    static const std::array<std::string_view, ROWS> LABELS;

    std::array<std::string, ROWS> texts;
    std::array<bool, ROWS> hidden{};
    // Row of the makam table last chosen from the list in this use, -1 none.
    int chosenMakam = -1;

    // The list entries: the table's names up to the empty one that ends it.
    static std::vector<std::string_view> MakamNames();
    static std::vector<std::string_view> FormNames();

    void Load(const CRuvenkDoc& doc);
    // A selection in the "&Makam:" list (-1: none).
    void OnMakamChosen(int row) { chosenMakam = row; }
    // OK: the texts and flags, and the chosen makam's key signature.
    void Apply(CRuvenkDoc& doc) const;
};
