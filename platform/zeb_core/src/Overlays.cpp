/*
 * Keeps the lines, points, circles and segments drawn over an image apart from its pixels. Every
 * change goes through ownOverlays, so that images sharing one Overlays object do not see each
 * other's additions. The getters return their lists by value.
 */
#include "zeb/core/image/Overlays.h"

#include "ImageAccess.h"

namespace zeb::core::image {

Overlays& ImageAccess::ownOverlays(Image& image) {
    if (!image.m_overlays)
        image.m_overlays = std::make_shared<Overlays>();
    else if (image.m_overlays.use_count() > 1)
        image.m_overlays = std::make_shared<Overlays>(*image.m_overlays);
    return *image.m_overlays;
}

void addLine(Image& image, const Line& line) {
    ImageAccess::ownOverlays(image).lines.append(line);
}
void addPoint(Image& image, const Point& point) {
    ImageAccess::ownOverlays(image).points.append(point);
}
void addCircle(Image& image, const Circle& circle) {
    ImageAccess::ownOverlays(image).circles.append(circle);
}

List<Line> getLines(const Image& image) {
    const Overlays* overlays = ImageAccess::overlays(image);
    // Reading does not create overlays; an image without them gives an empty list.
    return overlays ? overlays->lines : List<Line>();
}

List<Point> getPoints(const Image& image) {
    const Overlays* overlays = ImageAccess::overlays(image);
    return overlays ? overlays->points : List<Point>();
}

List<Circle> getCircles(const Image& image) {
    const Overlays* overlays = ImageAccess::overlays(image);
    return overlays ? overlays->circles : List<Circle>();
}

SegmentList getSegmentList(const Image& image) {
    const Overlays* overlays = ImageAccess::overlays(image);
    return overlays ? overlays->segments : SegmentList();
}

void setSegmentList(Image& image, const SegmentList& segments) {
    // Replaces the whole segment list, unlike the add functions, which append.
    ImageAccess::ownOverlays(image).segments = segments;
}

} // namespace zeb::core::image
