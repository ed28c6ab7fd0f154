/*
 * Picks the largest font size that fits whenever the text, a size limit or the widget's size
 * changes. The setters return early on an unchanged value, and otherwise lead to fitTo. The
 * constructors do not fit their text; the first resize event does.
 */
#include "zeb/qt/gui/widgets/ScaledLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace zeb::qt::gui::widgets {

ScaledLabel::ScaledLabel(QWidget* parent, Qt::WindowFlags flags) : ScaledLabel(QString(), parent, flags) {}

ScaledLabel::ScaledLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setScaledContents(true);
}

void ScaledLabel::setText(const QString& text) {
    if (text == QLabel::text()) {
        return;
    }
    QLabel::setText(text);
    fitTo(size());
}

void ScaledLabel::setMaximumPixelSize(int size) {
    if (size == m_maximumPixelSize) {
        return;
    }
    m_maximumPixelSize = size;
    fitTo(this->size());
}

void ScaledLabel::setMinimumPixelSize(int size) {
    if (size == m_minimumPixelSize) {
        return;
    }
    m_minimumPixelSize = size;
    fitTo(this->size());
}

void ScaledLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fitTo(event->size());
}

void ScaledLabel::fitTo(const QSize& size) {
    QFont fitted = font();
    int pixelSize = m_maximumPixelSize;
    // With limits 32 and 0 and a text that first fits at 20, this measures 32, 31 and so on down
    // to 20, then breaks. If nothing fits, it ends at the minimum, which is used without being
    // measured.
    while (pixelSize > m_minimumPixelSize) {
        fitted.setPixelSize(pixelSize);
        const QFontMetrics metrics(fitted);
        if (metrics.horizontalAdvance(text()) <= size.width() && metrics.height() <= size.height()) {
            break;
        }
        --pixelSize;
    }
    // A size of 0 is no font size: the last one tried stays.
    if (pixelSize > 0) {
        fitted.setPixelSize(pixelSize);
    }
    setFont(fitted);
}

} // namespace zeb::qt::gui::widgets
