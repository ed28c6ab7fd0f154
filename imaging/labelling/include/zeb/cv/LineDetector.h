#pragma once

#include "zeb/core/Geometry.h"
#include "zeb/core/image/Image.h"

namespace zeb::cv {

// Finds where a line crosses a horizontal band near the bottom of an image: the
// image becomes thresholded edge strength, each row of the band votes with the
// column of its strongest response, and the median column is taken when the
// votes agree.
class LineDetector {
public:
    // 0 searches with the vertical Sobel filter (lines across the rows), any
    // other value with the horizontal one.
    enum Dir : int { Vertical = 0, Horizontal = 1 };

    unsigned threshold() const { return m_threshold; }
    unsigned searchStart() const { return m_searchStart; }
    unsigned searchHeight() const { return m_searchHeight; }
    // Edge responses below the threshold count as none; 256 and above store 255.
    void setThreshold(unsigned threshold);
    // Rows between the band and the bottom edge.
    void setSearchStart(unsigned rows) { m_searchStart = rows; }
    // Rows in the band.
    void setSearchHeight(unsigned rows) { m_searchHeight = rows; }

    // The edge image, with the band and a found crossing drawn as red overlay
    // lines. `found` receives the crossing, (-1, -1) when there is none.
    zeb::core::image::Image findLine(const zeb::core::image::Image& image, Dir direction,
                                     zeb::core::Point* found) const;

private:
    unsigned m_threshold = 0;
    unsigned m_searchStart = 20;
    unsigned m_searchHeight = 20;
};

} // namespace zeb::cv
