// Shared set-up of the figure drawing tests: a drawing context with fixed
// layout units (step unit 6, base unit 3, line end 906), default settings and
// no beam group, and
// a draw log of one figure drawn in a small figure array.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/DrawContext.h"
#include "model/sFigur.h"
#include "view/TraceSurface.h"

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc.metrics = Metrics{};
        dc.metrics.stepUnit = 6;
        dc.metrics.baseUnit = 3;
        dc.metrics.lineStart = 6;
        dc.metrics.lineEnd = 906;
        dc.metrics.headerHeight = 210;
        dc.metrics.pageBottom = 1392;
        dc.settings = DrawSettings{};
        dc.settings.drawingStyle = 0;
        dc.settings.lyricLineCount = 0;
        dc.settings.lyricGap = -2;
        dc.settings.staffDistance = 24;
        dc.activeGroup = nullptr;
    }

    // Appends a figure placed at (x, y) and returns it.
    template <class T>
    T& Add(std::unique_ptr<T> f, int x, int y = 300) {
        f->x = x;
        f->y = y;
        T& ref = *f;
        figures.push_back(std::move(f));
        return ref;
    }

    // The draw log of figure `index`.
    std::string Draw(int index, bool printing = false) {
        std::ostringstream out;
        ApproximateTextMeasurer measurer;
        TraceSurface surface(&out, measurer, printing);
        figures[index]->Draw(FigureSpan(figures), index, dc, surface);
        return out.str();
    }

    std::vector<std::unique_ptr<sFigur>> figures;
    DrawContext dc;
};

// Log lines joined as the trace surface writes them.
inline std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}
