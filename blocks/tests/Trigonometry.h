#pragma once

// What the cases of the trigonometric blocks share.

#include "Harness.h"

namespace blocks::test {

// The doubles nearest to the exact values.
inline const double pi = 3.141592653589793;
inline const double halfPi = 1.5707963267948966;

} // namespace blocks::test
