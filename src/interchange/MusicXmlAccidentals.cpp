/*
 * Turns accidental data into MusicXML text: a sign for an accidental system and symbol code, and
 * an alteration in semitones for a koma value given in tenths. Systems with numbered signs get a
 * plain sharp or flat carrying a koma count, and the others take their names from the shape table.
 * Both alteration writers convert at 12/53 semitone per koma and print with to_chars.
 */
#include "interchange/MusicXmlAccidentals.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/AccidentalSystems.h"

namespace {

// A numbered sign (Sarisözen): a plain sharp or flat with the koma number
// beside it, which MusicXML names for the numbers of Turkish folk music.
MusicXmlAccidental Numbered(int komaTenths) {
    if (komaTenths == 0) return {"natural", "accidentalNatural"};
    // Koma count and whether the value is a whole number of komas: 20 gives 2 and whole, so
    // "sharp-2"; 25 gives 2 but not whole, so a plain "sharp".
    const int komas = std::abs(komaTenths) / 10;
    const bool whole = komaTenths % 10 == 0;
    if (komaTenths > 0) {
        if (whole && komas == 1) return {"sharp-1", "accidental1CommaSharp"};
        if (whole && komas == 2) return {"sharp-2", "accidental2CommaSharp"};
        if (whole && komas == 3) return {"sharp-3", "accidental3CommaSharp"};
        if (whole && komas == 5) return {"sharp-5", "accidental5CommaSharp"};
        // Sharps name 1, 2, 3 and 5 komas, so 40 falls back to a plain sharp, while -40 finds
        // "flat-4" below.
        return {"sharp", "accidentalSharp"};
    }
    if (whole && komas == 1) return {"flat-1", "accidental1CommaFlat"};
    if (whole && komas == 2) return {"flat-2", "accidental2CommaFlat"};
    if (whole && komas == 3) return {"flat-3", "accidental3CommaFlat"};
    if (whole && komas == 4) return {"flat-4", "accidental4CommaFlat"};
    return {"flat", "accidentalFlat"};
}

}  // namespace

MusicXmlAccidental MusicXmlAccidentalFor(int system, int code, int komaTenths) {
    const AccidentalSystemRow& row = SystemRowOf(system);
    // Numbered systems ignore the symbol code and go by the koma value alone.
    if (row.signs == SignRule::Numbered) return Numbered(komaTenths);
    const SignShape shape = CodeShape(row, code);
    // Without a shape, only the direction of the alteration chooses the sign.
    if (shape == SHAPE_NONE)
        return komaTenths > 0   ? MusicXmlAccidental{"sharp", "accidentalSharp"}
               : komaTenths < 0 ? MusicXmlAccidental{"flat", "accidentalFlat"}
                                : MusicXmlAccidental{"natural", "accidentalNatural"};
    const SignShapeNames& names = SIGN_SHAPE_NAMES[shape];
    return {names.musicXml, names.smufl};
}

std::string QuarterToneAlterText(int komaTenths) {
    const double semitones = komaTenths / 10.0 * 12.0 / 53.0;
    // Rounded to the nearest half semitone: 30 tenths give 0.679, doubled 1.358, rounded 1, so
    // 0.5.
    const double steps = std::round(semitones * 2.0) / 2.0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, steps, std::chars_format::fixed, 1);
    // On a conversion failure the text is empty.
    std::string text(buf, ec == std::errc{} ? end : buf);
    // Whole results lose ".0" ("1.0" becomes "1"); a small negative value rounds to "-0.0", then
    // "-0", written as "0".
    if (text.size() > 2 && text.substr(text.size() - 2) == ".0") text.resize(text.size() - 2);
    if (text == "-0") text = "0";
    return text;
}

std::string AlterText(int komaTenths) {
    const double semitones = komaTenths / 10.0 * 12.0 / 53.0;
    // to_chars: the decimal point whatever the locale.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, semitones, std::chars_format::fixed, 4);
    std::string text(buf, ec == std::errc{} ? end : buf);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}
