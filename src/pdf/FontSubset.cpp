// TrueTypeFont::Subset: the font cut down to the glyphs a document shows.
#include <algorithm>
#include <functional>
#include <vector>

#include "pdf/BigEndian.h"
#include "pdf/TrueTypeFont.h"

namespace {

constexpr unsigned kArgsAreWords = 0x0001;
constexpr unsigned kHasScale = 0x0008;
constexpr unsigned kMoreComponents = 0x0020;
constexpr unsigned kHasXYScale = 0x0040;
constexpr unsigned kHasTwoByTwo = 0x0080;
constexpr unsigned kHaveInstructions = 0x0100;

// Walks the component records of a composite glyph's bytes, calling `visit`
// with each record's offset; the offset just past the last record, or 0 when
// the bytes end before it.
std::size_t WalkComponents(const BigEndianReader& r,
                           const std::function<void(std::size_t)>& visit) {
    std::size_t at = 10;
    for (;;) {
        const unsigned flags = r.U16(at);
        if (!r.Has(at, 4)) return 0;
        visit(at);
        at += 4 + ((flags & kArgsAreWords) != 0 ? 4 : 2);
        if ((flags & kHasScale) != 0)
            at += 2;
        else if ((flags & kHasXYScale) != 0)
            at += 4;
        else if ((flags & kHasTwoByTwo) != 0)
            at += 8;
        if ((flags & kMoreComponents) == 0) break;
    }
    return at <= r.Size() ? at : 0;
}

// Takes a glyph's hinting instructions out of its bytes.
void DropInstructions(std::string& glyph) {
    const BigEndianReader r(glyph);
    if (glyph.size() < 10) return;
    const int contours = r.I16(0);
    if (contours >= 0) {
        const std::size_t length = 10 + 2 * static_cast<std::size_t>(contours);
        const unsigned count = r.U16(length);
        if (count == 0 || !r.Has(length + 2, count)) return;
        glyph.erase(length + 2, count);
        glyph[length] = glyph[length + 1] = 0;
        return;
    }
    std::size_t last = 0;
    const std::size_t end = WalkComponents(r, [&last](std::size_t at) { last = at; });
    if (end == 0 || (r.U16(last) & kHaveInstructions) == 0) return;
    glyph.resize(end);
    glyph[last] =
        static_cast<char>(static_cast<unsigned char>(glyph[last]) & ~(kHaveInstructions >> 8));
}

// Calls `visit` with the offset of each component's glyph id in a composite
// glyph's bytes; nothing for a simple glyph.
void ForEachComponent(std::string_view glyph, const std::function<void(std::size_t)>& visit) {
    const BigEndianReader r(glyph);
    if (glyph.size() < 10 || r.I16(0) >= 0) return;
    WalkComponents(r, [&visit](std::size_t at) { visit(at + 2); });
}

std::uint32_t CheckSum(std::string_view data) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < data.size() ? static_cast<unsigned char>(data[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

}  // namespace

std::string AssembleFontFile(const std::map<std::string, std::string>& tables) {
    // The head table's check sum adjustment counts as 0 in every sum (its
    // table's and the file's) and is set last.
    std::string head;
    if (auto it = tables.find("head"); it != tables.end() && it->second.size() >= 12) {
        head = it->second;
        head.replace(8, 4, 4, '\0');
    }
    const auto contents = [&head](const std::string& tag,
                                  const std::string& data) -> const std::string& {
        return tag == "head" && !head.empty() ? head : data;
    };
    BigEndianWriter out;
    const unsigned count = static_cast<unsigned>(tables.size());
    unsigned power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    out.U32(0x00010000);
    out.U16(count);
    out.U16(power * 16);
    out.U16(log2);
    out.U16(count * 16 - power * 16);
    std::size_t offset = 12 + 16 * static_cast<std::size_t>(count);
    std::size_t headAt = 0;
    for (const auto& [tag, data] : tables) {
        out.Bytes(tag);
        out.U32(CheckSum(contents(tag, data)));
        out.U32(static_cast<std::uint32_t>(offset));
        out.U32(static_cast<std::uint32_t>(data.size()));
        if (tag == "head") headAt = offset;
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, data] : tables) {
        out.Bytes(contents(tag, data));
        out.Pad4();
    }
    if (!head.empty()) out.PutU32At(headAt + 8, 0xb1b0afbau - CheckSum(out.Data()));
    return std::move(out.Data());
}

std::string TrueTypeFont::Subset(const std::set<std::uint16_t>& glyphs,
                                 std::map<std::uint16_t, std::uint16_t>& newIds,
                                 Hinting hinting) const {
    // The glyphs kept: .notdef, the ones asked for, and the parts of composites.
    std::set<std::uint16_t> kept;
    std::vector<std::uint16_t> pending(glyphs.begin(), glyphs.end());
    pending.push_back(0);  // .notdef, itself perhaps made of parts
    while (!pending.empty()) {
        const std::uint16_t g = pending.back();
        pending.pop_back();
        if (g >= glyphCount_ || !kept.insert(g).second) continue;
        const std::string_view data = GlyphData(g);
        const BigEndianReader r(data);
        ForEachComponent(data, [&](std::size_t at) { pending.push_back(r.U16(at)); });
    }
    newIds.clear();
    for (const std::uint16_t g : kept) newIds.emplace(g, static_cast<std::uint16_t>(newIds.size()));

    BigEndianWriter glyf, loca, hmtx;
    BigEndianReader oldMetrics(hmtx_);
    for (const std::uint16_t g : kept) {
        loca.U32(static_cast<std::uint32_t>(glyf.Size()));
        std::string data(GlyphData(g));
        const BigEndianReader r(data);
        std::vector<std::size_t> components;
        ForEachComponent(data, [&](std::size_t at) { components.push_back(at); });
        for (const std::size_t at : components) {
            const std::uint16_t old = r.U16(at);
            const auto it = newIds.find(old);
            const unsigned id = it == newIds.end() ? 0 : it->second;
            data[at] = static_cast<char>(id >> 8);
            data[at + 1] = static_cast<char>(id & 0xff);
        }
        if (hinting == Hinting::DROP) DropInstructions(data);
        glyf.Bytes(data);
        glyf.Pad4();
        const int metric = std::min<int>(g, metricCount_ - 1);
        hmtx.U16(static_cast<unsigned>(Advance(g)));
        // The left side bearing: in the long metrics or in the list after them.
        hmtx.I16(g < metricCount_ ? oldMetrics.I16(4 * static_cast<std::size_t>(metric) + 2)
                                  : oldMetrics.I16(4 * static_cast<std::size_t>(metricCount_) +
                                                   2 * static_cast<std::size_t>(g - metricCount_)));
    }
    loca.U32(static_cast<std::uint32_t>(glyf.Size()));

    std::map<std::string, std::string> tables;
    const unsigned count = static_cast<unsigned>(kept.size());
    std::string head(Table("head"));
    head[8] = head[9] = head[10] = head[11] = 0;  // check sum adjustment, set when assembled
    head[50] = 0;
    head[51] = 1;  // long glyph offsets
    tables["head"] = head;
    std::string hhea(Table("hhea"));
    hhea[34] = static_cast<char>(count >> 8);
    hhea[35] = static_cast<char>(count & 0xff);
    tables["hhea"] = hhea;
    std::string maxp(Table("maxp"));
    maxp[4] = static_cast<char>(count >> 8);
    maxp[5] = static_cast<char>(count & 0xff);
    tables["maxp"] = maxp;
    tables["glyf"] = std::move(glyf.Data());
    tables["loca"] = std::move(loca.Data());
    tables["hmtx"] = std::move(hmtx.Data());
    if (hinting == Hinting::KEEP) {
        for (const char* program : {"cvt ", "fpgm", "prep"}) {
            const std::string_view data = Table(program);
            if (!data.empty()) tables[program] = std::string(data);
        }
    }
    // post format 3 (no glyph names), with the original's angle and pitch.
    BigEndianWriter post;
    const BigEndianReader oldPost(Table("post"));
    post.U32(0x00030000);
    for (std::size_t at = 4; at < 32; at += 4) post.U32(oldPost.Has(at, 4) ? oldPost.U32(at) : 0);
    tables["post"] = std::move(post.Data());
    return AssembleFontFile(tables);
}
