#include "blocks/families/IntegerOperation.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

using BitwiseExclusiveOr = blocks::families::IntegerOperation<"op1", "op2", std::bit_xor<std::int32_t>{}>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Bitwise Exclusive Or", block<BitwiseExclusiveOr>("ZEB GmbH Bitwise Exclusive Or"))
