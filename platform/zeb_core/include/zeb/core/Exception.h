#pragma once

#include <stdexcept>
#include <string>

namespace zeb::core {

// The core library's exception: one message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string getMessage() const { return what(); }
};

} // namespace zeb::core
