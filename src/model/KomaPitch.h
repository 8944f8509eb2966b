// A note's pitch on the 53-tone grid, as the program plays it. The natural
// steps C D E F G A B lie 0, 9, 18, 22, 31, 40 and 49 komas above C, 53 komas
// to the octave; a note sounds the koma alteration in force for its pitch
// class on top of its natural step. The alteration in force is the key
// signature's, changed by an accidental (the figure right before a note) for
// the rest of the measure, in every octave of that pitch class, and set back
// to the key's at every measure barline, section marker and segno sign.
#pragma once

#include <array>
#include <memory>
#include <vector>

class sAriza;
class sFigur;

inline constexpr int KOMAS_PER_OCTAVE = 53;
inline constexpr int PITCH_CLASSES = 7;

// Koma steps of the natural note on staff position `staffPos` (0 is F2,
// 181 komas; A4 is 305).
int NaturalKomas(int staffPos);

// The pitch class of a staff position: 0 F, 1 G, 2 A, 3 B, 4 C, 5 D, 6 E.
int PitchClass(int staffPos);

// The alteration in force per pitch class, in tenths of a koma.
using ClassKomas = std::array<int, PITCH_CLASSES>;

// The key signature's alteration per pitch class: the last entry of a class
// counts.
ClassKomas KeyKomas(const std::vector<std::unique_ptr<sAriza>>& keySignature);

class KomaState {
public:
    void SetKey(const ClassKomas& key) {
        key_ = key;
        current_ = key;
    }
    const ClassKomas& Key() const { return key_; }
    // A measure ends: the key's alterations again.
    void Reset() { current_ = key_; }
    // An accidental before a note on `staffPos`.
    void Alter(int staffPos, int komaTenths);
    // The alteration in force for a note on `staffPos`.
    int At(int staffPos) const;
    // The note's pitch in tenths of a koma (ten times its koma steps).
    int PitchTenths(int staffPos) const { return 10 * NaturalKomas(staffPos) + At(staffPos); }

    // Whether the figure ends the accidentals of its measure.
    static bool EndsAccidentals(const sFigur& figure);

private:
    ClassKomas key_{};
    ClassKomas current_{};
};
