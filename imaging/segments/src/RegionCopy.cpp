/*
 * Cuts the region of interest out of an image into a new one of the same format, copying row by
 * row.
 */
#include "RegionCopy.h"

#include <cstring>

namespace zeb::cv {

using zeb::core::image::Image;

Image copyRoi(const Image& image) {
    const unsigned char* first = nullptr;
    const zeb::core::Roi roi = zeb::core::image::getRoi(image, &first);
    const zeb::core::image::ImageInfo& info = image.info();
    if (roi.x == 0 && roi.y == 0 && roi.width == info.width && roi.height == info.height)
        return image;
    // Starting from the source's info keeps its channels and format; only the size is replaced.
    zeb::core::image::ImageInfo regionInfo = info;
    regionInfo.width = roi.width;
    regionInfo.height = roi.height;
    Image region(regionInfo);
    if (region.isNull())
        return region;
    const auto rowBytes =
        static_cast<std::size_t>(roi.width) * static_cast<std::size_t>(info.bytesPerPixel());
    // Rows are copied one at a time because the two images have their own steps. The row number is
    // widened before the multiplication, so offsets are not computed in int.
    unsigned char* target = region.data();
    for (int y = 0; y < roi.height; ++y)
        std::memcpy(target + static_cast<std::ptrdiff_t>(y) * region.step(),
                    first + static_cast<std::ptrdiff_t>(y) * image.step(), rowBytes);
    return region;
}

} // namespace zeb::cv
