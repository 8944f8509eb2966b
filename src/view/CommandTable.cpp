/*
 * Maps the view's command numbers to their texts, their button positions and the figure each one
 * inserts or sets. kCommands holds the prompt, tooltip, menu text and accelerators. The small
 * private tables give each barline, rest, accidental and koma button its subtype, code or amount,
 * mostly by position. The exported arrays fix the button order of the two figure bars and the
 * order the accidental masks run over. CommandKeys joins them all, trying the accelerators, then
 * the typed-key list, then each code table in turn; the lookup functions answer -1 (0 for komas)
 * for any command outside their table.
 */
#include "view/CommandTable.h"

#include <algorithm>

#include "model/AccidentalSystems.h"
#include "model/Codes.h"
#include "model/Cp1254.h"
#include "view/EditSupport.h"

namespace {

// clang-format off
constexpr CommandText kCommands[] = {
    // Barlines.
    {32803, "Ölcü cizgisi - Tek cizgi", "Tek cizgi", "", ""},
    {32805, "Ölcü Cizgisi - Cift cizgi (Büyük usullerde usul cizgisi)", "Cift Cizgi", "", ""},
    {32807, "Tekrar Baslangici isareti", "Tekrar-baslangici", "", ""},
    {32806, "Tekrar (Sonu ) isareti", "Tekrar isareti", "", ""},
    {32809, "Nota Sonu", "Nota-sonu", "", ""},
    {32796, "Iki Grubu ayir", "Ayir", "", ""},
    {32835, "Notada ara birak", "Ara", "", ""},
    {32836, "Alt porteye gec", "Alta gec", "", ""},
    {32808, "Cift tekrar isareti - Tekrar ve yeni tekrarin basi", "Cift-tekrar-isareti ", "", ""},
    {32804, "Ölcü cizgisi - Kesintili", "Kesintili cizgi", "", ""},
    {32797, "Grubu alt gruplara ayir", "Alt-gruplar", "", ""},
    // Rests.
    {32789, "Birlik Es", "1'lik es", "", ""},
    {32790, "Ikilik Es", "2'lik es", "", ""},
    {32791, "Dörtlük Es", "4'lük es", "", ""},
    {32795, "Sekizlik Es", "8'lik es", "", ""},
    {32792, "16'lik Es", "16'lik es", "", ""},
    {32793, "32'lik Es", "32'lik es", "", ""},
    {32794, "64'lük Es", "64'lük es", "", ""},
    // Ties, hairpins, signs, voltas, remarks, sections.
    {32824, "Bagla - Basla", "Bagla-basla", "", ""},
    {32825, "Bagla - Bitir", "Bagla-bitir", "", ""},
    {32829, "Kresendo - basla", "Kresendo-basla", "", ""},
    {32830, "Kresendo  - Bitir", "Kresendo-bitir", "", ""},
    {32831, "Dekresendo - Basla", "Dekresendo-basla", "", ""},
    {32832, "Dekresendo - Bitir", "Dekresendo-bitir", "", ""},
    {32837, "Senyo", "Senyo", "", ""},
    {32833, "Senyo2", "Senyo2", "", ""},
    {32834, "Koda", "Koda", "", ""},
    {32827, "Dolap - Bitir", "Dolap-bitir", "", ""},
    {32826, "Dolap - Basla", "Dolap-basla", "", ""},
    {32840, "Not ekle", "Not", "", ""},
    {32842, "Hane - Usul - Ölcü - Metronom", "Hane-Usul...", "", ""},
    // Changes of the figure before the cursor.
    {32828, "Ücleme", "Ücleme", "", ""},
    {32798, "Nokta", "Nokta", "", ""},
    {32799, "Kisa icra", "Kisa", "", ""},
    {32800, "Uzun icra", "Uzun", "", ""},
    {32801, "Aksanli icra", "Aksan", "", ""},
    {32917, "Yeni deger: Birlik", "Birlik Deger", "", ""},
    {32918, "Yeni deger: Ikilik", "Ikilik Deger", "", ""},
    {32919, "Yeni deger: Dörtlük", "Dörtlük Deger", "", ""},
    {32920, "Yeni deger: Sekizlik", "Sekizlik Deger", "", ""},
    {32921, "Yeni deger: 16'lik", "16'lik Deger", "", ""},
    {32922, "Yeni deger: 32'lik", "32'lik Deger", "", ""},
    {32923, "Yeni deger: 64'lük", "64'lük Deger", "", ""},
    // Koma amounts 1..8: the buttons show the digits and have no text.
    {32863, "İmleçten önceki arızayı 1 koma yapar (yönü değişmez)", "1 koma", "", ""},
    {32850, "İmleçten önceki arızayı 2 koma yapar (yönü değişmez)", "2 koma", "", ""},
    {32851, "İmleçten önceki arızayı 3 koma yapar (yönü değişmez)", "3 koma", "", ""},
    {32852, "İmleçten önceki arızayı 4 koma yapar (yönü değişmez)", "4 koma", "", ""},
    {32855, "İmleçten önceki arızayı 5 koma yapar (yönü değişmez)", "5 koma", "", ""},
    {32856, "İmleçten önceki arızayı 6 koma yapar (yönü değişmez)", "6 koma", "", ""},
    {32857, "İmleçten önceki arızayı 7 koma yapar (yönü değişmez)", "7 koma", "", ""},
    {32858, "İmleçten önceki arızayı 8 koma yapar (yönü değişmez)", "8 koma", "", ""},
    // Accidentals: Arel-Ezgi and Onyedili sistem.
    {32810, "Büyük Mücennep Diyezi  - 8 koma ", "Diyez-8", "", ""},
    {32811, "Kücük Mücennep Diyezi - 5 koma ", "Diyez-5", "", ""},
    {32812, "Bakiyye Diyezi - 4 koma", "Diyez-4", "", ""},
    {32817, "Koma Diyezi - 1 Koma ", "Diyez-1", "", ""},
    {32813, "Natürel (bekar) isareti", "Natürel", "", ""},
    {32814, "Koma bemolü - 1 Koma", "Bemol-1", "", ""},
    {32816, "Bakiyye bemolü - 4 Koma", "Bemol-4", "", ""},
    {32815, "Kücük Mücennep Bemolü - 5 Koma ", "Bemol-5", "", ""},
    // Rauf Yekta.
    {32890, "Büyük Mücennep Diyezi  - 8 koma ", "Diyez-8", "", ""},
    {32891, "Kücük Mücennep Diyezi - 5 koma ", "Diyez-5", "", ""},
    {32892, "Bakiyye Diyezi - 4 koma", "Diyez-4", "", ""},
    {32893, "Koma Diyezi - 1 Koma ", "Diyez-1", "", ""},
    {32894, "Natürel (bekar) isareti", "Natürel", "", ""},
    {32895, "Koma bemolü - 1 Koma", "Bemol-1", "", ""},
    {32896, "Kücük Bakiyye Bemolü - 3 Koma ", "Bemol-3", "", ""},
    {32897, "Bakiyye bemolü - 4 Koma", "Bemol-4", "", ""},
    {32898, "Kücük Mücennep Bemolü - 5 Koma ", "Bemol-5", "", ""},
    // Töre-Karadeniz.
    {32888, "Mücennep Diyezi - 5,5 koma ", "Diyez-5,5", "", ""},
    {32899, "Bakiyye Diyezi - 4 koma", "Diyez-4", "", ""},
    {32889, "3 Koma Diyezi", "Diyez-3", "", ""},
    {32900, "1,5 Koma Diyezi  ", "Diyez-1,5", "", ""},
    {32901, "Natürel (bekar) isareti", "Natürel", "", ""},
    {32902, "Koma Bemolü - 1 Koma", "Bemol-1", "", ""},
    {32887, "2 Koma Bemolü", "Bemol-2", "", ""},
    {32903, "3,5 Koma Bemolü", "Bemol-3,5", "", ""},
    {32904, "Mücennep Bemolü - 5 Koma ", "Bemol-5", "", ""},
    // Deletion.
    {32838, "Sola dogru sil", "Sola-sil", "", ""},
    {32844, "Saga dogru sil", "Saga-sil", "", ""},
    // Modes and states.
    {32839, "Güfte kipine gec", "Güfte", "", ""},
    {32782, "Birlik Nota", "Birlik", "", ""},
    {32783, "Ikilik Nota", "Ikilik", "", ""},
    {32784, "Dörtlük Nota", "Dörtlük", "", ""},
    {32785, "Sekizlik Nota", "Sekizlik", "", ""},
    {32786, "16'lik Nota", "16'lik", "", ""},
    {32787, "32'lik Nota", "32'lik", "", ""},
    {32788, "64'lük Nota", "64'lük", "", ""},
    {32802, "Carpma", "Carpma", "", ""},
    {32924, "Yeni perde (Fare ile)", "Yeni perde", "", ""},
    {32866, "", "", "&Figürler Cubugu", ""},
    {32864, "", "", "", ""},
    {32865, "", "", "", ""},
    // Blank buttons of the figure bars.
    {32905, "", "", "", ""},
    {32912, "", "", "", ""},
    {32913, "", "", "", ""},
    {32914, "", "", "", ""},
    {32915, "", "", "", ""},
    {32916, "", "", "", ""},
    // Selection and clipboard ("&Isle" menu).
    {32930, "Secilecek bölümün baslangicini isaretle", "", "&Isaretle\tCtrl+M", "Ctrl+M"},
    {32932, "", "", "&Hepsini Sec\tCtrl+A", "Ctrl+A"},
    {57635, "", "", "&Kes\tCtrl+X", "Ctrl+X,Shift+Delete"},
    {57634, "", "", "K&opyala\tCtrl+C", "Ctrl+C,Ctrl+Insert"},
    {57637, "", "", "&Yapistir\tCtrl+V", "Ctrl+V,Shift+Insert"},
};
// clang-format on

// Accidental buttons and the symbol code each one carries.
struct AccidentalButton {
    // The button's command number, one of the accidental ids of kCommands.
    int id;
    // Returned by AccidentalCodeOf and used by CommandKeys as an index into ACCIDENTAL_CHARS;
    // buttons of different systems share codes, e.g. 32810 and 32890 both carry 0.
    int code;
};
// Searched front to back. The 26 entries run in the same order as the first 26 of
// ACCIDENTAL_BUTTONS.
constexpr AccidentalButton kAccidentals[] = {
    {32810, 0}, {32811, 1}, {32812, 2}, {32817, 4}, {32813, 5}, {32814, 6}, {32816, 8},
    {32815, 9}, {32890, 0}, {32891, 1}, {32892, 2}, {32893, 4}, {32894, 5}, {32895, 6},
    {32896, 7}, {32897, 8}, {32898, 9}, {32888, 1}, {32899, 2}, {32889, 3}, {32900, 4},
    {32901, 5}, {32902, 6}, {32887, 7}, {32903, 8}, {32904, 9},
};

// The amount is position plus one: 32863 gives 1, 32850 gives 2 and 32855 gives 5, so the ids are
// not consecutive and only their order counts.
constexpr std::array<int, 8> kKomaButtons = {32863, 32850, 32851, 32852,
                                             32855, 32856, 32857, 32858};
// The barline subtype is the position here, not the id minus a base: 32807 gives 2 and 32806 gives
// 3.
constexpr std::array<int, 11> kBarlineButtons = {32803, 32805, 32807, 32806, 32809, 32796,
                                                 32835, 32836, 32808, 32804, 32797};
// Rest value by position: 32795 comes fourth, so the eighth rest gives 3 even though its id is the
// largest of the seven.
constexpr std::array<int, 7> kRestButtons = {32789, 32790, 32791, 32795, 32792, 32793, 32794};

// The typed keys of the commands that no code table gives.
struct TypedKeys {
    int id;
    std::string_view keys;
};
constexpr TypedKeys kTypedKeys[] = {
    {32824, "("},
    {32825, ")"},
    {cmd::TRIPLET, "3"},
    {32829, "< 1"},
    {32830, "< 2"},
    {32831, "> 1"},
    {32832, "> 2"},
    {32837, "\\ s"},
    {32833, "\\ x"},
    {32834, "\\ o"},
    {cmd::SECTION, "\\ h"},
    {cmd::VOLTA_START, "["},
    {cmd::VOLTA_END, "]"},
    {cmd::REMARK, "\""},
    {cmd::DOT, "."},
    {cmd::SHORT, "_"},
    {cmd::LONG, "'"},
    {cmd::ACCENT, "\\ >"},
    {cmd::DELETE_LEFT, "Backspace"},
    {cmd::DELETE_RIGHT, "Delete"},
    {cmd::LYRICS, "Page Down"},
};

// A typed character as a key's name: the blank and Enter by name, the rest
// as themselves.
std::string KeyName(char c) {
    // A blank would be invisible in a menu or tooltip, so it and the carriage return are shown by
    // name.
    if (c == ' ') return "Space";
    if (c == '\r') return "Enter";
    // Every other character is handed to Cp1254ToUtf8 as a one-character string.
    return Cp1254ToUtf8(std::string(1, c));
}

// Linear search giving the position of id in ids, or -1 when it is absent; callers use the
// position itself as a subtype, value, amount or mask index.
template <std::size_t N>
int IndexIn(const std::array<int, N>& ids, int id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

}  // namespace

// Position 0, 32802 (GRACE), is this bar's check button; 32905 at position 21 is a blank button.
const std::array<int, 36> FIGURE_BAR_BUTTONS = {
    32802, 32782, 32783, 32784, 32785, 32786, 32787, 32788, 32798, 32799, 32801, 32800,
    32796, 32797, 32789, 32790, 32791, 32795, 32792, 32793, 32794, 32905, 32803, 32804,
    32805, 32809, 32807, 32808, 32806, 32837, 32834, 32833, 32842, 32838, 32844, 32836,
};

// Position 0, 32924 (REPITCH), is this bar's check button. The 26 accidental buttons follow from
// position 8, in the order ACCIDENTAL_BUTTONS uses.
const std::array<int, 59> FIGURE_BAR2_BUTTONS = {
    32924, 32917, 32918, 32919, 32920, 32921, 32922, 32923, 32810, 32811, 32812, 32817,
    32813, 32814, 32816, 32815, 32890, 32891, 32892, 32893, 32894, 32895, 32896, 32897,
    32898, 32888, 32899, 32889, 32900, 32901, 32902, 32887, 32903, 32904, 32863, 32850,
    32851, 32852, 32855, 32856, 32857, 32858, 32914, 32912, 32913, 32915, 32916, 32905,
    32826, 32827, 32824, 32825, 32828, 32829, 32830, 32831, 32832, 32835, 32840,
};

// Positions here index each system's mask: the 26 buttons of kAccidentals, then the six blank
// buttons, which a mask shows or hides like the others.
const std::array<int, 32> ACCIDENTAL_BUTTONS = {
    32810, 32811, 32812, 32817, 32813, 32814, 32816, 32815, 32890, 32891, 32892,
    32893, 32894, 32895, 32896, 32897, 32898, 32888, 32899, 32889, 32900, 32901,
    32902, 32887, 32903, 32904, 32914, 32912, 32913, 32915, 32916, 32905,
};

// The span views the static table, so it stays valid for the life of the program.
std::span<const CommandText> CommandTexts() {
    return kCommands;
}

std::string CommandKeys(int id) {
    // Accelerators come first when a command has them, so the selection and clipboard commands
    // show their shortcut list.
    if (const CommandText* t = FindCommandText(id); t != nullptr && !t->accelerators.empty()) {
        std::string keys(t->accelerators);
        // Adds a blank after each comma. In "Ctrl+C,Ctrl+Insert" the comma at 6 gets a blank at 7,
        // and the next search starts at 8, past that blank, and finds none.
        for (std::size_t at = keys.find(','); at != std::string::npos; at = keys.find(',', at + 2))
            keys.insert(at + 1, " ");
        return keys;
    }
    // The typed-key table is checked next, then the barline table, where a double-repeat subtype
    // is built from the repeat-end key.
    for (const TypedKeys& k : kTypedKeys)
        if (k.id == id) return std::string(k.keys);
    // A double repeat is a repeat end followed by a colon.
    if (const int bar = BarlineSubtypeOf(id); bar == BAR_DOUBLE_REPEAT)
        return KeyName(BARLINE_KEYS[BAR_REPEAT_END]) + " :";
    else if (bar >= 0)
        return KeyName(BARLINE_KEYS[static_cast<std::size_t>(bar)]);
    // A rest is typed as a question mark followed by its value's character: the eighth rest 32795,
    // value 3, shows "? " plus VALUE_CHARS[3].
    if (const int rest = RestValueOf(id); rest >= 0)
        return "? " + KeyName(VALUE_CHARS[static_cast<std::size_t>(rest)]);
    // Accidental buttons of different systems that carry the same code show the same key.
    if (const int code = AccidentalCodeOf(id); code >= 0)
        return KeyName(ACCIDENTAL_CHARS[static_cast<std::size_t>(code)]);
    // KomaAmountOf gives 0 for other commands, hence the test for a positive amount; the key is
    // the digit itself, 1..8.
    if (const int komas = KomaAmountOf(id); komas > 0) return std::to_string(komas);
    // The new-value commands use the same VALUE_CHARS as the rests, without the "? " prefix.
    if (const int value = NewValueOf(id); value >= 0)
        return KeyName(VALUE_CHARS[static_cast<std::size_t>(value)]);
    // Empty for the mouse-entry buttons, the blank buttons and any id matched nowhere.
    return "";
}

// A linear search over kCommands; the pointer is into static storage and is not owned by the
// caller.
const CommandText* FindCommandText(int id) {
    for (const CommandText& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

bool IsNoteValueButton(int id) {
    // Relies on the seven note-value ids 32782..32788 being consecutive.
    return id >= cmd::NOTE_WHOLE && id <= cmd::NOTE_64TH;
}

bool IsFigureCheckButton(int id) {
    // OnCommand returns for these without inserting anything; their pressed state is what matters.
    return id == cmd::GRACE || id == cmd::REPITCH || IsNoteValueButton(id);
}

std::string_view AccidentalMask(int system) {
    // The mask is read by position against ACCIDENTAL_BUTTONS, so it must hold at least 32
    // characters.
    return SystemRowOf(system).buttonMask;
}

int AccidentalButtonSystem(int command) {
    // Commands outside ACCIDENTAL_BUTTONS, such as the koma buttons, give -1 at once. Otherwise
    // the systems are tried from 0 up, and the first whose mask has '1' there wins, so a button
    // that several systems show reports the lowest.
    const int index = IndexIn(ACCIDENTAL_BUTTONS, command);
    if (index < 0) return -1;
    for (int s = 0; s < SYSTEM_COUNT; ++s)
        if (AccidentalMask(s)[static_cast<std::size_t>(index)] == '1') return s;
    return -1;
}

int BarlineSubtypeOf(int command) {
    return IndexIn(kBarlineButtons, command);
}

int RestValueOf(int command) {
    return IndexIn(kRestButtons, command);
}

int AccidentalCodeOf(int command) {
    for (const AccidentalButton& b : kAccidentals)
        if (b.id == command) return b.code;
    return -1;
}

int KomaAmountOf(int command) {
    // IndexIn's -1 for an unknown command becomes 0, which is why callers test for a positive
    // amount.
    return IndexIn(kKomaButtons, command) + 1;
}

int NewValueOf(int command) {
    // Subtraction works because 32917..32923 are consecutive: 32920 gives 3.
    return command >= cmd::VALUE_WHOLE && command <= cmd::VALUE_64TH ? command - cmd::VALUE_WHOLE
                                                                     : -1;
}

int NoteButtonValueOf(int command) {
    // 32784, NOTE_QUARTER, gives 2.
    return IsNoteValueButton(command) ? command - cmd::NOTE_WHOLE : -1;
}

bool IsBlankButton(int command) {
    // The six blank ids, 32905 and 32912..32916; 32905 also sits on the first bar.
    return command == 32905 || (command >= 32912 && command <= 32916);
}
