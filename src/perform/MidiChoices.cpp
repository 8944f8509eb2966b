/*
 * Holds the data behind the MIDI dialog's lists: two instrument tables, the ahenk names, and the
 * kudüm and tuning texts. It also looks up a tuning word and validates a whole MidiSettings. Each
 * table's order is its list order, so MidiSettings indices, NO_INSTRUMENT and the defaults all
 * name positions here. WriteMidiFile indexes the instrument tables directly with the settings'
 * choices, and CheckMidiSettings is what keeps those choices in range.
 */
#include "perform/MidiChoices.h"

// Each entry is name, program, low, legato; the last entry sits at position NO_INSTRUMENT, and
// none of this list sets legato.
const std::array<Instrument, INSTRUMENT_COUNT> INSTRUMENTS_1 = {{
    {"Piyano (pes)", 0, true, false},
    {"Piyano (tiz)", 0, false, false},
    {"Klavikord (tarihi piyano)", 7, false, false},
    {"Silofon", 13, false, false},
    {"Klasik gitar", 25, false, false},
    {"Elektrogitar", 26, false, false},
    {"Elektrobas (pes)", 33, true, false},
    {"Arp", 46, false, false},
    {"Sitar (Hindistan)", 104, false, false},
    {"Banco", 105, false, false},
    {"1. Saz yok", 61, false, false},
}};

// Only Shakuhachi and Flüt set legato, so only those two drop the articulation gaps.
const std::array<Instrument, INSTRUMENT_COUNT> INSTRUMENTS_2 = {{
    {"Keman", 40, false, false},
    {"Viyolonsel (pes)", 42, true, false},
    {"Shakuhachi (Japon flütü)", 77, false, true},
    {"Pan flütü", 75, false, false},
    {"Flüt", 73, false, true},
    {"Klarnet", 71, false, false},
    {"Tenör saksofon (pes)", 66, true, false},
    {"Trompet", 56, false, false},
    {"Akordeon", 21, false, false},
    {"Kilise Orgu", 19, false, false},
    {"2. saz yok", 0, false, false},
}};

const std::array<std::string_view, AHENK_COUNT> AHENK_NAMES = {{
    "Davud",
    "Dik Sah",
    "Sah mabeyn",
    "Mansur",
    "Mansur mabeyn",
    "Kiz",
    "Kiz mabeyn (Yildiz)",
    "Müstahsen",
    "Sipürde",
    "Sipürde mabeyn",
    "Bolaheng",
    "Bolaheng mabeyn",
}};

const std::array<std::string_view, 2> KUDUM_CHOICES = {{"Kudüm Var", "Kudüm Yok"}};

const std::array<std::string_view, TUNING_COUNT> TUNING_CHOICES = {{"Yarim koma", "Tam 53 koma"}};
const std::array<std::string_view, TUNING_COUNT> TUNING_NAMES = {{"model", "exact"}};

// Linear search; the position found is the tuning constant itself, since TUNING_NAMES lists the
// words in TUNING_MODEL, TUNING_EXACT order.
int TuningByName(std::string_view name) {
    for (int t = 0; t < TUNING_COUNT; ++t)
        if (TUNING_NAMES[static_cast<std::size_t>(t)] == name) return t;
    return -1;
}

// Checks in a fixed order and returns the first failing message: the three volumes, then the file
// tempo, then every list index; baseTempo and the time signature are not checked here.
std::string_view CheckMidiSettings(const MidiSettings& s) {
    for (int v : {s.volume1, s.volume2, s.kudumVolume})
        if (v < 0 || v > 100) return "Lütfen 0 ile 100 arasinda bir tamsayi girin.";
    if (s.fileTempo < MIN_FILE_TEMPO || s.fileTempo > MAX_FILE_TEMPO)
        return "Metronom: Dörtlük degeri 4 ile 60000000 arasinda bir tamsayi olmali.";
    if (s.ahenk < 0 || s.ahenk >= AHENK_COUNT || s.instrument1 < 0 ||
        s.instrument1 >= INSTRUMENT_COUNT || s.instrument2 < 0 ||
        s.instrument2 >= INSTRUMENT_COUNT || s.kudumOff < 0 || s.kudumOff > 1 ||
        s.tuning < 0 || s.tuning >= TUNING_COUNT)
        return "Listede olmayan bir secim var.";
    return {};
}
