/*
 * Turns filled painter paths into TrueType glyph outlines and packs them into a complete font in
 * memory. UnionOutline splits each part into contours, flattens them to polygons and reverses
 * those whose ink lies on the wrong side, so that their non-zero winding covers exactly the union
 * of the parts. EncodeOutlineFont then encodes each glyph's contours: cubics become quadratic
 * pieces and coordinates are scaled by unitsPerPixel with y negated. From the glyphs' bounds and
 * counts it builds the glyf, loca, hmtx, head, hhea, maxp, OS/2, cmap, name and post tables, and
 * hands them, keyed by tag, to AssembleFont.
 */
#include "qt/OutlineFont.h"

#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "qt/FontTables.h"

namespace {

// --- contours ------------------------------------------------------------------

struct Segment {
    // A straight segment uses only `end`; c1 and c2 are read only when `cubic` is set.
    bool cubic = false;
    QPointF c1, c2;  // control points of a cubic
    QPointF end;
};

// One subpath: its start and the segments after it; Append closes it back to `start` when it is
// drawn.
struct Contour {
    QPointF start;
    std::vector<Segment> segments;
};

// Walks the path's elements: a MoveTo opens a contour, a LineTo adds a line, and a CurveTo with
// its two following data elements adds one cubic. Contours left without segments, such as a lone
// moveTo, are dropped.
std::vector<Contour> ContoursOf(const QPainterPath& path) {
    std::vector<Contour> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // A path whose first element is not a MoveTo still gets a contour, starting at that
        // element's point, which is then also read as its first segment.
        if (e.type == QPainterPath::MoveToElement || contours.empty()) {
            contours.push_back({QPointF(e.x, e.y), {}});
            if (e.type == QPainterPath::MoveToElement) continue;
        }
        if (e.type == QPainterPath::LineToElement) {
            contours.back().segments.push_back({false, {}, {}, QPointF(e.x, e.y)});
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            contours.back().segments.push_back(
                {true, QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(end.x, end.y)});
            i += 2;
        }
    }
    std::erase_if(contours, [](const Contour& c) { return c.segments.empty(); });
    return contours;
}

// Bernstein form of the cubic at t: t = 0 gives p0 and t = 1 gives p3.
QPointF CubicPoint(QPointF p0, QPointF c1, QPointF c2, QPointF p3, double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
}

// The contour as a polygon, curves sampled: for finding its ink side.
QPolygonF Flattened(const Contour& c) {
    QPolygonF polygon;
    polygon << c.start;
    QPointF from = c.start;
    for (const Segment& s : c.segments) {
        if (s.cubic) {
            // Eight chords per cubic, enough for the orientation and coverage tests.
            for (int k = 1; k <= 8; ++k) polygon << CubicPoint(from, s.c1, s.c2, s.end, k / 8.0);
        } else {
            polygon << s.end;
        }
        from = s.end;
    }
    return polygon;
}

// Positive when the polygon turns clockwise on the page (y downward).
double SignedArea(const QPolygonF& p) {
    // Shoelace sum over every edge, the last closing back to the first. Example: (0,0), (1,0),
    // (1,1) sums 0 + 1 + 0 = 1, area 0.5, positive; on the page that triangle runs right, then
    // down, then back: clockwise.
    double twice = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF& a = p[i];
        const QPointF& b = p[(i + 1) % p.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return twice / 2;
}

// Whether a part's contours, as polygons, cover `point` by `rule`: the
// winding number of the point, from the edges that cross its horizontal.
bool Covers(const std::vector<QPolygonF>& polygons, const std::vector<QRectF>& boxes,
            QPointF point, Qt::FillRule rule) {
    // Casts a ray from the point towards +x and counts the edges it crosses, with their direction
    // for the winding rule.
    int winding = 0;
    int crossings = 0;
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        const QRectF& box = boxes[k];
        // A polygon lying wholly above, below or left of the point cannot cross the ray.
        if (point.y() < box.top() || point.y() > box.bottom() || point.x() > box.right()) continue;
        const QPolygonF& p = polygons[k];
        for (qsizetype i = 0; i < p.size(); ++i) {
            const QPointF& a = p[i];
            const QPointF& b = p[(i + 1) % p.size()];
            // Half-open test on y: an edge counts only if one end is at or above the point's line
            // and the other below it, so a vertex on the line counts once and horizontal edges
            // never.
            if ((a.y() <= point.y()) == (b.y() <= point.y())) continue;
            // The ends' y differ here, so the divisor is never zero.
            const double x = a.x() + (point.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (x <= point.x()) continue;
            ++crossings;
            // Edges running down the page add 1, edges running up subtract 1.
            winding += b.y() > a.y() ? 1 : -1;
        }
    }
    // Example: two nested squares traced the same way give winding 2 and 2 crossings at an inner
    // point, which is covered by the winding rule but not by even-odd.
    return rule == Qt::WindingFill ? winding != 0 : crossings % 2 == 1;
}

// The contour traced backwards: it starts at the last segment's end, and each segment swaps its
// control points and ends where the one before it ended, the first at the old start. It needs at
// least one segment, which ContoursOf keeps.
Contour Reversed(const Contour& c) {
    Contour r;
    r.start = c.segments.back().end;
    for (std::size_t k = c.segments.size(); k-- > 0;) {
        const Segment& s = c.segments[k];
        const QPointF to = k == 0 ? c.start : c.segments[k - 1].end;
        r.segments.push_back({s.cubic, s.c2, s.c1, to});
    }
    return r;
}

void Append(QPainterPath& path, const Contour& c) {
    path.moveTo(c.start);
    for (const Segment& s : c.segments) {
        if (s.cubic)
            path.cubicTo(s.c1, s.c2, s.end);
        else
            path.lineTo(s.end);
    }
    path.closeSubpath();
}

// --- glyphs --------------------------------------------------------------------

struct TtPoint {
    // Font units, y upward; onCurve false marks a quadratic control point.
    int x = 0;
    int y = 0;
    bool onCurve = true;
};

// One glyph's glyf bytes, with the bounds and counts that the head, hhea and maxp tables need.
struct EncodedGlyph {
    QByteArray bytes;  // the glyf entry, empty for a glyph without ink
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int points = 0;
    int contours = 0;
};

// One quadratic piece per 1/n of a cubic keeps it within `tolerance`: the
// midpoint approximation errs by about √3/36 · |p0 − 3c1 + 3c2 − p3| / n³.
int QuadraticPieces(QPointF p0, QPointF c1, QPointF c2, QPointF p3, double tolerance) {
    // Example: |d| ≈ 20.8 px gives an error of about 1, and at tolerance 0.02, n = ceil(cbrt(50))
    // = 4. A straight cubic with evenly spaced controls has d = 0 and gets one piece.
    const QPointF d = p0 - 3 * c1 + 3 * c2 - p3;
    const double error = std::sqrt(3.0) / 36.0 * std::hypot(d.x(), d.y());
    const int n = static_cast<int>(std::ceil(std::cbrt(error / tolerance)));
    return std::clamp(n, 1, 64);
}

// Scales and rounds each point to font units and negates y, so the page's downward y becomes the
// font's upward y. A line adds its end point; a cubic adds one off-curve control and one on-curve
// end per quadratic piece.
std::vector<TtPoint> ContourPoints(const Contour& c, int unitsPerPixel) {
    auto point = [&](QPointF p, bool on) {
        return TtPoint{static_cast<int>(std::lround(p.x() * unitsPerPixel)),
                       static_cast<int>(std::lround(-p.y() * unitsPerPixel)), on};
    };
    constexpr double kTolerance = 0.02;  // glyph pixels
    std::vector<TtPoint> points{point(c.start, true)};
    QPointF from = c.start;
    for (const Segment& s : c.segments) {
        if (!s.cubic) {
            points.push_back(point(s.end, true));
        } else {
            const int n = QuadraticPieces(from, s.c1, s.c2, s.end, kTolerance);
            for (int k = 0; k < n; ++k) {
                const double t0 = static_cast<double>(k) / n;
                const double t1 = static_cast<double>(k + 1) / n;
                // The piece's own cubic by its end points and end tangents.
                const QPointF a = CubicPoint(from, s.c1, s.c2, s.end, t0);
                const QPointF b = CubicPoint(from, s.c1, s.c2, s.end, t1);
                // One third of the parameter step: the sub-cubic's control points lie h times the
                // derivative away from its ends.
                const double h = (t1 - t0) / 3;
                auto tangent = [&](double t) {
                    const double u = 1 - t;
                    return 3 * u * u * (s.c1 - from) + 6 * u * t * (s.c2 - s.c1) +
                           3 * t * t * (s.end - s.c2);
                };
                const QPointF pc1 = a + h * tangent(t0);
                const QPointF pc2 = b - h * tangent(t1);
                // The quadratic control is the average of the two that each end's tangent alone
                // would give: ((3pc1 − a)/2 + (3pc2 − b)/2)/2.
                points.push_back(point((3 * (pc1 + pc2) - a - b) / 4, false));
                points.push_back(point(b, true));
            }
        }
        from = s.end;
    }
    // The contour closes by itself: no on-curve point twice in a row, and
    // none repeating the start at the end.
    std::vector<TtPoint> kept;
    for (const TtPoint& p : points) {
        // Rounding can make neighbouring on-curve points equal; the repeat is dropped, while
        // off-curve points are always kept.
        if (!kept.empty() && p.onCurve && kept.back().onCurve && p.x == kept.back().x &&
            p.y == kept.back().y)
            continue;
        kept.push_back(p);
    }
    // Trailing points that repeat the start, as when the path closed back onto it, are removed; at
    // least one point stays.
    while (kept.size() > 1 && kept.back().onCurve && kept.back().x == kept.front().x &&
           kept.back().y == kept.front().y)
        kept.pop_back();
    return kept;
}

// Encodes one simple glyph; an outline with no contour of three or more points gives empty bytes
// and zero bounds, which is an empty glyph.
EncodedGlyph EncodeGlyph(const QPainterPath& outline, int unitsPerPixel) {
    EncodedGlyph g;
    std::vector<std::vector<TtPoint>> contours;
    for (const Contour& c : ContoursOf(outline)) {
        std::vector<TtPoint> points = ContourPoints(c, unitsPerPixel);
        // Fewer than three points enclose no area, so such contours are left out.
        if (points.size() >= 3) contours.push_back(std::move(points));
    }
    if (contours.empty()) return g;
    g.xMin = g.yMin = std::numeric_limits<int>::max();
    g.xMax = g.yMax = std::numeric_limits<int>::min();
    for (const auto& c : contours) {
        for (const TtPoint& p : c) {
            g.xMin = std::min(g.xMin, p.x);
            g.yMin = std::min(g.yMin, p.y);
            g.xMax = std::max(g.xMax, p.x);
            g.yMax = std::max(g.yMax, p.y);
        }
    }
    FontBytes b;
    b.I16(static_cast<int>(contours.size()));
    b.I16(g.xMin);
    b.I16(g.yMin);
    b.I16(g.xMax);
    b.I16(g.yMax);
    // endPtsOfContours: each contour's last point index counted across the glyph. Example:
    // contours of 5 and 4 points give 4 and 8.
    int last = -1;
    for (const auto& c : contours) {
        last += static_cast<int>(c.size());
        b.U16(static_cast<unsigned>(last));
    }
    b.U16(0);  // no instructions
    // Flags: on-curve or not; every coordinate a 16-bit delta.
    for (const auto& c : contours)
        for (const TtPoint& p : c) b.U8(p.onCurve ? 1 : 0);
    int previous = 0;
    for (const auto& c : contours)
        for (const TtPoint& p : c) {
            // Each x is stored relative to the previous point's x across all contours, the first
            // relative to 0; y follows the same way below.
            b.I16(p.x - previous);
            previous = p.x;
        }
    previous = 0;
    for (const auto& c : contours)
        for (const TtPoint& p : c) {
            b.I16(p.y - previous);
            previous = p.y;
        }
    // Pads to four bytes so the next glyph's loca offset stays a multiple of four.
    b.Pad4();
    g.bytes = b.Data();
    // `last` is the final point's index, so adding 1 gives the point count.
    g.points = last + 1;
    g.contours = static_cast<int>(contours.size());
    return g;
}

// Builds a format 0 name table: four Windows records (family, subfamily, full name, PostScript
// name), with the strings stored as 16-bit code units after the records.
QByteArray NameTable(const QString& family) {
    const QString postscript = QString(family).remove(QLatin1Char(' '));
    const std::array<std::pair<int, QString>, 4> names{{{1, family},
                                                        {2, QStringLiteral("Regular")},
                                                        {4, family},
                                                        {6, postscript}}};
    FontBytes strings;
    FontBytes b;
    b.U16(0);
    b.U16(static_cast<unsigned>(names.size()));
    // Offset to the strings: a 6-byte header plus 12 bytes per record, 54 for four records.
    b.U16(static_cast<unsigned>(6 + 12 * names.size()));
    for (const auto& [id, text] : names) {
        const qsizetype offset = strings.Size();
        for (QChar ch : text) strings.U16(ch.unicode());
        b.U16(3);       // Windows
        b.U16(1);       // Unicode BMP
        b.U16(0x0409);  // English
        b.U16(static_cast<unsigned>(id));
        // Length in bytes, two per UTF-16 unit.
        b.U16(static_cast<unsigned>(text.size() * 2));
        b.U16(static_cast<unsigned>(offset));
    }
    b.Append(strings.Data());
    return b.Data();
}

// Builds a cmap with one Windows Unicode BMP encoding record pointing to a format 4 subtable.
QByteArray CmapTable(int glyphCount) {
    // One segment maps U+E000… onto glyphs 1…; the closing segment is required.
    const unsigned first = 0xE000;
    // Example: 3 glyphs map U+E000 to U+E002; a count below 1 still yields one character, U+E000.
    const unsigned last = first + static_cast<unsigned>(std::max(glyphCount, 1)) - 1;
    FontBytes sub;
    const unsigned segments = 2;
    sub.U16(4);
    // Subtable length: 16 bytes of fixed fields plus 8 per segment, 32 here.
    sub.U16(16 + 8 * segments);
    sub.U16(0);
    // segCountX2, then searchRange 4, entrySelector 1 and rangeShift 0 for two segments.
    sub.U16(segments * 2);
    sub.U16(4);  // search range: 2 × 2^floor(log2(2))
    sub.U16(1);
    sub.U16(0);
    sub.U16(last);
    sub.U16(0xFFFF);
    sub.U16(0);  // reserved
    sub.U16(first);
    sub.U16(0xFFFF);
    // 1 − 0xE000 modulo 65536 is 0x2001, and U+E000 + 0x2001 wraps to glyph 1.
    sub.U16((1u - first) & 0xFFFF);  // glyph = character + delta (mod 65536)
    // The closing segment's delta: 0xFFFF + 1 wraps to glyph 0.
    sub.U16(1);
    sub.U16(0);
    sub.U16(0);
    FontBytes b;
    b.U16(0);
    b.U16(1);
    b.U16(3);
    b.U16(1);
    // The subtable starts 12 bytes in: after the 4-byte header and this 8-byte record.
    b.U32(12);
    b.Append(sub.Data());
    return b.Data();
}

}  // namespace

// Contours are only reoriented, never merged geometrically; each is appended to one winding-filled
// path.
QPainterPath UnionOutline(const QList<QPainterPath>& parts) {
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (const QPainterPath& part : parts) {
        // Every contour is turned so that the part's ink lies on its left:
        // then the part winds 1 or more inside and 0 outside, and the parts
        // together wind above 0 exactly where any of them has ink. A part
        // filled by winding (a font glyph, the pieces of a pen stroke) turns
        // one way with holes the other: it is turned as a whole, by the sign
        // of its area. In a part filled even-odd each contour's side is found
        // at its first edge with ink on one side only.
        const std::vector<Contour> contours = ContoursOf(part);
        std::vector<QPolygonF> polygons;
        std::vector<QRectF> boxes;
        // Sum of the signed areas of the part's contours: positive means the part as a whole runs
        // clockwise on the page.
        double total = 0;
        for (const Contour& c : contours) {
            polygons.push_back(Flattened(c));
            boxes.push_back(polygons.back().boundingRect());
            total += SignedArea(polygons.back());
        }
        auto ink = [&](QPointF point) { return Covers(polygons, boxes, point, part.fillRule()); };
        for (std::size_t k = 0; k < contours.size(); ++k) {
            const QPolygonF& p = polygons[k];
            // A winding part is reversed whole when it runs clockwise; an even-odd part starts
            // from the same guess and keeps it only if none of its edges settles the side.
            bool reverse = total > 0;  // ink on the left: counter-clockwise on the page
            for (qsizetype i = 0; part.fillRule() == Qt::OddEvenFill && i + 1 < p.size(); ++i) {
                const QPointF d = p[i + 1] - p[i];
                const double length = std::hypot(d.x(), d.y());
                // Zero-length edges from repeated points give no direction.
                if (length < 1e-3) continue;
                const QPointF middle = (p[i] + p[i + 1]) / 2;
                // With y downward, (d.y, −d.x) points to the left of travel as seen on the page;
                // the sample points lie 0.2 px off the edge's midpoint.
                const QPointF left = QPointF(d.y(), -d.x()) / length * 0.2;
                const bool inkLeft = ink(middle + left);
                const bool inkRight = ink(middle - left);
                if (inkLeft == inkRight) continue;
                // Ink only on the right means the contour runs the wrong way and must be reversed.
                reverse = inkRight;
                break;
            }
            Append(out, reverse ? Reversed(contours[k]) : contours[k]);
        }
    }
    return out;
}

QByteArray EncodeOutlineFont(const QString& family, const std::vector<OutlineFontGlyph>& glyphs,
                             int unitsPerPixel, int unitsPerEm, const QByteArray& stamp) {
    // Glyph 0 is the empty .notdef with advance 0; the given glyphs follow from index 1.
    std::vector<EncodedGlyph> encoded(1);  // .notdef, empty
    std::vector<int> advances{0};
    for (const OutlineFontGlyph& g : glyphs) {
        encoded.push_back(EncodeGlyph(g.outline, unitsPerPixel));
        advances.push_back(static_cast<int>(std::lround(g.advance * unitsPerPixel)));
    }
    const auto count = static_cast<unsigned>(encoded.size());
    // Bounds start at 0, so the font box always includes the origin, and empty glyphs add nothing
    // to it.
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, maxPoints = 0, maxContours = 0, maxAdvance = 0;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const EncodedGlyph& g = encoded[i];
        maxAdvance = std::max(maxAdvance, advances[i]);
        if (g.bytes.isEmpty()) continue;
        xMin = std::min(xMin, g.xMin);
        yMin = std::min(yMin, g.yMin);
        xMax = std::max(xMax, g.xMax);
        yMax = std::max(yMax, g.yMax);
        maxPoints = std::max(maxPoints, g.points);
        maxContours = std::max(maxContours, g.contours);
    }

    FontBytes glyf, loca, hmtx;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // Each glyph's start offset in glyf, plus one final end offset: count + 1 long offsets. An
        // empty glyph shares its offset with the next.
        loca.U32(static_cast<std::uint32_t>(glyf.Size()));
        glyf.Append(encoded[i].bytes);
        hmtx.U16(static_cast<unsigned>(std::max(0, advances[i])));
        // The left side bearing is the glyph's xMin, or 0 for an empty glyph.
        hmtx.I16(encoded[i].bytes.isEmpty() ? 0 : encoded[i].xMin);
    }
    loca.U32(static_cast<std::uint32_t>(glyf.Size()));

    FontBytes head;
    head.U32(0x00010000);
    head.U32(0x00010000);
    head.U32(0);  // checksum adjustment, filled in below
    head.U32(0x5F0F3CF5);
    head.U16(0x000B);  // baseline and left side bearing at 0, integer scaling
    head.U16(static_cast<unsigned>(unitsPerEm));
    for (int k = 0; k < 4; ++k) head.U32(0);  // created, modified
    head.I16(xMin);
    head.I16(yMin);
    head.I16(xMax);
    head.I16(yMax);
    head.U16(0);  // style
    head.U16(8);  // smallest readable size
    // Font direction hint 2, then indexToLocFormat 1 to match the 32-bit loca offsets, then glyph
    // data format 0.
    head.I16(2);
    head.I16(1);  // long offsets in loca
    head.I16(0);

    FontBytes hhea;
    hhea.U32(0x00010000);
    hhea.I16(yMax);
    hhea.I16(yMin);
    hhea.I16(0);
    hhea.U16(static_cast<unsigned>(maxAdvance));
    hhea.I16(xMin);
    hhea.I16(0);
    hhea.I16(xMax);
    hhea.I16(1);  // caret upright
    hhea.I16(0);
    hhea.I16(0);
    for (int k = 0; k < 4; ++k) hhea.I16(0);
    hhea.I16(0);
    // numberOfHMetrics equals the glyph count, so every glyph has its own advance in hmtx.
    hhea.U16(count);

    FontBytes maxp;
    maxp.U32(0x00010000);
    maxp.U16(count);
    maxp.U16(static_cast<unsigned>(maxPoints));
    maxp.U16(static_cast<unsigned>(maxContours));
    maxp.U16(0);
    maxp.U16(0);
    // maxZones is 2; the remaining limits, instructions and stack included, are 0.
    maxp.U16(2);  // zones
    for (int k = 0; k < 8; ++k) maxp.U16(0);

    FontBytes os2;
    os2.U16(4);
    os2.I16(maxAdvance / 2);
    os2.U16(400);  // weight: regular
    os2.U16(5);    // width: normal
    os2.U16(0);    // embedding allowed without restriction
    for (int k = 0; k < 10; ++k) os2.I16(0);  // sub/superscript, strikeout
    os2.I16(0);
    for (int k = 0; k < 10; ++k) os2.U8(0);  // panose
    os2.U32(0);
    os2.U32(1u << 28);  // private use area
    os2.U32(0);
    os2.U32(0);
    os2.Tag("RVNK");
    os2.U16(0x40);  // regular
    os2.U16(0xE000);
    // usLastCharIndex is U+E000 plus the number of given glyphs minus 1, and at least U+E000; with
    // 3 glyphs (count 4) it is U+E002.
    os2.U16(0xE000 + std::max(1u, count - 1) - 1);
    os2.I16(yMax);
    os2.I16(yMin);
    os2.I16(0);
    // The ascent and descent used for clipping, never negative.
    os2.U16(static_cast<unsigned>(std::max(0, yMax)));
    os2.U16(static_cast<unsigned>(std::max(0, -yMin)));
    os2.U32(0);
    os2.U32(0);
    os2.I16(0);
    os2.I16(0);
    os2.U16(0);
    os2.U16(0x20);
    os2.U16(0);

    FontBytes post;
    post.U32(0x00030000);  // no glyph names
    post.U32(0);
    post.I16(0);
    post.I16(0);
    for (int k = 0; k < 5; ++k) post.U32(0);

    std::map<QByteArray, QByteArray> tables;
    tables["OS/2"] = os2.Data();
    // `count` includes .notdef, so the cmap receives the number of given glyphs.
    tables["cmap"] = CmapTable(static_cast<int>(count) - 1);
    tables["glyf"] = glyf.Data();
    tables["head"] = head.Data();
    tables["hhea"] = hhea.Data();
    tables["hmtx"] = hmtx.Data();
    tables["loca"] = loca.Data();
    tables["maxp"] = maxp.Data();
    tables["name"] = NameTable(family);
    tables["post"] = post.Data();
    if (!stamp.isEmpty()) tables["RVNK"] = stamp;
    return AssembleFont(tables);
}
