#include "RegionRange.h"

#include <cmath>
#include <zeb/core/Roi.h>
#include <zeb/core/image/Image.h>
#include <zeb/cv/Convert.h>
#include <zeb/cv/Operations.h>

namespace zeb::qt::colorrangefinder {

namespace {

// A sample (0 to 255) on the scale 0 to `full`, in single precision.
float scaledSample(int sample, int full) {
    return static_cast<float>(sample * full) / 255.0f;
}

} // namespace

std::optional<zeb::core::IntVector> rangeOfRegion(const zeb::core::image::Image& image,
                                                  const zeb::core::Roi& roi) {
    zeb::core::image::Image hsv = zeb::cv::convert(image, zeb::core::image::Format::HSV);
    if (hsv.isNull())
        return std::nullopt;
    zeb::core::image::setRoi(hsv, roi);
    // A region without pixels has no range; it must not narrow the range to black.
    const zeb::core::Roi inside = zeb::core::image::getRoi(hsv);
    if (inside.width <= 0 || inside.height <= 0)
        return std::nullopt;
    zeb::core::Vector<int> lowest;
    zeb::core::Vector<int> highest;
    zeb::cv::minmax(hsv, lowest, highest);
    zeb::core::IntVector range;
    for (int channel = 0; channel < 3; ++channel) {
        const int full = channel == 0 ? 360 : 100;
        range << static_cast<int>(std::floor(scaledSample(lowest[channel], full)))
              << static_cast<int>(std::ceil(scaledSample(highest[channel], full)));
    }
    return range;
}

} // namespace zeb::qt::colorrangefinder
