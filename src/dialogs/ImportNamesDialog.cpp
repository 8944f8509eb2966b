/*
 * Turns a SymbTr-style file name into five editable names and back. FromPath splits the path and
 * takes a makam or form in the table's own spelling when the table knows its slug, and a
 * prettified slug otherwise. It then trims trailing blanks from all five names. FileName slugs the
 * names again, edited or not. foundUsul keeps the usul as found, so UsulCorrection reports only
 * one the user changed.
 */
#include "dialogs/ImportNamesDialog.h"

#include "interchange/SymbTrNames.h"
#include "model/Catalogue.h"

namespace {

// A name as the file name's slug: folded to ASCII, blanks and dashes as "_".
std::string Slug(std::string_view text) {
    // Only lower-case ASCII letters, digits and bytes from 0x80 up are kept. Each run of other
    // characters becomes one underscore, none at the start, and trailing ones are dropped, so "a -
    // b " gives "a_b".
    std::string folded = FoldTurkish(text);
    std::string slug;
    for (char c : folded) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          static_cast<unsigned char>(c) >= 0x80;
        if (word)
            slug += c;
        else if (!slug.empty() && slug.back() != '_')
            slug += '_';
    }
    while (!slug.empty() && slug.back() == '_') slug.pop_back();
    return slug;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

ImportNamesDialog ImportNamesDialog::FromPath(std::string_view path) {
    const SymbTrFileName name = SplitSymbTrFileName(path);
    TurkishWords words;
    words.AddCatalogue();
    ImportNamesDialog d;
    const int makam = FindMakamRow(name.makam);
    d.makam = makam >= 0 ? std::string(MAKAMS[static_cast<std::size_t>(makam)].name)
                         : PrettySlug(name.makam, words, true);
    const int form = FindFormRow(name.form);
    d.form = form >= 0 ? std::string(FORMS[static_cast<std::size_t>(form)])
                       : PrettySlug(name.form, words, true);
    d.usul = PrettySlug(name.usul, words, true);
    d.title = PrettySlug(name.title, words, false);
    d.composer = PrettySlug(name.composer, words, true);
    for (std::string* text : {&d.makam, &d.form, &d.usul, &d.title, &d.composer})
        *text = Trimmed(*text);
    // This is set after trimming, and UsulCorrection trims too, so a usul the user left alone
    // compares equal and gives no correction.
    d.foundUsul = d.usul;
    return d;
}

std::vector<std::string> ImportNamesDialog::MakamChoices() {
    std::vector<std::string> names;
    for (const auto& row : MAKAMS) names.emplace_back(Trimmed(std::string(row.name)));
    return names;
}

int ImportNamesDialog::MakamRow() const { return FindMakamRow(Slug(makam)); }

std::string ImportNamesDialog::UsulCorrection() const {
    const std::string typed = Trimmed(usul);
    return typed == foundUsul ? std::string() : typed;
}

std::string ImportNamesDialog::FileName() const {
    // Slug turns every dash into an underscore, so no part can hold the "--" separator.
    return Slug(makam) + "--" + Slug(form) + "--" + Slug(usul) + "--" + Slug(title) + "--" +
           Slug(composer) + ".txt";
}
