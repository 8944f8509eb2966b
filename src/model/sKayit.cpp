/*
 * Remarks take one step of room; a copy keeps only the text and the above-or-below placement.
 */
#include "model/sKayit.h"

#include <utility>

sKayit::sKayit(std::string text, int below)
    : sFigur(KIND_KAYIT, 0, 1), noteBelow(below), noteText(std::move(text)) {}

sKayit::sKayit(const sKayit& other) : sKayit(other.noteText, other.noteBelow) {}
