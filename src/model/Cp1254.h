// Exact conversion between score-file bytes (Turkish code page 1254) and the
// program's UTF-8 text. Every byte 0x00..0xFF maps to one code point and back;
// the bytes the code page leaves undefined map to the C1 controls of the same
// value, so any file's texts read and write back byte for byte.
#pragma once

#include <string>
#include <string_view>

std::string Cp1254ToUtf8(std::string_view bytes);
// Characters the code page cannot hold (and broken UTF-8) become '?'.
std::string Utf8ToCp1254(std::string_view text);
// The characters of a UTF-8 text that the code page cannot hold (and would
// become '?'), in order.
std::string Cp1254Unwritable(std::string_view text);
// Number of characters (code points) of a UTF-8 text.
int Utf8Length(std::string_view text);
