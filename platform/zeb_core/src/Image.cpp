/*
 * Allocates pixel buffers, shares them between copies of an image until one is written, and works
 * out which region an operation covers. The constructor fixes the row step and allocates zeroed
 * memory. Writers go through data(), which first separates a shared buffer, while readers use
 * constData(). getRoi cuts the stored region to the image and turns it into a pixel address with
 * the same step.
 */
#include "zeb/core/image/Image.h"

#include "ImageAccess.h"
#include "zeb/core/Exception.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace zeb::core::image {

namespace {

// Rows start on 32-byte boundaries so that row loops can use whole vector loads.
constexpr std::int64_t kImageRowAlignment = 32;

std::shared_ptr<unsigned char[]> allocatePixels(std::size_t bytes) {
    // calloc: a new image never shows what the memory held before.
    auto* pixels = static_cast<unsigned char*>(std::calloc(bytes, 1));
    if (!pixels)
        throw Exception("Not enough memory for an image of " + std::to_string(bytes) + " bytes");
    return std::shared_ptr<unsigned char[]>(pixels, [](unsigned char* p) { std::free(p); });
}

} // namespace

Image::Image(const ImageInfo& info) : m_info(info) {
    // A size of zero or less is no error: the image keeps the given info but gets no pixels.
    if (info.width <= 0 || info.height <= 0 || info.channels <= 0 || info.bytesPerChannel <= 0)
        return;
    const std::int64_t rowBytes = std::int64_t{info.width} * info.channels * info.bytesPerChannel;
    // Rounds up to the next multiple of 32: 10 RGB pixels take 30 bytes and get a step of 32,
    // while 11 take 33 and get 64.
    const std::int64_t step = (rowBytes + kImageRowAlignment - 1) / kImageRowAlignment * kImageRowAlignment;
    if (step > std::numeric_limits<int>::max() || step * info.height > std::numeric_limits<int>::max())
        throw Exception("Image too large: " + std::to_string(info.width) + "x" + std::to_string(info.height));
    m_step = static_cast<int>(step);
    m_pixels = allocatePixels(static_cast<std::size_t>(step * info.height));
}

unsigned char* Image::data() {
    // The other holders keep the old buffer, so a pointer taken before this call may no longer
    // belong to this image.
    if (m_pixels && m_pixels.use_count() > 1) {
        const std::size_t bytes = static_cast<std::size_t>(m_step) * static_cast<std::size_t>(m_info.height);
        auto own = allocatePixels(bytes);
        std::memcpy(own.get(), m_pixels.get(), bytes);
        m_pixels = std::move(own);
    }
    return m_pixels.get();
}

Roi getRoi(const Image& image, const unsigned char** first) {
    const ImageInfo& info = image.info();
    Roi region{0, 0, Color::red, info.width, info.height};
    if (image.isNull()) {
        region.width = region.height = 0;
    } else if (ImageAccess::hasRoi(image)) {
        // A region reaching outside the image (a pasted or stale one) is cut to the
        // image, so that no operation reads outside the pixel buffer.
        const Roi& wanted = ImageAccess::roi(image);
        const std::int64_t left = std::clamp<std::int64_t>(wanted.x, 0, info.width);
        const std::int64_t top = std::clamp<std::int64_t>(wanted.y, 0, info.height);
        // The sum is taken in 64 bits so that x + width cannot overflow. With x = -5 and width 20
        // in an image 100 wide, left is 0 and right is 15. The lower bound left turns a negative
        // width into 0.
        const std::int64_t right =
            std::clamp<std::int64_t>(std::int64_t{wanted.x} + wanted.width, left, info.width);
        const std::int64_t bottom =
            std::clamp<std::int64_t>(std::int64_t{wanted.y} + wanted.height, top, info.height);
        region = Roi{static_cast<int>(left), static_cast<int>(top), wanted.color,
                     static_cast<int>(right - left), static_cast<int>(bottom - top)};
    }
    if (first) {
        *first = image.isNull() ? nullptr
                                : image.constData() + static_cast<std::size_t>(region.y) * image.step() +
                                      static_cast<std::size_t>(region.x) * info.bytesPerPixel();
    }
    return region;
}

void setRoi(Image& image, const Roi& roi) {
    ImageAccess::setRoi(image, roi);
}

} // namespace zeb::core::image
