#pragma once

#include <QSlider>

namespace plugin::gui::widgets {

// A slider whose disabled background is white, as the sensor and input
// dialogs show it.
class Slider : public QSlider {
public:
    explicit Slider(QWidget* parent = nullptr);
    Slider(Qt::Orientation orientation, QWidget* parent = nullptr);

private:
    void whitenDisabledBackground();
};

} // namespace plugin::gui::widgets
