/*
 * Turns a library image into the plain pointer, step and sizes that the operations' pixel loops
 * run on, and creates their result images. Creation goes through newImage, which logs a library
 * exception and gives back a null image, so callers test isNull() instead of catching.
 */
#include "zeb/cv/detail/Region.h"

#include "zeb/core/Exception.h"
#include "zeb/core/Log.h"

namespace zeb::cv::detail {

using zeb::core::image::Image;

Region regionOf(const Image& image) {
    Region region;
    const zeb::core::Roi roi = getRoi(image, &region.first);
    // The step is that of the whole image, not the region's width in bytes: moving down one row
    // must skip the pixels beside the region.
    region.step = image.step();
    region.width = roi.width;
    region.height = roi.height;
    region.channels = image.info().channels;
    region.bytesPerChannel = image.info().bytesPerChannel;
    region.pixelBytes = image.info().bytesPerPixel();
    region.format = image.info().format;
    return region;
}

// An image too large to address is refused like any other operation's input.
Image newImage(const zeb::core::image::ImageInfo& info) {
    try {
        return Image(info);
    } catch (const zeb::core::Exception& e) {
        logLine(e.getMessage());
        return Image();
    }
}

Image newImage(int width, int height, zeb::core::image::Format format) {
    return newImage(zeb::core::image::ImageInfo(width, height, format));
}

Image sameFormatImage(const Region& source, int width, int height) {
    return newImage(
        zeb::core::image::ImageInfo(width, height, source.channels, source.bytesPerChannel, source.format));
}

void logLine(std::string_view text) {
    zeb::core::Log::singleton() << std::string(text) << '\n';
}

} // namespace zeb::cv::detail
