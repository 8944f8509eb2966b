#include "model/sHane.h"

#include <algorithm>
#include <string>

sHane::sHane() : sFigur(KIND_HANE, 0, 4) {}

sHane::sHane(const sHane& other) : sFigur(KIND_HANE, 0, other.advance) {
    endsPassage = other.endsPassage;
    sectionName = other.sectionName;
    usulName = other.usulName;
    usulIndex = other.usulIndex;
    metre = other.metre;
    unit = other.unit;
    metronome = other.metronome;
}

void sHane::SetMetre(int v) {
    metre = v;
    UpdateAdvance();
}

void sHane::SetUnit(int v) {
    unit = v;
    UpdateAdvance();
}

// Room for the wider of the two numbers of the metre, once both are given.
void sHane::UpdateAdvance() {
    if (metre <= 0 || unit <= 0) return;
    int digits = static_cast<int>(std::to_string(std::max(metre, unit)).size());
    advance = 2 * digits + 3;
}
