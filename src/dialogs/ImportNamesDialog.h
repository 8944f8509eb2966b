// "İçe aktar": what a SymbTr file's name says about the piece (makam, form,
// usul, title, composer), shown before the import so that the user can
// correct it. A file renamed from its SymbTr name says nothing, and without a
// makam the score gets no key signature: the makam chosen here gives it one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ImportNamesDialog {
    // The names found in the file name at `path`: a makam or form of our
    // tables by the table's spelling, the rest as words.
    static ImportNamesDialog FromPath(std::string_view path);

    // The makam names of our table, for the dialog's list.
    static std::vector<std::string> MakamChoices();

    // The file name the importer reads the (corrected) names from: the five
    // parts as lower-case slugs, "makam--form--usul--title--composer.txt".
    std::string FileName() const;
    // The makam row of our table that `makam` names, or -1.
    int MakamRow() const;
    // The usul typed in place of the one found, for the first section of the
    // score; empty when it was left as found.
    std::string UsulCorrection() const;

    std::string makam;
    std::string form;
    // As the file name gives it (`foundUsul`). The score's usuls come from
    // its rows; a corrected usul names the first section's usul.
    std::string usul, foundUsul;
    std::string title;
    std::string composer;
};
