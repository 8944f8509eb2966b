// "Boyutlar": the page layout in the user's terms: the size of the signs on
// the printer, staves per page, lyric lines per staff and the distance of the
// lyric block from the staff; converted back into the document's settings on
// OK, with the spare gap kept consistent.
#pragma once

#include <array>
#include <string>
#include <string_view>

class Beeper;
class CRuvenkDoc;

class SizesDialog {
public:
    static constexpr std::string_view CAPTION = "Boyutlar";
    static const std::array<std::string_view, 3> SIZE_LABELS;
    static const std::array<std::string_view, 6> DISTANCE_LABELS;
    static constexpr int MAX_LYRIC_LINES = 5;

    int sizeChoice = 0;  // 0 "Büyük", 1 "Orta", 2 "Küçük"
    int maximum = 11;    // staves per page the size allows
    int stavesPerPage = 9;
    int lyricLines = 0;
    int distanceChoice = 2;  // 0..5: "1" .. "6 porte aralığı kadar"

    static int SizeFactorOf(int choice);
    static int ChoiceOf(int sizeFactor);
    std::string MaximumText() const { return "En fazla: " + std::to_string(maximum); }

    void Load(const CRuvenkDoc& doc);
    // A size radio: its maximum, and staves per page brought down to it.
    void OnSizeChoice(int choice, Beeper& beeper);
    // Staves per page edited: a number above the maximum becomes the maximum,
    // with a beep; true when the edit must show the new number.
    bool OnStavesEdited(int value, Beeper& beeper);

    // What OK refuses, with the message to show; empty when every value fits.
    enum class Field { None, Staves, LyricLines };
    struct Refusal {
        Field field = Field::None;
        std::string message;
    };
    Refusal Check() const;

    // OK (after Check): the document's settings, published, marked modified.
    void Apply(CRuvenkDoc& doc) const;
};
