// Shared pieces of the benchmarks: a window that never scrolls and a fixture
// score laid out once.
#pragma once

#include <string>

#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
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
