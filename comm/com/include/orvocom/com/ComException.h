#pragma once

#include "util/Exception.h"

#include <string>

namespace orvocom::com {

// A port's channel failed: the system's words, or the port's own.
class ComException : public util::Exception {
public:
    explicit ComException(const std::string& message);
};

// A wait ended without data: a missing answer, not a broken channel.
class TimeoutException : public ComException {
public:
    TimeoutException();
};

} // namespace orvocom::com
