#pragma once

#include "zeb/core/Containers.h"

#include <QListWidget>

namespace zeb::qt::colorrangefinder {

// Up to three labelled swatches of the colours inside a range, at its lowest,
// middle and highest value: hue grows from left to right, saturation from top
// to bottom.
class ColorBox : public QListWidget {
    Q_OBJECT

public:
    explicit ColorBox(QWidget* parent = nullptr);

public slots:
    // A range as SpinBoxGroup::ranges gives it; one that is not six values
    // inside the fields' limits shows no swatch.
    void updateColors(const zeb::core::IntVector& range);

private:
    // The swatch scaled into a square on light grey, labelled with the range's
    // hue and saturation bounds and the swatch's value.
    QPixmap labeledPixmap(const QImage& swatch, int value, const zeb::core::IntVector& range) const;
};

} // namespace zeb::qt::colorrangefinder
