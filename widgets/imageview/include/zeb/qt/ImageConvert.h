#pragma once

#include <QImage>

namespace zeb::core::image {
class Image;
}

namespace zeb::qt {

// An image as 32-bit RGB: a BGRA image keeps its blue, green and red; with
// `convertColors` any other format is converted to BGR first; else a gray
// image shows its grey and every other one is taken as RGB, so an HSV image
// shows as if it were RGB. A null image gives a null QImage, and so does
// one whose pixels are smaller than its format says (with a line in the log).
QImage convert(const zeb::core::image::Image& image, bool convertColors);
// A QImage's blue, green and red as a BGR image; null for an empty QImage.
zeb::core::image::Image convert(const QImage& image);

} // namespace zeb::qt
