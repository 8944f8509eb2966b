/*
 * Hairpin marks take one step of room; a copy is rebuilt from the subtype alone.
 */
#include "model/sCreshendo.h"

sCreshendo::sCreshendo(int sub) : sFigur(KIND_CRESHENDO, sub, 1) {}

sCreshendo::sCreshendo(const sCreshendo& other) : sCreshendo(other.subtype) {}
