#include "interchange/StaffBreaks.h"

#include <vector>

#include "model/sAyirgac.h"
#include "model/sNota.h"

namespace {

// How far a barline may stand past the line end, in step units (as the
// drawing pass allows it).
int Overhang(const sFigur& f) {
    if (f.kind != KIND_AYIRGAC) return 0;
    switch (f.subtype) {
        case BAR_SINGLE:
        case BAR_DOUBLE:
        case BAR_DASHED:
            return 6;
        case BAR_REPEAT_START:
        case BAR_FINAL:
            return 8;
        case BAR_REPEAT_END:
            return 5;
        default:
            return 0;
    }
}

bool GluesToNext(const sFigur& f) {
    if (f.kind == KIND_ARIZA || f.kind == KIND_KAYIT) return true;
    if (f.kind == KIND_BAG) return f.subtype == BAG_START;
    if (const auto* n = As<sNota>(&f)) return n->IsGrace();
    return false;
}

bool GluesToPrevious(const sFigur& f) {
    return f.kind == KIND_NOKTA || (f.kind == KIND_BAG && f.subtype != BAG_START);
}

}  // namespace

int StaffCapacity(int keySignatureCount, int sizeFactor) {
    // Line end minus the first x: 150·s/28 + 1 step units, less 8 for the
    // clef and 2.5 per key-signature entry; one more for rounding.
    return 150 * sizeFactor / 28 - 7 - (5 * keySignatureCount + 1) / 2 - 1;
}

int InsertStaffBreaks(FigureArray& figures, int capacity) {
    const std::size_t n = figures.size();
    // Where a break may stand: not inside a triplet, nor between a figure
    // and what belongs to it.
    std::vector<bool> allowed(n + 1, true);
    std::vector<bool> afterMeasure(n + 1, false);
    std::size_t tripletOpen = n;
    for (std::size_t i = 0; i < n; ++i) {
        const sFigur& f = *figures[i];
        if (i > 0 && GluesToNext(*figures[i - 1])) allowed[i] = false;
        if (GluesToPrevious(f)) allowed[i] = false;
        if (tripletOpen < n) allowed[i] = false;
        if (i > 0)
            afterMeasure[i] = As<sAyirgac>(figures[i - 1].get()) != nullptr &&
                              IsMeasureBarSubtype(figures[i - 1]->subtype);
        if (f.kind == KIND_BAG && f.subtype == BAG_START) {
            // A start whose own end is a triplet end opens a triplet.
            for (std::size_t k = i + 1; k < n; ++k)
                if (figures[k]->kind == KIND_BAG) {
                    if (figures[k]->subtype == BAG_TRIPLET_END) tripletOpen = i;
                    break;
                }
        } else if (f.kind == KIND_BAG && f.subtype == BAG_TRIPLET_END) {
            tripletOpen = n;
        }
    }

    std::vector<std::size_t> breaks;
    std::size_t lineStart = 0;
    int width = 0;
    // The last places a break may stand on this staff (0: none yet), after
    // a measure and anywhere, with the staff's width up to them.
    std::size_t bestMeasure = 0, bestAny = 0;
    int measureWidth = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const sFigur& f = *figures[i];
        if (f.kind == KIND_AYIRGAC && f.subtype == BAR_NEW_STAFF) {
            lineStart = i;
            width = f.advance;
            bestMeasure = bestAny = 0;
            continue;
        }
        if (i > lineStart && allowed[i]) {
            bestAny = i;
            if (afterMeasure[i]) {
                bestMeasure = i;
                measureWidth = width;
            }
        }
        if (width + f.advance > capacity + Overhang(f)) {
            // Whole measures to a staff, unless that leaves the staff so
            // empty (under five ninths) that the drawing pass would not
            // spread it: then as many notes as fit.
            const bool measureFills = bestMeasure != 0 && 9 * measureWidth >= 5 * capacity;
            const std::size_t at = measureFills || bestAny == 0 ? bestMeasure : bestAny;
            if (at != 0) {
                breaks.push_back(at);
                lineStart = at;
                width = sAyirgac::AdvanceFor(BAR_NEW_STAFF);  // the break stands on the new staff
                bestMeasure = bestAny = 0;
                i = at - 1;  // measure the new staff from its first figure
                continue;
            }
        }
        width += f.advance;
    }
    // A break right after the last figure would only add an empty staff.
    if (!breaks.empty() && breaks.back() >= n) breaks.pop_back();
    if (breaks.empty()) return 0;

    FigureArray out;
    out.reserve(n + breaks.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (next < breaks.size() && breaks[next] == i) {
            out.push_back(std::make_unique<sAyirgac>(BAR_NEW_STAFF));
            ++next;
        }
        out.push_back(std::move(figures[i]));
    }
    figures = std::move(out);
    return static_cast<int>(breaks.size());
}
