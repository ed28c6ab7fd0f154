/*
 * Adjusts the palette once, from either constructor, and for the disabled state only, so an
 * enabled slider keeps the colours it had.
 */
#include "plugin/gui/widgets/Slider.h"

namespace plugin::gui::widgets {

Slider::Slider(QWidget* parent) : QSlider(parent) {
    whitenDisabledBackground();
}

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
    whitenDisabledBackground();
}

void Slider::whitenDisabledBackground() {
    // Works on a copy, since palette() gives read-only access; the change takes effect with
    // setPalette.
    QPalette adjusted = palette();
    adjusted.setBrush(QPalette::Disabled, QPalette::Window, QBrush(Qt::white));
    setPalette(adjusted);
}

} // namespace plugin::gui::widgets
