// The ink of notes above a staff, as texts set above the staff must clear it:
// heads, stems up (single notes below the middle line, beamed runs by the
// mean of their heads, their beams over the run's highest head), grace notes, accidentals and
// articulation marks, only within the window asked for and only on the same staff.
#include "figures/DrawTestSupport.h"
#include "figures/InkAbove.h"
#include "model/sAriza.h"
#include "model/sAyirgac.h"
#include "model/sNota.h"

namespace {

constexpr int NONE = 1 << 20;
constexpr int Y = 500;  // the staff; a head's centre lies (pos + 1) steps of 6 above it

class InkAbove : public DrawTest {
protected:
    // One figure per token, 30 units apart from x = 100: "N<pos>/<value>[s]"
    // a note (s: staccato), "A" an accidental, "|" a beam-group split, "L"
    // a note of the next staff.
    void Build(const std::vector<std::string>& tokens) {
        int x = 100;
        for (const std::string& t : tokens) {
            if (t == "A") {
                Add(std::make_unique<sAriza>(6, -1, 0), x, Y);
            } else if (t == "|") {
                Add(std::make_unique<sAyirgac>(BAR_GROUP_SPLIT), x, Y);
            } else {
                const bool next = t[0] == 'L';
                const auto slash = t.find('/');
                auto note = std::make_unique<sNota>(std::stoi(t.substr(1, slash - 1)),
                                                    std::stoi(t.substr(slash + 1)));
                if (t.back() == 's') note->articulation = 2;
                Add(std::move(note), next ? 20 : x, next ? Y + 144 : Y);
            }
            x += 30;
        }
    }
};

TEST_F(InkAbove, HighestInkInTheWindow) {
    struct Case {
        const char* name;
        std::vector<std::string> tokens;
        int left, right;
        int top;
    } cases[] = {
        {"a high note, stem down: its head", {"N17/2"}, 90, 120, Y - 18 * 6 - 6},
        {"a low note, stem up: its stem", {"N7/2"}, 90, 120, Y - 8 * 6 - 51},
        {"a whole note: its head", {"N7/0"}, 90, 120, Y - 8 * 6 - 6},
        {"stem down with a staccato above", {"N14/2s"}, 90, 120, Y - 15 * 6 - 18},
        {"a rising beamed run, stems up: the beam over the last",
         {"N5/3", "N7/3", "N9/3", "N11/3"},
         90,
         220,
         Y - 12 * 6 - 42 - 6},
        {"sixteenths: one beam more, over the run's highest head",
         {"N5/4", "N9/4"},
         90,
         120,
         Y - 10 * 6 - 42 - 12},
        {"a high beamed run, stems down", {"N12/3", "N13/3"}, 90, 150, Y - 14 * 6 - 6},
        {"runs split by a group split take their own mean",
         {"N12/3", "N13/3", "|", "N4/3", "N4/3"},
         180,
         250,
         Y - 5 * 6 - 42 - 6},
        {"a grace note's stem", {"N12/7", "N10/2"}, 90, 110, Y - 13 * 6 - 30},
        {"an accidental over its note's head", {"A", "N17/2"}, 90, 110, Y - 18 * 6 - 30},
        {"notes outside the window do not count", {"N20/2", "N7/2"}, 135, 150, Y - 8 * 6 - 51},
        {"nothing in the window", {"N20/2"}, 200, 300, NONE},
        {"a note of the next staff does not count", {"N7/2", "L20/2"}, 0, 900, Y - 8 * 6 - 51},
    };
    for (const auto& c : cases) {
        figures.clear();
        Build(c.tokens);
        EXPECT_EQ(InkTopAbove(FigureSpan(figures), 0, c.left, c.right, 6, NONE), c.top) << c.name;
    }
}

}  // namespace
