/*
 * Rests take four steps of room; a copy keeps the value and the lyrics.
 */
#include "model/sEs.h"

sEs::sEs(int val) : sFigur(KIND_ES, 0, 4), value(val) {}

sEs::sEs(const sEs& other) : sEs(other.value) { lyrics = other.lyrics; }
