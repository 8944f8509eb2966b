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
        std::int32_t x64 = 0;  // pen position in 1/64 device unit from the text's left edge
        std::u32string chars;  // the characters it shows (for a PDF's ToUnicode map)
    };
    std::vector<Glyph> glyphs;
};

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

    // The face a font is drawn with and its em size in device units.
    std::shared_ptr<const TrueTypeFont> FaceFor(const Font& font);
    int PixelSize(const Font& font);

private:
    enum Family { SANS, NARROW, SERIF, FAMILIES };
    // A font as selected, with what laying it out needs.
    struct Sized {
        Font font;
        const TrueTypeFont* face = nullptr;
        std::shared_ptr<const TrueTypeFont> shared;
        int pixelSize = 0;
        std::int64_t ascent64 = 0, descent64 = 0;  // 1/64 device unit
        std::int64_t advanceScale = 0;  // font units to 1/65536 of 1/64 device unit (rounded)
        std::int64_t kerningScale = 0;  // font units to 1/65536 of 1/64 device unit (truncated)
    };
    TextFaces() = default;
    const Sized& SizeFor(const Font& font);
    template <typename Visit>
    std::int64_t Layout(const Sized& sized, std::string_view text, Visit&& visit) const;

    // [family][bold][italic]; null when the folder has no such face.
    std::shared_ptr<const TrueTypeFont> faces_[FAMILIES][2][2];
    std::vector<Sized> sized_;
};
