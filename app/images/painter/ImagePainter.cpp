// Draws the application's pictures (the splash picture, which the About box
// shows too, and the demonstration projects' icons) into the directory given
// as the only argument. Run by the target tolvane_app_images; the pictures are
// kept in the tree.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

const QColor boardGreen(24, 110, 70);
const QColor titleBlue(16, 52, 110);

// The fill is needed because a new QImage of a given size holds uninitialised pixels; what a
// picture leaves undrawn stays transparent.
QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A board seen from above: the printed circuit with its processor, pin rows
// and two LEDs.
void drawBoard(QPainter& painter, const QRectF& area) {
    painter.setPen(QPen(boardGreen.darker(140), 2));
    painter.setBrush(boardGreen);
    painter.drawRoundedRect(area, 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 34));
    // The processor is always 44 by 44 and does not scale with the area. On the splash board,
    // centred at (95, 195), it spans (73, 173) to (117, 217).
    const QRectF chip(area.center() - QPointF(22, 22), QSizeF(44, 44));
    painter.drawRect(chip);
    painter.setBrush(QColor(200, 200, 200));
    for (int pin = 0; pin < 8; ++pin) {
        // Pins are 2 high at a pitch of 5, starting 4 below the chip's top: on the splash board
        // from 177 to 212, inside the chip's edge at 217.
        const double along = chip.top() + 4 + pin * 5;
        painter.drawRect(QRectF(chip.left() - 5, along, 5, 2));
        painter.drawRect(QRectF(chip.right(), along, 5, 2));
    }
    painter.setBrush(QColor(220, 190, 60));
    // Twelve dots have eleven gaps, hence the division by 11: the first sits 14 from the left edge
    // and the last 14 from the right, whatever the width.
    for (int pin = 0; pin < 12; ++pin)
        painter.drawEllipse(QPointF(area.left() + 14 + pin * (area.width() - 28) / 11, area.top() + 12), 3,
                            3);
    painter.setBrush(QColor(240, 60, 50));
    painter.drawEllipse(QPointF(area.left() + 20, area.bottom() - 18), 6, 6);
    painter.setBrush(QColor(80, 220, 90));
    painter.drawEllipse(QPointF(area.left() + 40, area.bottom() - 18), 6, 6);
}

QImage splash() {
    QImage image = canvas(453, 340);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, 340);
    background.setColorAt(0, QColor(250, 252, 255));
    background.setColorAt(1, QColor(214, 228, 244));
    painter.fillRect(image.rect(), background);
    // Painted after the background, which would otherwise cover the stripe.
    painter.fillRect(QRectF(0, 0, 12, 340), titleBlue);
    drawBoard(painter, QRectF(30, 120, 130, 150));
    QFont title(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text the same height whatever the screen's resolution. If the
    // named font is not installed, Qt substitutes another and the picture differs.
    title.setPixelSize(38);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(titleBlue);
    // The point is the left end of the text's baseline, not its top corner.
    painter.drawText(QPointF(180, 70), QStringLiteral("Tolvane"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(13);
    painter.setFont(subtitle);
    painter.setPen(titleBlue.lighter(160));
    painter.drawText(QPointF(182, 92), QStringLiteral("Charts and dataflow for the Trenvik Vesk"));
    painter.setPen(QPen(titleBlue.lighter(200), 1));
    painter.drawLine(QPointF(182, 140), QPointF(430, 140));
    return image;
}

QImage blinky() {
    QImage image = canvas(64, 64);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(240, 170, 40), 3, Qt::SolidLine, Qt::RoundCap));
    for (int ray = 0; ray < 8; ++ray) {
        // Each ray starts from the untouched coordinate system; without save and restore the
        // translations and rotations would add up. Eight steps of 45 degrees close the circle.
        painter.save();
        painter.translate(32, 28);
        painter.rotate(ray * 45);
        // Drawn upwards from the lamp's centre, from 19 to 27 away, which leaves a gap around the
        // lamp of radius 14.
        painter.drawLine(QPointF(0, -19), QPointF(0, -27));
        painter.restore();
    }
    // The gradient's centre lies 4 left of and 4 above the lamp's, so the highlight looks lit from
    // the upper left.
    QRadialGradient glow(QPointF(28, 24), 16);
    glow.setColorAt(0, QColor(255, 200, 190));
    glow.setColorAt(1, QColor(220, 30, 30));
    painter.setPen(QPen(QColor(140, 10, 10), 1.5));
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(32, 28), 14, 14);
    painter.setPen(QPen(QColor(120, 120, 120), 3));
    // The legs start at 42, the lamp's lowest point (28 + 14), and differ in length, 60 against
    // 56.
    painter.drawLine(QPointF(27, 42), QPointF(27, 60));
    painter.drawLine(QPointF(37, 42), QPointF(37, 56));
    return image;
}

QImage pong() {
    QImage image = canvas(64, 64);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 24));
    painter.drawRoundedRect(QRectF(2, 6, 60, 52), 6, 6);
    painter.setBrush(Qt::white);
    // The bats mirror each other about the net at x = 32: 8 to 12 on the left, 52 to 56 on the
    // right.
    painter.drawRect(QRectF(8, 14, 4, 16));
    painter.drawRect(QRectF(52, 32, 4, 16));
    painter.drawEllipse(QPointF(34, 26), 3.5, 3.5);
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1, Qt::DashLine));
    painter.drawLine(QPointF(32, 9), QPointF(32, 55));
    return image;
}

QImage lumbrelVesk() {
    QImage image = canvas(64, 64);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBoard(painter, QRectF(4, 18, 40, 40));
    painter.setPen(QPen(titleBlue, 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (int wave = 0; wave < 3; ++wave) {
        // Radii 8, 15 and 22 around (44, 18), the board's upper right corner, so the waves seem to
        // leave from it.
        const double radius = 8 + wave * 7;
        // Angles are in sixteenths of a degree: starting at three o'clock, 90 * 16 sweeps a
        // quarter circle counterclockwise, away from the board.
        painter.drawArc(QRectF(44 - radius, 18 - radius, 2 * radius, 2 * radius), 0, 90 * 16);
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before any text is drawn, since fonts need it. It also takes Qt's own options out
    // of the arguments, so the count below sees only the rest.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <images directory>\n", argv[0]);
        return 1;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    // Stops at the first picture that cannot be saved, leaving the earlier ones written. Saving
    // creates no directories, so the examples directory must already exist below the given one.
    const bool written = splash().save(directory.filePath(QStringLiteral("trenvikvesk_splashscreen.png"))) &&
                         blinky().save(directory.filePath(QStringLiteral("examples/blinky.png"))) &&
                         pong().save(directory.filePath(QStringLiteral("examples/pong.png"))) &&
                         lumbrelVesk().save(directory.filePath(QStringLiteral("examples/lumbrelvesk.png")));
    return written ? 0 : 1;
}
