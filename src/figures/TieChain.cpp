/*
 * Walks the figures strictly between a bracket's two marks, collecting notes of one staff position
 * and returning empty at the first figure that breaks a chain.
 */
#include "figures/TieChain.h"

#include <cstddef>

#include "model/sNota.h"

std::vector<int> TieChainNotes(FigureSpan figures, int start, int end) {
    std::vector<int> notes;
    for (int k = start + 1; k < end; ++k) {
        const sFigur& f = *figures[static_cast<std::size_t>(k)];
        if (f.kind == KIND_ES) return {};
        if (f.kind == KIND_ARIZA && !notes.empty()) return {};
        const auto* n = As<sNota>(&f);
        if (n == nullptr) continue;
        if (n->IsGrace()) return {};
        // Each note is compared with the first kept one, so all share its position.
        if (!notes.empty() &&
            n->staffPos !=
                static_cast<const sNota&>(*figures[static_cast<std::size_t>(notes[0])]).staffPos)
            return {};
        notes.push_back(k);
    }
    if (notes.size() < 3) return {};
    return notes;
}
