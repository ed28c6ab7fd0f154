#pragma once

class QWidget;

namespace zeb::qt {

// Enables or greys out the close command of a window's system menu. Linux
// window managers offer no such switch of a window that exists, so this does
// nothing here.
void setWindowCloseButtonEnabled(QWidget* window, bool enabled);

} // namespace zeb::qt
