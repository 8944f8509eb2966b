/*
 * Tie and slur marks take one step of room; a copy keeps only the subtype.
 */
#include "model/sBag.h"

sBag::sBag(int sub) : sFigur(KIND_BAG, sub, 1) {}

sBag::sBag(const sBag& other) : sBag(other.subtype) {}
