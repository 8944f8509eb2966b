#include "interchange/NoteValues.h"

#include <array>

namespace {

constexpr int WHOLE = 384;
// Up to this many units the fewest-values table is computed; longer
// durations first give away whole notes.
constexpr int TABLE_LIMIT = 3 * WHOLE;

// Plain and dotted values, longest first.
constexpr std::array<NoteValue, 14> ALL_VALUES = {{
    {0, true},
    {0, false},
    {1, true},
    {1, false},
    {2, true},
    {2, false},
    {3, true},
    {3, false},
    {4, true},
    {4, false},
    {5, true},
    {5, false},
    {6, true},
    {6, false},
}};

// Fewest values adding up to n, for n = 0..TABLE_LIMIT; a large number when
// none do.
struct FewestTable {
    static constexpr int NONE = 1 << 20;
    std::array<int, TABLE_LIMIT + 1> count{};

    explicit FewestTable(bool plainOnly) {
        count.fill(NONE);
        count[0] = 0;
        for (int n = 1; n <= TABLE_LIMIT; ++n)
            for (const NoteValue& v : ALL_VALUES) {
                if (plainOnly && v.dot) continue;
                const int u = NoteValueUnits(v);
                if (u <= n &&
                    count[static_cast<std::size_t>(n - u)] + 1 < count[static_cast<std::size_t>(n)])
                    count[static_cast<std::size_t>(n)] = count[static_cast<std::size_t>(n - u)] + 1;
            }
    }
};

const FewestTable& Table(bool plainOnly) {
    static const FewestTable withDots(false), plain(true);
    return plainOnly ? plain : withDots;
}

}  // namespace

int NoteValueUnits(NoteValue v) {
    const int plain = WHOLE >> v.value;
    return v.dot ? plain + plain / 2 : plain;
}

std::vector<NoteValue> SplitDuration(int units, bool plainOnly) {
    std::vector<NoteValue> out;
    if (units <= 0) return out;
    while (units > TABLE_LIMIT) {
        out.push_back({0, false});
        units -= WHOLE;
    }
    const FewestTable& t = Table(plainOnly);
    if (t.count[static_cast<std::size_t>(units)] >= FewestTable::NONE) return {};
    // Among the fewest, the longest value first.
    while (units > 0) {
        for (const NoteValue& v : ALL_VALUES) {
            if (plainOnly && v.dot) continue;
            const int u = NoteValueUnits(v);
            if (u <= units && t.count[static_cast<std::size_t>(units - u)] + 1 ==
                                  t.count[static_cast<std::size_t>(units)]) {
                out.push_back(v);
                units -= u;
                break;
            }
        }
    }
    return out;
}

int TripletValueCode(int units) {
    for (int code = 0; code <= 6; ++code)
        if (units == (256 >> code)) return code;
    return -1;
}
