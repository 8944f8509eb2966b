// Every walk ends: scores of random structure (repeats, voltas, segno and
// coda signs, section markers that end passages, final barlines in any order)
// are walked with a bound on the steps.
#include <gtest/gtest.h>

#include <random>

#include "check/CheckCommands.h"
#include "model/CRuvenkDoc.h"
#include "perform/MidiBuilder.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

const char* const TOKENS[] = {"a", "b", "c", "|", "||", "|:", ":|", ":|:",  "|.", "/",        "[",
                              "]", "[", "]", "S", "S2", "M",  "K",  "H4/4", "He", "H4/4t90e", "R"};

std::string RandomScore(std::mt19937& random) {
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(TOKENS)) - 1);
    std::string score;
    for (int n = length(random); n > 0; --n) score += std::string(TOKENS[pick(random)]) + " ";
    return score;
}

TEST(WalkerTermination, RandomFormsEndWithinABoundOfSteps) {
    std::mt19937 random(20240611);
    CRuvenkDoc doc;
    for (int run = 0; run < 20000; ++run) {
        const std::string score = RandomScore(random);
        perform_test::BuildScore(doc, score);
        const int count = doc.FigureCount();
        std::uniform_int_distribution<int> cut(0, count);
        int first = cut(random), end = cut(random);
        if (first > end) std::swap(first, end);
        for (auto [from, to] : {std::pair{0, count}, std::pair{first, end}}) {
            sIcra walker(doc.figures, from, to);
            // Repeats inside segno passes inside segno passes play a figure
            // many times over, but a bounded number of times.
            const int bound = 32 * (count + 1);
            int steps = 0;
            while (walker.Next() != nullptr && steps <= bound) ++steps;
            ASSERT_LE(steps, bound) << score << " from " << from << " to " << to;
            // The safety bound on backward jumps is never what ended the walk.
            ASSERT_EQ(walker.RefusedBackJumps(), 0) << score;
        }
    }
}

TEST(WalkerTermination, ChecksAndBuildEndOnRandomForms) {
    std::mt19937 random(7);
    CRuvenkDoc doc;
    MidiSettings settings;
    for (int run = 0; run < 2000; ++run) {
        perform_test::BuildScore(doc, RandomScore(random));
        sIcra walker(doc.figures, 0, doc.FigureCount());
        GeneralCheck(walker, doc.StaffSpacing(), run % 2 == 0);
        MidiBuilder builder(walker, doc.keySignature);
        builder.Build(settings);
        SUCCEED();
    }
}

}  // namespace
