// Where a run of beamed notes ends, and what the pass does once its group is drawn.
#include "model/CRuvenkDoc.h"
#include "model/sNota.h"
#include "platform/Surface.h"
#include "view/CRuvenkView.h"

namespace {

// Figures a beamed run passes over: accidentals, dots, ties and slurs, staff
// remarks, gaps, sub-group splits and grace notes.
bool PassedOver(const sFigur& f) {
    switch (f.kind) {
        case KIND_ARIZA:
        case KIND_NOKTA:
        case KIND_BAG:
        case KIND_KAYIT: return true;
        case KIND_AYIRGAC: return f.subtype == BAR_GAP || f.subtype == BAR_SUBGROUP_SPLIT;
        case KIND_NOTA: return static_cast<const sNota&>(f).IsGrace();
        default: return false;
    }
}

}  // namespace

// 1: the group ends after note `index`; 2: it ends because the next beamable
// note would start the next staff; 0: it goes on.
int CRuvenkView::EndsGroupAfter(int index, int rangeEnd) const {
    const Metrics& m = pass_.metrics;
    const auto& figures = doc_.figures;
    int c = figures[static_cast<std::size_t>(index)]->x;
    int k = index + 1;
    for (; k < rangeEnd; ++k) {
        const sFigur& f = *figures[static_cast<std::size_t>(k)];
        c += m.stepUnit * f.advance;
        if (!PassedOver(f)) break;
    }
    if (k >= rangeEnd) return 1;
    const auto* note = As<sNota>(figures[static_cast<std::size_t>(k)].get());
    if (note == nullptr || note->value <= 2) return 1;
    return c > m.lineEnd - 4 * m.stepUnit ? 2 : 0;
}

// Gives the group's notes their final stem direction and draws the ties and
// slurs among them again, so that they follow the stems.
void CRuvenkView::FinishGroup(int index, int groupFirstX, Surface& surface) {
    auto& figures = doc_.figures;
    int start = index;
    // Figures of a later staff (marks before a note that started it) belong
    // to the run too.
    while (start > 0 && (figures[static_cast<std::size_t>(start)]->x > groupFirstX ||
                         figures[static_cast<std::size_t>(start)]->y > group_.groupY))
        --start;
    int dir = group_.stemsUp ? 2 : -2;
    FigureSpan whole(figures.data(), figures.size());
    for (int k = start; k <= index; ++k) {
        sFigur& f = *figures[static_cast<std::size_t>(k)];
        if (auto* note = As<sNota>(&f)) note->stemDir = dir;
    }
    for (int k = start; k <= index; ++k) {
        sFigur& f = *figures[static_cast<std::size_t>(k)];
        if (f.kind != KIND_BAG) continue;
        surface.BeginFigure(k, f.kind, f.x, f.y);
        f.Draw(whole, k, pass_, surface);
    }
}

// Two red question marks: a beamed run was cut by the staff break.
void CRuvenkView::MarkBrokenGroup(int staffY, Surface& surface) {
    const Metrics& m = pass_.metrics;
    ScopedFont font(surface, Font{"", 9 * m.baseUnit, 700, false});
    Color old = surface.SetTextColor(COLOR_RED);
    surface.TextOut(m.lineEnd - 3 * m.stepUnit, staffY - 25 * m.stepUnit, "?");
    surface.TextOut(firstX, staffY + 5 * m.stepUnit, "?");
    surface.SetTextColor(old);
}

// The end-of-group test looks a fixed four steps ahead, but a note above or
// below the staff takes five, and the staff being edited is not justified: a
// run can go on although its next note starts the next staff. Before that note
// joins, the run is closed as one cut by the staff break, so that its ties are
// drawn and its stems are final.
void CRuvenkView::CloseSpilledGroup(int index, Surface& surface) {
    const int staffY = group_.groupY;
    group_.Flush(pass_, surface);
    FinishGroup(index - 1, group_.FirstX(), surface);
    if (!surface.IsPrinting()) MarkBrokenGroup(staffY, surface);
}
