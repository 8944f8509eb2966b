// Shared set-up of the figure drawing tests: fixed layout units (step unit 6,
// base unit 3, line end 906), default published settings, no beam group, and
// a draw log of one figure drawn in a small figure array.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/ProcessState.h"
#include "model/sFigur.h"
#include "view/TraceSurface.h"

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_metrics = Metrics{};
        g_metrics.stepUnit = 6;
        g_metrics.baseUnit = 3;
        g_metrics.lineStart = 6;
        g_metrics.lineEnd = 906;
        g_metrics.headerHeight = 210;
        g_metrics.pageBottom = 1392;
        g_published = PublishedSettings{};
        g_published.drawingStyle = 0;
        g_published.lyricLineCount = 0;
        g_published.lyricGap = -2;
        g_published.staffDistance = 24;
        g_activeGroup = nullptr;
    }
    void TearDown() override { g_activeGroup = nullptr; }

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
        figures[index]->Draw(FigureSpan(figures), index, surface);
        return out.str();
    }

    std::vector<std::unique_ptr<sFigur>> figures;
};

// Log lines joined as the trace surface writes them.
inline std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}
