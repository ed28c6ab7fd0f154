/*
 * Checks the mapping of angles into the range above -180 up to and including 180 degrees, first on
 * chosen values and then against an independent formula.
 */
#include "zeb/core/Angle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <utility>
#include <vector>

using zeb::core::mapToMinus180to180Degrees;

TEST(AngleTest, MapsIntoTheHalfOpenTurnAroundZero) {
    // Both -180 and 180 map to 180, since only the upper end belongs to the range. -725 gains two
    // turns: -725 + 720 = -5.
    const std::vector<std::pair<double, double>> cases = {
        {0.0, 0.0},      {90.0, 90.0}, {180.0, 180.0}, {-180.0, 180.0}, {190.0, -170.0},
        {-190.0, 170.0}, {360.0, 0.0}, {540.0, 180.0}, {-725.0, -5.0},  {359.5, -0.5},
    };
    for (const auto& [degrees, expected] : cases)
        EXPECT_DOUBLE_EQ(mapToMinus180to180Degrees(degrees), expected) << degrees;
}

TEST(AngleTest, AgreesWithTheDirectionsArcTangent) {
    // The step of 7.25 is exact in binary and, from -1000, never lands on an odd multiple of 180.
    // There rounding in the sine could turn the reference into -180.
    for (double degrees = -1000.0; degrees <= 1000.0; degrees += 7.25) {
        const double radians = degrees * std::numbers::pi / 180.0;
        const double reference = std::atan2(std::sin(radians), std::cos(radians)) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(mapToMinus180to180Degrees(degrees), reference, 1e-9) << degrees;
    }
}
