// Notes on ledger lines in the Hattat styles: drawn by the real pass on a
// painted image, every such note shows a filled head over its ledger line,
// alone or beamed, so that it cannot be taken for one more ledger stroke.
#include <gtest/gtest.h>

#include "model/CRuvenkDoc.h"
#include "qt/GlyphAtlas.h"
#include "qt/QtImageSupport.h"
#include "qt/QtRender.h"
#include "qt/QtSurface.h"
#include "support/FakeViewHost.h"
#include "support/ScoreBuilder.h"
#include "view/CRuvenkView.h"

namespace {

TEST(LedgerHeadTest, HattatNotesOnLedgerLinesShowAFilledHead) {
    // At a screen width of 3500 the base unit is 10 and the step 20.
    const int bu = 10, su = 20;
    const int positions[] = {16, 18, 20, 22, 4, 2, 0};
    // Quarters, single flagged eighths and beamed pairs of eighths.
    struct Layout {
        const char* name;
        const char* value;
        int perMeasure;
        bool beamed;
    } layouts[] = {{"quarters", "2", 1, false}, {"eighths", "3", 1, false}, {"beamed", "3", 2, true}};
    for (int style : {1, 2}) {
        for (const Layout& layout : layouts) {
            CRuvenkDoc doc;
            FakeViewHost host;
            CRuvenkView view(doc, host);
            doc.OnNewDocument();
            doc.drawingStyle = style;
            std::string text;
            for (int p : positions) {
                for (int k = 0; k < layout.perMeasure; ++k) text += "N" + std::to_string(p) + "/" + layout.value + " ";
                text += "B1 ";
            }
            AddFigures(doc, text);
            doc.cursorIndex = 0;
            doc.lastCursorIndex = 0;
            view.OnInitialUpdate(3500);
            QImage image = NewWhiteImage(3200, 2000);
            {
                QtSurface surface(image, false);
                view.OnDraw(surface);
            }
            const bool beamed = layout.beamed;
            for (const auto& figure : doc.figures) {
                const auto* found = As<sNota>(figure.get());
                if (found == nullptr) continue;
                const sNota& note = *found;
                // The head picture's box starts 0.8 base units left of the
                // note's head x (0.7 steps right of x in a beamed run); the
                // head's middle lies 34 of the picture's 30-to-a-step pixels
                // into it, on the ledger line.
                // (Hattat 2 moves a beamed run's outside heads 0.6 steps left.)
                const int runX = style == 2 ? static_cast<int>(note.x - 0.6 * su) : note.x;
                const int headX = beamed ? static_cast<int>(runX + 0.7 * su) : note.x;
                const int cx = static_cast<int>(headX - 0.8 * bu) + 34 * su / 30;
                const int cy = note.y - (note.staffPos + 1) * su;
                const QRect core(cx - su / 4, cy - su / 5, su / 2 + 1, 2 * (su / 5) + 1);
                const int inked = CountPixels(image, IsInk, core);
                EXPECT_GE(inked * 10, core.width() * core.height() * 8)
                    << "style " << style << ", " << layout.name << ", position " << note.staffPos;
            }
        }
    }
}

}  // namespace
