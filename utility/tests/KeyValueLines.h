#pragma once

#include "util/KeyValue.h"

#include <string>
#include <vector>

namespace key_value_testing {

// The entries of a key-value table in their order, one "key=value" line each.
inline std::vector<std::string> entries(const util::KeyValue& table) {
    std::vector<std::string> lines;
    for (auto it = table.beginInOrder(); it != table.endInOrder(); ++it)
        lines.push_back(util::KeyValue::keyFromIterator(it) + "=" + util::KeyValue::valueFromIterator(it));
    return lines;
}

} // namespace key_value_testing
