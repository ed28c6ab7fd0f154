#include "zeb/qt/ImageConvert.h"

#include <zeb/core/Log.h>
#include <zeb/core/image/Image.h>
#include <zeb/cv/Convert.h>

namespace zeb::qt {

namespace {

using zeb::core::image::Format;
using zeb::core::image::Image;

// Writes every pixel of the QImage from the image's pixel at the same place:
// `put` gets the source pixel and the target's four bytes B, G, R, X.
template <class Put> QImage convertPixels(const Image& image, int sourceBytes, Put put) {
    const auto& info = image.info();
    // A hand-made geometry may give smaller pixels than the format says.
    if (info.bytesPerPixel() < sourceBytes) {
        zeb::core::Log::singleton() << "An image of " << info.bytesPerPixel()
                                    << "-byte pixels cannot be shown as "
                                    << zeb::core::image::friendlyName(info.format, -1) << '\n';
        return QImage();
    }
    QImage result(info.width, info.height, QImage::Format_RGB32);
    const unsigned char* sourceRow = image.constData();
    for (int y = 0; y < info.height; ++y, sourceRow += image.step()) {
        uchar* target = result.scanLine(y);
        const unsigned char* source = sourceRow;
        for (int x = 0; x < info.width; ++x, source += sourceBytes, target += 4)
            put(source, target);
    }
    return result;
}

} // namespace

QImage convert(const Image& image, bool convertColors) {
    if (image.isNull())
        return QImage();
    const Format format = image.info().format;
    // The fourth byte, which 32-bit RGB ignores, is kept at 255 as Qt expects.
    if (format == Format::BGRA)
        return convertPixels(image, 4, [](const unsigned char* s, uchar* t) {
            t[0] = s[0];
            t[1] = s[1];
            t[2] = s[2];
            t[3] = 255;
        });
    if (convertColors) {
        const Image bgr = zeb::cv::convert(image, Format::BGR);
        if (bgr.isNull())
            return QImage();
        return convertPixels(bgr, 3, [](const unsigned char* s, uchar* t) {
            t[0] = s[0];
            t[1] = s[1];
            t[2] = s[2];
            t[3] = 255;
        });
    }
    if (format == Format::Gray)
        return convertPixels(image, 1, [](const unsigned char* s, uchar* t) {
            t[0] = t[1] = t[2] = s[0];
            t[3] = 255;
        });
    return convertPixels(image, 3, [](const unsigned char* s, uchar* t) {
        t[0] = s[2];
        t[1] = s[1];
        t[2] = s[0];
        t[3] = 255;
    });
}

Image convert(const QImage& image) {
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return Image();
    const QImage rgb32 =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    Image result(zeb::core::image::ImageInfo(rgb32.width(), rgb32.height(), Format::BGR));
    unsigned char* targetRow = result.data();
    for (int y = 0; y < rgb32.height(); ++y, targetRow += result.step()) {
        const uchar* source = rgb32.constScanLine(y);
        unsigned char* target = targetRow;
        for (int x = 0; x < rgb32.width(); ++x, source += 4, target += 3) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
        }
    }
    return result;
}

} // namespace zeb::qt
