// The tool-bar and menu commands: what each inserts or changes, the dialog
// commands with a dialog that accepts, the figure-bar states, and the command
// table the application builds its bars and menus from.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "support/EditHarness.h"
#include "view/CommandTable.h"
#include "view/EditDialogs.h"

namespace {

struct CommandCase {
    const char* name;
    const char* score;
    const char* steps;
    const char* figures;
    int beeps;
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Commands, InsertOrChange) {
    const CommandCase& c = GetParam();
    Editor e(c.score);
    e.Run(c.steps);
    EXPECT_EQ(e.Figures(), c.figures);
    EXPECT_EQ(e.Beeps(), Beeps(c.beeps));
}

const CommandCase kCommands[] = {
    {"Barlines", "", "@32803 @32805 @32807 @32806 @32809 @32796 @32835 @32836 @32808 @32804 @32797",
     "B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 B10", 0},
    {"Rests", "", "@32789 @32790 @32791 @32795 @32792 @32793 @32794", "R0 R1 R2 R3 R4 R5 R6", 0},
    {"TiesHairpinsSigns", "",
     "@32824 @32825 @32829 @32830 @32831 @32832 @32837 @32833 @32834 @32827",
     "T0 T1 C1 C2 C4 C5 S1 S3 S2 V", 0},
    {"TripletAfterTieEnd", "T1", "@32828", "T2", 0},
    {"TripletElsewhereBeeps", "T0", "@32828", "T0", 1},
    {"DotAfterQuarterNote", "N9/2", "@32798", "N9/2 .", 0},
    {"DotAfterRestBeeps", "R2", "@32798", "R2", 1},
    {"AccentThenShort", "N10/2", "@32801 @32799", "N10/2a6", 0},
    {"ShortThenAccent", "N10/2", "@32799 @32801", "N10/2a6", 0},
    {"AccentTwice", "N10/2", "@32801 @32801", "N10/2a4", 0},
    {"LongAfterGraceNoteBeeps", "N10/7", "@32800", "N10/7", 1},
    {"NewValues", "N10/2", "@32917", "N10/0", 0},
    {"NewValueOfARest", "R2", "@32923", "R6", 0},
    {"NewValueAfterBarlineBeeps", "B0", "@32920", "B0", 1},
    {"AccidentalButtonInserts", "", "@32816", "A-40:8@-1", 0},
    {"AccidentalButtonChangesThePrevious", "A2", "@32815", "A-50:9@-1", 0},
    {"KomaButtons", "A2", "@32863", "A10:2@-1", 0},
    {"KomaEightOnAFlat", "A9", "@32858", "A-80:9@-1", 0},
    {"KomaButtonWithoutAccidentalBeeps", "N10/2", "@32855", "N10/2", 1},
    {"DeleteLeftAndRight", "N10/2 N12/2 N14/2", "@Left @32838 @32844", "N10/2", 0},
    {"DeleteRightAtTheEndBeeps", "N10/2", "@32844", "N10/2", 1},
    {"VoltaStartCancelledBeeps", "", "@32826", "", 1},
    {"RemarkCancelledIsSilent", "", "@32840", "", 0},
    {"SectionCancelledBeeps", "N10/2", "@32842", "N10/2", 1},
    {"StateButtonsDoNothing", "N10/2", "@32782 @32802 @32924 @32905 @32912", "N10/2", 0},
};

INSTANTIATE_TEST_SUITE_P(InsertCommands, Commands, ::testing::ValuesIn(kCommands),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(InsertCommands, AccidentalButtonsCarryTheirSymbolInTheCurrentSystem) {
    // Töre-Karadeniz: the 5.5-koma sharp; Rauf Yekta: the 3-koma flat.
    struct Case {
        int system, command, koma, code;
    } cases[] = {{3, 32888, 55, 1}, {3, 32903, -35, 8}, {2, 32896, -30, 7}, {0, 32817, 10, 4}};
    for (const Case& c : cases) {
        Editor e;
        e.doc.accidentalSystem = c.system;
        e.Run("@" + std::to_string(c.command));
        auto& a = e.At<sAriza>(0);
        EXPECT_EQ(a.komaTenths, c.koma) << c.command;
        EXPECT_EQ(a.symbols[static_cast<std::size_t>(c.system)], c.code) << c.command;
    }
}

TEST(InsertCommands, UnknownCommandIsNotHandled) {
    Editor e;
    EXPECT_FALSE(e.commands.OnCommand(57607));  // printing is not an editing command
    EXPECT_FALSE(e.commands.OnCommand(1));
}

TEST(InsertCommands, VoltaDialogPresetsAndStoresTheHeight) {
    Editor e;
    e.doc.voltaHeightDefault = 2;
    int offered = -1;
    std::string label;
    e.host.dialogHandler = [&](DialogLogic& d) {
        auto& volta = dynamic_cast<VoltaDialogLogic&>(d);
        offered = volta.height;
        label = volta.label;
        volta.text = "1. \"son\"";
        volta.height = 1;
        return DialogResult::Ok;
    };
    e.Run("@32826");
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(label, "Dolap No. / Dolap metni:");
    EXPECT_EQ(e.Figures(), "V1. ''son''^1");
    EXPECT_EQ(e.doc.voltaHeightDefault, 1);
    e.Run("[");  // the key offers the height chosen last
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(e.Beeps().empty());
}

TEST(InsertCommands, RemarkDialogTextAndPosition) {
    Editor e;
    e.host.dialogHandler = [](DialogLogic& d) {
        auto& remark = dynamic_cast<RemarkDialogLogic&>(d);
        EXPECT_TRUE(remark.text.empty());
        EXPECT_EQ(remark.below, 0);
        remark.text = "a\"b";
        remark.below = 1;
        return DialogResult::Ok;
    };
    e.Run("\" @32840");
    EXPECT_EQ(e.Figures(), "Ka''b_ Ka''b_");
}

TEST(InsertCommands, SectionDialogInsertsAtTheCursor) {
    struct Case {
        bool name, newStaff, segno;
        const char* figures;
        int beeps;
    } cases[] = {
        {true, false, false, "N10/2 H0/0 N12/2", 0},
        {true, true, true, "N10/2 B7 S1 H0/0 N12/2", 0},
        {false, true, false, "N10/2 N12/2", 1},  // nothing filled in
    };
    for (const Case& c : cases) {
        Editor e("N10/2 N12/2", 1);
        e.host.dialogHandler = [&](DialogLogic& d) {
            auto& section = dynamic_cast<SectionDialogLogic&>(d);
            if (c.name) section.marker.sectionName = "Zemin";
            section.newStaff = c.newStaff;
            section.segno = c.segno;
            return DialogResult::Ok;
        };
        e.Run("@32842");
        EXPECT_EQ(e.Figures(), c.figures);
        EXPECT_EQ(e.Beeps(), Beeps(c.beeps));
    }
    // The segno mark's "h" runs the same insertion in place of the mark.
    Editor e("N10/2");
    e.host.dialogHandler = [](DialogLogic& d) {
        dynamic_cast<SectionDialogLogic&>(d).marker.metronome = 80;
        return DialogResult::Ok;
    };
    e.Run("\\ h");
    EXPECT_EQ(e.Figures(), "N10/2 H0/0");
}

TEST(InsertCommands, DialogsOfTheDocument) {
    Editor e;
    std::vector<DialogKind> kinds;
    e.host.dialogHandler = [&](DialogLogic& d) {
        kinds.push_back(d.Kind());
        EXPECT_EQ(&dynamic_cast<DocumentDialogLogic&>(d).doc, &e.doc);
        return DialogResult::Ok;
    };
    e.Run("@32864 @32865");
    EXPECT_EQ(kinds, (std::vector<DialogKind>{DialogKind::Title, DialogKind::KeySignatureDialog}));
}

TEST(InsertCommands, FigureBarsToggle) {
    Editor e;
    e.Run("@32866");
    EXPECT_FALSE(e.host.bars.Visible());
    e.Run("@32866");
    EXPECT_TRUE(e.host.bars.Visible());
}

TEST(InsertCommands, AccidentalButtonsPerSystem) {
    Editor e;
    auto shown = [&] {
        std::set<int> ids;
        for (int id : ACCIDENTAL_BUTTONS)
            if (e.host.bars.IsBar2ButtonShown(id)) ids.insert(id);
        return ids;
    };
    // A view first shown: Arel-Ezgi's eight buttons and a blank one.
    EXPECT_EQ(shown(),
              (std::set<int>{32810, 32811, 32812, 32817, 32813, 32814, 32816, 32815, 32914}));
    e.doc.accidentalSystem = SYSTEM_RAUF_YEKTA;
    e.commands.ShowAccidentalButtons();
    EXPECT_EQ(shown(),
              (std::set<int>{32890, 32891, 32892, 32893, 32894, 32895, 32896, 32897, 32898}));
    e.doc.accidentalSystem = SYSTEM_SARISOZEN;
    e.commands.ShowAccidentalButtons();
    EXPECT_EQ(shown(),
              (std::set<int>{32812, 32813, 32815, 32914, 32912, 32913, 32915, 32916, 32905}));
    // The quarter note is the value of mouse entry when a view is first shown.
    EXPECT_TRUE(e.host.bars.IsChecked(32784));
}

TEST(InsertCommands, NoteValueButtonsAreOneGroup) {
    FigureBarState bars;
    EXPECT_TRUE(bars.Check(32784, true));
    EXPECT_TRUE(bars.Check(32786, true));
    EXPECT_FALSE(bars.IsChecked(32784));
    EXPECT_TRUE(bars.Check(32802, true));  // the grace note is a button of its own
    EXPECT_TRUE(bars.IsChecked(32786));
    EXPECT_FALSE(bars.Check(32810, true));  // a push button keeps no state
}

TEST(CommandTable, EveryBarButtonHasTextsAndAHandler) {
    Editor e;
    std::set<int> seen;
    for (int id : FIGURE_BAR_BUTTONS) seen.insert(id);
    for (int id : FIGURE_BAR2_BUTTONS) seen.insert(id);
    EXPECT_EQ(seen.size(), 36u + 59u - 1u);  // 32905 stands on both bars
    for (int id : seen) {
        EXPECT_NE(FindCommandText(id), nullptr) << id;
        Editor fresh;
        EXPECT_TRUE(fresh.commands.OnCommand(id)) << id;
    }
    for (const CommandText& c : CommandTexts()) EXPECT_TRUE(e.commands.OnCommand(c.id)) << c.id;
    std::set<int> ids;
    for (const CommandText& c : CommandTexts())
        EXPECT_TRUE(ids.insert(c.id).second) << "twice: " << c.id;
}

TEST(CommandTable, Texts) {
    struct Case {
        int id;
        const char* prompt;
        const char* tooltip;
    } cases[] = {
        {32803, "Ölcü cizgisi - Tek cizgi", "Tek cizgi"},
        {32808, "Cift tekrar isareti - Tekrar ve yeni tekrarin basi", "Cift-tekrar-isareti "},
        {32794, "64'lük Es", "64'lük es"},
        {32830, "Kresendo  - Bitir", "Kresendo-bitir"},
        {32810, "Büyük Mücennep Diyezi  - 8 koma ", "Diyez-8"},
        {32888, "Mücennep Diyezi - 5,5 koma ", "Diyez-5,5"},
        {32924, "Yeni perde (Fare ile)", "Yeni perde"},
        {32930, "Secilecek bölümün baslangicini isaretle", ""},
    };
    for (const Case& c : cases) {
        const CommandText* t = FindCommandText(c.id);
        ASSERT_NE(t, nullptr) << c.id;
        EXPECT_EQ(t->prompt, c.prompt);
        EXPECT_EQ(t->tooltip, c.tooltip);
    }
    EXPECT_EQ(FindCommandText(57637)->menuText, "&Yapistir\tCtrl+V");
    EXPECT_EQ(FindCommandText(57635)->accelerators, "Ctrl+X,Shift+Delete");
    for (int s = 0; s < SYSTEM_COUNT; ++s)
        EXPECT_EQ(AccidentalMask(s).size(), ACCIDENTAL_BUTTONS.size());
    // Every button with a code is shown by a system, and its picture, the
    // sign of its code in the first such system, exists.
    for (int id : ACCIDENTAL_BUTTONS) {
        if (AccidentalCodeOf(id) < 0) continue;
        const int system = AccidentalButtonSystem(id);
        ASSERT_GE(system, 0) << id;
        EXPECT_NE(int{CodeShape(SystemRowOf(system), AccidentalCodeOf(id))}, SHAPE_NONE) << id;
    }
    EXPECT_EQ(AccidentalButtonSystem(32896), SYSTEM_RAUF_YEKTA);
}

}  // namespace

// Every button of the figure bars that changes the score names the keys that
// do the same, and typing them does exactly what the button does.
TEST(CommandKeys, TypingTheKeysABarButtonShowsDoesWhatTheButtonDoes) {
    std::set<int> buttons(FIGURE_BAR_BUTTONS.begin(), FIGURE_BAR_BUTTONS.end());
    buttons.insert(FIGURE_BAR2_BUTTONS.begin(), FIGURE_BAR2_BUTTONS.end());
    for (int id : buttons) {
        if (IsFigureCheckButton(id) || IsBlankButton(id)) continue;
        const std::string keys = CommandKeys(id);
        ASSERT_FALSE(keys.empty()) << id;
        // What the button acts on: a note, and for a koma amount an
        // accidental, for the triplet a closing tie.
        const std::string before = KomaAmountOf(id) > 0 ? "#" : id == cmd::TRIPLET ? ")" : "";
        std::string typed;
        std::istringstream in(keys);
        for (std::string key; in >> key;) {
            if (key == "Space") key = "@sp";
            if (key == "Enter") key = "@cr";
            if (key == "Backspace" || key == "Delete") key = "@" + key;
            typed += key + " ";
        }
        Editor byButton("N10/2 N11/2", 1), byKeys("N10/2 N11/2", 1);
        byButton.Run(before + " @" + std::to_string(id));
        byKeys.Run(before + " " + typed);
        EXPECT_EQ(byKeys.Figures(), byButton.Figures()) << id << " keys " << keys;
    }
}

TEST(CommandKeys, AcceleratorsAndNamedKeysAreShownAsTheyAreTyped) {
    EXPECT_EQ(CommandKeys(cmd::CUT), "Ctrl+X, Shift+Delete");
    EXPECT_EQ(CommandKeys(cmd::MARK), "Ctrl+M");
    EXPECT_EQ(CommandKeys(cmd::LYRICS), "Page Down");
    EXPECT_EQ(CommandKeys(32835), "Space");
    EXPECT_EQ(CommandKeys(32836), "Enter");
    EXPECT_EQ(CommandKeys(32804), "°");
    EXPECT_EQ(CommandKeys(cmd::NOTE_QUARTER), "");  // the mouse's note value
}
