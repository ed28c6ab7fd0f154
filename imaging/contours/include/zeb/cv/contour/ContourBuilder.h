#pragma once

#include "zeb/core/Containers.h"
#include "zeb/core/Geometry.h"

namespace zeb::cv::contour::processors {

// Records a traced border as its points: the start, then one point per move.
class ContourBuilder {
public:
    explicit ContourBuilder(zeb::core::List<zeb::core::Point>& points) : m_points(points) {}

    void begin(const zeb::core::Point& start);
    // A move in chain-code direction 0 (east) to 7 (north-east), clockwise with y down.
    void add(unsigned direction);
    void finish() {}

private:
    zeb::core::List<zeb::core::Point>& m_points;
    zeb::core::Point m_current;
};

// Lets a border be traced (and its pixels marked visited) without recording it.
class EmptyContourBuilder {
public:
    void begin(const zeb::core::Point&) {}
    void add(unsigned) {}
    void finish() {}
};

} // namespace zeb::cv::contour::processors
