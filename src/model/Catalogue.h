// The makam, form and usul tables and the check messages.
#pragma once

#include <array>
#include <string_view>
#include <vector>

struct MakamRow {
    std::string_view name;          // with its trailing blank, as the title block prints it
    std::string_view keySignature;  // pairs of staff letter and accidental character, ended by a blank
};

struct UsulRow {
    std::string_view name;
    int beats;                        // beats per cycle
    std::string_view strokes;         // stroke letter and length character pairs
    std::string_view measureLengths;  // beats of each measure of a long usul; empty for the others
};

inline constexpr int MAKAM_COUNT = 161;
inline constexpr int FORM_COUNT = 37;
inline constexpr int USUL_COUNT = 62;
inline constexpr int MESSAGE_COUNT = 26;

extern const std::array<MakamRow, MAKAM_COUNT> MAKAMS;
extern const std::array<std::string_view, FORM_COUNT> FORMS;
extern const std::array<UsulRow, USUL_COUNT> USULS;
extern const std::array<std::string_view, MESSAGE_COUNT> CHECK_MESSAGES;

// The usul rows whose beats equal the metre, in table order.
std::vector<int> UsulsForMetre(int metre);
