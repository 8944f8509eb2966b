// The beam group: eighth notes and shorter are not drawn by themselves but
// handed to the view's group, which draws single flagged notes and beamed
// runs when the drawing pass closes the group.
//
// The arrays are indexed from 1 (entry 0 stays 0 and is read as "the segment
// before the first note"), so a group holds at most MAX_NOTES notes; segment i
// (2 ≤ i ≤ count) is the stretch between note i−1 and note i. Heights are
// measured upward from the staff y in device units; L(x) = slope·x + intercept
// is the height of the main beam's edge at x.
#pragma once

#include <array>
#include <cstdint>

class Surface;
struct DrawContext;

class sGrup {
public:
    static constexpr int MAX_NOTES = 98;
    using Row = std::array<std::int32_t, MAX_NOTES + 1>;

    // Adds a note of value 3..6. A note of a lower staff closes the open group
    // first; so does a note that would not fit the arrays any more.
    void Add(int x, int y, int staffPos, int value, int articulation, const DrawContext& dc,
             Surface& surface);
    // Draws the group and empties it. The arrays keep their contents: the
    // drawing pass reads xs[1] and stemsUp after the flush.
    void Flush(const DrawContext& dc, Surface& surface);
    // Empties the group without drawing it (start of a pass).
    void Clear() { count = 0; }
    // A sub-group split follows the note added last.
    void MarkSubgroupBreak() {
        if (count > 0) subgroupBreak[static_cast<std::size_t>(count)] = 1;
    }

    int Count() const { return count; }
    bool IsEmpty() const { return count == 0; }
    // x of the group's first note; still valid after a flush.
    int FirstX() const { return xs[1]; }
    // Height of the beam line at x.
    double BeamHeight(double x) const { return slope * x + intercept; }

    std::int32_t groupY = 0;  // staff y of the group
    std::int32_t count = 0;
    Row leftStubs{};      // partial beams of note i on the right half of segment i
    Row rightStubs{};     // partial beams of note i−1 on the left half of segment i
    Row sharedBeams{};    // beams running from note i−1 to note i; [1]: beams of note 1
    Row articulations{};  // articulation code per note
    Row subgroupBreak{};  // 1 when a sub-group split follows note i
    Row heights{};        // staffPos·stepUnit per note
    Row xs{};             // x per note
    std::int32_t stemsUp = 1;
    double intercept = 0;
    double slope = 0;
    double meanHeight = 0;
    std::int32_t lastValue = 0;  // value of the note added last

    // Steps of a flush, exposed for tests.
    void ApplySubgroupSplits();
    void FitBeamLine(const DrawContext& dc);
    void PlaceBeamLine(const DrawContext& dc);

private:
    void DrawBeamedRun(const DrawContext& dc, Surface& surface);
    void DrawSingleNote(const DrawContext& dc, Surface& surface);
};
