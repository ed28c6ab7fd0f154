#pragma once

#include "zeb/core/Color.h"

namespace zeb::core {

// A rectangular region of interest of an image: its top-left pixel and size.
struct Roi {
    int x = 0;
    int y = 0;
    Color color = Color::red;
    int width = 0;
    int height = 0;
    bool operator==(const Roi&) const = default;
};

} // namespace zeb::core
