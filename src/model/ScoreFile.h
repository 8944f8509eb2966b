// The ".rvk" score file: five sections of characters (key signature, figures,
// header, lyrics, accidental systems), current version 21; versions from 20 up
// and the old format (version 10) are read too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CRuvenkDoc;
struct ReadPlace;

// Reads a whole score file into doc. A bad or missing byte sets loadError to
// the number of the section being read (1..6) and loadErrorPlace to where
// reading stopped, and stops; everything read so far stays in the document.
void ReadScore(CRuvenkDoc& doc, std::string_view bytes);
// The line and column (both from 1, lines ended by a line feed) of a byte
// offset in a text.
ReadPlace PlaceInText(std::string_view bytes, std::size_t offset);
// Writes the score in the current format.
std::string WriteScore(CRuvenkDoc& doc);

// The most a file the program reads may hold: far above any real score (a
// score of MAX_FIGURES figures with full lyrics takes a few megabytes).
inline constexpr std::size_t MAX_INPUT_BYTES = std::size_t{64} << 20;

// Whole-file input and output. On failure they return false and say why,
// naming the path. Reading refuses what is not a regular file and files
// larger than MAX_INPUT_BYTES.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);
// Writes through OutputFile (a temporary file beside the target, renamed over
// it only after a complete write), so that a failed save never leaves a
// half-written file behind. A read-only file is refused unless
// `replaceReadOnly`.
bool WriteFileBytes(const std::string& path, std::string_view bytes, std::string& error,
                    bool replaceReadOnly = false);
