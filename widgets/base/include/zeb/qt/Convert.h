#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>

namespace zeb::core {
class Color;
class StringList;
namespace image {
class Image;
}
} // namespace zeb::core

namespace zeb::qt {

// Element by element, as UTF-8.
QStringList convert(const zeb::core::StringList& list);
zeb::core::StringList convert(const QStringList& list);

// An image as 32-bit RGB: a BGRA image keeps its blue, green and red; with
// `convertColors` any other format is converted to BGR first; else a gray
// image shows its grey and every other one is taken as RGB, so an HSV image
// shows as if it were RGB. A null image gives a null QImage, and so does
// one whose pixels are smaller than its format says (with a line in the log).
QImage convert(const zeb::core::image::Image& image, bool convertColors);
// A QImage's blue, green and red as a BGR image; null for an empty QImage.
zeb::core::image::Image convert(const QImage& image);

// The colour's red, green and blue, opaque.
QColor convert(const zeb::core::Color& color);
// The colour's 32-bit ARGB value, alpha included.
zeb::core::Color convert(const QColor& color);

} // namespace zeb::qt
