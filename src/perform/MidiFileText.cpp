// A readable listing of a Standard MIDI File: one line per event with its
// track and absolute time, so that a changed file reads well in a diff.
#include <cstdio>
#include <string>

#include "perform/MidiFile.h"

namespace {

// Cursor that never reads past the bytes' end: a short read yields 0 or an empty string and clears
// ok_, which stays cleared, so callers can check Ok once after a run of reads. It holds a
// reference, so the bytes must outlive it.
class Reader {
public:
    explicit Reader(const std::string& bytes) : b_(bytes) {}
    bool Has(std::size_t n) const { return pos_ + n <= b_.size(); }
    int Byte() { return Has(1) ? static_cast<unsigned char>(b_[pos_++]) : (ok_ = false, 0); }
    // Reads an n-byte big-endian number.
    std::uint32_t Word(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<std::uint32_t>(Byte());
        return v;
    }
    // Reads a variable-length quantity of at most four bytes; a fourth byte with its top bit set
    // fails the read, the same limit as MAX_DELTA_TICKS on the writing side.
    std::uint32_t Length() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            int c = Byte();
            v = (v << 7) | static_cast<std::uint32_t>(c & 0x7F);
            if ((c & 0x80) == 0) return v;
        }
        ok_ = false;
        return v;
    }
    std::string Text(std::size_t n) {
        if (!Has(n)) {
            ok_ = false;
            return {};
        }
        std::string s = b_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    std::size_t Pos() const { return pos_; }
    bool Ok() const { return ok_; }

private:
    const std::string& b_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

std::string Hex(const std::string& data) {
    std::string out;
    char buf[4];
    for (unsigned char c : data) {
        std::snprintf(buf, sizeof buf, " %02x", c);
        out += buf;
    }
    return out;
}

// Decodes one event after its status byte, reading exactly the data bytes that status takes, so
// the cursor lands on the next delta. An empty result means a status it cannot place, including a
// data byte found where a status belongs.
std::string Event(Reader& r, int status) {
    const int type = status & 0xF0, ch = status & 0x0F;
    auto line = [&](const char* name, int n) {
        std::string s = name;
        s += " ch";
        s += std::to_string(ch);
        for (int i = 0; i < n; ++i) {
            s += ' ';
            s += std::to_string(r.Byte());
        }
        return s;
    };
    switch (type) {
        case 0x80:
            return line("off", 2);
        case 0x90:
            return line("on", 2);
        case 0xA0:
            return line("pressure", 2);
        case 0xB0:
            return line("control", 2);
        case 0xC0:
            return line("program", 1);
        case 0xD0:
            return line("channel-pressure", 1);
        case 0xE0: {
            const int lsb = r.Byte(), msb = r.Byte();
            std::string s = "bend ch";
            s += std::to_string(ch);
            s += ' ';
            s += std::to_string(msb);
            // A bend with a zero low byte, as the model writes it, prints as one number: high 67,
            // low 0 gives "bend ch0 67"; high 67, low 5 gives "bend ch0 67/5".
            if (lsb != 0) {
                s += '/';
                s += std::to_string(lsb);
            }
            return s;
        }
        default:
            break;
    }
    if (status == 0xFF) {
        int meta = r.Byte();
        std::string data = r.Text(r.Length());
        // A three-byte tempo prints as microseconds per quarter note: the bytes 0F 42 40 print
        // "tempo 1000000".
        if (meta == 0x51 && data.size() == 3) {
            auto u = [&](std::size_t i) {
                return static_cast<unsigned>(static_cast<unsigned char>(data[i]));
            };
            std::string t = "tempo ";
            t += std::to_string((u(0) << 16) | (u(1) << 8) | u(2));
            return t;
        }
        if (meta == 0x2F) return "end";
        char buf[16];
        std::snprintf(buf, sizeof buf, "meta %02x", meta);
        std::string s = buf;
        s += Hex(data);
        return s;
    }
    // F0 and F7 share the sysex form, a length followed by the data as hex; every other system
    // status falls through to the empty result.
    if (status == 0xF0 || status == 0xF7) {
        std::string s = "sysex";
        s += Hex(r.Text(r.Length()));
        return s;
    }
    return {};
}

}  // namespace

std::string DescribeMidiFile(const std::string& bytes) {
    Reader r(bytes);
    // Only a header chunk of length 6 is accepted; its format, track count and division are
    // printed as read, not checked.
    if (r.Text(4) != "MThd" || r.Word(4) != 6) return {};
    const int format = static_cast<int>(r.Word(2)), tracks = static_cast<int>(r.Word(2));
    const int division = static_cast<int>(r.Word(2));
    std::string out = "format ";
    out += std::to_string(format);
    out += " tracks ";
    out += std::to_string(tracks);
    out += " division ";
    out += std::to_string(division);
    out += '\n';
    // The header's track count drives the loop; a failed read stops it, and the final Ok check
    // then empties the result.
    for (int t = 0; t < tracks && r.Ok(); ++t) {
        if (r.Text(4) != "MTrk") return {};
        const std::uint32_t length = r.Word(4);
        // Each track must end exactly at its declared length; events that run past it also empty
        // the listing.
        const std::size_t end = r.Pos() + length;
        out += "track ";
        out += std::to_string(t);
        out += '\n';
        std::uint64_t time = 0;
        while (r.Ok() && r.Pos() < end) {
            // Deltas add up to an absolute tick time that restarts at 0 for each track.
            time += r.Length();
            std::string e = Event(r, r.Byte());
            if (e.empty()) return {};  // running status is never written
            out += "  ";
            out += std::to_string(time);
            out += ' ';
            out += e;
            out += '\n';
        }
        if (r.Pos() != end) return {};
    }
    return r.Ok() ? out : std::string{};
}
