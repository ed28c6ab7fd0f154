/*
 * Computes the minimum or maximum of each channel over a rectangular mask. min and max hand rank a
 * filter object; rank fixes the mask and result sizes, allocates the result and calls the virtual
 * method for one or three channels. That method runs the shared rankFilter with its channel count
 * and comparison. The pointer passed between them addresses the pixel under the anchor, so rank
 * adds the anchor offset and rankFilter takes it off again.
 */
#include "zeb/cv/Filter.h"
#include "zeb/cv/detail/Region.h"

#include <algorithm>
#include <vector>

namespace zeb::cv::filter {

namespace {

// A type of its own rather than a function pointer, so each rankFilter instance knows its
// comparison at compile time and can inline it in the byte loops.
struct Smaller {
    unsigned char operator()(unsigned char a, unsigned char b) const { return a < b ? a : b; }
};
struct Larger {
    unsigned char operator()(unsigned char a, unsigned char b) const { return a > b ? a : b; }
};

// The rectangle rank is separable: for each output row, first down the mask
// height of input rows into one row buffer, then along that buffer over the
// mask width. Both passes run along contiguous bytes, a channel's neighbours
// being `channels` bytes apart, and the buffer is one row, so it stays in cache.
template <class Pick>
void rankFilter(const unsigned char* source, int sourceStep, unsigned char* destination, int destinationStep,
                int width, int height, int maskWidth, int maskHeight, int anchorX, int anchorY, int channels,
                Pick pick) {
    // Back from the anchor to the mask's top left cell for the first output pixel. Called from
    // rank, this is the region's first byte.
    const unsigned char* origin = source - static_cast<long>(anchorY) * sourceStep - anchorX * channels;
    const int rowBytes = width * channels;
    // The last output pixel's mask reaches maskWidth - 1 pixels further right, so the buffer is
    // wider than the output row. For width 6, mask width 5 and 3 channels it holds 30 bytes.
    const int inputBytes = (width + maskWidth - 1) * channels;
    std::vector<unsigned char> downColumns(static_cast<std::size_t>(inputBytes));
    unsigned char* columns = downColumns.data();
    for (int y = 0; y < height; ++y) {
        const unsigned char* top = origin + static_cast<long>(y) * sourceStep;
        // Starting from the mask's first row means no neutral start value is needed, and a mask
        // height of 1 skips the loop below.
        std::copy(top, top + inputBytes, columns);
        for (int k = 1; k < maskHeight; ++k) {
            const unsigned char* below = top + static_cast<long>(k) * sourceStep;
            for (int i = 0; i < inputBytes; ++i)
                columns[i] = pick(columns[i], below[i]);
        }
        unsigned char* output = destination + static_cast<long>(y) * destinationStep;
        std::copy(columns, columns + rowBytes, output);
        // Reads from the buffer and writes to the output, so the shifted neighbours are still
        // column results and not already merged ones. A 5 × 5 mask takes 4 picks per byte down and
        // 4 along, where a direct search takes 24.
        for (int k = 1; k < maskWidth; ++k) {
            const unsigned char* shifted = columns + k * channels;
            for (int i = 0; i < rowBytes; ++i)
                output[i] = pick(output[i], shifted[i]);
        }
    }
}

Image rank(const Image& image, const zeb::core::Size& mask, const Filter& filter) {
    const detail::Region region = detail::regionOf(image);
    // The odd side gives the mask a centre cell for the anchor. Side 4 becomes 5 and side 0
    // becomes 1, which compares a pixel only with itself; -1 stays negative because its remainder
    // is -1, not 0.
    const int maskWidth = mask.width % 2 == 0 ? mask.width + 1 : mask.width;
    const int maskHeight = mask.height % 2 == 0 ? mask.height + 1 : mask.height;
    // Compared as unsigned: a negative mask side never fits.
    if (static_cast<unsigned>(maskWidth) >= static_cast<unsigned>(region.width) ||
        static_cast<unsigned>(maskHeight) >= static_cast<unsigned>(region.height))
        return Image();
    // The number of positions at which the mask fits: region width 10 and mask width 5 give 6. The
    // test above keeps this at 2 or more.
    const int width = region.width - maskWidth + 1;
    const int height = region.height - maskHeight + 1;
    Image result = detail::sameFormatImage(region, width, height);
    if (result.isNull())
        return result;
    const int anchorX = maskWidth / 2;
    const int anchorY = maskHeight / 2;
    // For a 5 × 5 mask this is the region's pixel 2, 2, the centre of the mask in its top left
    // position.
    const unsigned char* anchored = region.row(anchorY) + anchorX * region.pixelBytes;
    if (region.hasByteChannels(3))
        filter.filterC3(anchored, region.step, result.data(), result.step(), width, height, maskWidth,
                        maskHeight, anchorX, anchorY);
    else if (region.hasByteChannels(1))
        filter.filterC1(anchored, region.step, result.data(), result.step(), width, height, maskWidth,
                        maskHeight, anchorX, anchorY);
    return result;
}

} // namespace

Filter::~Filter() = default;

// The base versions leave the destination untouched; a subclass overrides the channel forms it
// supports.
int Filter::filterC1(const unsigned char*, int, unsigned char*, int, int, int, int, int, int, int) const {
    return -2;
}
int Filter::filterC3(const unsigned char*, int, unsigned char*, int, int, int, int, int, int, int) const {
    return -2;
}

int FilterMin::filterC1(const unsigned char* source, int sourceStep, unsigned char* destination,
                        int destinationStep, int width, int height, int maskWidth, int maskHeight,
                        int anchorX, int anchorY) const {
    // The 1 is the distance in bytes between horizontal neighbours, and also scales the row
    // length.
    rankFilter(source, sourceStep, destination, destinationStep, width, height, maskWidth, maskHeight,
               anchorX, anchorY, 1, Smaller());
    return 0;
}

int FilterMin::filterC3(const unsigned char* source, int sourceStep, unsigned char* destination,
                        int destinationStep, int width, int height, int maskWidth, int maskHeight,
                        int anchorX, int anchorY) const {
    // With a distance of 3, each byte is compared only with bytes of its own channel.
    rankFilter(source, sourceStep, destination, destinationStep, width, height, maskWidth, maskHeight,
               anchorX, anchorY, 3, Smaller());
    return 0;
}

int FilterMax::filterC1(const unsigned char* source, int sourceStep, unsigned char* destination,
                        int destinationStep, int width, int height, int maskWidth, int maskHeight,
                        int anchorX, int anchorY) const {
    rankFilter(source, sourceStep, destination, destinationStep, width, height, maskWidth, maskHeight,
               anchorX, anchorY, 1, Larger());
    return 0;
}

int FilterMax::filterC3(const unsigned char* source, int sourceStep, unsigned char* destination,
                        int destinationStep, int width, int height, int maskWidth, int maskHeight,
                        int anchorX, int anchorY) const {
    rankFilter(source, sourceStep, destination, destinationStep, width, height, maskWidth, maskHeight,
               anchorX, anchorY, 3, Larger());
    return 0;
}

Image min(const Image& image, const zeb::core::Size& mask) {
    return rank(image, mask, FilterMin());
}
Image max(const Image& image, const zeb::core::Size& mask) {
    return rank(image, mask, FilterMax());
}

} // namespace zeb::cv::filter
