/*
 * Runs small hand-filled images through both directions of zeb::qt::convert and compares the
 * pixels, format and null state that come out. twoPixels writes the input bytes and pixelsOf reads
 * the result back as a list, so each table case states its bytes and colours side by side.
 * Converted HSV is compared with what zeb::cv::convert gives for the same bytes. The last test
 * goes from a QImage to an Image and back again.
 */
#include "zeb/qt/ImageConvert.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>
#include <zeb/core/image/Image.h>
#include <zeb/cv/Convert.h>

namespace {

using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;

// A 2x1 image of the format with the given samples, rows padded by the image.
Image twoPixels(Format format, const std::vector<int>& samples) {
    // The samples fill a single row from its first byte, so the padding after it never matters.
    // They must fit two pixels: 2 for grey, 6 for three channels, 8 for BGRA.
    Image image{ImageInfo(2, 1, format)};
    for (std::size_t i = 0; i < samples.size(); ++i)
        image.data()[i] = static_cast<unsigned char>(samples[i]);
    return image;
}

// Reads row 0 only, which is the whole of a 2x1 image.
std::vector<QRgb> pixelsOf(const QImage& image) {
    std::vector<QRgb> pixels;
    for (int x = 0; x < image.width(); ++x)
        pixels.push_back(image.pixel(x, 0));
    return pixels;
}

} // namespace

// Each source as the image view shows it: BGRA keeps its colours whatever is
// asked, grey shows grey, everything else as RGB unless converted first.
TEST(QtConversions, ImagesShowAsThirtyTwoBitRgb) {
    // The bytes 10, 20, 30 in BGR come out as qRgb(10, 20, 30) when taken as they lie and as
    // qRgb(30, 20, 10) when converted. The BGRA alphas 0 and 128 leave no trace, because qRgb and
    // a 32-bit RGB pixel are both opaque.
    const struct {
        const char* name;
        Image image;
        bool convertColors;
        std::vector<QRgb> expected;
    } cases[] = {
        {"gray", twoPixels(Format::Gray, {0, 200}), false, {qRgb(0, 0, 0), qRgb(200, 200, 200)}},
        {"rgb",
         twoPixels(Format::RGB, {10, 20, 30, 40, 50, 60}),
         false,
         {qRgb(10, 20, 30), qRgb(40, 50, 60)}},
        {"bgr taken as rgb",
         twoPixels(Format::BGR, {10, 20, 30, 1, 2, 3}),
         false,
         {qRgb(10, 20, 30), qRgb(1, 2, 3)}},
        {"bgr converted",
         twoPixels(Format::BGR, {10, 20, 30, 1, 2, 3}),
         true,
         {qRgb(30, 20, 10), qRgb(3, 2, 1)}},
        {"bgra",
         twoPixels(Format::BGRA, {10, 20, 30, 0, 1, 2, 3, 128}),
         false,
         {qRgb(30, 20, 10), qRgb(3, 2, 1)}},
        {"bgra converted",
         twoPixels(Format::BGRA, {10, 20, 30, 0, 1, 2, 3, 128}),
         true,
         {qRgb(30, 20, 10), qRgb(3, 2, 1)}},
        {"hsv as rgb",
         twoPixels(Format::HSV, {0, 255, 255, 85, 255, 255}),
         false,
         {qRgb(0, 255, 255), qRgb(85, 255, 255)}},
    };
    for (const auto& c : cases) {
        const QImage shown = zeb::qt::convert(c.image, c.convertColors);
        EXPECT_EQ(shown.format(), QImage::Format_RGB32) << c.name;
        EXPECT_EQ(pixelsOf(shown), c.expected) << c.name;
    }
    // Converted colours are the image library's: HSV red and green.
    const QImage hsv = zeb::qt::convert(twoPixels(Format::HSV, {0, 255, 255, 85, 255, 255}), true);
    // Taking the expected values from the library keeps its HSV rounding out of this test.
    const Image reference =
        zeb::cv::convert(twoPixels(Format::HSV, {0, 255, 255, 85, 255, 255}), Format::RGB);
    EXPECT_EQ(pixelsOf(hsv),
              (std::vector<QRgb>{
                  qRgb(reference.constData()[0], reference.constData()[1], reference.constData()[2]),
                  qRgb(reference.constData()[3], reference.constData()[4], reference.constData()[5])}));
    EXPECT_TRUE(zeb::qt::convert(Image(), false).isNull());
}

// A hand-made geometry whose pixels are smaller than the format's shows
// nothing rather than reading past the rows.
TEST(QtConversions, PixelsSmallerThanTheFormatSaysShowNothing) {
    for (const bool convertColors : {false, true}) {
        for (const Format format : {Format::BGR, Format::RGB, Format::HSV, Format::BGRA}) {
            // One channel fewer than BGRA needs, two fewer than the others need.
            const int channels = format == Format::BGRA ? 3 : 1;
            // Three values a pixel would take 300 from a row that holds 100.
            const Image image(zeb::core::image::ImageInfo(100, 4, channels, 1, format));
            EXPECT_TRUE(zeb::qt::convert(image, convertColors).isNull())
                << zeb::core::image::friendlyName(format, -1) << " " << convertColors;
        }
    }
}

TEST(QtConversions, QImagesBecomeBgrImages) {
    // The first pixel has alpha 40, which BGR cannot hold, so the way back is compared with Qt's
    // own opaque version of the picture.
    QImage translucent(2, 1, QImage::Format_ARGB32);
    translucent.setPixel(0, 0, qRgba(10, 20, 30, 40));
    translucent.setPixel(1, 0, qRgba(1, 2, 3, 255));
    const Image image = zeb::qt::convert(translucent);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.info(), ImageInfo(2, 1, Format::BGR));
    // The image is BGR, so true is needed here to get red and blue back in their places.
    const QImage back = zeb::qt::convert(image, true);
    EXPECT_EQ(pixelsOf(back), pixelsOf(translucent.convertToFormat(QImage::Format_RGB32)));
    EXPECT_TRUE(zeb::qt::convert(QImage()).isNull());
    // A width of 0 makes a null QImage in Qt, whatever the height.
    EXPECT_TRUE(zeb::qt::convert(QImage(0, 5, QImage::Format_RGB32)).isNull());
}
