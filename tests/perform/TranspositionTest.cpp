// Göçürme: a moved score plays every note exactly the interval higher or
// lower (the exact-tuning build before and after), moves back to itself, an
// octave keeps every sign, the moved key signature is the catalogue's where
// the catalogue holds the moved makam, a pitch without a sign is reported,
// and a marked stretch moves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "check/FormalCheck.h"
#include "model/CRuvenkDoc.h"
#include "model/Catalogue.h"
#include "model/Transposition.h"
#include "perform/MidiBuilder.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

// Rast on G (Arel-Ezgi key T- f#): a written flat, a natural that cancels
// the key's sharp for the rest of its measure, a dot, a sharp.
constexpr std::string_view RAST = "H4/4 i j k l | m #-40 n o p | o #0 o n . m | #40 l k j i |.";
constexpr int RAST_ROW = 112;

void MakeScore(CRuvenkDoc& doc, std::string_view text, int makamRow, int system) {
    doc.accidentalSystem = system;
    perform_test::BuildScore(doc, text);
    doc.InstallMakamKeySignature(makamRow);
    // Accidentals take their note's position and the system's sign, as
    // entering them does.
    for (std::size_t i = 0; i + 1 < doc.figures.size(); ++i)
        if (auto* a = As<sAriza>(doc.figures[i].get()))
            if (auto* n = As<sNota>(doc.figures[i + 1].get())) {
                a->staffPos = n->staffPos;
                a->ChooseGlyph(system);
            }
}

std::vector<PerformedNote> Played(CRuvenkDoc& doc) {
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker, doc.StaffSpacing());
    MidiBuilder builder(walker, doc.keySignature);
    MidiSettings settings;
    settings.tuning = TUNING_EXACT;
    std::vector<PerformedNote> notes;
    builder.Build(settings, &notes);
    return notes;
}

// What a reader sees of each figure: its kind, a note's position, an
// accidental's alteration and the sign it shows in the system.
std::vector<std::tuple<int, int, int, int>> Written(const CRuvenkDoc& doc) {
    std::vector<std::tuple<int, int, int, int>> out;
    for (const auto& f : doc.figures) {
        if (const auto* n = As<sNota>(f.get()))
            out.emplace_back(f->kind, n->staffPos, 0, 0);
        else if (const auto* a = As<sAriza>(f.get()))
            out.emplace_back(f->kind, a->staffPos, a->komaTenths,
                             a->SymbolIn(doc.accidentalSystem));
        else
            out.emplace_back(f->kind, f->subtype, 0, 0);
    }
    return out;
}

std::vector<std::pair<int, int>> KeyEntries(const KeySignature& key) {
    std::vector<std::pair<int, int>> out;
    for (const auto& e : key) out.emplace_back(e->staffPos, e->komaTenths);
    std::sort(out.begin(), out.end());
    return out;
}

TransposeReport By(CRuvenkDoc& doc, int komas) {
    TransposeRequest request;
    request.komas = komas;
    return Transpose(doc, request);
}

TEST(Transposition, EveryPlayedNoteMovesByExactlyTheInterval) {
    for (int system = 0; system < SYSTEM_COUNT; ++system) {
        for (int komas :
             {-53, -31, -22, -13, -9, -5, -4, -3, -1, 1, 2, 3, 4, 5, 8, 9, 13, 22, 31, 53}) {
            SCOPED_TRACE(::testing::Message() << "system " << system << ", " << komas << " komas");
            CRuvenkDoc doc;
            MakeScore(doc, RAST, RAST_ROW, system);
            const auto before = Played(doc);
            ASSERT_TRUE(By(doc, komas).done);
            const auto after = Played(doc);
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t i = 0; i < before.size(); ++i) {
                EXPECT_EQ(after[i].rest, before[i].rest) << i;
                EXPECT_EQ(after[i].soundTicks, before[i].soundTicks) << i;
                if (!before[i].rest) {
                    EXPECT_NEAR(after[i].cents, before[i].cents + komas * 1200.0 / 53, 1e-6) << i;
                }
            }
        }
    }
}

TEST(Transposition, MovingBackGivesTheOriginalFigures) {
    // Intervals whose moved notes all stay on the steps the key moves them to
    // (at 5 and -4 komas one note of the fixture is spelled on the next step,
    // where its sign is found, and comes back there).
    for (int komas : {1, 2, 3, 4, 9, 13, 22, 31, 53, -1, -5, -9, -22, -53}) {
        SCOPED_TRACE(komas);
        CRuvenkDoc doc;
        MakeScore(doc, RAST, RAST_ROW, SYSTEM_AREL_EZGI);
        const auto figures = Written(doc);
        const auto key = KeyEntries(doc.keySignature);
        const TransposeReport there = By(doc, komas);
        ASSERT_TRUE(there.done);
        // Where a moved pitch has no sign the way back may spell it otherwise.
        if (!there.withoutSign.empty() || !there.keyWithoutSign.empty()) continue;
        ASSERT_TRUE(By(doc, -komas).done);
        EXPECT_EQ(Written(doc), figures);
        EXPECT_EQ(KeyEntries(doc.keySignature), key);
    }
}

// In the systems that count positions 2, 10 and 18 a koma higher, a note
// moved onto or off such a position needs another alteration to sound an
// octave away; the others keep every sign.
TEST(Transposition, AnOctaveMovesEveryNoteSevenStepsWithTheSameSigns) {
    for (int system : {SYSTEM_AREL_EZGI, SYSTEM_SARISOZEN}) {
        SCOPED_TRACE(system);
        CRuvenkDoc doc;
        MakeScore(doc, RAST, RAST_ROW, system);
        auto expected = Written(doc);
        for (auto& [kind, pos, tenths, sign] : expected)
            if (kind == KIND_NOTA || kind == KIND_ARIZA) pos += 7;
        std::vector<std::tuple<int, int, int>> key;
        for (const auto& e : doc.keySignature)
            key.emplace_back(e->staffPos, e->komaTenths, e->SymbolIn(system));
        const TransposeReport report = By(doc, 53);
        ASSERT_TRUE(report.done);
        EXPECT_EQ(report.steps, 7);
        EXPECT_EQ(Written(doc), expected);
        std::vector<std::tuple<int, int, int>> moved;
        for (const auto& e : doc.keySignature)
            moved.emplace_back(e->staffPos, e->komaTenths, e->SymbolIn(system));
        EXPECT_EQ(moved, key);
    }
}

TEST(Transposition, TheMovedKeyIsTheCatalogueMakamsAtTheNewKarar) {
    struct Case {
        int fromRow;
        std::string_view score;  // ends on the karar
        char toStep;
        int komas;
        int expectedRow;
    };
    const Case cases[] = {
        {22, "H4/4 j k l m | n o p j |.", 'S', -9, 100},  // Buselik from La to Sol: Nihâvend
        {56, "H4/4 j k l m | n o p j |.", 'r', 22, 83},   // Hicaz from La to Re: Karcığar
        {112, "H4/4 i j k l | m n o i |.", 'r', 31, 48},  // Rast from Sol to Re: Ferahnâk
        {85, "H4/4 j k l m | n o p j |.", 'r', 22, 100},  // Kürdî from La to Re: Nihâvend
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MAKAMS[static_cast<std::size_t>(c.fromRow)].name);
        CRuvenkDoc doc;
        MakeScore(doc, c.score, c.fromRow, SYSTEM_AREL_EZGI);
        TransposeRequest request;
        request.toStep = true;
        request.step = ParseStaffStep(std::string(1, c.toStep));
        const TransposeReport report = Transpose(doc, request);
        ASSERT_TRUE(report.done) << report.refusal;
        EXPECT_EQ(report.komas, c.komas);
        // The same entries, in the catalogue's order.
        std::vector<std::pair<int, int>> moved, catalogue;
        for (const auto& e : doc.keySignature) moved.emplace_back(e->staffPos, e->komaTenths);
        for (const auto& e : MakamKeySignature(c.expectedRow, SYSTEM_AREL_EZGI))
            catalogue.emplace_back(e->staffPos, e->komaTenths);
        EXPECT_EQ(moved, catalogue);
        std::string name(MAKAMS[static_cast<std::size_t>(c.expectedRow)].name);
        name.pop_back();
        EXPECT_NE(std::find(report.makams.begin(), report.makams.end(), name), report.makams.end());
        EXPECT_NE(TransposeReportText(report).find(name), std::string::npos);
    }
}

TEST(Transposition, APitchWithoutASignIsShownWithItsKomaNumberAndReported) {
    // Arel-Ezgi has no 3-koma sign: C5 with a 4-koma sharp, three komas up,
    // lies 7 komas above C, 2 below D, 11 below E.
    CRuvenkDoc doc;
    MakeScore(doc, "H4/4 k #40 l m n |.", 22, SYSTEM_AREL_EZGI);
    TransposeRequest request;
    request.komas = 3;
    request.first = request.last = 3;  // the sharpened C alone
    const TransposeReport report = Transpose(doc, request);
    ASSERT_TRUE(report.done);
    ASSERT_EQ(report.withoutSign.size(), 1u);
    const UnsignedPitch& u = report.withoutSign[0];
    const auto* a = As<sAriza>(doc.figures[static_cast<std::size_t>(u.index)].get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->komaTenths, u.komaTenths);
    EXPECT_EQ(10 * NaturalKomas(u.staffPos) + u.komaTenths, 10 * (NaturalKomas(11) + 4 + 3));
    EXPECT_EQ(doc.showKomaValue, 1);
    EXPECT_NE(TransposeReportText(report).find("koma sayısıyla"), std::string::npos);
}

TEST(Transposition, AMarkedStretchMovesAloneAndTheRestOfItsMeasureKeepsItsPitch) {
    // Buselik: the stretch is the C5 and B4 of the first measure; four komas
    // up, C5 becomes D5 flat, so the D5 after the stretch needs a natural.
    CRuvenkDoc doc;
    MakeScore(doc, "H4/4 j l k m | m l k j |.", 22, SYSTEM_AREL_EZGI);
    const auto key = KeyEntries(doc.keySignature);
    const auto before = Played(doc);
    TransposeRequest request;
    request.komas = 4;
    request.first = 2;
    request.last = 3;
    doc.markIndex = 3;  // the selection of figures 2 and 3
    doc.cursorIndex = 4;
    const TransposeReport report = Transpose(doc, request);
    ASSERT_TRUE(report.done);
    EXPECT_EQ(report.notes, 2);
    // It is selected still, with the flat written before its first note.
    EXPECT_EQ(doc.markIndex, 3);
    EXPECT_EQ(doc.cursorIndex, 5);
    EXPECT_FALSE(report.keyMoved);
    EXPECT_EQ(KeyEntries(doc.keySignature), key);
    const auto after = Played(doc);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].rest) continue;
        const bool moved = i == 1 || i == 2;
        EXPECT_NEAR(after[i].cents, before[i].cents + (moved ? 4 * 1200.0 / 53 : 0), 1e-6) << i;
    }
    // The notes around the stretch stay on their steps: the first, and the D
    // after the stretch, which takes a natural against the flat before it.
    EXPECT_EQ(As<sNota>(doc.figures[1].get())->staffPos, 9);
    EXPECT_EQ(As<sNota>(doc.figures[3].get())->staffPos, 12);
    const auto* natural = As<sAriza>(doc.figures[5].get());
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->komaTenths, 0);
    EXPECT_EQ(As<sNota>(doc.figures[6].get())->staffPos, 12);
}

TEST(Transposition, ANoteLeavingTheStaffRefusesTheWholeMove) {
    CRuvenkDoc doc;
    MakeScore(doc, "H4/4 b j n22/2 j |.", 22, SYSTEM_AREL_EZGI);
    const auto figures = Written(doc);
    const TransposeReport report = By(doc, 9);
    EXPECT_FALSE(report.done);
    EXPECT_NE(report.refusal.find("porte"), std::string::npos);
    EXPECT_EQ(Written(doc), figures);
    EXPECT_FALSE(By(doc, MAX_TRANSPOSE_KOMAS + 1).done);
}

TEST(Transposition, StaffStepsByLetterOrNumber) {
    EXPECT_EQ(ParseStaffStep("S"), 8);
    EXPECT_EQ(ParseStaffStep("d"), 11);
    EXPECT_EQ(ParseStaffStep("0"), 0);
    EXPECT_EQ(ParseStaffStep("22"), 22);
    for (std::string_view bad : {"", "23", "k", "-1", "SS", "1a"})
        EXPECT_EQ(ParseStaffStep(bad), -1) << bad;
}

}  // namespace
