// Small helpers shared by the view's editing handlers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/sEs.h"
#include "model/sNota.h"

// A refused action sounds 440 Hz: 100 ms for characters and commands, 50 ms
// for the arrow keys; a re-pitch click on an empty score sounds 240 Hz.
inline constexpr int REFUSAL_HZ = 440;
inline constexpr int REFUSAL_MS = 100;
inline constexpr int ARROW_REFUSAL_MS = 50;
inline constexpr int EMPTY_REPITCH_HZ = 240;

// The barline made by each key, by subtype 0..10: slash, bar, the braces,
// exclamation mark, comma, space, carriage return, a second comma (never found:
// subtype 8 is made with ":"), the degree sign (code page 1254) and ";".
inline constexpr std::string_view BARLINE_KEYS = "/|{}!, \r,\xB0;";

// A figure that carries lyric syllables: a note other than a grace note, or a rest.
inline bool IsCarrier(const sFigur* f) {
    if (const auto* n = As<sNota>(f)) return !n->IsGrace();
    return f != nullptr && f->kind == KIND_ES;
}

// The syllables of a note (grace notes included) or rest; null for others.
inline std::array<std::string, LYRIC_LINES>* LyricsOf(sFigur* f) {
    if (auto* n = As<sNota>(f)) return &n->lyrics;
    if (auto* r = As<sEs>(f)) return &r->lyrics;
    return nullptr;
}
