#include "figures/sGrup.h"

void sGrup::Add(int x, int y, int staffPos, int value, int articulation, Surface& surface) {
    if (!members_.empty() && y > members_.back().y) Flush(surface);
    members_.push_back({x, y, staffPos, value, articulation});
}

void sGrup::Flush(Surface&) { Clear(); }

void sGrup::Clear() {
    members_.clear();
    subgroupBreaks_.clear();
}

void sGrup::MarkSubgroupBreak() { subgroupBreaks_.push_back(Count()); }
