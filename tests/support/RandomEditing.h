// Random scores and random editing-script lines for the long seeded sessions
// of the editing tests.
#pragma once

#include <cstdio>
#include <random>
#include <string>

#include "model/Codes.h"
#include "view/CommandTable.h"

// Builds a space-separated token string with `figures` tokens, each followed by a blank. Kinds 0
// to 2 all produce notes, so a token is a note with probability 3/12. `pick(n)` returns 0 to n-1
// and needs n > 0.
inline std::string RandomScore(std::mt19937& rng, int figures) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string s;
    bool note = false;  // a score file has no dot before its first note
    for (int i = 0; i < figures; ++i) {
        int kind = pick(12);
        // A dot drawn before any note is turned into a note. For example, if the first draw is 5,
        // kind becomes 0, so the score starts with a note, and dots are allowed from then on.
        if (kind == 5 && !note) kind = 0;
        // Once a kind from 0 to 2 has been produced, `note` stays true for the rest of the loop.
        note = note || kind <= 2;
        switch (kind) {
            case 0:
            case 1:
            case 2:
                s += "N" + std::to_string(pick(23)) + "/" + std::to_string(pick(8));
                break;
            case 3:
                s += "R" + std::to_string(pick(7));
                break;
            case 4:
                s += "A" + std::to_string(pick(10));
                break;
            case 5:
                s += ".";
                break;
            case 6:
                s += "B" + std::to_string(pick(11));
                break;
            case 7:
                s += "T" + std::to_string(pick(3));
                break;
            case 8:
                // Picks, half the time each, a bare volta token or one carrying text.
                s += pick(2) ? "V" : "Vx\"y";
                break;
            case 9:
                s += pick(2) ? "H4/4" : "Kremark";
                break;
            case 10:
                s += "S" + std::to_string(pick(4));
                break;
            default:
                s += "C" + std::to_string(pick(6));
                break;
        }
        s += ' ';
    }
    return s;
}

// One random script line.
inline std::string RandomStep(std::mt19937& rng, int lastY) {
    static const char* const kKeys[] = {"Backspace", "Delete", "Left",     "Right",  "Home",  "End",
                                        "Up",        "Down",   "PageDown", "PageUp", "Escape"};
    static const std::string kTyped =
        std::string(NOTE_LETTERS) + "012345678?.:_'()<>\\\"[]#$*=-&bB/|{}!, ;hsox";
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    char buf[32];
    // Draws a ten-way choice: 3/10 a typed character, 2/10 a key, 1/10 a command, 1/10 a mouse
    // click, 1/10 a move, 1/10 a release at 0 0, and 1/10 a button or an answer.
    switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            // Three times in four the character comes from `kTyped`; otherwise it is any byte from
            // 0 to 255. Either way it is written as a two-digit hex escape, so the line is 9
            // characters and fits `buf`.
            std::snprintf(
                buf, sizeof buf, "char \\x%02X",
                pick(4)
                    ? static_cast<unsigned char>(
                          kTyped[static_cast<std::size_t>(pick(static_cast<int>(kTyped.size())))])
                    : static_cast<unsigned>(pick(256)));
            return buf;
        case 3:
        case 4:
            return std::string("key ") + kKeys[pick(11)];
        case 5: {
            // Chooses uniformly among every id that `CommandTexts` lists.
            auto commands = CommandTexts();
            return "cmd " +
                   std::to_string(
                       commands[static_cast<std::size_t>(pick(static_cast<int>(commands.size())))]
                           .id);
        }
        case 6:
            // Two clicks in three are left clicks. X runs from 0 to 959 and y from 0 to lastY +
            // 119, so clicks can fall below the last position; lastY + 120 must be positive.
            return std::string("mouse ") + (pick(3) ? "left " : "right ") +
                   std::to_string(pick(960)) + " " + std::to_string(pick(lastY + 120));
        case 7:
            return "move " + std::to_string(pick(960)) + " " + std::to_string(pick(lastY + 120));
        case 8:
            return "up 0 0";
        default: {
            static const int kButtons[] = {32782, 32783, 32784, 32785, 32786,
                                           32787, 32788, 32802, 32924};
            // Splits this branch three ways: a press, a release, or a yes/no answer.
            switch (pick(3)) {
                case 0:
                    // `pick(9)` covers exactly the nine ids in `kButtons`.
                    return "press " + std::to_string(kButtons[pick(9)]);
                case 1:
                    return "release " + std::to_string(kButtons[pick(9)]);
                default:
                    return pick(2) ? "answer yes" : "answer no";
            }
        }
    }
}

