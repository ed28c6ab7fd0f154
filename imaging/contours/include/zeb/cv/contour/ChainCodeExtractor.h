#pragma once

#include "zeb/core/Containers.h"
#include "zeb/core/Geometry.h"
#include "zeb/cv/contour/BitImage.h"

#include <array>
#include <cstddef>

namespace zeb::core::image {
class Image;
}

namespace zeb::cv::contour {

// Finds and traces, one after the other, the borders of the regions of non-zero
// pixels of an image: outer borders and the borders of holes, in the raster order
// of their starts. Each border is traced once; the whole image is searched, its
// region of interest is not applied.
class ChainCodeExtractor {
public:
    // Reads the image and moves to the first border.
    void begin(const zeb::core::image::Image& image);
    // Whether a border remains to be traced.
    bool hasNext() const { return m_position < m_foreground.pixelCount(); }
    // Whether the next border is that of a hole.
    bool isInnerContour() const { return m_inner; }
    // Traces the next border, appending its points to `points` (start first and
    // last) or only marking it; false when there is none.
    bool nextContour(zeb::core::List<zeb::core::Point>& points);
    bool nextContour();
    void end() { m_active = false; }

private:
    template <class Processor> bool traceNext(Processor& processor);
    void moveToNextContour();
    zeb::core::Point posToXY(std::size_t index) const;

    // Index offsets of the eight neighbours, in chain-code direction order.
    std::array<std::ptrdiff_t, 8> m_offsets{};
    bool m_active = false;
    BitImage m_foreground;
    BitImage m_visited;
    std::size_t m_position = 0;
    bool m_inner = false;
};

} // namespace zeb::cv::contour
