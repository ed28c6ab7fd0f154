#include "blocks/families/IntegerOperation.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

using BitwiseOr = blocks::families::IntegerOperation<"op1", "op2", std::bit_or<std::int32_t>{}>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Bitwise Or", block<BitwiseOr>("ZEB GmbH Bitwise Or"))
