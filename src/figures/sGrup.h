// The beam group: eighth notes and shorter are not drawn by themselves but
// handed to the view's group, which draws single flagged notes and beamed
// runs when the drawing pass closes the group.
//
// This is the group's hand-off side only: it collects the notes and the
// sub-group splits, so that the drawing pass can decide where a run ends. The
// drawing of flags, beams and stems comes with the engraving work.
#pragma once

#include <vector>

class Surface;

class sGrup {
public:
    struct Member {
        int x, y, staffPos, value, articulation;
    };

    // Adds a note; a note of a lower staff closes the group first.
    void Add(int x, int y, int staffPos, int value, int articulation, Surface& surface);
    // Draws the group (nothing yet) and empties it.
    void Flush(Surface& surface);
    void Clear();
    // Marks a sub-group split before the next note.
    void MarkSubgroupBreak();

    int Count() const { return static_cast<int>(members_.size()); }
    bool IsEmpty() const { return members_.empty(); }
    const std::vector<Member>& Members() const { return members_; }
    const std::vector<int>& SubgroupBreaks() const { return subgroupBreaks_; }

    bool stemsUp = true;

private:
    std::vector<Member> members_;
    std::vector<int> subgroupBreaks_;
};
