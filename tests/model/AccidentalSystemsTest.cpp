// The table of accidental systems: every row complete and consistent with the
// rules the rest of the program takes for granted, so that a row added for a
// further system fails here rather than in a drawing or a score file.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "model/AccidentalSystems.h"
#include "model/sAriza.h"

namespace {

TEST(AccidentalSystems, EveryRowIsCompleteAndConsistent) {
    std::set<std::string_view> names, labels;
    std::set<char> accessKeys;
    std::set<int> controls, styles;
    const std::size_t maskLength = ACCIDENTAL_SYSTEMS[0].buttonMask.size();
    for (int s = 0; s < SYSTEM_COUNT; ++s) {
        const AccidentalSystemRow& row = ACCIDENTAL_SYSTEMS[s];
        SCOPED_TRACE(std::string(row.name));

        // The dialog's radio button: the name with an access key of its own.
        EXPECT_FALSE(row.name.empty());
        EXPECT_TRUE(names.insert(row.name).second) << "name twice";
        EXPECT_TRUE(labels.insert(row.dialogLabel).second) << "label twice";
        EXPECT_TRUE(controls.insert(row.dialogControl).second) << "control id twice";
        std::string label(row.dialogLabel);
        const std::size_t amp = label.find('&');
        ASSERT_LT(amp + 1, label.size()) << "no access key";
        EXPECT_TRUE(accessKeys.insert(static_cast<char>(std::tolower(label[amp + 1]))).second)
            << "access key twice";
        label.erase(amp, 1);
        EXPECT_EQ(label, row.name);

        // Code 5 is the natural and codes 0..4 raise, 6..9 lower, in every
        // system: the key signature skips code 5, and the key-signature dialog
        // and the koma-number commands take the direction from the code.
        for (int code = 0; code < SYMBOL_CODES; ++code) {
            const int amount = row.komaTable[static_cast<std::size_t>(code)];
            const int direction = code < KEY_NATURAL ? 1 : code == KEY_NATURAL ? 0 : -1;
            EXPECT_EQ((amount > 0) - (amount < 0), direction) << "code " << code;
        }
        for (int a = 0; a < SYMBOL_CODES; ++a)
            EXPECT_GE(row.thresholds[static_cast<std::size_t>(a)],
                      row.thresholds[static_cast<std::size_t>(a + 1)])
                << "thresholds rise at " << a;

        // Each code's own amount, before no note and before a note on a
        // shifted position, chooses a sign that a change to the same amount
        // keeps and that looks like the code's own; detaching the note gives
        // the amount back.
        for (int code = 0; code < SYMBOL_CODES; ++code) {
            SCOPED_TRACE("code " + std::to_string(code));
            const int amount = row.komaTable[static_cast<std::size_t>(code)];
            sAriza free(code, -1, s);
            const int chosen = free.SymbolIn(s);
            ASSERT_GE(chosen, 0) << "no sign for the table amount";
            EXPECT_EQ(int{CodeShape(row, chosen)}, int{CodeShape(row, code)});
            free.ChangeAccidental(amount, -1, (s + 1) % SYSTEM_COUNT);
            EXPECT_EQ(free.SymbolIn(s), chosen) << "the range of the sign leaves out its amount";

            sAriza before(code, STAFF_T, s);
            EXPECT_EQ(before.SymbolIn(s), chosen);
            before.FollowNext(nullptr, s);
            EXPECT_EQ(before.komaTenths, amount);
        }

        if (row.signs == SignRule::ByCode) {
            for (int shape : row.shapes) {
                EXPECT_GE(shape, 0);
                EXPECT_LT(shape, SHAPE_COUNT);
            }
            EXPECT_EQ(int{CodeShape(row, KEY_NATURAL)}, SHAPE_NATURAL);
        } else {
            for (int shape : row.shapes) EXPECT_EQ(shape, SHAPE_NONE);
            EXPECT_GT(row.plainSharp, 0);
            EXPECT_LT(row.plainFlat, 0);
        }
        EXPECT_EQ(row.detachedNatural > 0, row.shiftsPositions);

        EXPECT_EQ(row.buttonMask.size(), maskLength);
        EXPECT_EQ(row.buttonMask.find_first_not_of("01"), std::string_view::npos);
        EXPECT_NE(row.buttonMask.find('1'), std::string_view::npos) << "no buttons";
        // Only the calligraphic styles the dialog offers choose a system.
        if (row.calligraphicStyle != -1) {
            EXPECT_TRUE(row.calligraphicStyle == 1 || row.calligraphicStyle == 2);
            EXPECT_TRUE(styles.insert(row.calligraphicStyle).second) << "style twice";
        }
    }
    for (const SignShapeNames& n : SIGN_SHAPE_NAMES) EXPECT_FALSE(n.musicXml.empty());
}

}  // namespace
