#pragma once

// What the cases of the routing blocks share.

#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {

// Values of several types: the routing blocks hand on the very values they
// read, whatever their type.
inline const Variant text("text");
inline const Variant flag(true);
inline const Variant small(std::int8_t{-7});
inline const Variant real(2.5);
inline const Variant large(std::numeric_limits<std::uint64_t>::max());
inline const Variant nothing;

} // namespace blocks::test
