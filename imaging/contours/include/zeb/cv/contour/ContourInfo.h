#pragma once

#include "zeb/core/Containers.h"
#include "zeb/core/Geometry.h"

namespace zeb::cv::contour {

// Length, signed area and centre of a traced contour. The contour is referred to,
// not copied: it must outlive this object.
class ContourInfo {
public:
    // Throws zeb::cv::Exception when the contour has no points.
    explicit ContourInfo(const zeb::core::List<zeb::core::Point>& contour);

    const zeb::core::List<zeb::core::Point>& contour() const { return m_contour; }
    float length() const { return m_length; }
    // Its sign gives the tracing direction: outer borders count positive, holes negative.
    int area() const { return m_area; }
    // The length-weighted mean of the segments' midpoints; (0, 0) for length 0.
    zeb::core::PointF center() const { return m_center; }

private:
    void update();
    static float dist(const zeb::core::Point& a, const zeb::core::Point& b);

    const zeb::core::List<zeb::core::Point>& m_contour;
    float m_length = 0.0f;
    int m_area = 0;
    zeb::core::PointF m_center;
};

} // namespace zeb::cv::contour
