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

TEST(QtConversions, StringListsKeepEveryEntry) {
    const zeb::core::StringList core{"plain", "", "Grüße; \\ 温度", "a;b"};
    const QStringList qt = zeb::qt::convert(core);
    EXPECT_EQ(qt, (QStringList{"plain", "", QString::fromUtf8("Grüße; \\ 温度"), "a;b"}));
    EXPECT_EQ(zeb::qt::convert(qt), core);
    EXPECT_TRUE(zeb::qt::convert(zeb::core::StringList()).isEmpty());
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
