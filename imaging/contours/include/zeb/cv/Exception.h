#pragma once

#include "zeb/core/Exception.h"

namespace zeb::cv {

// The image library's exception; only contour extraction throws it.
class Exception : public zeb::core::Exception {
public:
    using zeb::core::Exception::Exception;
};

} // namespace zeb::cv
