/*
 * Volta ends take one step of room; a copy carries the subtype, the text and the bracket height.
 */
#include "model/sDolap.h"

#include <utility>

sDolap::sDolap(int sub, std::string text) : sFigur(KIND_DOLAP, sub, 1), voltaText(std::move(text)) {}

sDolap::sDolap(const sDolap& other) : sDolap(other.subtype, other.voltaText) {
    voltaHeight = other.voltaHeight;
}
