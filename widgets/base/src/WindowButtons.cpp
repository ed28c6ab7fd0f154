#include "zeb/qt/WindowButtons.h"

namespace zeb::qt {

void setWindowCloseButtonEnabled(QWidget*, bool) {}

} // namespace zeb::qt
