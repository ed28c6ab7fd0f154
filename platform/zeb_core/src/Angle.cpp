/*
 * Wraps degrees into (-180, 180] by dropping whole turns: 540 gives 180, -190 gives 170.
 */
#include "zeb/core/Angle.h"

#include <cmath>

namespace zeb::core {

double mapToMinus180to180Degrees(double degrees) {
    const double turn = std::fmod(degrees, 360.0);
    if (turn > 180.0)
        return turn - 360.0;
    if (turn <= -180.0)
        return turn + 360.0;
    return turn;
}

} // namespace zeb::core
