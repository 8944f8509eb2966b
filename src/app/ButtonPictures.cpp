/*
 * Paints every tool-bar button picture and the program icon at run time, with nothing loaded from
 * picture files. FigureButtonIcon and StandardButtonIcon each hand a lambda to Picture, which runs
 * it twice, once at device ratio 1 and once at kScale, and collects both pixmaps in one QIcon. The
 * lambda dispatches on the command number to PaintFigureButton or PaintStandardButton. Those draw
 * either a glyph from GlyphAtlas, fitted into a box by Glyph, or simple shapes in button units
 * (14×20 for the figure bars, 16×15 for the standard bar). A command with no case leaves a
 * transparent, blank button.
 */
#include "app/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

#include "figures/AccidentalSigns.h"
#include "figures/GlyphTable.h"
#include "model/Codes.h"
#include "qt/GlyphAtlas.h"
#include "view/CommandTable.h"

namespace {

constexpr int kScale = 2;  // drawn at twice the size for sharp edges on dense screens

using Paint = std::function<void(QPainter&)>;

// Each pass makes a pixmap of size × scale real pixels and sets the device pixel ratio, so the
// paint code always works in logical button units. For example, a 14×20 figure button gets a 28×40
// pixmap at scale 2, and the painter still draws in 0..14 by 0..20. Each pass has a fresh painter
// set to black pen and brush, so a paint function may change them freely.
QIcon Picture(QSize size, const Paint& paint) {
    QIcon icon;
    for (int scale : {1, kScale}) {
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::black);
        paint(p);
        // The painter is ended before the pixmap is copied into the icon, so every stroke is
        // already on the pixmap.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A glyph of the atlas, black, fitted into `box` with its proportions kept.
void Glyph(QPainter& p, int id, const QRectF& box) {
    // Nothing is drawn when the atlas has no picture for the id, or when its ink bounds are empty.
    // An empty width or height would give a zero divisor in the scale below.
    const GlyphPicture* picture = GlyphAtlas::Default().Picture(id);
    if (picture == nullptr) return;
    QRectF ink = picture->InkBounds();
    if (ink.isEmpty()) return;
    // The smaller of the two ratios fits the glyph in both directions and keeps its proportions.
    // For example, a box of 10×16 and ink of 20×40 give min(0.5, 0.4) = 0.4, so the glyph is drawn
    // 8×16 and centred, with 1 unit spare on each side.
    const double scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    // The three transforms act in reverse order on the glyph's points: first the ink centre moves
    // to the origin, then it is scaled, then it moves to the box centre. save/restore gives the
    // caller back its own transform, pen and brush.
    p.save();
    p.translate(box.center());
    p.scale(scale, scale);
    p.translate(-ink.center());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QPainterPath& part : picture->parts) p.drawPath(part);
    p.restore();
}

// Centres text in the box with its own font. The pixel size is cut to a whole number, and
// save/restore keeps the caller's font and pen unchanged.
void Text(QPainter& p, const QRectF& box, const QString& text, double pixelSize, bool bold = true,
          QColor color = Qt::black) {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setBold(bold);
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// --- notes and rests, painted: head, stem, flags ---

void Note(QPainter& p, int value, double x = 4.5, double headY = 15.5, QColor color = Qt::black) {
    // value 0 and 1 get a hollow head (the brush is transparent); higher values get a filled one.
    // The head is a 6×4.4 ellipse turned 20° about its own centre, so the rotation does not shift
    // it. The stem stands 2.6 units right of the head's centre and rises to y 3.
    p.save();
    p.setPen(QPen(color, 1.1));
    p.setBrush(value <= 1 ? Qt::transparent : color);
    QRectF head(x - 3, headY - 2.2, 6, 4.4);
    p.translate(head.center());
    p.rotate(-20);
    p.translate(-head.center());
    p.drawEllipse(head);
    p.restore();
    // value 0 is the head alone, with no stem and no flags.
    if (value == 0) return;
    p.save();
    p.setPen(QPen(color, 1.0));
    const double stemX = x + 2.6;
    p.drawLine(QPointF(stemX, headY - 0.5), QPointF(stemX, 3));
    // A value gets value − 2 flags, each 2.6 units below the one before. Value 3 gets one flag at
    // y 3; value 5 gets three flags at y 3, 5.6 and 8.2; values up to 2 get none.
    for (int f = 0; f < value - 2; ++f) {
        const double y = 3 + 2.6 * f;
        QPainterPath flag;
        flag.moveTo(stemX, y);
        flag.cubicTo(stemX + 1.5, y + 2, stemX + 4.5, y + 2.5, stemX + 3.5, y + 5.5);
        p.setBrush(Qt::NoBrush);
        p.drawPath(flag);
    }
    p.restore();
}

// A one-flag note with its head raised to y 15, crossed by a slanted stroke. Note restores the
// painter when it finishes, so the pen for the stroke is set again here.
void GraceNote(QPainter& p) {
    Note(p, 3, 4.5, 15);
    p.setPen(QPen(Qt::black, 1.0));
    p.drawLine(QPointF(3.5, 10), QPointF(11, 5));
}

void Rest(QPainter& p, int value) {
    // Indexed directly by value. There are seven entries, so value runs from 0 to 6; entries 0 and
    // 1 are never read, because those values return early.
    static constexpr int kGlyphs[] = {GLYPH_REST_WHOLE_HALF,    GLYPH_REST_WHOLE_HALF,
                                      GLYPH_REST_QUARTER_BAROK, GLYPH_REST_EIGHTH_BAROK,
                                      GLYPH_REST_16TH_BAROK,    GLYPH_REST_32ND_BAROK,
                                      GLYPH_REST_64TH_BAROK};
    if (value <= 1) {
        // Whole rest hangs from a line, half rest sits on it.
        p.setPen(QPen(Qt::black, 1));
        // Whole rest (0): line at y 8 and a block from y 8 down to 11, hanging under it. Half rest
        // (1): line at y 12 and a block from 9 to 12, resting on it.
        const double lineY = value == 0 ? 8 : 12;
        p.drawLine(QPointF(1, lineY), QPointF(13, lineY));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(4, value == 0 ? lineY : lineY - 3, 6, 3));
        return;
    }
    Glyph(p, kGlyphs[value], QRectF(2, 2, 10, 16));
}

// --- barlines ---

void Bar(QPainter& p, double x, double w = 1.0) {
    // With the pen off, the black brush from Picture fills exactly x..x+w between y 3 and 17, with
    // no outline adding width.
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(x, 3, w, 14));
}

// Two dots at y 8 and y 12, close to the middle of the 20-unit-high button.
void RepeatDots(QPainter& p, double x) {
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(x, 8), 1.2, 1.2);
    p.drawEllipse(QPointF(x, 12), 1.2, 1.2);
}

// A command number with no case here draws nothing.
void Barline(QPainter& p, int command) {
    switch (command) {
        case 32803:
            Bar(p, 6.5);
            break;  // single
        case 32805:
            Bar(p, 5);
            Bar(p, 8);
            break;  // double
        case 32809:
            Bar(p, 4.5);
            Bar(p, 7, 2.5);
            break;  // end of the piece
        case 32807:
            Bar(p, 3, 2.5);
            Bar(p, 6.5);
            RepeatDots(p, 10);
            break;
        case 32806:
            RepeatDots(p, 4);
            Bar(p, 6.5);
            Bar(p, 9, 2.5);
            break;
        case 32808:
            RepeatDots(p, 2.5);
            Bar(p, 5);
            Bar(p, 8);
            RepeatDots(p, 11);
            break;
        case 32804:  // dashed
            // Dashes start at y 3, 6.5, 10 and 13.5. The next step, 17, fails the test, so there
            // are four dashes, each 2 units tall.
            for (double y = 3; y < 17; y += 3.5) p.drawRect(QRectF(6.5, y, 1, 2));
            break;
        default:
            break;
    }
}

// --- the other figure-bar signs ---

void Arrow(QPainter& p, QPointF from, QPointF to) {
    // The head is built from a line that starts at `to` and points back toward `from`. Its copies
    // keep `to` as their start, are cut to 3.5 units and turned ±35°, so the two strokes open
    // backward from the tip whatever the arrow's direction.
    p.setPen(QPen(Qt::black, 1.2));
    p.drawLine(from, to);
    QLineF line(to, from);
    QLineF a = line;
    a.setLength(3.5);
    a.setAngle(line.angle() + 35);
    QLineF b = line;
    b.setLength(3.5);
    b.setAngle(line.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// A curve from (1,13) to (13,13). The short tick under it sits at the left end for `start` and at
// the right end otherwise.
void Arc(QPainter& p, bool start) {
    QPainterPath arc;
    arc.moveTo(1, 13);
    arc.cubicTo(4, 6, 10, 6, 13, 13);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(QPen(Qt::black, 1.0));
    const double x = start ? 1.5 : 12.5;
    p.drawLine(QPointF(x, 15), QPointF(x, 18));
}

// `opening` puts the tip at x 2 and the open end at x 12; otherwise the two swap. The marker works
// out to x 2 for every start button and x 12 for every end button, whichever way the hairpin
// points.
void Hairpin(QPainter& p, bool opening, bool start) {
    p.setPen(QPen(Qt::black, 1.1));
    const double wide = 4.5;
    QPointF tip = opening ? QPointF(2, 10) : QPointF(12, 10);
    const double openX = opening ? 12 : 2;
    p.drawLine(tip, QPointF(openX, 10 - wide));
    p.drawLine(tip, QPointF(openX, 10 + wide));
    // A short bar marks which end the button makes.
    const double barX = start ? (opening ? tip.x() : openX) : (opening ? openX : tip.x());
    p.setPen(QPen(QColor(0, 0, 200), 1.4));
    p.drawLine(QPointF(barX, 16.5), QPointF(barX, 19));
}

// The start button draws the left hook with "1." inside it; the end button draws only the right
// hook.
void Volta(QPainter& p, bool start) {
    p.setPen(QPen(Qt::black, 1.1));
    if (start) {
        p.drawLine(QPointF(2, 16), QPointF(2, 5));
        p.drawLine(QPointF(2, 5), QPointF(13, 5));
        Text(p, QRectF(3, 6, 10, 8), QStringLiteral("1."), 8);
    } else {
        p.drawLine(QPointF(1, 5), QPointF(12, 5));
        p.drawLine(QPointF(12, 5), QPointF(12, 16));
    }
}

// The sign a button of one accidental system shows.
void Accidental(QPainter& p, int system, int code) {
    // The shape comes from the code's row in this system. SHAPE_NONE leaves the button blank.
    const int shape = CodeShape(SystemRowOf(system), code);
    if (shape == SHAPE_NONE) return;
    Glyph(p, SignPictureFor(shape, true, false).glyph, QRectF(3, 2, 8, 16));
}

// An arrow pointing left (for `left`) or right, with a small red cross under it.
void DeleteArrow(QPainter& p, bool left) {
    Arrow(p, QPointF(left ? 12 : 2, 10), QPointF(left ? 2 : 12, 10));
    p.setPen(QPen(QColor(200, 0, 0), 1.2));
    p.drawLine(QPointF(5, 14), QPointF(9, 18));
    p.drawLine(QPointF(9, 14), QPointF(5, 18));
}

void PaintFigureButton(QPainter& p, int command) {
    // The tests run in a fixed order: note-value buttons, new-value buttons (a blue note with a
    // line under it), rests, koma amounts (a blue number), accidentals, then barlines. The first
    // helper that returns a valid value decides the picture.
    if (int v = NoteButtonValueOf(command); v >= 0) return Note(p, v);
    if (int v = NewValueOf(command); v >= 0) {
        Note(p, v, 4.5, 15.5, QColor(0, 0, 190));
        p.setPen(QPen(QColor(0, 0, 190), 1));
        p.drawLine(QPointF(1, 19), QPointF(13, 19));
        return;
    }
    if (int v = RestValueOf(command); v >= 0) return Rest(p, v);
    // Only a positive amount is drawn. A zero amount falls through to the later tests.
    if (int k = KomaAmountOf(command); k > 0)
        return Text(p, QRectF(0, 2, 14, 16), QString::number(k), 12, true, QColor(0, 0, 190));
    if (int code = AccidentalCodeOf(command); code >= 0)
        return Accidental(p, AccidentalButtonSystem(command), code);
    // These four commands also have a barline subtype, but Barline has no case for them and would
    // leave them blank. They are routed to their own cases in the switch below.
    if (BarlineSubtypeOf(command) >= 0 && command != 32796 && command != 32797 &&
        command != 32835 && command != 32836)
        return Barline(p, command);
    switch (command) {
        case cmd::GRACE:
            return GraceNote(p);
        case cmd::REPITCH:
            Note(p, 2, 4.5, 15.5);
            Arrow(p, QPointF(11.5, 11), QPointF(11.5, 2));
            return;
        case cmd::DOT:
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(7, 11), 2, 2);
            return;
        case cmd::SHORT:  // the dot of a short note
            Note(p, 2, 4.5, 13.5);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(4.5, 18), 1.3, 1.3);
            return;
        case cmd::LONG:  // the line of a long note
            Note(p, 2, 4.5, 13.5);
            p.drawRect(QRectF(1.5, 17.5, 6, 1.2));
            return;
        case cmd::ACCENT:
            Note(p, 2, 4.5, 15.5);
            p.setPen(QPen(Qt::black, 1.1));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({QPointF(9, 1), QPointF(13, 3), QPointF(9, 5)}));
            return;
        // Two one-flag notes with a red line between them.
        case 32796:  // split a group
            Note(p, 3, 3, 15.5);
            Note(p, 3, 10, 15.5);
            p.setPen(QPen(QColor(200, 0, 0), 1));
            p.drawLine(QPointF(8.2, 1), QPointF(8.2, 19));
            return;
        // Three stems joined by a full beam, two half-beams and three heads.
        case 32797: {  // split into subgroups
            p.setPen(QPen(Qt::black, 1));
            for (double x : {2.6, 6.6, 10.6}) p.drawLine(QPointF(x, 4), QPointF(x, 15));
            p.drawRect(QRectF(2.6, 4, 8, 1.6));
            p.drawRect(QRectF(2.6, 7, 3.5, 1.4));
            p.drawRect(QRectF(7.1, 7, 3.5, 1.4));
            for (double x : {1.0, 5.0, 9.0}) p.drawEllipse(QRectF(x - 1, 14.5, 3.6, 2.8));
            return;
        }
        case 32835:  // leave room
            Arrow(p, QPointF(7, 10), QPointF(1, 10));
            Arrow(p, QPointF(7, 10), QPointF(13, 10));
            return;
        case 32836: {  // down to the next staff
            p.setPen(QPen(Qt::black, 1.2));
            p.drawLine(QPointF(12, 3), QPointF(12, 13));
            Arrow(p, QPointF(12, 13), QPointF(2, 13));
            return;
        }
        case 32837:
            return Glyph(p, GLYPH_SEGNO, QRectF(1, 3, 12, 14));
        case 32833:
            return Glyph(p, GLYPH_SEGNO_SECOND, QRectF(1, 3, 12, 14));
        case 32834:
            return Glyph(p, GLYPH_CODA, QRectF(1, 3, 12, 14));
        case cmd::SECTION:
            Text(p, QRectF(0, 1, 14, 10), QStringLiteral("4"), 10);
            Text(p, QRectF(0, 9, 14, 10), QStringLiteral("4"), 10);
            return;
        case cmd::DELETE_LEFT:
            return DeleteArrow(p, true);
        case cmd::DELETE_RIGHT:
            return DeleteArrow(p, false);
        case 32824:
            return Arc(p, true);
        case 32825:
            return Arc(p, false);
        case cmd::TRIPLET:
            return Text(p, QRectF(0, 1, 14, 18), QStringLiteral("3"), 13, true);
        case 32829:
            return Hairpin(p, true, true);
        case 32830:
            return Hairpin(p, true, false);
        case 32831:
            return Hairpin(p, false, true);
        case 32832:
            return Hairpin(p, false, false);
        case cmd::VOLTA_START:
            return Volta(p, true);
        case cmd::VOLTA_END:
            return Volta(p, false);
        case cmd::REMARK:
            return Text(p, QRectF(0, 1, 14, 18), QStringLiteral("Ab"), 9, false);
        default:
            return;  // the blank buttons
    }
}

// --- the standard tool bar ---

void Page(QPainter& p, QRectF r) {
    // White page with its top-right corner cut off by 3 units. It is filled white, so a page drawn
    // later covers the one drawn before it.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    QPolygonF page({r.topLeft(), QPointF(r.right() - 3, r.top()), QPointF(r.right(), r.top() + 3),
                    r.bottomRight(), r.bottomLeft()});
    p.drawPolygon(page);
}

// Coordinates are in the 16×15 units of a standard button.
void PaintStandardButton(QPainter& p, int command) {
    switch (command) {
        case 57600:  // new
            Page(p, QRectF(3.5, 1.5, 9, 12));
            return;
        case 57601:  // open
            p.setPen(QPen(QColor(120, 90, 0), 1));
            p.setBrush(QColor(240, 200, 60));
            p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7, 5),
                                     QPointF(14.5, 5), QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
            return;
        case 57603:  // save
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(40, 70, 160));
            p.drawRect(QRectF(2.5, 1.5, 11, 12));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(5, 9.5, 6, 4));
            return;
        case 57643:  // undo: an arrow bending back to the left
        case 57644: {  // redo: the same, to the right
            // For redo, translating by 16 and then scaling x by −1 sends each x to 16 − x. The
            // same undo path is drawn mirrored across the button. The transform is never undone,
            // because this painter ends right after the call.
            if (command == 57644) {
                p.translate(16, 0);
                p.scale(-1, 1);
            }
            p.setPen(QPen(QColor(0, 0, 150), 1.6));
            p.setBrush(Qt::NoBrush);
            QPainterPath arc;
            arc.moveTo(4, 6);
            arc.cubicTo(9, 2, 15, 5, 12, 12);
            p.drawPath(arc);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 150));
            p.drawPolygon(QPolygonF({QPointF(1, 6), QPointF(6.5, 2.5), QPointF(6.5, 9)}));
            return;
        }
        case cmd::MARK:
            p.setPen(QPen(Qt::black, 1.4));
            p.drawLine(QPointF(5, 2), QPointF(5, 13));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 190));
            p.drawPolygon(QPolygonF({QPointF(6, 2), QPointF(13, 5), QPointF(6, 8)}));
            return;
        case cmd::SELECT_ALL:
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.setBrush(QColor(0, 0, 190, 60));
            p.drawRect(QRectF(2.5, 2.5, 11, 10));
            return;
        case cmd::CUT:
            p.setPen(QPen(Qt::black, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(5, 1), QPointF(10, 10));
            p.drawLine(QPointF(11, 1), QPointF(6, 10));
            p.drawEllipse(QPointF(4.5, 12), 2, 2);
            p.drawEllipse(QPointF(11.5, 12), 2, 2);
            return;
        case cmd::COPY:
            Page(p, QRectF(1.5, 1.5, 8, 9));
            Page(p, QRectF(6.5, 4.5, 8, 9));
            return;
        case cmd::PASTE:
            p.setPen(QPen(QColor(90, 60, 20), 1));
            p.setBrush(QColor(190, 140, 70));
            p.drawRect(QRectF(2.5, 2.5, 9, 11));
            Page(p, QRectF(7.5, 5.5, 7, 8));
            return;
        case 57607:  // print
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(190, 190, 190));
            p.drawRect(QRectF(1.5, 6.5, 13, 5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 11.5, 7, 2.5));
            return;
        case 32780: {  // listen: a loudspeaker
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(2, 5.5), QPointF(5, 5.5), QPointF(9, 2),
                                     QPointF(9, 13), QPointF(5, 9.5), QPointF(2, 9.5)}));
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            // Qt arc angles are in 1/16 of a degree. Starting at −60° and spanning 120° draws the
            // part of each ellipse from −60° to +60°, centred on its right side, away from the
            // speaker.
            p.drawArc(QRectF(7, 4, 5, 7), -60 * 16, 120 * 16);
            p.drawArc(QRectF(7, 2, 8, 11), -60 * 16, 120 * 16);
            return;
        }
        case 32781: {  // MIDI: keys of a keyboard
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 3.5, 13, 9));
            // Three lines split the frame into four white keys; the three black keys are drawn
            // over the split lines.
            for (double x : {4.75, 8.0, 11.25}) p.drawLine(QPointF(x, 3.5), QPointF(x, 12.5));
            p.setBrush(Qt::black);
            for (double x : {3.8, 7.0, 10.3}) p.drawRect(QRectF(x, 3.5, 1.9, 5));
            return;
        }
        case 32771:
            return Glyph(p, GLYPH_SHARP_BAROK, QRectF(3, 0.5, 10, 14));  // system: a sharp
        case 32774:                                        // sizes
            p.setPen(QPen(Qt::black, 1));
            for (double y : {3.5, 6.5, 9.5}) p.drawLine(QPointF(1, y), QPointF(10, y));
            Arrow(p, QPointF(13, 7.5), QPointF(13, 1));
            Arrow(p, QPointF(13, 7.5), QPointF(13, 14));
            return;
        case cmd::TITLE_DIALOG:
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(3, 2, 10, 2.5));
            p.drawRect(QRectF(5, 6, 6, 1.2));
            p.drawRect(QRectF(1, 10, 5, 1.2));
            p.drawRect(QRectF(10, 10, 5, 1.2));
            return;
        case cmd::LYRICS:
            return Text(p, QRectF(0, 0, 16, 15), QString::fromUtf8("Gü"), 10, true);
        case cmd::KEY_SIGNATURE_DIALOG:
            Glyph(p, GLYPH_FLAT_BAROK, QRectF(1, 1, 6, 13));
            Glyph(p, GLYPH_SHARP_BAROK, QRectF(8, 1, 7, 13));
            return;
        case 57667:  // help topics
            return Text(p, QRectF(0, 0, 16, 15), QStringLiteral("?"), 13, true, QColor(0, 0, 190));
        case 57669: {  // context help: an arrow and a question mark
            p.setPen(Qt::NoPen);
            p.drawPolygon(
                QPolygonF({QPointF(1, 1), QPointF(1, 11), QPointF(3.5, 8.5), QPointF(5.5, 13),
                           QPointF(7, 12.3), QPointF(5, 8), QPointF(8, 8)}));
            Text(p, QRectF(7, 0, 9, 15), QStringLiteral("?"), 11, true, QColor(0, 0, 190));
            return;
        }
        default:
            return;
    }
}

}  // namespace

// The command is captured by value, because the lambda is run inside Picture after this call has
// built it.
QIcon FigureButtonIcon(int command) {
    return Picture(FIGURE_BUTTON_SIZE, [command](QPainter& p) { PaintFigureButton(p, command); });
}

QIcon StandardButtonIcon(int command) {
    return Picture(STANDARD_BUTTON_SIZE,
                   [command](QPainter& p) { PaintStandardButton(p, command); });
}

// Unlike the buttons, each size is its own pixmap with device ratio 1. The drawing is made once in
// a 32-unit space and scaled by size/32, for example 0.5 at 16 pixels and 2 at 64.
QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(250, 246, 232));
        p.drawRoundedRect(QRectF(3.5, 1.5, 25, 29), 3, 3);
        p.setPen(QPen(Qt::black, 0.8));
        // Five staff lines at y 10, 13.5, 17, 20.5 and 24. The clef drawn next spans y 3 to 29,
        // past both sides of the staff.
        for (int k = 0; k < 5; ++k) p.drawLine(QPointF(6, 10 + 3.5 * k), QPointF(26, 10 + 3.5 * k));
        Glyph(p, GLYPH_CLEF_BAROK, QRectF(6, 3, 10, 26));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
