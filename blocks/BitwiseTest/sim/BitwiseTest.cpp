#include "blocks/families/IntegerOperation.h"
#include "blocks/frame/Library.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// 1 when bit "bit" of "input" is set, else 0. A negative bit number tests bit
// 0; others are folded to their low five bits (33 tests bit 1).
constexpr std::int32_t testBit(std::int32_t bit, std::int32_t input) {
    const std::uint32_t mask = 1u << ((bit < 0 ? 0 : bit) & 31);
    return (static_cast<std::uint32_t>(input) & mask) != 0 ? 1 : 0;
}

using BitwiseTest = blocks::families::IntegerOperation<"bit", "input", &testBit>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Bitwise Test", block<BitwiseTest>("ZEB GmbH Bitwise Test"))
