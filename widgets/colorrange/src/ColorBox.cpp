#include "zeb/qt/colorrangefinder/ColorBox.h"

#include <QPainter>
#include <algorithm>

namespace zeb::qt::colorrangefinder {

namespace {

// Whether a range holds six values inside the fields' limits, so that its
// swatches have a sensible size.
bool isDrawableRange(const zeb::core::IntVector& range) {
    if (range.size() != 6)
        return false;
    const auto within = [](int value, int upper) { return value >= 0 && value <= upper; };
    return within(range[0], 360) && within(range[1], 360) &&
           std::all_of(range.begin() + 2, range.end(), [&](int value) { return within(value, 100); });
}

// Hue `firstHue + column` (whole turns wrapped), saturation `firstSaturation
// + row` percent and the value `value` (0 to 255) at each pixel.
QImage swatchImage(int firstHue, int hueSpan, int firstSaturation, int saturationSpan, int value) {
    QImage swatch(hueSpan, saturationSpan, QImage::Format_RGB32);
    for (int row = 0; row < saturationSpan; ++row) {
        const int saturation = (firstSaturation + row) * 255 / 100;
        for (int column = 0; column < hueSpan; ++column)
            swatch.setPixel(column, row, QColor::fromHsv((firstHue + column) % 360, saturation, value).rgb());
    }
    return swatch;
}

} // namespace

ColorBox::ColorBox(QWidget* parent) : QListWidget(parent) {
    setIconSize(QSize(150, 130));
    setFixedWidth(180);
}

void ColorBox::updateColors(const zeb::core::IntVector& range) {
    clear();
    if (!isDrawableRange(range))
        return;
    const int firstHue = range[0];
    const int hueSpan = range[1] - range[0] + 1 + (range[1] < range[0] ? 360 : 0);
    const int saturationSpan = range[3] - range[2] + 1;
    const int valueSpan = range[5] - range[4];
    // An inverted saturation or value range has no colour to show.
    if (saturationSpan <= 0 || valueSpan < 0)
        return;
    // The lowest, middle and highest value; of a range of two values, both.
    const int count = std::min(valueSpan + 1, 3);
    for (int i = 0; i < count; ++i) {
        const int percent = range[4] + (count > 1 ? i * valueSpan / (count - 1) : 0);
        const QImage swatch = swatchImage(firstHue, hueSpan, range[2], saturationSpan, percent * 255 / 100);
        addItem(new QListWidgetItem(QIcon(labeledPixmap(swatch, percent, range)), QString()));
    }
}

QPixmap ColorBox::labeledPixmap(const QImage& swatch, int value, const zeb::core::IntVector& range) const {
    QPixmap pixmap(150, 130);
    pixmap.fill(Qt::lightGray);
    QPainter painter(&pixmap);
    painter.drawImage(QPoint(44, 17),
                      swatch.scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawText(QPoint(44, 13), QString("h=%1").arg(range[0]));
    painter.drawText(QPoint(110, 13), QString("h=%1").arg(range[1]));
    painter.drawText(QPoint(6, 26), QString("s=%1").arg(range[2]));
    painter.drawText(QPoint(6, 117), QString("s=%1").arg(range[3]));
    painter.drawText(QPoint(71, 128), QString("v=%1").arg(value));
    return pixmap;
}

} // namespace zeb::qt::colorrangefinder
