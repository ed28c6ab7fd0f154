#pragma once

// What the cases of the comparison blocks share.

#include "Harness.h"

namespace blocks::test {

// One step of a comparison block with the result it must write to `output`.
inline Case compare(const std::string& title, const std::string& identifier, const std::string& output,
                    const Variant& op1, const Variant& op2, bool result) {
    return Case(title, identifier).given({in("op1", op1), in("op2", op2)}).writes({out(output, result)});
}

} // namespace blocks::test
