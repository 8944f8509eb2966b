// Drawing of hairpins: the end mark draws the wedge from its start mark on the
// same staff; on screen every mark outside a drawn wedge shows a small sign of
// its role, blue when it pairs and red when it contradicts its neighbours.
#include "figures/FigureDrawing.h"
#include "figures/sCreshendoPairing.h"
#include "model/DrawContext.h"
#include "model/sCreshendo.h"

namespace {

// Rows: the earlier mark's subtype (6: none); columns: the later mark's.
constexpr int kPairing[7][7] = {
    {1, 1, 2, 1, 1, 0, 1},  //
    {2, 0, 3, 0, 0, 0, 1},  //
    {1, 1, 0, 1, 1, 0, 1},  //
    {1, 1, 0, 1, 1, 2, 1},  //
    {0, 0, 0, 2, 0, 4, 1},  //
    {1, 1, 0, 1, 1, 0, 1},  //
    {1, 1, 1, 1, 1, 1, 1},
};

// A subtype as a row or column of the table; a mark of an unknown role
// (possible only in a damaged file) relates to nothing.
int Slot(const sFigur* f) {
    if (f == nullptr || f->subtype < 0 || f->subtype >= CRESHENDO_KINDS) return CRESHENDO_KINDS;
    return f->subtype;
}

const sFigur* Nearest(FigureSpan figures, int index, int step) {
    const int n = static_cast<int>(figures.size());
    for (int k = index + step; k >= 0 && k < n; k += step) {
        const sFigur* f = figures[static_cast<std::size_t>(k)].get();
        if (f->kind == KIND_CRESHENDO) return f;
    }
    return nullptr;
}

void DrawSign(int subtype, int x, int y, Color color, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int top = y - 22 * su, mid = y - 21 * su, bottom = y - 20 * su;
    ScopedPen pen(surface, {1, color});
    switch (subtype) {
        case CRESC_PENDING:
            Polyline(surface, {{x, top}, {x - su, mid}, {x, bottom}, {x, top}});
            break;
        case CRESC_START:
            Polyline(surface, {{x, top}, {x - su, mid}, {x, bottom}});
            break;
        case CRESC_END:
            Polyline(surface, {{x, top}, {x - su, mid}, {x, bottom}});
            Polyline(surface, {{x, mid}, {x - bu, mid}});
            break;
        case DECRESC_PENDING:
            Polyline(surface, {{x - su, top}, {x, mid}, {x - su, bottom}, {x - su, top}});
            break;
        case DECRESC_START:
            Polyline(surface, {{x - su, top}, {x, mid}, {x - su, bottom}});
            break;
        case DECRESC_END:
            Polyline(surface, {{x - su, top}, {x, mid}, {x - su, bottom}});
            Polyline(surface, {{x - su, mid}, {x - bu, mid}});
            break;
        default:
            break;
    }
}

}  // namespace

int HairpinPairing(int earlier, int later) {
    if (earlier < 0 || earlier > CRESHENDO_KINDS) earlier = CRESHENDO_KINDS;
    if (later < 0 || later > CRESHENDO_KINDS) later = CRESHENDO_KINDS;
    return kPairing[earlier][later];
}

void sCreshendo::Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) {
    const int bu = dc.metrics.baseUnit;
    const sFigur* prev = Nearest(figures, index, -1);
    const sFigur* next = Nearest(figures, index, +1);
    const int own = Slot(this);
    const int back = HairpinPairing(Slot(prev), own);
    const int forward = HairpinPairing(own, Slot(next));
    const bool prevOnStaff = prev != nullptr && prev->y == y;
    const bool nextOnStaff = next != nullptr && next->y == y;

    if (back == 3 && prevOnStaff)
        Polyline(surface, {{x, y - 44 * bu}, {prev->x, prev->y - 41 * bu}, {x, y - 38 * bu}});
    else if (back == 4 && prevOnStaff)
        Polyline(surface,
                 {{prev->x, prev->y - 44 * bu}, {x, y - 41 * bu}, {prev->x, prev->y - 38 * bu}});

    Color color;
    if (subtype == CRESC_PENDING || subtype == DECRESC_PENDING || back == 0 || forward == 0)
        color = COLOR_RED;
    else if (back == 1 && forward == 1)
        color = COLOR_BLUE;
    else if ((back >= 2 && !prevOnStaff) || (forward >= 2 && !nextOnStaff))
        color = COLOR_RED;
    else
        color = COLOR_BLUE;

    const bool inWedge = back == 3 || back == 4 || forward == 3 || forward == 4;
    if (!surface.IsPrinting() && !inWedge) DrawSign(subtype, x, y, color, dc, surface);
}
