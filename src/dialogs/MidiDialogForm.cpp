/*
 * Converts the MIDI dialog's four values to edit texts and back. ReadMidiEdits parses into a copy
 * and writes `values` only when every edit is a whole number and CheckMidiSettings refuses
 * nothing.
 */
#include "dialogs/MidiDialogForm.h"

#include <charconv>

namespace {

// A whole number with optional blanks around it and an optional sign.
bool ReadWholeNumber(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus, so a plus is removed here; " +12 " reads as
    // 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Trailing characters, or a value out of int range, refuse the text.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = v;
    return true;
}

}  // namespace

MidiEdits EditsOf(const MidiSettings& values) {
    return {std::to_string(values.fileTempo), std::to_string(values.volume1),
            std::to_string(values.volume2), std::to_string(values.kudumVolume)};
}

std::string ReadMidiEdits(const MidiEdits& edits, MidiSettings& values) {
    MidiSettings read = values;
    for (auto [text, field] :
         {std::pair{&edits.tempo, &read.fileTempo}, std::pair{&edits.volume1, &read.volume1},
          std::pair{&edits.volume2, &read.volume2},
          std::pair{&edits.kudumVolume, &read.kudumVolume}}) {
        // Edits are read in the order tempo, volume1, volume2, kudum volume; the first one that is
        // no whole number ends the reading.
        if (!ReadWholeNumber(*text, *field)) return "Lütfen bir tamsayi girin.";
    }
    if (std::string_view refusal = CheckMidiSettings(read); !refusal.empty())
        return std::string(refusal);
    values = read;
    return {};
}
