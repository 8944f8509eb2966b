#include "model/KomaPitch.h"

#include "model/sAriza.h"

namespace {

// Komas of C D E F G A B above C.
constexpr std::array<int, 7> STEP_KOMAS = {0, 9, 18, 22, 31, 40, 49};
// C2: three octaves of 53 komas above C at step 0 (A4 at 305 puts C4 at 265).
constexpr int C2_KOMAS = 3 * KOMAS_PER_OCTAVE;

int FloorDiv(int a, int b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

int NaturalKomas(int staffPos) {
    // Staff position 0 is F2, the fourth step above C2.
    const int steps = staffPos + 3;
    const int octave = FloorDiv(steps, 7);
    return C2_KOMAS + KOMAS_PER_OCTAVE * octave +
           STEP_KOMAS[static_cast<std::size_t>(steps - 7 * octave)];
}

int PitchClass(int staffPos) {
    return ((staffPos % PITCH_CLASSES) + PITCH_CLASSES) % PITCH_CLASSES;
}

ClassKomas KeyKomas(const std::vector<std::unique_ptr<sAriza>>& keySignature) {
    ClassKomas key{};
    for (const auto& entry : keySignature)
        key[static_cast<std::size_t>(PitchClass(entry->staffPos))] = entry->komaTenths;
    return key;
}

void KomaState::Alter(int staffPos, int komaTenths) {
    current_[static_cast<std::size_t>(PitchClass(staffPos))] = komaTenths;
}

int KomaState::At(int staffPos) const {
    return current_[static_cast<std::size_t>(PitchClass(staffPos))];
}

bool KomaState::EndsAccidentals(const sFigur& f) {
    return (f.kind == KIND_AYIRGAC && IsMeasureBarSubtype(f.subtype)) || f.kind == KIND_HANE ||
           f.kind == KIND_SENYO;
}
