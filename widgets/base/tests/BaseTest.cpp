#include "zeb/qt/Convert.h"
#include "zeb/qt/Encryption.h"
#include "zeb/qt/Painter.h"
#include "zeb/qt/QtVersion.h"
#include "zeb_qt_testing/Application.h"

#include <QImage>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zeb/core/Color.h>
#include <zeb/core/Log.h>
#include <zeb/core/StringList.h>
#include <zeb/core/image/Image.h>
#include <zeb/cv/Convert.h>

TEST(QtConversions, StringListsKeepEveryEntry) {
    const zeb::core::StringList core{"plain", "", "Grüße; \\ 温度", "a;b"};
    const QStringList qt = zeb::qt::convert(core);
    EXPECT_EQ(qt, (QStringList{"plain", "", QString::fromUtf8("Grüße; \\ 温度"), "a;b"}));
    EXPECT_EQ(zeb::qt::convert(qt), core);
    EXPECT_TRUE(zeb::qt::convert(zeb::core::StringList()).isEmpty());
}

namespace {

using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;

// A 2x1 image of the format with the given samples, rows padded by the image.
Image twoPixels(Format format, const std::vector<int>& samples) {
    Image image{ImageInfo(2, 1, format)};
    for (std::size_t i = 0; i < samples.size(); ++i)
        image.data()[i] = static_cast<unsigned char>(samples[i]);
    return image;
}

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
            const int channels = format == Format::BGRA ? 3 : 1;
            const Image image(zeb::core::image::ImageInfo(100, 4, channels, 1, format));
            EXPECT_TRUE(zeb::qt::convert(image, convertColors).isNull())
                << zeb::core::image::friendlyName(format, -1) << " " << convertColors;
        }
    }
}

TEST(QtConversions, QImagesBecomeBgrImages) {
    QImage translucent(2, 1, QImage::Format_ARGB32);
    translucent.setPixel(0, 0, qRgba(10, 20, 30, 40));
    translucent.setPixel(1, 0, qRgba(1, 2, 3, 255));
    const Image image = zeb::qt::convert(translucent);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.info(), ImageInfo(2, 1, Format::BGR));
    const QImage back = zeb::qt::convert(image, true);
    EXPECT_EQ(pixelsOf(back), pixelsOf(translucent.convertToFormat(QImage::Format_RGB32)));
    EXPECT_TRUE(zeb::qt::convert(QImage()).isNull());
    EXPECT_TRUE(zeb::qt::convert(QImage(0, 5, QImage::Format_RGB32)).isNull());
}

TEST(QtConversions, ColoursToQtAreOpaqueAndBackKeepTheirAlpha) {
    const QColor shown = zeb::qt::convert(zeb::core::Color(0x40102030u));
    EXPECT_EQ(shown.rgba(), qRgba(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(zeb::qt::convert(QColor(1, 2, 3, 4)).value(), 0x04010203u);
}

TEST(QtConversions, TheVersionIsTheRunningLibrarys) {
    const QVersionNumber running = QLibraryInfo::version();
    const unsigned int expected =
        (running.majorVersion() << 16) | (running.minorVersion() << 8) | running.microVersion();
    EXPECT_EQ(zeb::qt::qtVersion(), expected);
    EXPECT_EQ(zeb::qt::qtVersion(), expected);
}

namespace {

// The painted pixels' bounding box of an image drawn on white.
QRect paintedArea(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                area |= QRect(x, y, 1, 1);
    return area;
}

QImage drawnArrow(const QLine& line) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    zeb::qt::Painter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawArrow(line);
    return image;
}

} // namespace

TEST(QtPainter, ArrowHeadsReachSevenPenUnitsBackAndFourAside) {
    // With a pen of width 1 a unit is two pixels: 14 back, 8 to each side.
    EXPECT_EQ(paintedArea(drawnArrow(QLine(10, 50, 60, 50))), QRect(QPoint(10, 42), QPoint(60, 58)));
    EXPECT_EQ(paintedArea(drawnArrow(QLine(50, 80, 50, 20))), QRect(QPoint(42, 20), QPoint(58, 80)));
    const QImage head = drawnArrow(QLine(10, 50, 60, 50));
    EXPECT_NE(head.pixel(46, 42), qRgb(255, 255, 255));
    EXPECT_NE(head.pixel(46, 58), qRgb(255, 255, 255));
    EXPECT_EQ(head.pixel(50, 47), qRgb(255, 255, 255));
    // A line without length draws at most its point and no head.
    const QRect point = paintedArea(drawnArrow(QLine(30, 30, 30, 30)));
    EXPECT_LE(point.width(), 1);
    EXPECT_LE(point.height(), 1);
}

TEST(QtEncryption, NothingIsProtectedOrGivenBackInPlain) {
    std::vector<std::string> lines;
    zeb::core::Log::singleton().setReceiver([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(zeb::qt::decryptString(QByteArray(), "salt").isEmpty());
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(zeb::qt::encryptString(QStringLiteral("wlan key"), "salt").isEmpty());
    EXPECT_TRUE(zeb::qt::encryptString(QByteArray("wlan key"), QByteArray()).isEmpty());
    EXPECT_TRUE(zeb::qt::decryptStringToUtf8(QByteArray("blob"), "salt").isEmpty());
    zeb::core::Log::singleton().setReceiver({});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "zeb::qt::encryptString: no data protection service on this system, nothing protected");
    EXPECT_EQ(lines[2].find("wlan"), std::string::npos);
}

namespace {

struct IconCase {
    QString name;
    QSize size;
};

class ToolkitIcons : public ::testing::TestWithParam<IconCase> {};

std::vector<IconCase> toolkitIcons() {
    std::vector<IconCase> icons{
        {"warning", {16, 16}},     {"exclamation", {16, 16}}, {"cancel", {16, 16}},
        {"balloon_cross", {9, 8}}, {"copy16", {16, 16}},      {"paste16", {16, 16}},
        {"copy24", {24, 24}},      {"paste24", {24, 24}},     {"newproject", {16, 15}},
        {"fileopen", {16, 13}},    {"filesave", {14, 14}},    {"filecloseall", {15, 14}}};
    for (int frame = 0; frame < 12; ++frame)
        icons.push_back({QStringLiteral("progress%1").arg(frame), {100, 100}});
    return icons;
}

} // namespace

TEST_P(ToolkitIcons, AreEmbeddedInTheirSizes) {
    const QImage icon(QStringLiteral(":/zeb_qt/icons/%1.png").arg(GetParam().name));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), GetParam().size);
}

TEST(ToolkitIcons, ProgressFramesGoByNumber) {
    for (int frame = 0; frame < 12; ++frame)
        EXPECT_EQ(QImage(QStringLiteral(":/zeb_qt/icons/progress%1").arg(frame)).size(), QSize(100, 100));
}

INSTANTIATE_TEST_SUITE_P(All, ToolkitIcons, ::testing::ValuesIn(toolkitIcons()),
                         [](const auto& info) { return info.param.name.toStdString(); });
