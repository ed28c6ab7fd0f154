#include "zeb/cv/Segmenter.h"

#include "zeb/cv/Operations.h"
#include "zeb/core/image/Overlays.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zeb::cv {

using zeb::core::image::Image;

namespace {

constexpr int kNoSegmentClass = -1;

// A region while it is gathered: its result entry and its centre sums, which
// are wide because a large region's sums exceed 32 bits.
struct RegionRecord {
    zeb::core::image::Segment entry;
    std::uint64_t size = 0;
    std::uint64_t sumX = 0;
    std::uint64_t sumY = 0;
};

zeb::core::Line runLine(std::int32_t start, std::uint32_t length, std::int32_t row) {
    const zeb::core::Color red = zeb::core::Color::red;
    return {{start, row, red}, {start + static_cast<std::int32_t>(length) - 1, row, red}, red};
}

// The run's weight in the centre sums: its length times its middle column.
std::uint64_t runColumnSum(std::int32_t start, std::uint32_t length) {
    return std::uint64_t{length} * (static_cast<std::uint64_t>(start) + length / 2);
}

} // namespace

void Segmenter::setColorSegments(const SegmentList& segments) {
    std::memset(colorTable, 0, sizeof colorTable);
    colorSegmentCount = static_cast<std::uint32_t>(
        std::min<qsizetype>(segments.size(), SegmentColorIndex::maxDiffColorSegments));
    if (colorSegmentCount == 0)
        return;
    segmentColors.resize(colorSegmentCount);
    std::fill(segmentColors.begin(), segmentColors.end(), zeb::core::Color());
    segmentNames.resize(colorSegmentCount);
    std::fill(segmentNames.begin(), segmentNames.end(), std::string());
    for (std::uint32_t k = 0; k < colorSegmentCount; ++k) {
        const Segment& segment = segments.at(k);
        const std::uint32_t bit = std::uint32_t{1} << k;
        for (unsigned c = 0; c < 3; ++c) {
            const SegmentColorIndex& accepted = segment.colorIndex(c);
            const bool switchedOff = !segment.channelUsed(c);
            for (int v = 0; v < 256; ++v) {
                if (switchedOff || accepted.at(static_cast<unsigned char>(v)))
                    colorTable[v][c] |= bit;
            }
        }
        segmentColors[k] = segment.meanColor();
        segmentNames[k] = segment.name();
    }
}

void Segmenter::resetColorSegments() {
    colorSegmentCount = 0;
    std::memset(colorTable, 0, sizeof colorTable);
}

void Segmenter::setupSegmentation(int newWidth, int newHeight) {
    // Released first: after a failed allocation the stored size 0 makes the next
    // segmentation allocate again.
    cells = {};
    previousRow = {};
    width = 0;
    height = 0;
    cells.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    previousRow.resize(static_cast<std::size_t>(newWidth));
    width = newWidth;
    height = newHeight;
    minRunLength = newWidth < 350 ? 2 : 4;
}

Image Segmenter::doSegmentation(const Image& image) {
    if (image.isNull() || image.info().channels != 3)
        return Image();
    Image region = copyRoi(image);
    const int regionWidth = region.isNull() ? 0 : region.info().width;
    const int regionHeight = region.isNull() ? 0 : region.info().height;
    if (regionWidth != width || regionHeight != height)
        setupSegmentation(regionWidth, regionHeight);
    if (colorSegmentCount == 0) {
        zeb::core::image::setSegmentList(region, {});
        return region;
    }

    // Runs: each row's classified pixels, grouped by defined segment.
    std::fill(previousRow.begin(), previousRow.end(), -1);
    std::int32_t committed = 0;
    for (int y = 0; y < height; ++y) {
        const unsigned char* pixel = region.constData() + static_cast<std::ptrdiff_t>(y) * region.step();
        rlCell current{-1, 0, 0, 0, y};
        int previousClass = kNoSegmentClass;
        for (int x = 0; x < width; ++x, pixel += 3) {
            const std::uint32_t mask =
                colorTable[pixel[0]][0] & colorTable[pixel[1]][1] & colorTable[pixel[2]][2];
            if (!mask) {
                previousRow[static_cast<std::size_t>(x)] = -1;
                previousClass = kNoSegmentClass;
                continue;
            }
            const int segmentClass = std::countr_zero(mask);
            if (segmentClass == previousClass) {
                ++current.length;
            } else {
                flushCurrentCell(current, committed);
                current = {-1, 1, static_cast<std::uint8_t>(segmentClass), x, y};
                previousClass = segmentClass;
            }
        }
        flushCurrentCell(current, committed);
    }

    // Regions: runs in index order, each joining the region of the smaller index
    // it links to, which is numbered already.
    std::vector<RegionRecord> records;
    for (std::int32_t i = 0; i < committed; ++i) {
        rlCell& cell = cells[static_cast<std::size_t>(i)];
        if (cell.label == -1) {
            if (records.size() == maxNumSegments)
                break;
            cell.label = static_cast<std::int32_t>(records.size());
            RegionRecord record;
            record.entry.color = segmentColors.value(cell.segment);
            record.entry.index = cell.segment;
            record.entry.name = segmentNames.value(cell.segment);
            records.push_back(std::move(record));
        } else {
            cell.label = cells[static_cast<std::size_t>(cell.label)].label;
        }
        RegionRecord& record = records[static_cast<std::size_t>(cell.label)];
        record.size += cell.length;
        record.sumX += runColumnSum(cell.start, cell.length);
        record.sumY += std::uint64_t{cell.length} * static_cast<std::uint64_t>(cell.row);
        record.entry.lines.append(runLine(cell.start, cell.length, cell.row));
    }

    // Each defined segment keeps its largest regions.
    std::uint64_t largest[SegmentColorIndex::maxDiffColorSegments] = {};
    for (const RegionRecord& record : records)
        largest[record.entry.index] = std::max(largest[record.entry.index], record.size);
    std::erase_if(records,
                  [&](const RegionRecord& record) { return record.size < largest[record.entry.index]; });
    for (RegionRecord& record : records) {
        record.entry.size = static_cast<std::uint32_t>(record.size);
        record.entry.x = static_cast<std::uint32_t>(record.sumX / record.size);
        record.entry.y = static_cast<std::uint32_t>(record.sumY / record.size);
    }

    // One entry per defined segment, found by its colour.
    zeb::core::image::SegmentList found;
    for (std::uint32_t k = 0; k < colorSegmentCount; ++k) {
        const auto kept = std::find_if(records.begin(), records.end(), [&](const RegionRecord& record) {
            return record.entry.color == segmentColors[k];
        });
        if (kept != records.end()) {
            found.append(kept->entry);
        } else {
            zeb::core::image::Segment missing;
            missing.color = segmentColors[k];
            missing.name = segmentNames[k];
            found.append(missing);
        }
    }
    zeb::core::image::setSegmentList(region, found);
    return region;
}

void Segmenter::flushCurrentCell(rlCell& current, std::int32_t& committed) {
    if (current.length == 0)
        return;
    const auto first = static_cast<std::size_t>(current.start);
    const std::size_t end = first + current.length;
    if (current.length < minRunLength) {
        // Too short to count: it joins nothing, and nothing joins through it.
        std::fill(previousRow.begin() + first, previousRow.begin() + end, -1);
        return;
    }
    for (std::size_t column = first; column < end;) {
        const std::int32_t above = previousRow[column];
        if (above == -1) {
            ++column;
            continue;
        }
        const rlCell& aboveCell = cells[static_cast<std::size_t>(above)];
        if (aboveCell.segment == current.segment)
            connectCells(current, above);
        // Each run above is looked at once, however many columns it shares.
        column = static_cast<std::size_t>(aboveCell.start) + aboveCell.length;
    }
    std::fill(previousRow.begin() + first, previousRow.begin() + end, committed);
    cells[static_cast<std::size_t>(committed)] = current;
    ++committed;
}

void Segmenter::connectCells(rlCell& current, std::int32_t above) {
    // The current run links to the root of the run above; when it is linked
    // already, the two trees are joined at their roots, the larger root under the
    // smaller. Relinking a run that is not a root would cut it off its tree and
    // split a region in two. Every link points to a smaller index, which the
    // numbering relies on.
    const std::int32_t aboveRoot = rootOf(above);
    if (current.label == -1) {
        current.label = aboveRoot;
        return;
    }
    const std::int32_t currentRoot = rootOf(current.label);
    if (currentRoot == aboveRoot)
        return;
    const std::int32_t root = std::min(currentRoot, aboveRoot);
    cells[static_cast<std::size_t>(std::max(currentRoot, aboveRoot))].label = root;
    current.label = root;
}

std::int32_t Segmenter::rootOf(std::int32_t index) {
    // Halves the path on the way: a run links to its grandparent, which has a
    // smaller index still, so chains stay short however regions grow.
    for (;;) {
        rlCell& cell = cells[static_cast<std::size_t>(index)];
        if (cell.label == -1)
            return index;
        const std::int32_t grandparent = cells[static_cast<std::size_t>(cell.label)].label;
        if (grandparent != -1)
            cell.label = grandparent;
        index = cell.label;
    }
}

} // namespace zeb::cv
