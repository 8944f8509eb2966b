/*
 * Dots take two steps of room; a copy keeps only the position.
 */
#include "model/sNokta.h"

sNokta::sNokta(int pos) : sFigur(KIND_NOKTA, 0, 2), staffPos(pos) {}

sNokta::sNokta(const sNokta& other) : sNokta(other.staffPos) {}
