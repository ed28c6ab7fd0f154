/*
 * Numbers the connected non-zero pixels of a Gray region and measures regions that carry such
 * numbers. labelmarkers makes two passes: the first gives provisional labels and records in
 * LabelSets which of them meet, the second replaces each label by the final number of its set.
 * labelmarkersinfo needs just the finished bytes: it sums positions per value in one pass and then
 * filters by area.
 */
#include "zeb/cv/Labelling.h"

#include "zeb/cv/detail/Region.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace zeb::cv {

namespace {

constexpr int kHighestMarker = 254;

bool isGrayBytes(const detail::Region& region) {
    return region.format == zeb::core::image::Format::Gray && region.hasByteChannels(1);
}

// Union-find over provisional labels; every link points to a smaller label.
class LabelSets {
public:
    // A new label is its own index and its own parent, hence a root, and greater than all labels
    // before it.
    int add() {
        m_parent.push_back(static_cast<int>(m_parent.size()));
        return m_parent.back();
    }
    // Each step links a label to its grandparent, which shortens later searches and keeps links
    // pointing downwards. With links 3 to 2 to 1 to 0, root(3) relinks 3 to 1, goes on from 1 and
    // returns 0.
    int root(int label) {
        while (m_parent[label] != label) {
            m_parent[label] = m_parent[m_parent[label]];
            label = m_parent[label];
        }
        return label;
    }
    // Linking the greater root under the smaller keeps the links free of cycles; two labels
    // already in one set are left as they are.
    int join(int a, int b) {
        a = root(a);
        b = root(b);
        if (a > b)
            std::swap(a, b);
        m_parent[b] = a;
        return a;
    }
    int size() const { return static_cast<int>(m_parent.size()); }

private:
    std::vector<int> m_parent;
};

// The label of a foreground pixel from its labelled neighbours (-1: none) to
// the left, above left, above and above right. Neighbours that touch each other
// are in one set already (left and above left, above and both its sides), so at
// most the pair across the pixel needs joining.
int provisionalLabel(LabelSets& sets, int left, int aboveLeft, int above, int aboveRight) {
    if (above >= 0)
        return above;
    // For the rows 101 and 010, the upper pixels get labels 0 and 1; the lower one sees 0 above
    // left and 1 above right, joins them and takes 0.
    const int before = aboveLeft >= 0 ? aboveLeft : left;
    if (aboveRight >= 0)
        return before >= 0 ? sets.join(before, aboveRight) : aboveRight;
    return before >= 0 ? before : sets.add();
}

} // namespace

Image labelmarkers(const Image& image, int* count) {
    if (count)
        *count = 0;
    const detail::Region region = detail::regionOf(image);
    if (!isGrayBytes(region))
        return Image();
    Image labelled = detail::sameFormatImage(region, region.width, region.height);
    if (labelled.isNull())
        return labelled;

    // The work buffer belongs to the call, so labelling runs in any number of threads.
    const int width = region.width;
    // Background is -1 because 0 is a valid provisional label.
    std::vector<int> provisional(static_cast<std::size_t>(width) * region.height, -1);
    LabelSets sets;
    for (int y = 0; y < region.height; ++y) {
        const unsigned char* pixels = region.row(y);
        int* labels = provisional.data() + static_cast<std::size_t>(y) * width;
        const int* above = y > 0 ? labels - width : nullptr;
        for (int x = 0; x < width; ++x) {
            if (pixels[x] == 0)
                continue;
            labels[x] = provisionalLabel(sets, x > 0 ? labels[x - 1] : -1, above && x > 0 ? above[x - 1] : -1,
                                         above ? above[x] : -1, above && x + 1 < width ? above[x + 1] : -1);
        }
    }

    // Indexed by root, with 0 for a set not yet numbered. Numbering on first sight in row order
    // closes the gaps that joins leave: if label 1 was joined to 0, roots 0 and 2 become markers 1
    // and 2.
    std::vector<int> markerOf(static_cast<std::size_t>(sets.size()), 0);
    int markers = 0;
    for (int y = 0; y < region.height; ++y) {
        const int* labels = provisional.data() + static_cast<std::size_t>(y) * width;
        unsigned char* target = detail::rowOf(labelled, y);
        for (int x = 0; x < width; ++x) {
            if (labels[x] < 0)
                continue;
            int& marker = markerOf[sets.root(labels[x])];
            if (marker == 0)
                marker = ++markers;
            // The clamp affects the stored byte alone: a 300th marker is written as 254 while the
            // count still reaches 300.
            target[x] = static_cast<unsigned char>(std::min(marker, kHighestMarker));
        }
    }
    if (count)
        *count = markers;
    return labelled;
}

void labelmarkersinfo(const Image& image, int minimumArea, zeb::core::Vector<zeb::core::Point>& centres,
                      zeb::core::Vector<int>& areas) {
    centres.clear();
    areas.clear();
    const detail::Region region = detail::regionOf(image);
    if (!isGrayBytes(region))
        return;
    struct LabelSums {
        std::int64_t columns = 0;
        std::int64_t rows = 0;
        std::int64_t pixels = 0;
    };
    std::array<LabelSums, 256> sums{};
    for (int y = 0; y < region.height; ++y) {
        const unsigned char* labels = region.row(y);
        for (int x = 0; x < region.width; ++x) {
            LabelSums& label = sums[labels[x]];
            label.columns += x;
            label.rows += y;
            ++label.pixels;
        }
    }
    for (int label = 1; label < 256; ++label) {
        const LabelSums& s = sums[label];
        // The test for zero pixels stands apart from the area test because a minimum of 0 or less
        // would otherwise let absent labels through to the division.
        if (s.pixels == 0 || s.pixels < minimumArea)
            continue;
        centres.append(zeb::core::Point{static_cast<int>(s.columns / s.pixels),
                                        static_cast<int>(s.rows / s.pixels), zeb::core::Color::red});
        areas.append(static_cast<int>(s.pixels));
    }
}

} // namespace zeb::cv
