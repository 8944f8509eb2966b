// Shared pieces of the benchmarks: a window that never scrolls and a fixture
// score laid out once.
#pragma once

#include <memory>
#include <string>

#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "model/sAriza.h"
#include "model/sAyirgac.h"
#include "model/sNokta.h"
#include "model/sNota.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/TraceSurface.h"

struct NullHost : ViewHost {
    int ScrollY() const override { return 0; }
    int ClientHeight() const override { return 1 << 24; }
    void SetScrollSize(int, int) override {}
    void ScrollToY(int) override {}
    void Invalidate() override {}
    void Beep(int, int) override {}
    MessageAnswer MessageBox(const std::string&, const std::string&, MessageIcon, MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

// A window of a real screen's height, scrolled to `scrollY`: the pass draws
// only the staves in sight, as on every repaint.
struct WindowHost : NullHost {
    int ScrollY() const override { return scrollY; }
    int ClientHeight() const override { return 900; }
    int scrollY = 0;
};

// A long synthetic score with one line of lyrics: measures of a quarter,
// two beamed eighths, an accidental and its quarter and a dotted quarter,
// every note carrying a syllable, until `notes` notes are written; the
// cursor at its end.
inline void BuildLongScore(CRuvenkDoc& doc, int notes) {
    doc.OnNewDocument();
    doc.EnsureMiddleLineEntry();
    doc.lyricLineCount = 1;
    doc.staffDistance = 27;
    doc.RecomputeSpareGap();
    auto note = [&](int pos, int value) {
        auto n = std::make_unique<sNota>(pos, value);
        n->lyrics[0] = "la";
        doc.InsertFigure(std::move(n));
        --notes;
    };
    for (int k = 0; notes > 0; ++k) {
        note(6 + k % 7, 2);
        note(8 + k % 5, 3);
        note(9 + k % 4, 3);
        doc.InsertFigure(std::make_unique<sAriza>(2, -1, doc.accidentalSystem));
        note(11, 2);
        note(7 + k % 6, 2);
        doc.InsertFigure(std::make_unique<sNokta>(7 + k % 6));
        doc.InsertFigure(std::make_unique<sAyirgac>(BAR_SINGLE));
    }
}

// Reads tests/golden/NAME.rvk into doc and lays it out with one screen pass
// at 1280; false with `error` set when the file cannot be read.
inline bool LoadLaidOutFixture(const std::string& name, CRuvenkDoc& doc, CRuvenkView& view,
                               std::string& error) {
    std::string bytes;
    if (!ReadFileBytes(std::string(RUVENK_SOURCE_DIR) + "/tests/golden/" + name + ".rvk", bytes, error))
        return false;
    doc.ReadFrom(bytes);
    view.OnInitialUpdate(1280);
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    view.OnDraw(surface);
    return true;
}
