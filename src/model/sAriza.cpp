#include "model/sAriza.h"

#include "model/KomaTables.h"
#include "model/sNota.h"

namespace {

int ValidSystem(int s) {
    return s >= 0 && s < SYSTEM_COUNT ? s : 0;
}

// Systems 1..3 count a note on positions 2, 10 and 18 one koma higher.
bool ShiftedPosition(int system, int staffPos) {
    return system >= SYSTEM_ONYEDILI && system <= SYSTEM_TORE_KARADENIZ && staffPos >= 0 &&
           staffPos % 8 == 2;
}

}  // namespace

sAriza::sAriza(int code, int pos, int system) : sFigur(KIND_ARIZA, 0, 4), staffPos(pos) {
    symbols.fill(-1);
    if (code >= 0 && code < 10) komaTenths = KomaTable[ValidSystem(system)][code];
    AttachShift(system);
    ChooseGlyph(system);
}

sAriza::sAriza(const sAriza& other) : sFigur(other) {
    forGrace = other.forGrace;
    komaTenths = other.komaTenths;
    staffPos = other.staffPos;
    symbols = other.symbols;
}

int sAriza::EffectiveKoma(int system) const {
    return ShiftedPosition(system, staffPos) ? komaTenths + 10 : komaTenths;
}

void sAriza::AttachShift(int system) {
    if (!ShiftedPosition(ValidSystem(system), staffPos)) return;
    if (komaTenths == 15)
        komaTenths = 0;
    else
        komaTenths -= 10;
}

void sAriza::DetachShift(int anySystem) {
    const int system = ValidSystem(anySystem);
    if (!ShiftedPosition(system, staffPos)) return;
    if (system != SYSTEM_TORE_KARADENIZ || komaTenths != 0)
        komaTenths += 10;
    else
        komaTenths = 15;
}

void sAriza::ChooseGlyph(int anySystem) {
    const int system = ValidSystem(anySystem);
    int k = EffectiveKoma(system);
    const auto& t = KomaThresholds[system];
    for (int a = 0; a < 10; ++a) {
        if (t[a + 1] <= k && k < t[a]) {
            symbols[system] = a;
            return;
        }
    }
}

void sAriza::ChangeAccidental(int value, int slot, int anySystem) {
    const int system = ValidSystem(anySystem);
    if (slot == -1) {
        komaTenths = value;
    } else {
        if (slot < 0 || slot >= 10) return;
        komaTenths = KomaTable[system][slot];
        AttachShift(system);
    }
    for (int s = 0; s < SYSTEM_COUNT; ++s) {
        int code = symbols[s];
        if (code < 0 || code >= 10) {
            symbols[s] = -1;
            continue;
        }
        int k = EffectiveKoma(s);
        if (k < KomaMin[s][code] || k > KomaMax[s][code]) symbols[s] = -1;
    }
    if (symbols[system] == -1 || slot != -1) ChooseGlyph(system);
}

void sAriza::FollowNext(const sFigur* next, int system) {
    if (const sNota* note = As<sNota>(next)) {
        if (note->staffPos != staffPos) {
            // Undo the shift of the old position before taking the new one, so
            // that re-pitching the note never changes the alteration.
            DetachShift(system);
            staffPos = note->staffPos;
            AttachShift(system);
        }
        forGrace = note->IsGrace() ? 1 : 0;
    } else {
        DetachShift(system);
        staffPos = -1;
    }
}
