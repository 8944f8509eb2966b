/*
 * Creates a uniquely named file in the system temporary directory, writes the MIDI bytes to it and
 * returns an owner that deletes it on destruction. Names are drawn at random and opened in
 * exclusive mode, up to 100 tries.
 */
#include "perform/TempMidiFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

std::optional<TempMidiFile> TempMidiFile::Create(std::string_view bytes, std::string& error) {
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary directory: " + ec.message();
        return std::nullopt;
    }
    std::random_device seed;
    // The seed mixes two random_device draws with the clock, so names differ between runs even
    // where random_device is deterministic.
    std::mt19937_64 random(
        (static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, "ruvenk-%016llx.mid",
                      static_cast<unsigned long long>(random()));
        const std::string path = (dir / name).string();
        // "x": fails when the name exists, so no other file is ever overwritten.
        std::FILE* f = std::fopen(path.c_str(), "wbx");
        if (f == nullptr) continue;
        // The object owns the path from here on, so the early return below removes the
        // half-written file.
        TempMidiFile file(path);
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (std::fclose(f) != 0 || !written) {
            error = "cannot write " + path;
            return std::nullopt;  // the file object removes what was created
        }
        // The result is move-constructed from `file`, whose path is cleared, so the local's
        // destructor leaves the file in place.
        return file;
    }
    error = "cannot create a file in " + dir.string();
    return std::nullopt;
}

TempMidiFile::TempMidiFile(TempMidiFile&& other) noexcept : path_(std::move(other.path_)) {
    // An empty path marks a moved-from object; the destructor then removes nothing.
    other.path_.clear();
}

TempMidiFile::~TempMidiFile() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove(path_, ec);
}
