#pragma once

#include <QLCDNumber>

namespace blocks::gui {

// A seven-segment number display as the block dialogs show a reading: no
// frame, filled segments in the window's text colour, a small decimal point.
inline QLCDNumber* readingDisplay() {
    auto* display = new QLCDNumber;
    display->setFrameShape(QFrame::NoFrame);
    display->setSmallDecimalPoint(true);
    display->setSegmentStyle(QLCDNumber::Filled);
    display->setForegroundRole(QPalette::WindowText);
    return display;
}

// A unit label beside a reading, in twice the usual size.
inline void enlarge(QWidget& label) {
    QFont font = label.font();
    font.setPointSizeF(2 * font.pointSizeF());
    label.setFont(font);
}

} // namespace blocks::gui
