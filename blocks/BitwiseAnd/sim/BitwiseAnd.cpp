#include "blocks/families/IntegerOperation.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

using BitwiseAnd = blocks::families::IntegerOperation<"op1", "op2", std::bit_and<std::int32_t>{}>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Bitwise And", block<BitwiseAnd>("ZEB GmbH Bitwise And"))
