#include "blocks/families/IntegerOperation.h"
#include "blocks/frame/Library.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// Shift counts are folded to their low five bits: 32 shifts by 0, -1 by 31.
constexpr std::int32_t shiftCount(std::int32_t shift) {
    return shift & 31;
}

// Bits shifted out are lost and zeros come in; the sign bit is just bit 31.
constexpr std::int32_t shiftLeft(std::int32_t input, std::int32_t shift) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(input) << shiftCount(shift));
}

// Arithmetic: the sign bit fills the vacated bits.
constexpr std::int32_t shiftRight(std::int32_t input, std::int32_t shift) {
    return input >> shiftCount(shift);
}

using BitwiseShiftLeft = blocks::families::IntegerOperation<"input", "shift", &shiftLeft>;
using BitwiseShiftRight = blocks::families::IntegerOperation<"input", "shift", &shiftRight>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Bitwise Shift", block<BitwiseShiftLeft>("ZEB GmbH Bitwise Shift Left"),
              block<BitwiseShiftRight>("ZEB GmbH Bitwise Shift Right"))
