#include "interchange/MusicXmlAccidentals.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "figures/AccidentalSigns.h"
#include "model/Codes.h"

namespace {

// Per shape. MusicXML names the Turkish signs: the slash values it documents
// for Turkish classical music (küçük and büyük mücenneb sharps, bakiye flat),
// the quarter-tone values for the koma sharp and the reversed koma flat, which
// they resemble and whose direction they share, and the plain sharp and flat
// where the sign is the plain one (bakiye sharp, küçük mücenneb flat). The
// Arel-Ezgi-Uzdilek glyphs of SMuFL name the sign exactly; the signs of the
// other systems take the glyph of the Arel-Ezgi sign of the same degree (a
// sharp with dots is the küçük or büyük mücenneb sharp of Rauf Yekta, a flat
// with bars the koma or bakiye flat of Rauf Yekta and Töre-Karadeniz).
constexpr std::array<MusicXmlAccidental, SHAPE_COUNT> BY_SHAPE = {{
    {"sharp", "accidentalBakiyeSharp"},                       // plain sharp
    {"quarter-sharp", "accidentalKomaSharp"},                 // one vertical, two bars
    {"slash-quarter-sharp", "accidentalKucukMucennebSharp"},  // one vertical, three bars
    {"slash-sharp", "accidentalBuyukMucennebSharp"},          // two verticals, three bars
    {"slash-quarter-sharp", "accidentalKucukMucennebSharp"},  // sharp with one dot
    {"slash-sharp", "accidentalBuyukMucennebSharp"},          // sharp with two dots
    {"natural", "accidentalNatural"},                         // natural
    {"flat", "accidentalKucukMucennebFlat"},                  // plain flat
    {"slash-flat", "accidentalBakiyeFlat"},                   // flat with a slash
    {"quarter-flat", "accidentalKomaFlat"},                   // reversed flat
    {"slash-flat", "accidentalBakiyeFlat"},                   // flat with one bar
    {"quarter-flat", "accidentalKomaFlat"},                   // flat with two bars
    {"flat-up", ""},                                          // flat with an arrowhead
    {"quarter-flat", "accidentalKomaFlat"},                   // flat with a straight bowl
}};

// Sarisözen: a plain sharp or flat with the koma number beside it, which
// MusicXML names for the numbers of Turkish folk music.
MusicXmlAccidental Sarisozen(int komaTenths) {
    if (komaTenths == 0) return {"natural", "accidentalNatural"};
    const int komas = std::abs(komaTenths) / 10;
    const bool whole = komaTenths % 10 == 0;
    if (komaTenths > 0) {
        if (whole && komas == 1) return {"sharp-1", "accidental1CommaSharp"};
        if (whole && komas == 2) return {"sharp-2", "accidental2CommaSharp"};
        if (whole && komas == 3) return {"sharp-3", "accidental3CommaSharp"};
        if (whole && komas == 5) return {"sharp-5", "accidental5CommaSharp"};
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
    if (system == SYSTEM_SARISOZEN) return Sarisozen(komaTenths);
    const int shape = SignShapeFor(system, code);
    if (shape < 0)
        return komaTenths > 0   ? MusicXmlAccidental{"sharp", "accidentalSharp"}
               : komaTenths < 0 ? MusicXmlAccidental{"flat", "accidentalFlat"}
                                : MusicXmlAccidental{"natural", "accidentalNatural"};
    return BY_SHAPE[static_cast<std::size_t>(shape)];
}

std::string QuarterToneAlterText(int komaTenths) {
    const double semitones = komaTenths / 10.0 * 12.0 / 53.0;
    const double steps = std::round(semitones * 2.0) / 2.0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, steps, std::chars_format::fixed, 1);
    std::string text(buf, ec == std::errc{} ? end : buf);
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
