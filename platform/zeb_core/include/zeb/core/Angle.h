#pragma once

namespace zeb::core {

// The same direction as an angle in (-180, 180] degrees.
double mapToMinus180to180Degrees(double degrees);

} // namespace zeb::core
