/*
 * Looks for a line crossing a band of rows near the bottom of an image. findLine converts to Gray,
 * filters for edges, zeroes weak responses and collects the strongest column of each band row; the
 * median of these is the crossing if enough rows answered and they lie close together. The setters
 * only store values that findLine reads, and nothing is kept between searches.
 */
#include "zeb/cv/LineDetector.h"

#include "zeb/core/image/Overlays.h"
#include "zeb/cv/Convert.h"
#include "zeb/cv/Filter.h"
#include "zeb/cv/Operations.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zeb::cv {

namespace {

using zeb::core::Point;

constexpr int kLargestDeviation = 50;
constexpr int kCrossArm = 10;

void addRedLine(zeb::core::image::Image& image, int x1, int y1, int x2, int y2) {
    addLine(image, zeb::core::Line{Point{x1, y1}, Point{x2, y2}, zeb::core::Color::red});
}

// The column of the row's greatest sample, the leftmost on ties, when it is above 0.
int strongestColumn(const unsigned char* row, int width) {
    // max_element returns the end of an empty range, so the width must be at least 1 for the read
    // below.
    const unsigned char* strongest = std::max_element(row, row + width);
    return *strongest > 0 ? static_cast<int>(strongest - row) : -1;
}

} // namespace

void LineDetector::setThreshold(unsigned threshold) {
    m_threshold = std::min(threshold, 255u);
}

zeb::core::image::Image LineDetector::findLine(const zeb::core::image::Image& image, Dir direction,
                                               Point* found) const {
    // Set before any return, so that each early exit reports no crossing.
    if (found) {
        found->x = -1;
        found->y = -1;
    }
    if (image.isNull())
        return image;
    const zeb::core::image::Image gray = convert(image, zeb::core::image::Format::Gray);
    const zeb::core::image::Image edges =
        direction == Vertical ? filter::sobelVert3x3(gray, true) : filter::sobelHoriz3x3(gray, true);
    zeb::core::image::Image working = thresholdLT(edges, static_cast<int>(m_threshold), 0);

    // The band in unsigned arithmetic: settings beyond the image wrap and fail the test.
    const unsigned height = static_cast<unsigned>(working.info().height);
    // With the default 20 and 20, a height of 480 gives rows 440 to 459. A height of 30 gives
    // bottom 10 and a top that wraps to a huge value, so top < bottom fails.
    const unsigned bottom = height - m_searchStart;
    const unsigned top = bottom - m_searchHeight;
    if (working.isNull() || !(top < bottom && top < height && bottom != 0 && bottom <= height))
        return working;
    const int width = working.info().width;
    const int first = static_cast<int>(top);
    const int end = static_cast<int>(bottom);
    addRedLine(working, 0, first, width, first);
    addRedLine(working, 0, end, width, end);

    std::vector<int> columns;
    for (int y = first; y < end; ++y) {
        const int column =
            strongestColumn(working.constData() + static_cast<long>(y) * working.step(), width);
        if (column >= 0)
            columns.push_back(column);
    }
    const int n = static_cast<int>(columns.size());
    // More than half the rows must answer, 11 of 20 for instance. The minimum of 2 matters for a
    // band of one row, which therefore never yields a crossing.
    if (n < 2 || static_cast<unsigned>(n) <= m_searchHeight / 2)
        return working;
    std::sort(columns.begin(), columns.end());
    // For an even count this is the upper middle value: 10, 12, 14, 90 gives 14, with a mean
    // deviation of 82 / 4 = 20, which is accepted despite the outlier.
    const int median = columns[n / 2];
    long deviation = 0;
    for (int column : columns)
        deviation += std::abs(column - median);
    if (deviation / n > kLargestDeviation)
        return working;
    const int middle = static_cast<int>((top + bottom) / 2);
    if (found) {
        found->x = median;
        found->y = middle;
    }
    addRedLine(working, median - kCrossArm, middle, median + kCrossArm, middle);
    addRedLine(working, median, middle - kCrossArm, median, middle + kCrossArm);
    return working;
}

} // namespace zeb::cv
