// Hit tests on the positions of the last screen pass: where a mouse point
// falls in the document, on which staff position, before which figure, on
// which note head.
#include <algorithm>
#include <limits>

#include "model/CRuvenkDoc.h"
#include "model/sNota.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/Metrics.h"

void CRuvenkView::ToDocument(int& x, int& y) const {
    constexpr long long margin = 1000;
    constexpr long long limit = std::numeric_limits<int>::max() / 4;
    const Metrics& m = screen_;
    const long long width = static_cast<long long>(m.lineEnd) + m.lineStart;
    long long height =
        static_cast<long long>(std::max(page_, 1)) * ScreenPageHeight(m, doc_.sizeFactor);
    if (!doc_.figures.empty()) height = std::max<long long>(height, doc_.figures.back()->y);
    x = static_cast<int>(std::clamp(static_cast<long long>(x) + host_.ScrollX(), -margin,
                                    std::min(width + margin, limit)));
    y = static_cast<int>(std::clamp(static_cast<long long>(y) + host_.ScrollY(), -margin,
                                    std::min(height + margin, limit)));
}

int CRuvenkView::PitchFromY(int staffY, int y) const {
    const int u = std::max(1, screen_.stepUnit);
    return (staffY - y) / u - 1;
}

int CRuvenkView::FindByPosition(int x, int y) const {
    const auto& figures = doc_.figures;
    const int n = static_cast<int>(figures.size());
    const int b = screen_.baseUnit;
    int i = 0;
    while (i < n && figures[static_cast<std::size_t>(i)]->y < y) ++i;
    if (i == n) return n;
    const int staffY = figures[static_cast<std::size_t>(i)]->y;
    while (i < n) {
        const sFigur& f = *figures[static_cast<std::size_t>(i)];
        if (f.y != staffY || f.x >= x - f.advance * b) break;
        ++i;
    }
    return i;
}

int CRuvenkView::NoteHeadAt(int x, int y) const {
    const int b = std::max(1, screen_.baseUnit);
    const auto& figures = doc_.figures;
    for (int i = 0; i < static_cast<int>(figures.size()); ++i) {
        const auto* n = As<sNota>(figures[static_cast<std::size_t>(i)].get());
        // The head spans about two steps from the note's x; its height one
        // staff position, the one the click names.
        if (n != nullptr && x >= n->x - 1 && x < n->x + 5 * b && PitchFromY(n->y, y) == n->staffPos)
            return i;
    }
    return -1;
}
