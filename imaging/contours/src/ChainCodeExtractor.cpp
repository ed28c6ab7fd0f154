/*
 * Packs the non-zero pixels of an image into one bit each and walks along the borders between set
 * and unset pixels. begin() fills the bits and scans to the first start; each nextContour() traces
 * from that start, marks the pixels it passes as visited and scans on to the next one. The scan
 * position and the inner flag therefore describe the border still to come, and must be read before
 * it is traced. Without begin(), or after end(), nothing is traced.
 */
#include "zeb/cv/contour/ChainCodeExtractor.h"

#include "zeb/core/image/Image.h"
#include "zeb/cv/contour/ContourBuilder.h"

namespace zeb::cv::contour {

namespace {

// These values index m_offsets and are handed to the processor's add(), so their order must match
// both.
enum ChainDirection : unsigned {
    ChainEast,
    ChainSouthEast,
    ChainSouth,
    ChainSouthWest,
    ChainWest,
    ChainNorthWest,
    ChainNorth,
    ChainNorthEast
};

// Whether the move in `direction` from pixel (x, y) stays inside the image.
bool chainMoveStaysInside(unsigned direction, int x, int y, int width, int height) {
    // Neighbours are found by adding to a flat index, which knows no row ends: without these
    // checks, east of the last column would be the first pixel of the next row.
    const bool lastColumn = x == width - 1;
    const bool firstColumn = x == 0;
    const bool firstRow = y == 0;
    const bool lastRow = y == height - 1;
    switch (direction) {
    case ChainEast:
        return !lastColumn;
    case ChainSouthEast:
        return !lastColumn && !lastRow;
    case ChainSouth:
        return !lastRow;
    case ChainSouthWest:
        return !firstColumn && !lastRow;
    case ChainWest:
        return !firstColumn;
    case ChainNorthWest:
        return !firstColumn && !firstRow;
    case ChainNorth:
        return !firstRow;
    default: // ChainNorthEast
        return !lastColumn && !firstRow;
    }
}

} // namespace

void ChainCodeExtractor::begin(const zeb::core::image::Image& image) {
    m_inner = false;
    m_position = 0;
    m_active = true;

    // A null image counts as 0 by 0, so the scan ends at once and hasNext() is false.
    const int width = image.isNull() ? 0 : image.info().width;
    const int height = image.isNull() ? 0 : image.info().height;
    m_foreground.resize(width, height);
    m_foreground.clear();
    BitImage::Writer writer(m_foreground);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = image.constData() + static_cast<std::ptrdiff_t>(y) * image.step();
        for (int x = 0; x < width; ++x)
            writer.append(row[x] != 0);
    }
    // With 50 pixels, append() has stored the first 32 and the other 18 are still in the writer.
    writer.flush();
    m_visited.resize(width, height);
    m_visited.clear();

    const std::ptrdiff_t w = width;
    // For width 5 these are 1, 6, 5, 4, -1, -6, -5, -4.
    m_offsets = {1, w + 1, w, w - 1, -1, -w - 1, -w, 1 - w};
    moveToNextContour();
}

bool ChainCodeExtractor::nextContour(zeb::core::List<zeb::core::Point>& points) {
    processors::ContourBuilder builder(points);
    return traceNext(builder);
}

bool ChainCodeExtractor::nextContour() {
    processors::EmptyContourBuilder builder;
    return traceNext(builder);
}

template <class Processor> bool ChainCodeExtractor::traceNext(Processor& processor) {
    // Returns before the processor is begun, so the caller's points stay untouched.
    if (!m_active || !hasNext())
        return false;
    const int width = m_foreground.width();
    const int height = m_foreground.height();
    const std::size_t start = m_position;
    std::size_t current = start;
    processor.begin(posToXY(start));
    // An outer start has no foreground to the north and a hole's start none to the south, so the
    // clockwise search begins just past that side.
    unsigned search = m_inner ? ChainSouthWest : ChainNorthEast;
    // Two pixels alone in the top row, at (0, 0) and (1, 0): the search finds east, then from the
    // second pixel west, which is the start again, giving (0, 0), (1, 0), (0, 0).
    for (;;) {
        m_visited.set(current);
        const int x = static_cast<int>(current % static_cast<std::size_t>(width));
        const int y = static_cast<int>(current / static_cast<std::size_t>(width));
        bool moved = false;
        std::size_t next = 0;
        unsigned direction = 0;
        for (unsigned i = 0; i < 8 && !moved; ++i) {
            direction = (search + i) % 8;
            if (!chainMoveStaysInside(direction, x, y, width, height))
                continue;
            next = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(current) + m_offsets[direction]);
            moved = m_foreground.test(next);
        }
        if (!moved)
            break; // an isolated pixel
        processor.add(direction);
        // Search again from a quarter turn back from the move.
        search = (direction + 6) % 8;
        if (next == start)
            break;
        current = next;
    }
    processor.finish();
    moveToNextContour();
    return true;
}

void ChainCodeExtractor::moveToNextContour() {
    if (!m_active)
        return;
    const std::size_t count = m_foreground.pixelCount();
    const auto width = static_cast<std::size_t>(m_foreground.width());
    const std::size_t lastRowStart = count - width;
    while (m_position < count) {
        if (m_position % 32 == 0 && m_foreground.word(m_position / 32) == 0) {
            m_position += 32; // a word without foreground
            continue;
        }
        const std::size_t i = m_position;
        // A pixel passed by an earlier trace is no start, which also takes the scan beyond the
        // border just traced.
        if (m_foreground.test(i) && !m_visited.test(i)) {
            // Settles the first and last rows before the row above or below is read, so neither i
            // - width nor i + width leaves the image.
            if (i < width || i >= lastRowStart || !m_foreground.test(i - width)) {
                m_inner = false;
                return;
            }
            if (!m_foreground.test(i + width)) {
                m_inner = true;
                return;
            }
        }
        ++m_position;
    }
    // Skipping a word can overshoot: with 50 pixels the position goes from 32 to 64.
    m_position = count;
}

zeb::core::Point ChainCodeExtractor::posToXY(std::size_t index) const {
    const auto width = static_cast<std::size_t>(m_foreground.width());
    // Index 13 at width 5 is (3, 2). The width is not 0 here, as traceNext() has checked that a
    // border remains.
    return {static_cast<int>(index % width), static_cast<int>(index / width), zeb::core::Color::red};
}

} // namespace zeb::cv::contour
