/*
 * Shows a display style by recolouring the palette's Base brush, and keeps the colour found at the
 * first change so that Normal can bring it back.
 */
#include "zeb/qt/gui/widgets/Widget.h"

#include <QPalette>
#include <QWidget>

namespace zeb::qt::gui::widgets {

void Widget::setDisplayStyle(DisplayStyle style) {
    if (style == m_displayStyle) {
        return;
    }
    m_displayStyle = style;
    auto* widget = dynamic_cast<QWidget*>(this);
    if (widget == nullptr) {
        return;
    }
    QPalette palette = widget->palette();
    // Captured only once: later the palette may already hold a style's own colour, which would
    // then be taken for the normal one.
    if (!m_baseCaptured) {
        m_savedBase = palette.color(QPalette::Active, QPalette::Base);
        m_baseCaptured = true;
    }
    QColor base = m_savedBase;
    if (style == Modified) {
        base = QColor(224, 224, 255);
    } else if (style == Highlighted) {
        base = QColor(128, 255, 128);
    }
    base.setAlpha(255);
    palette.setBrush(QPalette::Active, QPalette::Base, QBrush(base));
    palette.setBrush(QPalette::Inactive, QPalette::Base, QBrush(base));
    widget->setPalette(palette);
}

} // namespace zeb::qt::gui::widgets
