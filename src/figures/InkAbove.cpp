#include "figures/InkAbove.h"

#include <algorithm>
#include <cstddef>

#include "model/Codes.h"
#include "model/sAriza.h"
#include "model/sAyirgac.h"
#include "model/sNota.h"

namespace {

const sFigur* At(FigureSpan figures, int i) {
    return figures[static_cast<std::size_t>(i)].get();
}

bool Beamable(const sNota& n) {
    return n.value >= 3 && n.value <= 6;
}

// Figures a beamed run passes over without ending: what a group skips.
bool PassedByRun(const sFigur& f) {
    switch (f.kind) {
        case KIND_ARIZA:
        case KIND_NOKTA:
        case KIND_BAG:
        case KIND_KAYIT:
            return true;
        case KIND_AYIRGAC:
            return f.subtype == BAR_GAP || f.subtype == BAR_SUBGROUP_SPLIT;
        case KIND_NOTA:
            return static_cast<const sNota&>(f).IsGrace();
        default:
            return false;
    }
}

// The beamed run holding the note at k: whether its stems point up (the mean
// of its heads below the middle line) and its highest head.
struct Run {
    bool up = false;
    int highest = 0;
};

Run RunOf(FigureSpan figures, int k, int first, int last) {
    int sum = 0, n = 0, highest = 0;
    // Takes the figure at i into the run; false where the run ends.
    auto take = [&](int i) {
        const sFigur& f = *At(figures, i);
        const auto* note = As<sNota>(&f);
        if (note == nullptr || note->IsGrace()) return PassedByRun(f);
        if (!Beamable(*note)) return false;
        highest = n == 0 ? note->staffPos : std::max(highest, note->staffPos);
        sum += note->staffPos;
        ++n;
        return true;
    };
    for (int i = k; i >= first && take(i); --i) {
    }
    for (int i = k + 1; i <= last && take(i); ++i) {
    }
    return {n > 0 && sum < STAFF_T * n, highest};
}

// The top of the ink of note `n` on a staff at `staffY`, in step units `su`.
int NoteInkTop(FigureSpan figures, int k, int first, int last, const sNota& n, int staffY, int su) {
    const int centre = staffY - (n.staffPos + 1) * su;
    if (n.IsGrace()) return centre - 5 * su;  // small, its stem always up
    if (Beamable(n)) {
        // Stems up: the beams run about seven steps over the run's highest
        // head, each further beam one step more.
        const Run run = RunOf(figures, k, first, last);
        if (run.up) return staffY - (run.highest + 1 + 7 + n.value - 2) * su;
    } else if (n.value >= 1 && n.value <= 2 && n.staffPos < STAFF_T) {
        return centre - 17 * su / 2;  // the stem's glyph ends past seven steps
    }
    // Stems down: an articulation mark sits above the head.
    return n.articulation != 0 ? centre - 3 * su : centre - su;
}

}  // namespace

int InkTopAbove(FigureSpan figures, int index, int left, int right, int stepUnit, int none) {
    const int count = static_cast<int>(figures.size());
    if (index < 0 || index >= count) return none;
    const int staffY = At(figures, index)->y;
    int first = index, last = index;
    while (first > 0 && At(figures, first - 1)->y == staffY) --first;
    while (last + 1 < count && At(figures, last + 1)->y == staffY) ++last;
    const int su = stepUnit;
    int top = none;
    for (int k = first; k <= last; ++k) {
        const sFigur& f = *At(figures, k);
        int ink = none;
        if (const auto* n = As<sNota>(&f)) {
            ink = NoteInkTop(figures, k, first, last, *n, staffY, su);
        } else if (f.kind == KIND_ARIZA && k + 1 <= last) {
            // A flat's stem rises about five steps over its note's head.
            if (const auto* next = As<sNota>(At(figures, k + 1)))
                ink = staffY - (next->staffPos + 1 + 5) * su;
        }
        if (ink == none) continue;
        const int width = f.kind == KIND_ARIZA ? 2 * su : 5 * su / 2;
        if (f.x + width < left || f.x > right) continue;
        top = top == none ? ink : std::min(top, ink);
    }
    return top;
}
