#include "zeb/qt/gui/option/Page.h"

namespace zeb::qt::gui::option {

Page::Page() = default;

bool Page::finish() {
    return true;
}

} // namespace zeb::qt::gui::option
