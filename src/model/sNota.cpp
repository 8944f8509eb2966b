/*
 * Notes size their room from their value and staff position. A copy is rebuilt from those two,
 * then takes the articulation and the lyrics, so stemDir starts again at zero.
 */
#include "model/sNota.h"

sNota::sNota(int pos, int val) : sFigur(KIND_NOTA, 0, AdvanceFor(pos, val)), staffPos(pos), value(val) {}

sNota::sNota(const sNota& other) : sNota(other.staffPos, other.value) {
    articulation = other.articulation;
    lyrics = other.lyrics;
}

int sNota::AdvanceFor(int staffPos, int value) {
    if (value <= 2) return 9 - 2 * value;
    return staffPos < 5 || staffPos > 15 ? 5 : 4;
}
