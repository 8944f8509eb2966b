// MusicXML export, read back with a strict XML reader: the title block as work,
// creators and credits; the key signature and every note's alteration from
// its koma value with the SMuFL name of the sign shown; durations, dots,
// triplets, ties, slurs, grace notes; barlines, repeats and endings; segno,
// coda, hairpins, section markers and remarks; lyric lines with syllabic
// types. And an imported SymbTr score exported: every note at its source pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interchange/MusicXmlAccidentals.h"
#include "interchange/MusicXmlExport.h"
#include "interchange/SymbTrFixture.h"
#include "interchange/SymbTrImport.h"
#include "model/CRuvenkDoc.h"
#include "model/sHane.h"
#include "model/sNota.h"
#include "support/ScoreBuilder.h"
#include "support/XmlTree.h"

namespace {

using Node = XmlNode;

class Export : public ::testing::Test {
protected:
    const Node& Score(CRuvenkDoc& doc, const MusicXmlOptions& options = {}) {
        std::string error;
        tree_ = ParseXml(MusicXmlText(doc, options), error);
        EXPECT_EQ(error, "");
        const Node* score = tree_->Child("score-partwise");
        EXPECT_NE(score, nullptr);
        return *score;
    }
    std::unique_ptr<Node> tree_;
};

// Hicaz (B four komas flat, C and F four komas sharp), two lyric lines.
void BuildExample(CRuvenkDoc& doc) {
    doc.InstallMakamKeySignature(56);
    AddFigures(doc,
               "H4/4 KSAZ A6 N10/2 N10/2 N11/2 N12/7 N12/2 B0 "
               "S1 T0 N9/2 N9/2 T1 T0 N9/3 N10/3 N11/3 T2 N12/3a2 . B2 "
               "C1 T0 N13/2 N14/2 T1 C2 B0 "
               "V1. R2 R2 V B3 "
               "V2. N15/0 V B9 N15/0 S2 S1 B4");
    auto* h = As<sHane>(doc.figures[0].get());
    h->SetUsulIndex(2);
    h->usulName = "Sofyan";
    h->SetMetronome(60);
    h->sectionName = "Zemin";
    As<sNota>(doc.figures[7].get())->lyrics = {"Se-", "Ey"};
    As<sNota>(doc.figures[11].get())->lyrics[0] = "ve-";
    As<sNota>(doc.figures[15].get())->lyrics[0] = "rim";
    doc.lyricLineCount = 2;
    doc.title = "Deneme <&> \"1\"";
    doc.composer = "Bestekâr";
    doc.hideComposer = 1;
    doc.lyricist = "Şair";
    doc.makamName = "Hicaz ";
    doc.formName = "Şarkı ";
}

TEST_F(Export, TitleBlockAsWorkCreatorsAndCredits) {
    CRuvenkDoc doc;
    BuildExample(doc);
    const Node& score = Score(doc);
    EXPECT_EQ(score.Attr("version"), "4.0");
    EXPECT_EQ(score.Child("work")->Text("work-title"), "Deneme <&> \"1\"");
    std::map<std::string, std::string> creators;
    for (const Node* c : score.Child("identification")->All("creator"))
        creators[c->Attr("type")] = c->text;
    EXPECT_EQ(creators["composer"], "Bestekâr");
    EXPECT_EQ(creators["lyricist"], "Şair");
    std::map<std::string, std::string> credits;
    for (const Node* c : score.All("credit"))
        credits[c->Text("credit-type")] = c->Text("credit-words");
    EXPECT_EQ(credits["title"], "Deneme <&> \"1\"");
    EXPECT_EQ(credits["subtitle"], "Hicaz Şarkı");
    EXPECT_EQ(credits["lyricist"], "Güfte: Şair");
    EXPECT_EQ(credits.count("composer"), 0u);  // hidden in the title block
}

TEST_F(Export, KeySignatureWithKomaAccidentals) {
    CRuvenkDoc doc;
    BuildExample(doc);
    const Node& score = Score(doc);
    const Node* attributes = score.Child("part")->Child("measure")->Child("attributes");
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->Text("divisions"), "96");
    const Node* key = attributes->Child("key");
    ASSERT_NE(key, nullptr);
    std::vector<std::string> steps, alters, accidentals;
    for (const auto& c : key->children) {
        if (c->name == "key-step") steps.push_back(c->text);
        if (c->name == "key-alter") alters.push_back(c->text);
        if (c->name == "key-accidental") accidentals.push_back(c->text + "/" + c->Attr("smufl"));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"B", "C", "F"}));
    // Every entry with its step, alteration (the nearest quarter tone) and
    // the sign by MusicXML's name and SMuFL's.
    EXPECT_EQ(alters, (std::vector<std::string>{"-1", "1", "1"}));
    EXPECT_EQ(accidentals, (std::vector<std::string>{"slash-flat/accidentalBakiyeFlat",
                                                     "sharp/accidentalBakiyeSharp",
                                                     "sharp/accidentalBakiyeSharp"}));
    const auto octaves = key->All("key-octave");
    ASSERT_EQ(octaves.size(), 3u);
    EXPECT_EQ(octaves[0]->Attr("number"), "1");
    EXPECT_EQ(octaves[0]->text, "4");
    EXPECT_EQ(octaves[2]->text, "5");
    EXPECT_EQ(attributes->Child("time")->Text("beats"), "4");
    EXPECT_EQ(attributes->Child("clef")->Text("sign"), "G");
}

// One line per note: pitch with alter, duration, type, dots, accidental,
// triplet, ties, slur, tuplet, articulation.
std::string NoteLine(const Node& n) {
    std::string s;
    if (n.Child("grace") != nullptr) s += "grace ";
    if (n.Child("rest") != nullptr) s += "rest";
    if (const Node* p = n.Child("pitch")) {
        s += p->Text("step") + p->Text("octave");
        if (p->Child("alter") != nullptr) s += "(" + p->Text("alter") + ")";
    }
    s += " " + (n.Child("duration") ? n.Text("duration") : std::string("-")) + " " + n.Text("type");
    if (n.Child("dot") != nullptr) s += " dot";
    if (const Node* a = n.Child("accidental")) s += " acc:" + a->text + "/" + a->Attr("smufl");
    if (const Node* t = n.Child("time-modification"))
        s += " " + t->Text("actual-notes") + ":" + t->Text("normal-notes");
    for (const Node* t : n.All("tie")) s += " tie-" + t->Attr("type");
    if (const Node* no = n.Child("notations")) {
        for (const auto& c : no->children) {
            if (c->name == "articulations")
                for (const auto& a : c->children) s += " " + a->name;
            else if (c->name != "tied")
                s += " " + c->name + "-" + c->Attr("type");
        }
    }
    return s;
}

TEST_F(Export, NotesWithExactAlterations) {
    CRuvenkDoc doc;
    BuildExample(doc);
    MusicXmlOptions exact;
    exact.exactAlter = true;
    const Node& score = Score(doc, exact);
    std::vector<const Node*> notes;
    score.Collect("note", notes);
    std::vector<std::string> lines;
    for (const Node* n : notes) lines.push_back(NoteLine(*n));
    const std::vector<std::string> expected = {
        "B4(-0.2264) 96 quarter acc:quarter-flat/accidentalKomaFlat",  // the koma flat replaces
                                                                       // the key's flat
        "B4(-0.2264) 96 quarter",                               // and holds to the barline
        "C5(0.9057) 96 quarter",                                // the key's sharp
        "grace D5 - eighth",
        "D5 96 quarter",
        "A4 96 quarter tie-start",
        "A4 96 quarter tie-stop",
        "A4 32 eighth 3:2 tuplet-start",
        "B4(-0.9057) 32 eighth 3:2",  // the key's flat again after the barline
        "C5(0.9057) 32 eighth 3:2 tuplet-stop",
        "D5 72 eighth dot staccato",
        "E5 96 quarter slur-start",
        "F5(0.9057) 96 quarter slur-stop",
        "rest 96 quarter",
        "rest 96 quarter",
        "G5 384 whole",
        "G5 384 whole",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(Export, LyricLinesWithSyllabicTypes) {
    CRuvenkDoc doc;
    BuildExample(doc);
    const Node& score = Score(doc);
    std::vector<const Node*> lyrics;
    score.Collect("lyric", lyrics);
    std::vector<std::string> got;
    for (const Node* l : lyrics)
        got.push_back(l->Attr("number") + ":" + l->Text("syllabic") + ":" + l->Text("text"));
    EXPECT_EQ(got,
              (std::vector<std::string>{"1:begin:Se", "2:single:Ey", "1:middle:ve", "1:end:rim"}));
}

TEST_F(Export, MeasuresBarlinesRepeatsAndEndings) {
    CRuvenkDoc doc;
    BuildExample(doc);
    const Node& score = Score(doc);
    const auto measures = score.Child("part")->All("measure");
    ASSERT_EQ(measures.size(), 5u);
    std::vector<std::string> barlines;
    for (std::size_t m = 0; m < measures.size(); ++m)
        for (const Node* b : measures[m]->All("barline")) {
            std::string s =
                std::to_string(m + 1) + " " + b->Attr("location") + " " + b->Text("bar-style");
            if (const Node* e = b->Child("ending"))
                s += " ending " + e->Attr("number") + " " + e->Attr("type") + " '" + e->text + "'";
            if (const Node* r = b->Child("repeat")) s += " repeat " + r->Attr("direction");
            barlines.push_back(s);
        }
    EXPECT_EQ(barlines, (std::vector<std::string>{
                            "3 left heavy-light repeat forward",
                            "4 left <none> ending 1 start '1.'",
                            "4 right light-heavy ending 1 stop '' repeat backward",
                            "5 left <none> ending 2 start '2.'",
                            "5 middle dashed",
                            "5 right light-heavy ending 2 stop ''",
                        }));
}

TEST_F(Export, DirectionsForSectionsRemarksSignsAndHairpins) {
    CRuvenkDoc doc;
    BuildExample(doc);
    const Node& score = Score(doc);
    std::vector<const Node*> directions;
    score.Collect("direction", directions);
    std::vector<std::string> got;
    for (const Node* d : directions) {
        std::string s = d->Attr("placement");
        for (const Node* t : d->All("direction-type"))
            for (const auto& c : t->children) {
                s += " " + c->name;
                if (c->name == "words") s += "'" + c->text + "'";
                if (c->name == "metronome")
                    s += "(" + c->Text("beat-unit") + "=" + c->Text("per-minute") + ")";
                if (c->name == "wedge") s += "(" + c->Attr("type") + ")";
            }
        if (const Node* sound = d->Child("sound"))
            for (const auto& [k, v] : sound->attributes) s += " sound." + k + "=" + v;
        got.push_back(s);
    }
    EXPECT_EQ(got, (std::vector<std::string>{
                       "above words'Zemin' metronome(quarter=60) words'Sofyan' sound.tempo=60",
                       "above words'SAZ'",
                       "above segno sound.segno=segno1",
                       "below wedge(crescendo)",
                       "below wedge(stop)",
                       "above coda sound.tocoda=coda",
                       "above words'D.S.' sound.dalsegno=segno1",
                   }));
}

// The sign the current system shows, by its MusicXML value and SMuFL name.
struct AccidentalCase {
    int system, code, tenths;
    const char* value;
    const char* smufl;
};

class AccidentalSigns : public ::testing::TestWithParam<AccidentalCase> {};

TEST_P(AccidentalSigns, ValueAndGlyph) {
    const AccidentalCase& c = GetParam();
    const MusicXmlAccidental a = MusicXmlAccidentalFor(c.system, c.code, c.tenths);
    EXPECT_EQ(a.value, c.value);
    EXPECT_EQ(a.smufl, c.smufl);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, AccidentalSigns,
    ::testing::Values(
        AccidentalCase{0, 0, 80, "slash-sharp", "accidentalBuyukMucennebSharp"},
        AccidentalCase{0, 1, 50, "slash-quarter-sharp", "accidentalKucukMucennebSharp"},
        AccidentalCase{0, 2, 40, "sharp", "accidentalBakiyeSharp"},
        AccidentalCase{0, 4, 10, "quarter-sharp", "accidentalKomaSharp"},
        AccidentalCase{0, 5, 0, "natural", "accidentalNatural"},
        AccidentalCase{0, 6, -10, "quarter-flat", "accidentalKomaFlat"},
        AccidentalCase{0, 8, -40, "slash-flat", "accidentalBakiyeFlat"},
        AccidentalCase{0, 9, -50, "flat", "accidentalKucukMucennebFlat"},
        AccidentalCase{2, 1, 50, "slash-quarter-sharp", "accidentalKucukMucennebSharp"},
        AccidentalCase{3, 7, -20, "flat-up", ""},
        AccidentalCase{4, 5, -20, "flat-2", "accidental2CommaFlat"},
        AccidentalCase{4, 5, 30, "sharp-3", "accidental3CommaSharp"},
        AccidentalCase{4, 5, 40, "sharp", "accidentalSharp"},
        AccidentalCase{4, 5, -50, "flat", "accidentalFlat"},
        AccidentalCase{1, -1, 20, "sharp", "accidentalSharp"}));  // no sign chosen

TEST(MusicXmlAlter, SemitonesFromKomas) {
    EXPECT_EQ(AlterText(-10), "-0.2264");
    EXPECT_EQ(AlterText(40), "0.9057");
    EXPECT_EQ(AlterText(80), "1.8113");
    EXPECT_EQ(AlterText(55), "1.2453");
    EXPECT_EQ(AlterText(-45), "-1.0189");
    EXPECT_EQ(AlterText(0), "0");
    EXPECT_EQ(AlterText(530), "12");
    // The nearest quarter tone, for readers that take no other alteration.
    EXPECT_EQ(QuarterToneAlterText(-10), "0");
    EXPECT_EQ(QuarterToneAlterText(40), "1");
    EXPECT_EQ(QuarterToneAlterText(-50), "-1");
    EXPECT_EQ(QuarterToneAlterText(80), "2");
    EXPECT_EQ(QuarterToneAlterText(30), "0.5");
    EXPECT_EQ(QuarterToneAlterText(-60), "-1.5");
    EXPECT_EQ(QuarterToneAlterText(0), "0");
}

TEST_F(Export, EmptyScoreStillStatesItsAttributes) {
    CRuvenkDoc doc;
    const Node& score = Score(doc);
    const auto measures = score.Child("part")->All("measure");
    ASSERT_EQ(measures.size(), 1u);
    ASSERT_NE(measures[0]->Child("attributes"), nullptr);
    EXPECT_EQ(measures[0]->Child("attributes")->Child("key")->Text("fifths"), "0");
    EXPECT_EQ(score.Child("work"), nullptr);
}

// An imported SymbTr score exported: each note's step, octave and alter give
// the source's pitch in komas.
TEST_F(Export, ImportedScoreAtItsSourcePitch) {
    using namespace symbtr_test;
    const std::vector<Row> rows = {
        U("Aksak", 9, 8),  N("Si4b1", 1, 8, "Ey"), N("Do5#4", 3, 8, "gül "),  N("Re5b2", 1, 4),
        N("Mi5b1", 1, 8),  N("Fa5#3", 1, 8),       N("Sol5#8", 1, 12),        N("La5b5", 1, 12),
        N("Si5b4", 1, 12), N("Si4", 3, 4),         N("Fa4#4", 3, 8, "", 100), N("Fa4#4", 3, 8)};
    CRuvenkDoc doc;
    std::string error;
    ASSERT_TRUE(
        ImportSymbTrText(SymbTrFile(rows), "hicaz--sarki--aksak--ey--ruvenk.txt", doc, error))
        << error;
    MusicXmlOptions exact;
    exact.exactAlter = true;
    const Node& score = Score(doc, exact);
    std::vector<const Node*> notes;
    score.Collect("note", notes);
    constexpr int STEP_KOMAS[7] = {0, 9, 18, 22, 31, 40, 49};
    const std::string steps = "CDEFGAB";
    std::vector<int> exported, source;
    for (const Node* n : notes) {
        const Node* p = n->Child("pitch");
        if (p == nullptr) continue;
        const int step = static_cast<int>(steps.find(p->Text("step")));
        const int octave = std::stoi(p->Text("octave"));
        const double alter = p->Child("alter") ? std::stod(p->Text("alter")) : 0.0;
        const int koma53 = 53 * (octave + 1) + STEP_KOMAS[step] +
                           static_cast<int>(std::lround(alter * 53.0 / 12.0));
        const bool tieStop = n->Child("tie") != nullptr && n->Child("tie")->Attr("type") == "stop";
        if (!tieStop) exported.push_back(koma53);
    }
    for (const Row& r : rows) {
        SymbTrPitch p;
        if (ParsePitch53(r.nota, p)) source.push_back(p.Koma53());
    }
    source.pop_back();  // the last is tied to the one before
    EXPECT_EQ(exported, source);
}

// By default each <alter> is the nearest quarter tone, so that readers that
// take no other value play every note within 50 cents of its pitch; the part
// names its instrument.
TEST_F(Export, QuarterToneAlterationsAndAnInstrument) {
    CRuvenkDoc doc;
    BuildExample(doc);
    const Node& score = Score(doc);
    std::vector<const Node*> notes;
    score.Collect("note", notes);
    ASSERT_GE(notes.size(), 9u);
    EXPECT_EQ(NoteLine(*notes[0]), "B4 96 quarter acc:quarter-flat/accidentalKomaFlat");
    EXPECT_EQ(NoteLine(*notes[2]), "C5(1) 96 quarter");
    EXPECT_EQ(NoteLine(*notes[8]), "B4(-1) 32 eighth 3:2");
    const Node* part = score.Child("part-list")->Child("score-part");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->Child("score-instrument"), nullptr);
    EXPECT_EQ(part->Child("score-instrument")->Attr("id"), "P1-I1");
    ASSERT_NE(part->Child("midi-instrument"), nullptr);
    EXPECT_EQ(part->Child("midi-instrument")->Text("midi-program"), "1");
}

// A big usul: one MusicXML measure per cycle, as long as its time signature,
// with the sub-measure lines inside.
TEST_F(Export, BigUsulCycleIsOneMeasure) {
    using namespace symbtr_test;
    std::vector<Row> rows = {U("Fer", 16, 4)};
    for (int i = 0; i < 4; ++i) {
        rows.push_back(N("Do5", 3, 2));  // across a sub-measure line
        rows.push_back(N("Mi5", 1, 2));
    }
    rows.push_back(U("Sofyan", 4, 4));
    rows.push_back(N("Re5", 1, 1));
    CRuvenkDoc doc;
    std::string error;
    ASSERT_TRUE(ImportSymbTrText(SymbTrFile(rows), "rast--sarki--fer--x--y.txt", doc, error))
        << error;
    const Node& score = Score(doc);
    const auto measures = score.Child("part")->All("measure");
    ASSERT_EQ(measures.size(), 3u);
    for (std::size_t m = 0; m < measures.size(); ++m) {
        int sum = 0, middle = 0;
        for (const Node* n : measures[m]->All("note")) sum += std::stoi(n->Text("duration"));
        for (const Node* b : measures[m]->All("barline"))
            middle += b->Attr("location") == "middle" ? 1 : 0;
        EXPECT_EQ(sum, m < 2 ? 1536 : 384) << m;
        EXPECT_EQ(middle, m < 2 ? 3 : 0) << m;
    }
}

}  // namespace

// A MusicXML reader keeps an accidental to the end of the measure on its own
// staff position; ours ends at every measure line (in a big usul, where the
// MusicXML measure is the whole cycle, at each sub-measure line too) and holds
// for the pitch in every octave. Wherever the two differ, the sign in force is
// written; elsewhere nothing is added.
TEST_F(Export, SignInForceWrittenWhereAReaderWouldHoldAnother) {
    CRuvenkDoc doc;
    doc.InstallMakamKeySignature(56);  // Hicaz: B bakiye flat, C and F bakiye sharp
    AddFigures(doc,
               "H16/4 A5 N10/2 N3/2 N10/2 N11/2 B0 "              // a natural B4, so B3 natural too
               "N10/2 N10/2 A6 N11/2 N4/2 B0 "                    // the key's B after the line
               "N11/2 N4/2 N17/2 R2 B0 R0 B1 "                    // the key's C after the line
               "H4/4 A5 N10/2 N10/2 N3/2 R2 B0 N10/2 R2 R1 B4");  // a small usul
    As<sHane>(doc.figures[0].get())->SetUsulIndex(38);            // Fer, 16 beats
    std::vector<const Node*> notes;
    Score(doc).Collect("note", notes);
    std::vector<std::string> got;
    for (const Node* n : notes)
        if (n->Child("pitch") != nullptr) got.push_back(NoteLine(*n));
    const std::vector<std::string> expected = {
        "B4 96 quarter acc:natural/accidentalNatural",
        "B3 96 quarter acc:natural/accidentalNatural",  // ours holds in every octave
        "B4 96 quarter",
        "C5(1) 96 quarter",
        "B4(-1) 96 quarter acc:slash-flat/accidentalBakiyeFlat",  // after the sub-measure line
        "B4(-1) 96 quarter",
        "C5 96 quarter acc:quarter-flat/accidentalKomaFlat",
        "C4 96 quarter acc:quarter-flat/accidentalKomaFlat",
        "C5(1) 96 quarter acc:sharp/accidentalBakiyeSharp",
        "C4(1) 96 quarter acc:sharp/accidentalBakiyeSharp",
        "B5(-1) 96 quarter",  // nothing held on this position: the key's sign
        "B4 96 quarter acc:natural/accidentalNatural",
        "B4 96 quarter",
        "B3 96 quarter acc:natural/accidentalNatural",
        "B4(-1) 96 quarter",  // a new measure: the key holds again
    };
    EXPECT_EQ(got, expected);
}
