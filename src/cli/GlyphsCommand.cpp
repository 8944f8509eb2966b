// ruvenk-cli glyphs OUT.png [--scale S]: a review sheet of every glyph of the
// atlas, family by family. Each glyph is drawn through the painting surface
// into its device box (outlined in blue) at S device pixels per glyph pixel
// (default 0.5), with its id and pixel size above and its name below.
#include <QImage>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/DrawingStart.h"
#include "figures/GlyphTable.h"
#include "qt/GlyphAtlas.h"
#include "qt/QtRender.h"
#include "qt/QtSurface.h"

namespace {

// Rows wrap before kSheetWidth - kMargin, so the right margin matches the left.
constexpr int kSheetWidth = 1800;
constexpr int kMargin = 20;
constexpr int kGap = 18;
constexpr int kLabelHeight = 16;
constexpr Color kBoxColor = 0xf0b070;  // light blue

struct Cell {
    const GlyphInfo* glyph;
    int x, y, w, h;  // the glyph's device box
};

struct Section {
    std::string title;
    int y;
};

// height is the whole sheet's height, from which the image is sized.
struct Layout {
    std::vector<Cell> cells;
    std::vector<Section> sections;
    int height = 0;
};

// Flows the glyphs of each family into rows.
Layout Arrange(double scale, TextMeasurer& measurer, const Font& labelFont) {
    Layout layout;
    int y = kMargin;
    // Each family gets a title row and then its glyphs in AllGlyphs order; a glyph of any other
    // family is not placed.
    for (std::string_view family : {"Barok", "Hattat", "common"}) {
        layout.sections.push_back({std::string(family), y});
        // Room for the title: 2 * 16 + 8 = 40 pixels.
        y += 2 * kLabelHeight + 8;
        int x = kMargin;
        int rowHeight = 0;
        for (const GlyphInfo& g : AllGlyphs()) {
            if (g.family != family) continue;
            // Truncated to whole pixels, with at least one: width 3 at scale 0.25 gives 0, drawn
            // as 1.
            const int w = std::max(1, static_cast<int>(g.width * scale));
            const int h = std::max(1, static_cast<int>(g.height * scale));
            // A cell is as wide as the widest of the glyph, its name and a sample id-and-size
            // label, so no label runs into the next cell.
            const int labelWidth = std::max(measurer.Measure(labelFont, std::string(g.name)).width,
                                            measurer.Measure(labelFont, "000  000x000").width);
            const int cellWidth = std::max(w, labelWidth);
            // A wrap happens only when the row already holds a cell, so a cell wider than the
            // sheet stands alone on its row.
            if (x + cellWidth > kSheetWidth - kMargin && x > kMargin) {
                x = kMargin;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            // The box starts kLabelHeight + 2 below the row's top, where the id-and-size label
            // goes.
            layout.cells.push_back({&g, x, y + kLabelHeight + 2, w, h});
            // Box plus two label lines plus 6 pixels of spacing.
            rowHeight = std::max(rowHeight, h + 2 * kLabelHeight + 6);
            x += cellWidth + kGap;
        }
        y += rowHeight + 2 * kGap;
    }
    layout.height = y + kMargin;
    return layout;
}

void Outline(Surface& s, int x, int y, int w, int h) {
    // The outline runs from x - 1 to x + w, one pixel outside the box, so it covers none of the
    // glyph's pixels.
    ScopedPen pen(s, Pen{1, kBoxColor});
    s.MoveTo(x - 1, y - 1);
    s.LineTo(x + w, y - 1);
    s.LineTo(x + w, y + h);
    s.LineTo(x - 1, y + h);
    s.LineTo(x - 1, y - 1);
}

}  // namespace

int RunGlyphs(const Args& args) {
    std::string out;
    double scale = 0.5;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A "--scale" with no value, a second file name or another option all end in the usage
        // message.
        if (args[i] == "--scale" && i + 1 < args.size()) {
            try {
                scale = std::stod(args[++i]);
            } catch (const std::exception&) {
                return UsageError("glyphs: --scale takes a number");
            }
            // The negated test also rejects "nan", which std::stod accepts; the range is above
            // 0.05, up to 8.
            if (!(scale > 0.05 && scale <= 8)) return UsageError("glyphs: --scale out of range");
        } else if (out.empty() && !args[i].starts_with("--")) {
            out = args[i];
        } else {
            return UsageError("glyphs takes OUT.png [--scale S]");
        }
    }
    if (out.empty()) return UsageError("glyphs takes OUT.png [--scale S]");

    StartDrawing();

    const GlyphAtlas& atlas = GlyphAtlas::Default();
    // Problems of the atlas are reported, but the sheet is still drawn.
    for (const QString& problem : atlas.Problems()) {
        std::cerr << "ruvenk-cli: glyphs: " << problem.toStdString() << '\n';
    }

    const Font labelFont{"Arial Narrow", 15, 400, false};
    const Font titleFont{"Arial Narrow", 24, 700, false};
    QtTextMeasurer measurer;
    const Layout layout = Arrange(scale, measurer, labelFont);

    QImage image = NewWhiteImage(kSheetWidth, layout.height);
    {
        // The surface lives in its own block, which ends before SavePng reads the image.
        QtSurface surface(image, false, &atlas);
        {
            // Scoped to the titles, so the labels below get labelFont.
            ScopedFont font(surface, titleFont);
            for (const Section& section : layout.sections) {
                surface.TextOut(kMargin, section.y,
                                section.title + " glyphs, " + QString::number(scale).toStdString() +
                                    " device pixels per glyph pixel");
            }
        }
        ScopedFont font(surface, labelFont);
        for (const Cell& c : layout.cells) {
            surface.DrawBitmap(c.glyph->id, c.x, c.y, c.w, c.h);
            Outline(surface, c.x, c.y, c.w, c.h);
            // kLabelHeight + 2 above the box, the same offset Arrange left for it.
            surface.TextOut(c.x, c.y - kLabelHeight - 2,
                            std::to_string(c.glyph->id) + "  " + std::to_string(c.glyph->width) +
                                "x" + std::to_string(c.glyph->height));
            surface.TextOut(c.x, c.y + c.h + 2, std::string(c.glyph->name));
        }
    }
    std::string error;
    if (!SavePng(image, out, error)) {
        std::cerr << "ruvenk-cli: glyphs: " << error << '\n';
        return EXIT_USAGE;
    }
    return EXIT_OK;
}
