/*
 * Barline figures take their horizontal room from a per-subtype table; a copy keeps only the
 * subtype.
 */
#include "model/sAyirgac.h"

#include <array>

sAyirgac::sAyirgac(int sub) : sFigur(KIND_AYIRGAC, sub, AdvanceFor(sub)) {}

sAyirgac::sAyirgac(const sAyirgac& other) : sAyirgac(other.subtype) {}

int sAyirgac::AdvanceFor(int subtype) {
    static constexpr std::array<int, BARLINE_KINDS> kAdvance = {4, 5, 7, 7, 6, 1, 4, 1, 8, 4, 1};
    // Subtypes outside the table get 4.
    return subtype >= 0 && subtype < BARLINE_KINDS ? kAdvance[subtype] : 4;
}
