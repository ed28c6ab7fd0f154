/*
 * Copies a region of interest into an image of its own, and averages two images over one region.
 * Both operations go row by row over the region's bytes, since rows may lie further apart than
 * their pixels need. The results have the size of the region, not of the source image, and
 * imageAddition merely carries addition over to Variant values.
 */
#include "zeb/core/variant/Variant.h"
#include "zeb/cv/Operations.h"
#include "zeb/cv/detail/Region.h"

#include <cstring>

namespace zeb::cv {

using detail::Region;

Image copyRoi(const Image& image) {
    const Region region = detail::regionOf(image);
    // A region as large as the image can only be the whole image, so comparing sizes is enough.
    // This comes before the layout check, which whole images therefore skip.
    if (region.width == image.info().width && region.height == image.info().height)
        return image;
    if (!region.hasByteChannels(3)) {
        detail::logLine("zeb::cv::copyRoi: unsupported image format");
        return image;
    }
    Image result = detail::sameFormatImage(region, region.width, region.height);
    if (result.isNull())
        return result;
    const auto bytes = static_cast<std::size_t>(region.rowBytes());
    detail::forEachRow(region, result, [bytes](const unsigned char* source, unsigned char* target) {
        std::memcpy(target, source, bytes);
    });
    return result;
}

Image addition(const Image& a, const Image& b) {
    // Equal geometry and format let one row length, pixel size and rectangle serve both images
    // below.
    if (a.info() != b.info()) {
        detail::logLine("zeb::cv::addition: images differ in format or size");
        return Image();
    }
    const Region region = detail::regionOf(a);
    if (!region.hasByteChannels(1) && !region.hasByteChannels(3)) {
        detail::logLine("zeb::cv::addition: unsupported image format");
        return Image();
    }
    Image result = detail::sameFormatImage(region, region.width, region.height);
    if (result.isNull())
        return result;
    // The same rectangle of b: both images have one geometry.
    const zeb::core::Roi roi = getRoi(a);
    // The rectangle comes from a; a region set on b has no influence.
    const unsigned char* other =
        b.constData() + static_cast<long>(roi.y) * b.step() + roi.x * region.pixelBytes;
    const int bytes = region.rowBytes();
    for (int y = 0; y < region.height; ++y) {
        const unsigned char* first = region.row(y);
        const unsigned char* second = other + static_cast<long>(y) * b.step();
        unsigned char* target = detail::rowOf(result, y);
        for (int i = 0; i < bytes; ++i) {
            // Halved with ties to even.
            const unsigned sum = unsigned{first[i]} + unsigned{second[i]};
            // The last bit is added only when the sum and its half are both odd: 3 + 4 = 7 gives 3
            // + 1 = 4, while 2 + 3 = 5 stays 2. The largest sum, 510, gives 255, so the byte
            // cannot overflow.
            target[i] = static_cast<unsigned char>((sum >> 1) + (sum & (sum >> 1) & 1u));
        }
    }
    return result;
}

zeb::core::variant::Variant imageAddition(const zeb::core::variant::Variant& a,
                                          const zeb::core::variant::Variant& b) {
    return zeb::core::variant::Variant(addition(a.toImage(), b.toImage()));
}

} // namespace zeb::cv
