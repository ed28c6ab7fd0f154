#pragma once

// Drawings kept with an image: lines, points, circles and the regions a
// segmentation found. They belong to the image value, not to its pixels.

#include "zeb/core/Containers.h"
#include "zeb/core/Geometry.h"
#include "zeb/core/image/Image.h"
#include "zeb/core/image/Segment.h"

namespace zeb::core::image {

// The segment records are this library's own type (the image view draws them),
// so they are held as a value here and the image library needs no hook.
struct Overlays {
    List<Line> lines;
    List<Point> points;
    List<Circle> circles;
    SegmentList segments;
};

void addLine(Image& image, const Line& line);
void addPoint(Image& image, const Point& point);
void addCircle(Image& image, const Circle& circle);
List<Line> getLines(const Image& image);
List<Point> getPoints(const Image& image);
List<Circle> getCircles(const Image& image);
SegmentList getSegmentList(const Image& image);
void setSegmentList(Image& image, const SegmentList& segments);

} // namespace zeb::core::image
