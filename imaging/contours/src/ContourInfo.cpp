/*
 * Measures a contour once, on construction, by summing over the segments between consecutive
 * points.
 */
#include "zeb/cv/contour/ContourInfo.h"

#include "zeb/cv/Exception.h"

#include <cmath>
#include <cstdint>

namespace zeb::cv::contour {

ContourInfo::ContourInfo(const zeb::core::List<zeb::core::Point>& contour) : m_contour(contour) {
    update();
}

void ContourInfo::update() {
    if (m_contour.isEmpty())
        throw Exception("Contour has no points.");
    float length = 0.0f;
    // Wide, so that the sum of a large border's cross products cannot overflow.
    std::int64_t areaSum = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    // The last point is not joined to the first; a single point has no segment and keeps length
    // and area 0.
    for (qsizetype i = 0; i + 1 < m_contour.size(); ++i) {
        const zeb::core::Point& a = m_contour[i];
        const zeb::core::Point& b = m_contour[i + 1];
        const float d = dist(a, b);
        length += d;
        // The unit square (0, 0), (1, 0), (1, 1), (0, 1), (0, 0) sums to 2, hence area 1.
        areaSum += std::int64_t{a.x} * b.y - std::int64_t{b.x} * a.y;
        sumX += double(d) * (a.x + b.x);
        sumY += double(d) * (a.y + b.y);
    }
    m_length = length;
    m_area = static_cast<int>(areaSum / 2);
    m_center = {};
    if (length != 0.0f) {
        // The sums hold a + b, twice each midpoint, so the divisor is doubled too.
        const float twiceLength = 2.0f * length;
        m_center = {sumX / twiceLength, sumY / twiceLength};
    }
}

float ContourInfo::dist(const zeb::core::Point& a, const zeb::core::Point& b) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

} // namespace zeb::cv::contour
