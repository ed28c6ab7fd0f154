#pragma once

#include <string>

namespace util {

// Exact, case-sensitive equality of two texts, as a function object.
struct eqstr {
    bool operator()(const std::string& first, const std::string& second) const { return first == second; }
};

} // namespace util
