/*
 * Keeps the clipboard's figures in one function-local static vector, built on first use. Store
 * replaces it with clones and Copies clones again, so callers never hold the stored figures. Null
 * figures, and those CloneFigure gives nothing for, are dropped.
 */
#include "view/Clipboard.h"

namespace {
std::vector<std::unique_ptr<sFigur>>& Contents() {
    static std::vector<std::unique_ptr<sFigur>> contents;
    return contents;
}
}  // namespace

void Clipboard::Store(std::span<const std::unique_ptr<sFigur>> figures) {
    auto& contents = Contents();
    contents.clear();
    for (const auto& f : figures)
        if (f)
            if (auto copy = CloneFigure(*f)) contents.push_back(std::move(copy));
}

std::vector<std::unique_ptr<sFigur>> Clipboard::Copies() {
    std::vector<std::unique_ptr<sFigur>> out;
    for (const auto& f : Contents())
        if (auto copy = CloneFigure(*f)) out.push_back(std::move(copy));
    return out;
}

int Clipboard::Count() {
    return static_cast<int>(Contents().size());
}

void Clipboard::Clear() {
    Contents().clear();
}
