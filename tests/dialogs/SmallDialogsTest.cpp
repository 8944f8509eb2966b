// The volta and remark dialogs reached through the view, the error list and
// the MIDI dialog's edits.
#include <memory>

#include "dialogs/DialogHarness.h"
#include "dialogs/ErrorList.h"
#include "dialogs/MidiDialogForm.h"
#include "model/Catalogue.h"
#include "model/sDolap.h"
#include "model/sKayit.h"
#include "model/sNota.h"
#include "view/CommandTable.h"

TEST_F(DialogTest, VoltaDialogOffersTheLastHeight) {
    std::vector<int> offered;
    // The callback records the height each opening offers. The second opening offers 2, the height
    // set during the first.
    windows.volta = [&](VoltaDialogLogic& d) {
        offered.push_back(d.height);
        EXPECT_EQ(d.label, "Dolap No. / Dolap metni:");
        d.text = "1.\"a\"";
        d.height = 2;
        return Ok();
    };
    commands.OnCommand(cmd::VOLTA_START);
    commands.OnCommand(cmd::VOLTA_START);
    EXPECT_EQ(offered, (std::vector<int>{0, 2}));
    ASSERT_EQ(doc.FigureCount(), 2);
    auto& volta = static_cast<sDolap&>(*doc.figures[0]);
    // Double quotes typed into the text are stored as pairs of single quotes, in the volta here
    // and in the remark below.
    EXPECT_EQ(volta.voltaText, "1.''a''");
    EXPECT_EQ(volta.voltaHeight, 2);
}

TEST_F(DialogTest, CancelledVoltaBeepsCancelledRemarkDoesNot) {
    // Before any callback is set, neither command adds a figure. Only the volta command beeps,
    // once with (440, 100); the remark command stays silent.
    commands.OnCommand(cmd::VOLTA_START);
    EXPECT_EQ(Beeps(), (std::vector<std::pair<int, int>>{{440, 100}}));
    commands.OnCommand(cmd::REMARK);
    EXPECT_EQ(Beeps().size(), 1u);
    EXPECT_EQ(doc.FigureCount(), 0);
    windows.remark = [](RemarkDialogLogic& d) {
        EXPECT_EQ(d.text, "");
        EXPECT_EQ(d.below, 0);
        d.text = "\"Yavaş\"";
        d.below = 1;
        return Ok();
    };
    commands.OnCommand(cmd::REMARK);
    ASSERT_EQ(doc.FigureCount(), 1);
    EXPECT_EQ(static_cast<sKayit&>(*doc.figures[0]).noteText, "''Yavaş''");
}

TEST_F(DialogTest, ErrorListJumpsToTheFigure) {
    for (int i = 0; i < 3; ++i) doc.InsertFigure(std::make_unique<sNota>(10, 2));
    doc.cursorIndex = 0;
    ErrorList list;
    // Each pair links a figure to an index into CHECK_MESSAGES, and that index supplies the text
    // of the line.
    list.Show(doc, {{doc.figures[1].get(), 0}, {doc.figures[2].get(), 3}});
    ASSERT_EQ(list.Lines().size(), 2u);
    EXPECT_EQ(list.Lines()[0], CHECK_MESSAGES[0]);
    EXPECT_EQ(list.Lines()[1], CHECK_MESSAGES[3]);

    EXPECT_EQ(list.Select(0, host), ErrorList::Jump::Moved);
    // Selecting a line puts the cursor just after its figure, so figure 1 gives cursor index 2.
    EXPECT_EQ(doc.cursorIndex, 2);
    EXPECT_EQ(doc.lastCursorIndex, 0);  // so the view scrolls the cursor into sight
    EXPECT_TRUE(host.beeper.beeps.empty());

    // The figure has gone since: three rising beeps, the cursor at the end.
    doc.cursorIndex = 3;
    doc.RemoveFigure(-1);
    doc.cursorIndex = 0;
    EXPECT_EQ(list.Select(1, host), ErrorList::Jump::Gone);
    // A vanished figure leaves the cursor at the end of the two remaining figures.
    EXPECT_EQ(doc.cursorIndex, 2);
    EXPECT_EQ(Beeps(), (std::vector<std::pair<int, int>>{{440, 100}, {555, 100}, {660, 100}}));
    // An index past the listed lines selects nothing.
    EXPECT_EQ(list.Select(7, host), ErrorList::Jump::NoLine);
}

TEST(MidiDialogForm, ReadsTheEditsOrRefusesThem) {
    struct Case {
        MidiEdits edits;
        const char* refusal;
        int tempo;
    };
    // The first field is the tempo, and the other three take integers from 0 to 100, so 0 and 100
    // both pass. Spaces around a number are ignored.
    const Case cases[] = {
        {{"90", "100", "0", "45"}, "", 90},
        {{" 72 ", "90", "90", "90"}, "", 72},
        {{"0", "90", "90", "90"},
         "Metronom: Dörtlük degeri 4 ile 60000000 arasinda bir tamsayi olmali.",
         60},
        {{"", "90", "90", "90"}, "Lütfen bir tamsayi girin.", 60},
        {{"60", "9a", "90", "90"}, "Lütfen bir tamsayi girin.", 60},
        {{"60", "90", "101", "90"}, "Lütfen 0 ile 100 arasinda bir tamsayi girin.", 60},
        {{"60", "90", "90", "-1"}, "Lütfen 0 ile 100 arasinda bir tamsayi girin.", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edits.tempo + "/" + c.edits.volume1);
        MidiSettings values;
        // ReadMidiEdits returns an empty refusal on success. A refused tempo leaves fileTempo at
        // 60, the default that EditsOf shows below.
        EXPECT_EQ(ReadMidiEdits(c.edits, values), c.refusal);
        EXPECT_EQ(values.fileTempo, c.tempo);
    }
    MidiSettings values;
    EXPECT_EQ(EditsOf(values).tempo, "60");
    EXPECT_EQ(EditsOf(values).volume1, "90");
}
