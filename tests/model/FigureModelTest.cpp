// Figures: construction, advance rules, copies and the figure array.
#include <gtest/gtest.h>

#include "model/CRuvenkDoc.h"
#include "model/sAyirgac.h"
#include "model/sBag.h"
#include "model/sCreshendo.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "model/sNota.h"
#include "model/sSenyo.h"
#include "support/Recorders.h"

namespace {

// Advance depends on position as well as value: value 3 gives 4 at positions 5 and 10 but 5 at
// position 3, value 7 gives 4 at 10 but 5 at 0, and value 0 gives 9 at both 10 and 22.
TEST(Figures, NoteAdvanceFollowsValueAndPosition) {
    struct Case {
        int pos, value, advance;
    } cases[] = {
        {10, 0, 9}, {10, 1, 7}, {10, 2, 5}, {10, 3, 4}, {3, 3, 5}, {5, 3, 4}, {15, 6, 4},
        {16, 4, 5}, {4, 5, 5},  {22, 0, 9}, {10, 7, 4}, {0, 7, 5},
    };
    for (auto c : cases) {
        sNota n(c.pos, c.value);
        EXPECT_EQ(n.advance, c.advance) << c.pos << "/" << c.value;
        // Every new note in these cases is KIND_NOTA with articulation 0.
        EXPECT_EQ(n.kind, KIND_NOTA);
        EXPECT_EQ(n.articulation, 0);
    }
}

TEST(Figures, KindsAndDefaultAdvances) {
    // The figures are held in unique_ptr, so the array is walked by reference, because a
    // unique_ptr cannot be copied.
    struct Case {
        std::unique_ptr<sFigur> f;
        int kind, advance;
    };
    Case cases[] = {
        {std::make_unique<sEs>(3), KIND_ES, 4},
        {std::make_unique<sNokta>(7), KIND_NOKTA, 2},
        {std::make_unique<sBag>(BAG_END), KIND_BAG, 1},
        {std::make_unique<sDolap>(), KIND_DOLAP, 1},
        {std::make_unique<sHane>(), KIND_HANE, 4},
        {std::make_unique<sKayit>(), KIND_KAYIT, 1},
        {std::make_unique<sSenyo>(KODA), KIND_SENYO, 4},
        {std::make_unique<sCreshendo>(DECRESC_END), KIND_CRESHENDO, 1},
        {std::make_unique<sAriza>(2, -1, SYSTEM_AREL_EZGI), KIND_ARIZA, 4},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.f->kind, c.kind);
        EXPECT_EQ(c.f->advance, c.advance) << c.kind;
    }
    // A default-built sDolap has subtype DOLAP_END.
    EXPECT_EQ(sDolap().subtype, DOLAP_END);
}

TEST(Figures, BarlineAdvanceBySubtype) {
    // One advance per barline subtype, indexed by subtype; only subtypes 0 to 4 and 8 count as
    // measure bars.
    const int advances[BARLINE_KINDS] = {4, 5, 7, 7, 6, 1, 4, 1, 8, 4, 1};
    for (int s = 0; s < BARLINE_KINDS; ++s) {
        sAyirgac bar(s);
        EXPECT_EQ(bar.advance, advances[s]) << s;
        EXPECT_EQ(bar.IsMeasureBar(), s <= 4 || s == 8) << s;
    }
}

TEST(Figures, SectionMarkerAdvanceFollowsMetreAndUnit) {
    // Advance is worked out again on each SetMetre and SetUnit, so the order of calls matters:
    // metre 9 with unit 0 gives 4, unit 8 then gives 5, metre 12 gives 7, and metre 0 leaves the 7
    // as it was.
    sHane h;
    EXPECT_EQ(h.usulIndex, -1);
    h.SetMetre(9);
    EXPECT_EQ(h.advance, 4);  // unit still 0
    h.SetUnit(8);
    EXPECT_EQ(h.advance, 5);
    h.SetMetre(12);
    EXPECT_EQ(h.advance, 7);
    h.SetMetre(0);
    EXPECT_EQ(h.advance, 7);  // keeps what it had
    // On a second marker, metre 3 gives 5 with unit 4 and 7 with unit 16, and metre 100 gives 9.
    sHane g;
    g.SetMetre(3);
    g.SetUnit(4);
    EXPECT_EQ(g.advance, 5);
    g.SetUnit(16);
    EXPECT_EQ(g.advance, 7);
    g.SetMetre(100);
    EXPECT_EQ(g.advance, 9);
}

// Copies carry the stored fields and recompute advance as a new figure would;
// a section marker keeps its advance, an accidental also its place.
TEST(Figures, CopiesCarryStoredFields) {
    // Advance and stem direction are set by hand; the copy drops both, giving advance 4, as a new
    // sNota(12, 3) has, and stemDir 0.
    sNota note(12, 3);
    note.articulation = 5;
    note.lyrics[3] = "gül";
    note.advance = 99;
    note.stemDir = 2;
    auto noteCopy = CloneFigure(note);
    auto* n = As<sNota>(noteCopy.get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->staffPos, 12);
    EXPECT_EQ(n->value, 3);
    EXPECT_EQ(n->articulation, 5);
    EXPECT_EQ(n->lyrics[3], "gül");
    EXPECT_EQ(n->advance, 4);
    EXPECT_EQ(n->stemDir, 0);

    sHane h;
    h.SetMetre(12);
    h.SetUnit(8);
    // Metre 0 leaves advance at 7, and the copy keeps that 7 rather than working it out again.
    h.SetMetre(0);  // advance stays 7
    h.sectionName = "Zemin";
    h.usulName = "Aksak";
    h.usulIndex = 15;
    h.metronome = 96;
    h.endsPassage = 1;
    auto hc = CloneFigure(h);
    auto* hh = As<sHane>(hc.get());
    EXPECT_EQ(hh->advance, 7);
    EXPECT_EQ(hh->sectionName, "Zemin");
    EXPECT_EQ(hh->usulName, "Aksak");
    EXPECT_EQ(hh->usulIndex, 15);
    EXPECT_EQ(hh->metronome, 96);
    EXPECT_EQ(hh->endsPassage, 1);

    // The arguments are code 7, staff position 4 and the system; the copy keeps the hand-set
    // place, advance and sign slots, and carries komaTenths of -40.
    sAriza a(7, 4, SYSTEM_AREL_EZGI);
    a.x = 120;
    a.y = 400;
    a.advance = 3;
    a.symbols[2] = 8;
    auto ac = CloneFigure(a);
    auto* aa = As<sAriza>(ac.get());
    EXPECT_EQ(aa->x, 120);
    EXPECT_EQ(aa->y, 400);
    EXPECT_EQ(aa->advance, 3);
    EXPECT_EQ(aa->komaTenths, -40);
    EXPECT_EQ(aa->symbols, a.symbols);
    EXPECT_EQ(aa->staffPos, 4);

    sDolap v(DOLAP_START, "2.");
    v.voltaHeight = 2;
    auto vc = CloneFigure(v);
    EXPECT_EQ(As<sDolap>(vc.get())->voltaText, "2.");
    EXPECT_EQ(As<sDolap>(vc.get())->voltaHeight, 2);
    EXPECT_EQ(vc->subtype, DOLAP_START);

    sKayit k("Nakarat", 1);
    auto kc = CloneFigure(k);
    EXPECT_EQ(As<sKayit>(kc.get())->noteText, "Nakarat");
    EXPECT_EQ(As<sKayit>(kc.get())->noteBelow, 1);

    // The hand-set advance of 1 is dropped: the copy has 7, the advance a new bar of that subtype
    // gets.
    sAyirgac bar(BAR_REPEAT_END);
    bar.advance = 1;
    EXPECT_EQ(CloneFigure(bar)->advance, 7);

    sEs rest(4);
    rest.lyrics[0] = "ah";
    auto rc = CloneFigure(rest);
    EXPECT_EQ(As<sEs>(rc.get())->value, 4);
    EXPECT_EQ(As<sEs>(rc.get())->lyrics[0], "ah");
}

class FigureArray : public ::testing::Test {
protected:
    // The modified mark is cleared after OnNewDocument, so each test sees only what its own calls
    // change.
    void SetUp() override {
        doc.SetPorts(&beeper, &prompter);
        doc.OnNewDocument();
        doc.SetModifiedFlag(false);
    }
    RecordingBeeper beeper;
    RecordingPrompter prompter;
    CRuvenkDoc doc;
};

TEST_F(FigureArray, InsertMovesTheCursorAndMarksModified) {
    doc.InsertFigure(std::make_unique<sNota>(10, 2));
    doc.InsertFigure(std::make_unique<sNota>(11, 2));
    // With two notes the cursor is at 2; moving it to 1 puts the rest between them, the note on 11
    // shifts to index 2, and the cursor moves past the new figure to 2.
    doc.cursorIndex = 1;
    doc.InsertFigure(std::make_unique<sEs>(2));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.cursorIndex, 2);
    ASSERT_EQ(doc.FigureCount(), 3);
    EXPECT_EQ(doc.figures[1]->kind, KIND_ES);
    EXPECT_EQ(As<sNota>(doc.figures[2].get())->staffPos, 11);
}

TEST_F(FigureArray, FigureAtOutsideTheArrayIsNone) {
    // FigureAt takes an offset from the cursor: 0 is the figure at the cursor and -1 the one
    // before it, and an offset outside the array gives nullptr.
    EXPECT_EQ(doc.FigureAt(0), nullptr);
    EXPECT_EQ(doc.FigureAt(-1), nullptr);
    doc.InsertFigure(std::make_unique<sNota>(10, 2));
    EXPECT_EQ(doc.FigureAt(0), nullptr);  // cursor at the end
    EXPECT_EQ(doc.FigureAt(-1), doc.figures[0].get());
    doc.cursorIndex = 0;
    EXPECT_EQ(doc.FigureAt(-1), nullptr);
    EXPECT_EQ(doc.FigureAt(0), doc.figures[0].get());
}

TEST_F(FigureArray, RemoveOutsideTheArrayBeepsAndChangesNothing) {
    // Removing where there is no figure beeps at 440 Hz for 100 ms and leaves the modified mark
    // off.
    doc.RemoveFigure(-1);
    ASSERT_EQ(beeper.beeps.size(), 1u);
    EXPECT_EQ(beeper.beeps[0].frequency, 440);
    EXPECT_EQ(beeper.beeps[0].milliseconds, 100);
    EXPECT_FALSE(doc.IsModified());

    doc.InsertFigure(std::make_unique<sNota>(10, 2));
    doc.InsertFigure(std::make_unique<sNota>(11, 2));
    // The cursor is at 2, past both notes, so offset 0 has no figure and beeps; offset -1 then
    // removes the note on 11.
    doc.RemoveFigure(0);  // cursor at the end
    EXPECT_EQ(beeper.beeps.size(), 2u);
    doc.RemoveFigure(-1);
    EXPECT_EQ(doc.FigureCount(), 1);
    EXPECT_EQ(doc.cursorIndex, 2);  // callers move the cursor themselves
    EXPECT_EQ(As<sNota>(doc.figures[0].get())->staffPos, 10);
}

TEST_F(FigureArray, ClearEmptiesAndResetsCursors) {
    for (int i = 0; i < 4; ++i) doc.InsertFigure(std::make_unique<sNota>(i, 2));
    // ClearFigures resets lastCursorIndex as well as cursorIndex.
    doc.lastCursorIndex = 3;
    doc.ClearFigures();
    EXPECT_EQ(doc.FigureCount(), 0);
    EXPECT_EQ(doc.cursorIndex, 0);
    EXPECT_EQ(doc.lastCursorIndex, 0);
}

TEST_F(FigureArray, KeySignatureOperations) {
    doc.AddKeyEntry(std::make_unique<sAriza>(2, 14, doc.accidentalSystem));
    // InsertKeyEntryFront puts its entry before the one added first.
    doc.InsertKeyEntryFront(std::make_unique<sAriza>(6, 10, doc.accidentalSystem));
    EXPECT_EQ(doc.KeySignatureCount(), 2);
    EXPECT_EQ(doc.KeyEntry(0)->staffPos, 10);
    EXPECT_EQ(doc.KeyEntry(1)->staffPos, 14);
    EXPECT_EQ(doc.KeyEntry(2), nullptr);
    EXPECT_EQ(doc.KeyEntry(-1), nullptr);
    // With an entry on staff position 10 already there, EnsureMiddleLineEntry adds nothing; on an
    // empty signature it adds one entry, natural in slot 0.
    doc.EnsureMiddleLineEntry();
    EXPECT_EQ(doc.KeySignatureCount(), 2);
    doc.ClearKeySignature();
    EXPECT_EQ(doc.KeySignatureCount(), 0);
    doc.EnsureMiddleLineEntry();
    ASSERT_EQ(doc.KeySignatureCount(), 1);
    EXPECT_EQ(doc.KeyEntry(0)->symbols[0], KEY_NATURAL);
}

}  // namespace
