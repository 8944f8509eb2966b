// The program's text fonts, read from their files and laid out as the Qt
// painting surface lays text out (HarfBuzz shaping on FreeType's unhinted
// metrics), so that a document written without Qt measures and places every
// letter where the painted page has it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/TrueTypeFont.h"
#include "platform/Surface.h"

// The laid-out glyphs of one text in one font.
struct ShapedText {
    std::shared_ptr<const TrueTypeFont> font;  // the face the text is drawn with
    int pixelSize = 0;                         // em size in device units
    int ascent = 0;                            // device units from the text's top to its baseline
    int width = 0;                             // == the measured width
    struct Glyph {
        std::uint16_t id = 0;
        std::int64_t x64 = 0;  // pen position in 1/64 device unit from the text's left edge
        std::u32string chars;  // the characters it shows (for a PDF's ToUnicode map)
        int face = 0;          // 0: `font`; k > 0: `fallbacks[k - 1]`
    };
    std::vector<Glyph> glyphs;
    // Faces that show characters `font` lacks, as Qt falls back to the
    // program's other text fonts: glyphs with a nonzero `face` come from them.
    std::vector<std::shared_ptr<const TrueTypeFont>> fallbacks;
};

// The folder of the program's text fonts, beside the program; the build
// writes it, the drawing module's font configuration and this reader read it.
inline constexpr const char* PROGRAM_FONTS_FOLDER = "ruvenk-fonts";

// The program's text fonts (the ruvenk-fonts folder beside the program),
// picked for a Font as the painting surface picks them: "Arial Narrow" the
// narrow sans family, "Times New Roman" the serif one, anything else (the
// empty default face too) the sans one; weights from 550 up take the bold
// face; an italic that a family lacks is drawn from its upright face.
class TextFaces : public TextMeasurer {
public:
    // Null, with the reason, when the folder lacks a face the drawing needs
    // (the three families' regular and bold faces but the serif's regular).
    static std::unique_ptr<TextFaces> Open(const std::string& fontsFolder, std::string& error);
    ~TextFaces() override;

    TextSize Measure(const Font& font, std::string_view text) override;
    // UTF-8 in; invalid bytes each shown as U+FFFD.
    ShapedText Shape(const Font& font, std::string_view text);

    // The face a font is drawn with (null when no face of the folder can be
    // read: such text measures nothing) and its em size in device units.
    std::shared_ptr<const TrueTypeFont> FaceFor(const Font& font);
    int PixelSize(const Font& font);

private:
    enum Family { SANS, NARROW, SERIF, FAMILIES };
    // A face at the size of a selected font, with its scales: font units to
    // 1/65536 of 1/64 device unit, rounded for advances (as FreeType scales
    // them) and truncated for kerning (as HarfBuzz scales it). A fallback
    // face is looked up the first time a character needs it.
    struct Scaled {
        int family = SANS;
        bool resolved = false;
        std::shared_ptr<const TrueTypeFont> face;  // null when the folder has none
        std::int64_t advanceScale = 0;
        std::int64_t kerningScale = 0;
    };
    // A font as selected: its face first, then the faces that show the
    // characters it lacks, in the order they are tried.
    struct Sized {
        Font font;
        Scaled faces[FAMILIES];
        int pixelSize = 0;
        std::int64_t ascent64 = 0, descent64 = 0;  // 1/64 device unit
    };
    // A face file of the folder, read the first time it is drawn with.
    struct Slot {
        std::string path;  // empty when the folder has no such face
        bool loaded = false;
        std::shared_ptr<const TrueTypeFont> font;  // null until read, or unreadable
    };
    TextFaces() = default;
    Sized& SizeFor(const Font& font);
    // The face of a family in the font's style, else its upright face of the
    // font's weight (Qt slants that one), else its regular face; null when
    // none can be read.
    std::shared_ptr<const TrueTypeFont> Pick(int family, const Font& font);
    const Scaled& Resolve(Sized& sized, int index);
    template <typename Visit>
    std::int64_t Layout(Sized& sized, std::string_view text, Visit&& visit);

    Slot slots_[FAMILIES][2][2];  // [family][bold][italic]
    std::vector<Sized> sized_;
};
