// Hairpins: the pairing of neighbouring marks, the wedges, and the signs that
// show each mark's role on screen.
#include "figures/DrawTestSupport.h"
#include "figures/sCreshendoPairing.h"
#include "model/sCreshendo.h"
#include "model/sNota.h"

namespace {

// The pen line logged after each sign is drawn.
const std::string kPenRestored = "pen 1 000000";
// The colours the trace surface logs for the two sign colours; the names say which one each string
// stands for.
const std::string kBlue = "ff0000";
const std::string kRed = "0000ff";

// Signs at (x, y): from 22 steps above y down to 20.
std::string Sign(int subtype, int x, const std::string& color, int y = 300) {
    // Formats a point as "x y", as the log writes coordinates.
    auto p = [](int px, int py) { return std::to_string(px) + " " + std::to_string(py); };
    auto line = [&](int x1, int y1, int x2, int y2) {
        return "line " + p(x1, y1) + " " + p(x2, y2);
    };
    std::vector<std::string> lines = {"pen 1 " + color};
    const bool cresc = subtype < 3;
    const int tip = cresc ? x - 6 : x, open = cresc ? x : x - 6;
    const int top = y - 132, mid = y - 126, bottom = y - 120;
    lines.push_back(line(open, top, tip, mid));
    lines.push_back(line(tip, mid, open, bottom));
    if (subtype == 0 || subtype == 3) lines.push_back(line(open, bottom, open, top));
    // Subtypes 2 and 5 add a three-unit bar from the open end at the middle height; 0 and 3 close
    // the open end instead.
    if (subtype == 2) lines.push_back(line(x, mid, x - 3, mid));
    if (subtype == 5) lines.push_back(line(x - 6, mid, x - 3, mid));
    lines.push_back(kPenRestored);
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

class HairpinDraw : public DrawTest {
protected:
    // Marks of the given subtypes with a note between each two, every mark
    // 30 units right of the previous one; marks after `breakAfter` lie one
    // staff lower.
    void Build(const std::vector<int>& subtypes, int breakAfter = 99) {
        figures.clear();
        int x = 100;
        for (std::size_t i = 0; i < subtypes.size(); ++i) {
            // Marks after breakAfter move to y 444, 144 lower; the default 99 leaves every mark on
            // one staff.
            const int y = static_cast<int>(i) > breakAfter ? 444 : 300;
            // A note 10 right of each later mark is added before it, so mark k becomes figure 2k.
            if (i > 0) Add(std::make_unique<sNota>(10, 2), x + 10, y);
            Add(std::make_unique<sCreshendo>(subtypes[i]), x, y);
            x += 30;
        }
    }
    std::string DrawMark(int k, bool printing = false) {
        return Draw(k == 0 ? 0 : 2 * k, printing);
    }
};

TEST_F(HairpinDraw, PairingTable) {
    // Rows are the first mark's subtype 0 to 6 and columns the second's; subtype 6's row and
    // column are all 1, the value the out-of-range pair below also gets.
    const int table[7][7] = {
        {1, 1, 2, 1, 1, 0, 1}, {2, 0, 3, 0, 0, 0, 1}, {1, 1, 0, 1, 1, 0, 1}, {1, 1, 0, 1, 1, 2, 1},
        {0, 0, 0, 2, 0, 4, 1}, {1, 1, 0, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1},
    };
    for (int a = 0; a < 7; ++a)
        for (int b = 0; b < 7; ++b) EXPECT_EQ(HairpinPairing(a, b), table[a][b]) << a << "," << b;
    EXPECT_EQ(HairpinPairing(-3, 9), 1);  // a damaged subtype relates to nothing
}

// A crescendo pair draws its wedge from the end mark: tip at the start's x 100, open at x 130,
// from y 168 to 186, that is 22 down to 19 steps above y 300.
TEST_F(HairpinDraw, WedgesAndSigns) {
    struct Case {
        const char* name;
        std::vector<int> marks;
        int breakAfter;
        int drawn;
        std::string expected;
    } cases[] = {
        {"crescendo end draws the wedge opening toward it",
         {1, 2},
         99,
         1,
         Lines({"line 130 168 100 177", "line 100 177 130 186"})},
        {"its start shows no sign", {1, 2}, 99, 0, ""},
        {"decrescendo end: the wedge opens toward the start",
         {4, 5},
         99,
         1,
         Lines({"line 100 168 130 177", "line 130 177 100 186"})},
        {"crescendo across a staff break: neither wedge nor sign", {1, 2}, 0, 1, ""},
        {"the start of such a pair shows nothing either", {1, 2}, 0, 0, ""},
        {"crescendo end after a decrescendo start: red", {4, 2}, 99, 1, Sign(2, 130, kRed)},
        {"and the start is red too", {4, 2}, 99, 0, Sign(4, 100, kRed)},
        {"beside a keyboard mark no wedge is drawn", {0, 2}, 99, 1, Sign(2, 130, kBlue)},
        {"the keyboard mark itself is always red", {0, 2}, 99, 0, Sign(0, 100, kRed)},
        {"an open decrescendo mark", {3}, 99, 0, Sign(3, 100, kRed)},
        {"a lone crescendo start is blue", {1}, 99, 0, Sign(1, 100, kBlue)},
        {"a lone decrescendo end is blue", {5}, 99, 0, Sign(5, 100, kBlue)},
        {"a possible pair on another staff is red", {3, 5}, 0, 1, Sign(5, 130, kRed, 444)},
        {"two crescendo starts contradict", {1, 1}, 99, 1, Sign(1, 130, kRed)},
    };
    // Each case rebuilds the figure list, so the marks of one case never pair with those of
    // another.
    for (const auto& c : cases) {
        Build(c.marks, c.breakAfter);
        EXPECT_EQ(DrawMark(c.drawn), c.expected) << c.name;
    }
}

TEST_F(HairpinDraw, OnPaperOnlyTheWedges) {
    Build({1, 2, 3});
    // On paper the end of the pair still draws its wedge, while the lone third mark, red on
    // screen, draws nothing.
    EXPECT_EQ(DrawMark(1, true), Lines({"line 130 168 100 177", "line 100 177 130 186"}));
    EXPECT_EQ(DrawMark(2, true), "");
    EXPECT_EQ(DrawMark(2), Sign(3, 160, kRed));
}

}  // namespace
