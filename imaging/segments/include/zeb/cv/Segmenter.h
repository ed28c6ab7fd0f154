#pragma once

#include "zeb/core/Color.h"
#include "zeb/core/Containers.h"
#include "zeb/cv/SegmentList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zeb::core::image {
class Image;
}

namespace zeb::cv {

// Finds colour blobs in three-channel images: each pixel of the region of interest
// is classified by up to 32 defined segments folded into one lookup table, pixels
// of a row form runs, runs that share a column in consecutive rows form regions,
// and each defined segment reports its largest region.
//
// One segmenter serves one thread at a time; it keeps its working buffers between
// segmentations of the same size. A copy copies the table and the buffers.
class Segmenter {
public:
    // Loads the first 32 defined segments; a pixel several accept belongs to the
    // earliest of them.
    void setColorSegments(const SegmentList& segments);
    // Empties the table (the colours and names stay).
    void resetColorSegments();

    // A copy of the image's region of interest with a zeb::core::image::SegmentList
    // attached: one entry per defined segment, in table order, for its largest
    // region (size 0 when it found none). The null image when the image is null
    // or has not three channels.
    zeb::core::image::Image doSegmentation(const zeb::core::image::Image& image);

private:
    // A run of pixels of one defined segment, next to each other in a row.
    struct rlCell {
        // While runs are joined: a smaller index of the same region, or -1 for the
        // first run of a region. While regions are numbered: the region's number.
        std::int32_t label = -1;
        std::uint32_t length = 0;
        std::uint8_t segment = 0;
        std::int32_t start = 0;
        std::int32_t row = 0;
    };
    // Regions beyond this count in one segmentation are not numbered.
    static constexpr int maxNumSegments = 2000;

    void setupSegmentation(int width, int height);
    void flushCurrentCell(rlCell& current, std::int32_t& committed);
    void connectCells(rlCell& current, std::int32_t above);
    std::int32_t rootOf(std::int32_t index);

    std::vector<rlCell> cells;
    // Per column: the last committed run that covers it, or -1.
    std::vector<std::int32_t> previousRow;
    std::uint32_t minRunLength = 4;
    std::uint32_t colorSegmentCount = 0;
    // Bit k of [value][channel]: defined segment k accepts the value in the channel.
    std::uint32_t colorTable[256][3] = {};
    zeb::core::Vector<zeb::core::Color> segmentColors;
    zeb::core::Vector<std::string> segmentNames;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

} // namespace zeb::cv
