// Texts set above the staff keep their usual height where nothing is drawn
// there and rise just clear of what is: two remarks on neighbouring notes,
// a remark over a high note, a remark over a section marker's lines, and a
// marker's usul line over a high run. Step unit 6, base unit 3, staff y 500:
// a remark's row starts at 371 and is 18 high on paper; a marker's usul line at 389,
// metronome at 371, name at 353; each text keeps one base unit clear.
#include <functional>
#include <sstream>

#include "figures/DrawTestSupport.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNota.h"

namespace {

constexpr int Y = 500;

class TextsAbove : public DrawTest {
public:
    void Remark(const std::string& text, int x) { Add(std::make_unique<sKayit>(text, 0), x, Y); }
    void Note(int pos, int value, int x) { Add(std::make_unique<sNota>(pos, value), x, Y); }
    void Marker(const std::string& usul, int metronome, const std::string& name, int x) {
        auto h = std::make_unique<sHane>();
        h->SetMetre(4);
        h->SetUnit(4);
        h->usulName = usul;
        h->SetMetronome(metronome);
        h->sectionName = name;
        Add(std::move(h), x, Y);
    }

protected:
    // The top of `text` as figure `index` draws it; -1 when not drawn.
    int TopOf(int index, const std::string& text) {
        std::istringstream log(Draw(index, true));
        std::string line;
        while (std::getline(log, line)) {
            const std::string tail = " \"" + text + "\"";
            if (line.rfind("text ", 0) != 0 || line.size() < tail.size() ||
                line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            std::istringstream words(line.substr(5));
            int x = 0, y = 0;
            words >> x >> y;
            return y;
        }
        return -1;
    }
};

TEST_F(TextsAbove, RemarksRiseClearOfWhatIsUnderThem) {
    struct Case {
        const char* name;
        std::function<void(TextsAbove&)> build;
        int index;
        std::string text;
        int top;
    } cases[] = {
        {"a remark over low notes keeps its row",
         [](TextsAbove& t) {
             t.Remark("SAZ", 100);
             t.Note(3, 2, 110);
         },
         0, "SAZ", 371},
        {"the second of two remarks on neighbouring notes stands above the first",
         [](TextsAbove& t) {
             t.Remark("SAZ", 100);
             t.Note(3, 3, 110);
             t.Remark("KARAR", 130);
             t.Note(4, 3, 140);
         },
         2, "KARAR", 371 - 18 - 3},
        {"remarks a word space apart keep their row",
         [](TextsAbove& t) {
             t.Remark("SAZ", 100);
             t.Note(3, 2, 110);
             t.Remark("KARAR", 150);
             t.Note(4, 2, 160);
         },
         2, "KARAR", 371},
        {"a remark over a high note clears its head",
         [](TextsAbove& t) {
             t.Remark("TESLİM", 100);
             t.Note(18, 2, 110);  // stem down, head's top at 380
         },
         0, "TESLİM", 380 - 3 - 18},
        {"a remark over a marker's lines stands above its name",
         [](TextsAbove& t) {
             t.Marker("Sofyan", 60, "ZEMİN", 60);
             t.Remark("SAZ", 100);
             t.Note(3, 2, 110);
         },
         1, "SAZ", 353 - 3 - 18},
    };
    for (const auto& c : cases) {
        figures.clear();
        c.build(*this);
        EXPECT_EQ(TopOf(c.index, c.text), c.top) << c.name;
    }
}

TEST_F(TextsAbove, MarkerLinesRiseOverAHighRun) {
    struct Case {
        const char* what;
        int pos;
        int usul, metronome, name;
    } cases[] = {
        {"notes in the staff: the usual heights", 12, 389, 371, 353},
        // Eighths at 15 and 16, stems down: the head at 16 reaches 392; the
        // usul line (16 high) rises to 373, the lines above keep their steps.
        {"a high run", 15, 373, 355, 337},
    };
    for (const auto& c : cases) {
        figures.clear();
        Marker("Aksak", 60, "ZEMİN", 60);
        Note(c.pos, 3, 80);
        Note(c.pos + 1, 3, 104);
        EXPECT_EQ(TopOf(0, "Aksak"), c.usul) << c.what;
        EXPECT_EQ(TopOf(0, "= 60"), c.metronome) << c.what;
        EXPECT_EQ(TopOf(0, "ZEMİN"), c.name) << c.what;
    }
}

}  // namespace
