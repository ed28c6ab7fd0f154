/*
 * Applies a fixed 3 × 3 Sobel filter in one of two directions to one- or three-channel byte
 * images. filter picks the direction from its type, and both directions share one template, which
 * optionally adds a border, checks size and layout, and passes three neighbouring rows at a time
 * to sobelRows.
 */
#include "zeb/core/Log.h"
#include "zeb/cv/Filter.h"
#include "zeb/cv/detail/Region.h"

namespace zeb::cv {

Image canny(const Image&, unsigned, unsigned) {
    return Image();
}

namespace filter {

namespace {

enum class SobelDirection { Horizontal, Vertical };

// Responses of the kernels  1 2 1 / 0 0 0 / -1 -2 -1  (horizontal edges) and
// -1 0 1 / -2 0 2 / -1 0 1  (vertical edges), laid on the pixels as written,
// saturated to 0..255.
template <SobelDirection Direction>
void sobelRows(const unsigned char* above, const unsigned char* middle, const unsigned char* below,
               unsigned char* target, int bytes, int channels) {
    // The offset of the mask's right column, two pixels on, so each channel is filtered by itself.
    const int right = 2 * channels;
    // Only one polarity responds: rows of 100 above rows of 50 give 400 - 200 = 200, the reverse
    // gives -200 and is stored as 0.
    for (int i = 0; i < bytes; ++i) {
        int response;
        if constexpr (Direction == SobelDirection::Horizontal)
            response = (above[i] + 2 * above[i + channels] + above[i + right]) -
                       (below[i] + 2 * below[i + channels] + below[i + right]);
        else
            response = (above[i + right] + 2 * middle[i + right] + below[i + right]) -
                       (above[i] + 2 * middle[i] + below[i]);
        target[i] = static_cast<unsigned char>(response < 0 ? 0 : response > 255 ? 255 : response);
    }
}

template <SobelDirection Direction> Image sobel(const Image& image, bool replicate, const char* name) {
    // The border adds one pixel on each side, which the 3 × 3 mask uses up again, so the result
    // keeps the region's size.
    const Image working = replicate ? replicateBorder(image, Kernel{{3, 3}, {1, 1}}) : image;
    const zeb::core::image::ImageInfo& info = working.info();
    // Measured after the border is added: with replicate a 2 × 2 region is enough, without it the
    // image must be 4 × 4.
    if (info.width < 4 || info.height < 4) {
        zeb::core::Log::singleton() << name
                                    << ": source image to small: " << static_cast<unsigned>(info.width) << "x"
                                    << static_cast<unsigned>(info.height) << '\n';
        return detail::newImage(info);
    }
    if (info.bytesPerChannel != 1 || (info.channels != 1 && info.channels != 3))
        return Image();
    Image result = detail::newImage(
        zeb::core::image::ImageInfo(info.width - 2, info.height - 2, info.channels, 1, info.format));
    if (result.isNull())
        return result;
    // The whole working image: its region of interest is not applied.
    auto row = [&working](int y) { return working.constData() + static_cast<long>(y) * working.step(); };
    // Stops two pixels early, so the read at i + right ends exactly on the row's last byte.
    const int bytes = (info.width - 2) * info.channels;
    // Output row y belongs to the middle row y + 1 of the working image.
    for (int y = 0; y < info.height - 2; ++y)
        sobelRows<Direction>(row(y), row(y + 1), row(y + 2), detail::rowOf(result, y), bytes, info.channels);
    return result;
}

} // namespace

Image sobelHoriz3x3(const Image& image, bool replicate) {
    return sobel<SobelDirection::Horizontal>(image, replicate, "sobelHoriz3x3");
}

Image sobelVert3x3(const Image& image, bool replicate) {
    return sobel<SobelDirection::Vertical>(image, replicate, "sobelVert3x3");
}

Image filter(const Image& image, PredefindedFilter_t type, bool replicate) {
    switch (type) {
    // No border is added here, whatever replicate says.
    case NoFilter:
        return image;
    case SobelHorizontal:
        return sobelHoriz3x3(image, replicate);
    case SobelVertical:
        return sobelVert3x3(image, replicate);
    }
    // Reached when an integer outside the enumerators was cast to the type.
    zeb::core::Log::singleton() << "zeb::cv::filter::filter: undefinded filter type "
                                << static_cast<int>(type) << '\n';
    return Image();
}

std::string friendlyName(PredefindedFilter_t type) {
    switch (type) {
    case SobelHorizontal:
        return "SobelHoriz3x3";
    case SobelVertical:
        return "SobelVert3x3";
    // NoFilter ends here as well, although filter accepts it.
    default:
        return "Undefined filter";
    }
}

} // namespace filter
} // namespace zeb::cv
