// The ".rvk" score file: five sections of characters (key signature, figures,
// header, lyrics, accidental systems), current version 21; versions from 20 up
// and the old format (version 10) are read too.
#pragma once

#include <string>
#include <string_view>

class CRuvenkDoc;

// Reads a whole score file into doc. A bad or missing byte sets loadError to
// the number of the section being read (1..6) and stops; everything read so far
// stays in the document.
void ReadScore(CRuvenkDoc& doc, std::string_view bytes);
// Writes the score in the current format.
std::string WriteScore(CRuvenkDoc& doc);

// Whole-file input and output. On failure they return false and say why.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);
// Writes through a temporary file beside the target, so that a failed save
// never leaves a half-written score behind.
bool WriteFileBytes(const std::string& path, std::string_view bytes, std::string& error);
