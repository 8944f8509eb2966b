// The base of every figure of a score. A score is one flat, ordered sequence
// of figures; all musical relations follow from the order.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "model/Codes.h"

class Surface;
struct DrawContext;
class sFigur;

// The figure array as a figure sees it while drawing: the whole score, so that
// a figure can look at its neighbours.
using FigureSpan = std::span<const std::unique_ptr<sFigur>>;

class sFigur {
public:
    virtual ~sFigur() = default;

    // Draws the figure at its x and y; the base draws nothing.
    virtual void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface);

    std::int8_t subtype = 0;
    std::int8_t kind = 0;
    std::int32_t y = 0;        // staff reference, set by the drawing pass
    std::int32_t x = 0;        // horizontal position, set by the drawing pass
    std::int32_t advance = 0;  // horizontal room in step units
    std::uint8_t timing = 0;   // timing code of notes and rests, set by the formal check

protected:
    sFigur(FigureKind k, int sub, int adv)
        : subtype(static_cast<std::int8_t>(sub)), kind(k), advance(adv) {}
    sFigur(const sFigur&) = default;
    sFigur& operator=(const sFigur&) = default;
};

// The class name of a figure kind ("sNota", ...), "?" for no kind.
std::string_view KindName(int kind);

// A deep copy through the copy constructor of the figure's own class.
std::unique_ptr<sFigur> CloneFigure(const sFigur& figure);

// Downcast helpers: the figure as class T when its kind matches, else null.
template <class T>
T* As(sFigur* f) {
    return f != nullptr && f->kind == T::KIND ? static_cast<T*>(f) : nullptr;
}
template <class T>
const T* As(const sFigur* f) {
    return f != nullptr && f->kind == T::KIND ? static_cast<const T*>(f) : nullptr;
}
