// A MIDI file written for listening: a new file of a unique name in the
// user's temporary directory, created exclusively (never a fixed path, never
// an existing file), and removed when the object goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class TempMidiFile {
public:
    // Writes `bytes` to a fresh file; nothing (and `error` says why) when no
    // file could be created or written.
    static std::optional<TempMidiFile> Create(std::string_view bytes, std::string& error);

    TempMidiFile(TempMidiFile&& other) noexcept;
    TempMidiFile& operator=(TempMidiFile&&) = delete;
    TempMidiFile(const TempMidiFile&) = delete;
    TempMidiFile& operator=(const TempMidiFile&) = delete;
    ~TempMidiFile();

    const std::string& Path() const { return path_; }

private:
    explicit TempMidiFile(std::string path) : path_(std::move(path)) {}
    std::string path_;
};
