#pragma once

#include <QRect>
#include <QSize>

namespace tolvane::gui {

// Where the main window goes when the settings remember nothing: centred at
// 1024 x 768 on a screen larger than that, else maximized over a frame 75
// pixels in from every edge.
struct DefaultGeometry {
    QRect rect;
    bool maximized = false;
};

DefaultGeometry defaultWindowGeometry(const QSize& screen);

} // namespace tolvane::gui
