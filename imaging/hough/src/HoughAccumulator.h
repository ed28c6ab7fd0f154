#pragma once

// The Hough line accumulator: votes of feature points for (rho, theta) cells, and
// the cells that stand out as lines. Theta runs over [0, pi) in whole steps; rho
// is x cos(theta) + y sin(theta) in whole steps, over the range the region's
// diagonal allows, so every vote falls into the accumulator.

#include <cstddef>

namespace zeb::cv::hough {

struct LinePolar {
    float rho = 0.0f;
    float theta = 0.0f;
};

// The region whose non-zero bytes are the feature points.
struct FeatureRegion {
    const unsigned char* first = nullptr;
    int step = 0;
    int width = 0;
    int height = 0;
};

// The bytes of work buffer that houghLines needs; false when a step is not a
// positive number, the line count is not positive or the buffer would be too large.
bool houghLineBufferSize(int width, int height, float rhoStep, float thetaStep, int maxLineCount,
                         std::size_t* bytes);

// Stores up to maxLineCount lines: accumulator cells with at least `threshold`
// votes that are local maxima of their 3 x 3 neighbourhood, most votes first
// (ties in order of theta, then rho). `buffer` holds the bytes houghLineBufferSize
// gave for the same arguments. False when those arguments are refused.
bool houghLines(const FeatureRegion& region, float rhoStep, float thetaStep, int threshold, LinePolar* lines,
                int maxLineCount, int* lineCount, unsigned char* buffer);

} // namespace zeb::cv::hough
