#include "model/sAriza.h"

#include "model/sNota.h"

namespace {

// Whether the system counts a note on this position one koma higher
// (positions 2, 10 and 18; a negative position never).
bool ShiftedPosition(const AccidentalSystemRow& row, int staffPos) {
    return row.shiftsPositions && staffPos >= 0 && staffPos % 8 == 2;
}

}  // namespace

sAriza::sAriza(int code, int pos, int system) : sFigur(KIND_ARIZA, 0, 4), staffPos(pos) {
    symbols.fill(-1);
    if (code >= 0 && code < SYMBOL_CODES)
        komaTenths = SystemRowOf(system).komaTable[static_cast<std::size_t>(code)];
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
    return ShiftedPosition(SystemRowOf(system), staffPos) ? komaTenths + 10 : komaTenths;
}

// The 1.5-koma sharp, which a detached natural becomes in Töre-Karadeniz, is
// taken back to the natural in every system that shifts.
void sAriza::AttachShift(int system) {
    if (!ShiftedPosition(SystemRowOf(system), staffPos)) return;
    if (komaTenths == 15)
        komaTenths = 0;
    else
        komaTenths -= 10;
}

void sAriza::DetachShift(int system) {
    const AccidentalSystemRow& row = SystemRowOf(system);
    if (!ShiftedPosition(row, staffPos)) return;
    if (komaTenths != 0)
        komaTenths += 10;
    else
        komaTenths = row.detachedNatural;
}

void sAriza::ChooseGlyph(int anySystem) {
    const int system = SystemIndex(anySystem);
    const int k = EffectiveKoma(system);
    const auto& t = ACCIDENTAL_SYSTEMS[system].thresholds;
    for (std::size_t a = 0; a < SYMBOL_CODES; ++a) {
        if (t[a + 1] <= k && k < t[a]) {
            symbols[static_cast<std::size_t>(system)] = static_cast<std::int32_t>(a);
            return;
        }
    }
}

void sAriza::ChangeAccidental(int value, int slot, int anySystem) {
    const int system = SystemIndex(anySystem);
    if (slot == -1) {
        komaTenths = value;
    } else {
        if (slot < 0 || slot >= SYMBOL_CODES) return;
        komaTenths = ACCIDENTAL_SYSTEMS[system].komaTable[static_cast<std::size_t>(slot)];
        AttachShift(system);
    }
    for (int s = 0; s < SYSTEM_COUNT; ++s) {
        std::int32_t& code = symbols[static_cast<std::size_t>(s)];
        if (code < 0 || code >= SYMBOL_CODES) {
            code = -1;
            continue;
        }
        const AccidentalSystemRow& row = ACCIDENTAL_SYSTEMS[s];
        const int k = EffectiveKoma(s);
        const auto c = static_cast<std::size_t>(code);
        if (k < row.komaMin[c] || k > row.komaMax[c]) code = -1;
    }
    if (symbols[static_cast<std::size_t>(system)] == -1 || slot != -1) ChooseGlyph(system);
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
