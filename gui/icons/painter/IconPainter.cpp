// Draws the GUI library's icons as PNGs into a folder, and a contact sheet of
// all of them for a person to look at. Run by the target tolvane_lib_icons
// when an icon changes; the PNGs are kept in the tree.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

namespace {

// One palette for every icon.
const QColor outline(0x2b, 0x3e, 0x55);
const QColor paper(0xfb, 0xfc, 0xfd);
const QColor blue(0x3b, 0x82, 0xc4);
const QColor green(0x2e, 0x9e, 0x55);
const QColor red(0xd0, 0x44, 0x3e);
const QColor amber(0xee, 0xa6, 0x2b);
// stepBox compares its colour with this exact value and then fills with lightGrey, so a chart
// picture that passes another grey gets a different fill.
const QColor grey(0x9a, 0xa3, 0xad);
const QColor lightGrey(0xc9, 0xcf, 0xd6);

using Draw = std::function<void(QPainter&)>;

// One entry of the icon table. The file is a path below the output folder whose part before the
// first slash is the subfolder, and the size is the side of the square image in pixels. The
// helpers draw for a square of 16 units, so a larger icon has to scale the painter itself.
struct Icon {
    QString file;
    int size;
    Draw draw;
};

// The width counts in the painter's units and grows with its scale. A line one unit wide fills one
// clean row of pixels when it lies on a half coordinate such as 3.5; on a whole coordinate
// antialiasing spreads it over two rows. The round caps also turn a single point into a dot.
QPen pen(const QColor& color, double width = 1.0) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The sheet spans x 3.5 to 12.5 and y 1.5 to 14.5, with the upper right corner cut off. It is
// filled, so it has to come before whatever lies on it. Like most helpers here it leaves its pen
// and brush set, so callers choose their own afterwards.
void page(QPainter& p, const QColor& fill = paper) {
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(9.5, 1.5);
    path.lineTo(12.5, 4.5);
    path.lineTo(12.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.setPen(pen(outline));
    p.setBrush(fill);
    p.drawPath(path);
    // A polyline is not filled, so the brush still set from the sheet does not matter here.
    p.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
}

// The lines lie two units apart: three of them from a top of 6 sit at y 6, 8 and 10. The pen stays
// grey afterwards, even with a count of zero.
void textLines(QPainter& p, double left, double right, double top, int count) {
    p.setPen(pen(grey));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

// Eight corners lie alternately on the full radius and on 0.45 of it, which gives four points.
// With a radius of 4 the inner corners are 1.8 from the centre.
void star(QPainter& p, QPointF centre, double radius, const QColor& color) {
    p.setPen(pen(color.darker(130)));
    p.setBrush(color);
    QPolygonF points;
    for (int i = 0; i < 8; ++i) {
        const double r = i % 2 ? radius * 0.45 : radius;
        // The quarter turn taken off puts the first corner straight above the centre, because y
        // grows downwards; the next one follows 45 degrees clockwise.
        const double angle = M_PI / 4 * i - M_PI / 2;
        points << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    p.drawPolygon(points);
}

void plusBadge(QPainter& p, QPointF centre, const QColor& color = green) {
    // Without a pen the disc keeps its radius of 3.5, so a badge centred at (12, 12) ends at 15.5,
    // inside the 16 units.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(centre, 3.5, 3.5);
    p.setPen(pen(Qt::white, 1.4));
    p.drawLine(centre + QPointF(-2, 0), centre + QPointF(2, 0));
    p.drawLine(centre + QPointF(0, -2), centre + QPointF(0, 2));
}

// The handle goes first so that the filled lens covers its upper end: the lens has its rim at
// about (10.04, 10.04) on the diagonal, just beyond the handle's start at (10, 10).
void magnifierGlass(QPainter& p, const QString& sign) {
    p.setPen(pen(outline, 2.0));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    p.setPen(pen(outline, 1.2));
    p.setBrush(QColor(0xe4, 0xf0, 0xfb));
    p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    p.setPen(pen(blue, 1.4));
    // A sign that is not empty gets the horizontal stroke, and "+" gets the vertical one as well.
    // An empty sign leaves the lens plain.
    if (!sign.isEmpty())
        p.drawLine(QPointF(4.2, 6.5), QPointF(8.8, 6.5));
    if (sign == QLatin1String("+"))
        p.drawLine(QPointF(6.5, 4.2), QPointF(6.5, 8.8));
}

// The tip lies at left + width, at half the height. The defaults span x 4 to 13; a caller that
// needs room on the left passes other values, while the height stays 2.5 to 13.5.
void playTriangle(QPainter& p, const QColor& color, double left = 4, double width = 9) {
    p.setPen(pen(color.darker(140)));
    p.setBrush(color);
    p.drawPolygon(QPolygonF({{left, 2.5}, {left + width, 8}, {left, 13.5}}));
}

void pauseBars(QPainter& p, const QColor& color) {
    p.setPen(pen(color.darker(140)));
    p.setBrush(color);
    // The bars span 3.5 to 7 and 9 to 12.5, so the pair is symmetrical about the middle at 8.
    p.drawRoundedRect(QRectF(3.5, 2.5, 3.5, 11), 1, 1);
    p.drawRoundedRect(QRectF(9, 2.5, 3.5, 11), 1, 1);
}

void stopSquare(QPainter& p, const QColor& color) {
    p.setPen(pen(color.darker(140)));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(3, 3, 10, 10), 1.5, 1.5);
}

// A curved arrow turning back to the left (undo) or on to the right (redo).
void turnArrow(QPainter& p, bool right) {
    // The mirroring below changes the painter's transform, and restoring it at the end keeps later
    // drawing from being mirrored too.
    p.save();
    if (right) {
        // Together the two calls map x to 16 - x, so the head's left corner at 1.5 lands on 14.5.
        // In the opposite order the picture would be moved out of the image.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(4, 7);
    arc.cubicTo(7, 3.5, 14, 4, 13.5, 10);
    arc.cubicTo(13.2, 12.5, 11, 13.5, 9, 13.5);
    p.setPen(pen(blue, 2.0));
    // A path is filled as if it were closed, so a brush left over from earlier would fill the area
    // under the arc.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(pen(blue.darker(130)));
    p.setBrush(blue);
    // The head is drawn after the arc and covers its start at (4, 7), which hides the joint.
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {7, 3.5}, {2.5, 9.5}}));
    p.restore();
}

void circleWithGlyph(QPainter& p, const QColor& color, const QString& glyph) {
    // A common factor for the measures below; at 1 they are plain units of the 16 unit square.
    const double s = 1;
    p.setPen(pen(color.darker(130)));
    p.setBrush(color);
    p.drawEllipse(QPointF(8 * s, 8 * s), 6.5 * s, 6.5 * s);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A size in pixels keeps the glyph independent of the screen's resolution, which a size in
    // points would not.
    font.setPixelSize(int(10 * s));
    p.setFont(font);
    p.setPen(Qt::white);
    // The text box is moved half a unit down against the circle to seat the glyph in it. The glyph
    // is white, so the circle has to be there first.
    p.drawText(QRectF(0, 0.5 * s, 16 * s, 16 * s), Qt::AlignCenter, glyph);
}

// Chart pictures: a step is a box, a transition a bar across the line.
void stepBox(QPainter& p, QPointF centre, const QColor& color) {
    p.setPen(pen(color.darker(150)));
    // The box is filled and hides the chart line behind it, so it has to be drawn after that line.
    // Grey takes the palette's light grey, other colours a lighter shade of themselves.
    p.setBrush(color == grey ? lightGrey : color.lighter(150));
    p.drawRect(QRectF(centre.x() - 3, centre.y() - 2.5, 6, 5));
}

void transitionBar(QPainter& p, QPointF centre, const QColor& color) {
    p.setPen(pen(color.darker(130), 1.6));
    p.drawLine(centre + QPointF(-3, 0), centre + QPointF(3, 0));
}

void chartLine(QPainter& p, double x, double top, double bottom, const QColor& color) {
    p.setPen(pen(color.darker(120)));
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
}

// A branch with its two arms; `doubled` draws the double lines of a parallel branch.
void branch(QPainter& p, bool newOnLeft, bool doubled) {
    // Grey is the arm that exists and green the one being added; newOnLeft just swaps their
    // places. Boxes six units wide around 4.5 and 11.5 end at 7.5 and begin at 8.5, so they stay
    // one unit apart.
    const double oldX = newOnLeft ? 11.5 : 4.5;
    const double newX = newOnLeft ? 4.5 : 11.5;
    chartLine(p, oldX, 0.5, 15.5, grey);
    stepBox(p, QPointF(oldX, 8), grey);
    p.setPen(pen(green.darker(130), 1.2));
    for (double y : {3.0, 13.0}) {
        p.drawLine(QPointF(newX, y), QPointF(oldX, y));
        // The second line lies 1.6 units towards the middle of the picture: 3 is joined by 4.6,
        // and 13 by 11.4.
        if (doubled)
            p.drawLine(QPointF(newX, y + (y < 8 ? 1.6 : -1.6)), QPointF(oldX, y + (y < 8 ? 1.6 : -1.6)));
    }
    // The new arm runs between the two joints at 3 and 13, while the old one goes through the
    // whole height.
    chartLine(p, newX, 3, 13, green);
    // A parallel branch shows a step on its new arm and an alternative one shows a transition.
    if (doubled)
        stepBox(p, QPointF(newX, 8), green);
    else
        transitionBar(p, QPointF(newX, 8), green);
}

void clockFace(QPainter& p) {
    p.setPen(pen(outline));
    p.setBrush(paper);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(pen(blue, 1.4));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void folder(QPainter& p) {
    p.setPen(pen(amber.darker(150)));
    p.setBrush(amber.lighter(120));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(amber);
    // The front panel is drawn over the back, sharing its lower edge at 13.5 and leaning to the
    // right, so the folder looks open.
    p.drawPolygon(QPolygonF({{1.5, 13.5}, {3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}}));
}

void disk(QPainter& p) {
    p.setPen(pen(outline));
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
    p.setBrush(paper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(lightGrey);
    p.drawRect(QRectF(4, 9.5, 8, 5));
    // The slot is 1.5 units wide; a pen of one unit would widen it to 2.5.
    p.setPen(Qt::NoPen);
    p.setBrush(outline);
    p.drawRect(QRectF(9.5, 2.5, 1.5, 3));
}

void scissors(QPainter& p) {
    p.setPen(pen(outline, 1.3));
    p.drawLine(QPointF(4, 1.5), QPointF(10.5, 11));
    p.drawLine(QPointF(12, 1.5), QPointF(5.5, 11));
    // The rings stay hollow so that the ends of the blades remain visible inside them. Each blade
    // crosses to the ring on the other side.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(red, 1.4));
    p.drawEllipse(QPointF(4.5, 12.5), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 12.5), 2.3, 2.3);
}

void copies(QPainter& p) {
    p.setPen(pen(grey));
    p.setBrush(QColor(0xee, 0xf1, 0xf4));
    p.drawRect(QRectF(1.5, 1.5, 8, 10));
    // The front sheet is drawn second, and its fill hides the part of the back sheet that it
    // overlaps.
    p.setPen(pen(outline));
    p.setBrush(paper);
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
    textLines(p, 8.5, 12.5, 7.5, 3);
}

void clipboard(QPainter& p) {
    p.setPen(pen(amber.darker(170)));
    p.setBrush(amber.darker(110));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.5, 1.5);
    p.setBrush(paper);
    p.drawRect(QRectF(4.5, 4.5, 7, 9));
    // The clip goes over the board's upper edge at 2.5 and ends at 4, just above the paper that
    // starts at 4.5.
    p.setBrush(grey);
    p.drawRoundedRect(QRectF(5.5, 1, 5, 3), 1, 1);
    textLines(p, 6, 10, 7, 3);
}

// The inset is measured from the sides of the 16 unit square, so a larger one makes a smaller
// cross: 4 gives strokes between 4 and 12. At 8 the cross shrinks to a dot.
void cross(QPainter& p, const QColor& color, double inset = 4, double width = 2.2) {
    p.setPen(pen(color, width));
    p.drawLine(QPointF(inset, inset), QPointF(16 - inset, 16 - inset));
    p.drawLine(QPointF(16 - inset, inset), QPointF(inset, 16 - inset));
}

// Three bars are drawn whatever the level, and the first ones, as many as given by the argument,
// take the colour; the rest stay pale.
void difficulty(QPainter& p, int bars, const QColor& color) {
    for (int i = 0; i < 3; ++i) {
        // The heights are 4, 8 and 12 on a common base at 14.5, so the tops lie at 10.5, 6.5 and
        // 2.5. The last bar spans x 11.5 to 15.
        const double height = 4 + 4 * i;
        const QRectF bar(1.5 + 5 * i, 14.5 - height, 3.5, height);
        p.setPen(pen(i < bars ? color.darker(140) : grey));
        p.setBrush(i < bars ? color : QColor(0xee, 0xf1, 0xf4));
        p.drawRect(bar);
    }
}

// The block sits towards the upper right, which leaves the lower left corner to the icons that put
// a value or a note beside the input.
void connectorBlock(QPainter& p) {
    p.setPen(pen(outline));
    p.setBrush(QColor(0xe4, 0xf0, 0xfb));
    p.drawRect(QRectF(5.5, 3.5, 7, 9));
    p.setPen(pen(outline, 1.2));
    p.drawLine(QPointF(1, 6), QPointF(5.5, 6));
    p.drawLine(QPointF(12.5, 8), QPointF(15, 8));
}

void gear(QPainter& p, QPointF centre, double radius, const QColor& color) {
    p.setPen(pen(color.darker(140)));
    p.setBrush(color);
    QPolygonF teeth;
    for (int i = 0; i < 16; ++i) {
        // The integer division takes the corners in pairs: two on the full radius, two on 0.72 of
        // it, and so on, which makes four teeth with flat tops out of the 16 corners.
        const double r = (i / 2) % 2 ? radius * 0.72 : radius;
        const double angle = M_PI / 8 * i + M_PI / 16;
        teeth << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    p.drawPolygon(teeth);
    // The hub is painted in the paper colour and is not a transparent hole, so it stays light on a
    // dark ground as well.
    p.setBrush(paper);
    p.drawEllipse(centre, radius * 0.3, radius * 0.3);
}

void dataflowPicture(QPainter& p, const QColor& color) {
    p.setPen(pen(color.darker(140)));
    p.setBrush(color.lighter(160));
    p.drawRect(QRectF(1.5, 2.5, 5, 5));
    p.drawRect(QRectF(9.5, 8.5, 5, 5));
    p.setPen(pen(color.darker(140), 1.2));
    // The net leaves the first box at its right edge, x 6.5, turns at x 8 and enters the second at
    // its left edge, x 9.5. A change to the boxes has to move these ends too.
    p.drawPolyline(QPolygonF({{6.5, 5}, {8, 5}, {8, 11}, {9.5, 11}}));
}

// The order of the table is the order of the contact sheet. File names have to be unique, since a
// later entry would overwrite the picture of an earlier one.
std::vector<Icon> icons() {
    const QString lib = QStringLiteral("tolvane_lib/");
    const QString app = QStringLiteral("application/");
    return {
        {lib + "open16.png", 16, folder},
        {lib + "save16.png", 16, disk},
        {lib + "newprogram16.png", 16,
         [](QPainter& p) {
             // The order is from back to front: the sheet, the picture on it, and the badge last
             // so that nothing covers it.
             page(p);
             dataflowPicture(p, blue);
             plusBadge(p, {12, 12});
         }},
        {lib + "newprogram16d.png", 16,
         [](QPainter& p) {
             // The disabled picture repeats the steps of the normal one in greys, so a change to
             // the shape belongs in both.
             page(p, QColor(0xee, 0xf1, 0xf4));
             dataflowPicture(p, grey);
             plusBadge(p, {12, 12}, grey);
         }},
        {lib + "rename_program16.png", 16,
         [](QPainter& p) {
             p.setPen(pen(outline));
             p.setBrush(paper);
             p.drawRect(QRectF(1.5, 4.5, 13, 7));
             p.setPen(pen(blue, 1.2));
             p.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
             p.drawLine(QPointF(6.5, 2.5), QPointF(9.5, 2.5));
             p.drawLine(QPointF(6.5, 13.5), QPointF(9.5, 13.5));
             p.setPen(pen(grey, 1.4));
             p.drawLine(QPointF(3.5, 8), QPointF(6, 8));
         }},
        {lib + "cut16.png", 16, scissors},
        {lib + "copy16.png", 16, copies},
        {lib + "paste16.png", 16, clipboard},
        {lib + "delete16.png", 16, [](QPainter& p) { cross(p, red); }},
        {lib + "undo16.png", 16, [](QPainter& p) { turnArrow(p, false); }},
        {lib + "redo16.png", 16, [](QPainter& p) { turnArrow(p, true); }},
        {lib + "start_normal.png", 16, [](QPainter& p) { playTriangle(p, green); }},
        {lib + "start_disabled.png", 16, [](QPainter& p) { playTriangle(p, lightGrey); }},
        {lib + "startcur_normal.png", 16,
         [](QPainter& p) {
             // The triangle starts at 6 instead of 4 to make room for the bar at 2.5.
             playTriangle(p, green, 6, 8);
             p.setPen(pen(green.darker(140), 2));
             p.drawLine(QPointF(2.5, 3), QPointF(2.5, 13));
         }},
        {lib + "startcur_disabled.png", 16,
         [](QPainter& p) {
             playTriangle(p, lightGrey, 6, 8);
             p.setPen(pen(lightGrey.darker(140), 2));
             p.drawLine(QPointF(2.5, 3), QPointF(2.5, 13));
         }},
        {lib + "pause_normal.png", 16, [](QPainter& p) { pauseBars(p, amber); }},
        {lib + "pause_disabled.png", 16, [](QPainter& p) { pauseBars(p, lightGrey); }},
        {lib + "stop_normal.png", 16, [](QPainter& p) { stopSquare(p, red); }},
        {lib + "stop_disabled.png", 16, [](QPainter& p) { stopSquare(p, lightGrey); }},
        {lib + "generate16.png", 16,
         [](QPainter& p) {
             page(p);
             textLines(p, 5, 10.5, 6, 3);
             star(p, {11.5, 11.5}, 4, amber);
         }},
        {lib + "magnifier16.png", 16, [](QPainter& p) { magnifierGlass(p, QString()); }},
        {lib + "magnifier24.png", 24,
         [](QPainter& p) {
             // The helper draws for 16 units and 16 times 1.5 is 24. The pens grow too, so the
             // handle becomes three pixels wide. Unscaled, the picture would fill just the upper
             // left of the image.
             p.scale(1.5, 1.5);
             magnifierGlass(p, QStringLiteral("+"));
         }},
        {lib + "zoom_in16.png", 16, [](QPainter& p) { magnifierGlass(p, QStringLiteral("+")); }},
        {lib + "zoom_out16.png", 16, [](QPainter& p) { magnifierGlass(p, QStringLiteral("-")); }},
        {lib + "fit16.png", 16,
         [](QPainter& p) {
             p.setPen(pen(grey));
             p.setBrush(QColor(0xe4, 0xf0, 0xfb));
             p.drawRect(QRectF(4.5, 4.5, 7, 7));
             p.setPen(pen(blue, 1.4));
             for (QPointF corner :
                  {QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(1.5, 14.5), QPointF(14.5, 14.5)}) {
                 // The arms point inwards from their corner: from 1.5 they run to 5, from 14.5 to
                 // 11.
                 const double dx = corner.x() < 8 ? 3.5 : -3.5;
                 const double dy = corner.y() < 8 ? 3.5 : -3.5;
                 p.drawPolyline(QPolygonF({corner + QPointF(dx, 0), corner, corner + QPointF(0, dy)}));
             }
         }},
        {lib + "conndata16.png", 16,
         [](QPainter& p) {
             connectorBlock(p);
             QFont font(QStringLiteral("DejaVu Sans"));
             font.setBold(true);
             font.setPixelSize(7);
             p.setFont(font);
             p.setPen(green.darker(120));
             // The number's box reaches to x 8 and so over the block that begins at 5.5; the text
             // therefore comes after the block.
             p.drawText(QRectF(0, 8, 8, 8), Qt::AlignCenter, QStringLiteral("42"));
         }},
        {lib + "conndesc16.png", 16,
         [](QPainter& p) {
             connectorBlock(p);
             p.setPen(pen(amber.darker(150)));
             p.setBrush(QColor(0xff, 0xf4, 0xc8));
             p.drawRect(QRectF(0.5, 9.5, 9, 5));
             textLines(p, 2, 8, 12, 1);
         }},
        {lib + "follow_active16.png", 16,
         [](QPainter& p) {
             chartLine(p, 8, 0.5, 15.5, grey);
             stepBox(p, QPointF(8, 4), grey);
             p.setPen(pen(green.darker(150), 1.2));
             p.setBrush(green.lighter(150));
             p.drawRect(QRectF(4.5, 9, 7, 6));
             p.setPen(pen(green.darker(130), 1.6));
             p.drawRect(QRectF(3, 7.5, 10, 9));
         }},
        {lib + "difficulty_easy16.png", 16, [](QPainter& p) { difficulty(p, 1, green); }},
        {lib + "difficulty_medium16.png", 16, [](QPainter& p) { difficulty(p, 2, amber); }},
        {lib + "difficulty_advanced16.png", 16, [](QPainter& p) { difficulty(p, 3, red); }},
        {lib + "help16.png", 16, [](QPainter& p) { circleWithGlyph(p, blue, QStringLiteral("?")); }},
        {lib + "helptopic16.png", 16,
         [](QPainter& p) {
             page(p);
             textLines(p, 5, 11, 6, 2);
             QFont font(QStringLiteral("DejaVu Sans"));
             font.setBold(true);
             font.setPixelSize(9);
             p.setFont(font);
             p.setPen(Qt::NoPen);
             p.setBrush(blue);
             p.drawEllipse(QPointF(11.5, 11.5), 4, 4);
             p.setPen(Qt::white);
             // The box is as wide as the disc but half a unit taller, which lowers the centred
             // glyph by a quarter of a unit.
             p.drawText(QRectF(7.5, 7.5, 8, 8.5), Qt::AlignCenter, QStringLiteral("?"));
         }},
        {lib + "context_help16.png", 16,
         [](QPainter& p) {
             p.setPen(pen(outline));
             p.setBrush(paper);
             p.drawPolygon(
                 QPolygonF({{2, 1.5}, {2, 12}, {4.5, 9.5}, {6.5, 14}, {8, 13.3}, {6, 9}, {9.5, 9}}));
             QFont font(QStringLiteral("DejaVu Sans"));
             font.setBold(true);
             font.setPixelSize(9);
             p.setFont(font);
             p.setPen(blue);
             p.drawText(QRectF(8, 0, 8, 10), Qt::AlignCenter, QStringLiteral("?"));
         }},
        {lib + "info16.png", 16, [](QPainter& p) { circleWithGlyph(p, blue, QStringLiteral("i")); }},
        {lib + "properties16.png", 16,
         [](QPainter& p) {
             page(p);
             p.setPen(pen(blue, 1.4));
             for (int i = 0; i < 3; ++i) {
                 // A point drawn with the round pen gives a dot 1.4 units wide. The rows lie at y
                 // 6, 8.5 and 11.
                 p.drawPoint(QPointF(5.5, 6 + 2.5 * i));
                 p.drawLine(QPointF(7.5, 6 + 2.5 * i), QPointF(10.5, 6 + 2.5 * i));
             }
         }},
        {lib + "settings16.png", 16,
         [](QPainter& p) {
             gear(p, {8, 8}, 6.8, grey);
         }},
        {lib + "clock16.png", 16, clockFace},
        {lib + "go_to_subprogram16.png", 16,
         [](QPainter& p) {
             dataflowPicture(p, blue);
             p.setPen(pen(green.darker(130), 1.6));
             p.drawLine(QPointF(2, 13), QPointF(7, 13));
             p.setBrush(green);
             p.setPen(pen(green.darker(130)));
             // The head starts at 6.5 and covers the end of the shaft at 7. The arrow fits in the
             // space below the first box and left of the second.
             p.drawPolygon(QPolygonF({{6.5, 10.5}, {9, 13}, {6.5, 15.5}}));
         }},
        {lib + "add_text16.png", 16,
         [](QPainter& p) {
             QFont font(QStringLiteral("DejaVu Serif"));
             font.setBold(true);
             font.setPixelSize(13);
             p.setFont(font);
             p.setPen(outline);
             // The letter's box stops at x 12, which moves the letter to the left and leaves the
             // lower right corner to the badge.
             p.drawText(QRectF(0, 0, 12, 15), Qt::AlignCenter, QStringLiteral("T"));
             plusBadge(p, {12, 12});
         }},
        {lib + "close.png", 16, [](QPainter& p) { cross(p, grey.darker(120), 4.5, 1.8); }},
        {lib + "close_mouseover.png", 16,
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(red);
             p.drawEllipse(QPointF(8, 8), 7, 7);
             // With an inset of 5 the arms end about 4.2 units from the centre, well inside the
             // disc of radius 7.
             cross(p, Qt::white, 5, 1.8);
         }},
        {lib + "step_transition_before.png", 16,
         [](QPainter& p) {
             // The line comes first because the filled boxes have to cover it. Green marks the
             // step and transition being added, ahead of the grey step that is there already.
             chartLine(p, 8, 0.5, 15.5, grey);
             stepBox(p, QPointF(8, 4), green);
             transitionBar(p, QPointF(8, 8.5), green);
             stepBox(p, QPointF(8, 13), grey);
         }},
        {lib + "step_transition_after.png", 16,
         [](QPainter& p) {
             chartLine(p, 8, 0.5, 15.5, grey);
             stepBox(p, QPointF(8, 3), grey);
             transitionBar(p, QPointF(8, 7.5), green);
             stepBox(p, QPointF(8, 12), green);
         }},
        {lib + "alternativebranch_left.png", 16, [](QPainter& p) { branch(p, true, false); }},
        {lib + "alternativebranch_right.png", 16, [](QPainter& p) { branch(p, false, false); }},
        {lib + "parallelbranch_left.png", 16, [](QPainter& p) { branch(p, true, true); }},
        {lib + "parallelbranch_right.png", 16, [](QPainter& p) { branch(p, false, true); }},
        {lib + "jump_after.png", 16,
         [](QPainter& p) {
             // The line ends at 7, where the green arrow takes over: after a jump the chart does
             // not go on below.
             chartLine(p, 8, 0.5, 7, grey);
             stepBox(p, QPointF(8, 3.5), grey);
             p.setPen(pen(green.darker(130), 1.4));
             p.drawLine(QPointF(8, 7), QPointF(8, 12));
             p.setBrush(green);
             p.drawPolygon(QPolygonF({{4.5, 11}, {11.5, 11}, {8, 15}}));
         }},
        {app + "newproject16.png", 16,
         [](QPainter& p) {
             page(p);
             textLines(p, 5, 10.5, 6, 3);
             star(p, {12, 4}, 4, amber);
         }},
        {app + "simulation16.png", 16,
         [](QPainter& p) {
             p.setPen(pen(outline));
             p.setBrush(QColor(0xe4, 0xf0, 0xfb));
             p.drawRoundedRect(QRectF(1.5, 2.5, 13, 9), 1, 1);
             p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
             p.drawLine(QPointF(8, 11.5), QPointF(8, 14.5));
             p.setPen(pen(green.darker(110), 1.3));
             p.drawPolyline(QPolygonF({{3, 9}, {5, 5}, {7, 8}, {9, 4.5}, {11, 8}, {13, 6}}));
         }},
        {app + "interpretation16.png", 16,
         [](QPainter& p) {
             p.setPen(pen(outline));
             p.setBrush(QColor(0x3d, 0x55, 0x70));
             p.drawRect(QRectF(3.5, 3.5, 9, 9));
             p.setPen(pen(grey));
             for (int i = 0; i < 3; ++i) {
                 // The pins lie at y 5.5, 8 and 10.5 on both sides and begin at the body's edges,
                 // 3.5 and 12.5.
                 const double at = 5.5 + 2.5 * i;
                 p.drawLine(QPointF(1, at), QPointF(3.5, at));
                 p.drawLine(QPointF(12.5, at), QPointF(15, at));
             }
             // The narrower triangle spans x 6 to 11, between the body's sides; its fixed height
             // reaches one unit beyond the body above and below.
             playTriangle(p, green, 6, 5);
         }},
        {app + "codegeneration16.png", 16,
         [](QPainter& p) {
             page(p);
             p.setPen(pen(blue, 1.2));
             p.drawPolyline(QPolygonF({{7, 4.5}, {5, 6.5}, {7, 8.5}}));
             p.drawPolyline(QPolygonF({{9, 4.5}, {11, 6.5}, {9, 8.5}}));
             gear(p, {12, 12}, 3.8, grey);
         }},
        {app + "fileclose.png", 16,
         [](QPainter& p) {
             page(p);
             p.setPen(Qt::NoPen);
             p.setBrush(red);
             p.drawEllipse(QPointF(11.5, 11.5), 4, 4);
             p.setPen(pen(Qt::white, 1.4));
             p.drawLine(QPointF(10, 10), QPointF(13, 13));
             p.drawLine(QPointF(13, 10), QPointF(10, 13));
         }},
    };
}

// A new painter for each picture means that the pens, brushes, fonts and scales the drawing
// functions leave behind cannot reach the next icon.
QImage paint(const Icon& icon) {
    QImage image(icon.size, icon.size, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels, so it has to be cleared before anything is drawn on it;
    // what stays untouched is transparent in the PNG.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    icon.draw(painter);
    return image;
}

// Every icon three times enlarged on a light and a dark ground, with its name.
QImage contactSheet(const std::vector<Icon>& all) {
    const int columns = 6;
    const int cellWidth = 150;
    const int cellHeight = 96;
    // This rounds up, so that a last row that is not full still gets its place: 13 icons give 18 /
    // 6 = 3 rows. An empty list gives no rows and an empty image, which cannot be saved.
    const int rows = int(all.size() + columns - 1) / columns;
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    painter.setFont(font);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The cells fill row by row: index 8 is column 2 of row 1, at (300, 96).
        const QPoint cell(int(i % columns) * cellWidth, int(i / columns) * cellHeight);
        const QImage image = paint(all[i]);
        // An icon of 24 pixels is 72 enlarged and still fits this ground of 76 with its margin of
        // 2.
        painter.fillRect(QRect(cell + QPoint(4, 4), QSize(76, 76)), QColor(0xee, 0xee, 0xee));
        painter.fillRect(QRect(cell + QPoint(84, 4), QSize(60, 40)), QColor(0x33, 0x33, 0x33));
        // The painter has no smooth scaling switched on, so each pixel of the icon shows as a
        // block of three by three.
        painter.drawImage(QRect(cell + QPoint(6, 6), image.size() * 3), image);
        painter.drawImage(cell + QPoint(90, 10), image);
        // The third copy, in its real size, stands on the sheet's own white.
        painter.drawImage(cell + QPoint(90, 50), image);
        painter.setPen(Qt::black);
        // The part after the first slash is shown, so "tolvane_lib/open16.png" appears as
        // "open16.png".
        painter.drawText(QRect(cell + QPoint(4, 80), QSize(cellWidth - 8, 14)), Qt::AlignLeft,
                         all[i].file.section('/', 1));
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    // The application object has to exist before text is drawn with fonts. It also takes Qt's own
    // options out of argc, which is why the arguments are counted after it.
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <icon folder> <contact sheet png>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::vector<Icon> all = icons();
    for (const Icon& icon : all) {
        const QString file = folder.filePath(icon.file);
        // This makes the subfolder with its parents and does no harm if it exists. A failure shows
        // when the picture is saved.
        QDir().mkpath(QFileInfo(file).path());
        // The format follows from the file's suffix. The first failure ends the run with status 1,
        // and the icons written before it stay in the folder.
        if (!paint(icon).save(file)) {
            std::cerr << "cannot write " << file.toStdString() << '\n';
            return 1;
        }
    }
    // The sheet paints the icons anew from the table and does not read the files back. Its folder
    // is not made here, so it has to exist.
    return contactSheet(all).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
