// The splash screen's loading line, which follows the registries'
// announcements, and the About box.

#include "orvogen/observer/DataRole.h"
#include "tolvane/gui/Branding.h"
#include "tolvane/gui/SplashScreen.h"
#include "tolvane/gui/dialog/About.h"
#include "util/XmlString.h"
#include "zeb/qt/gui/widgets/HyperLabel.h"
#include "zeb_qt_testing/Application.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

TEST(SplashScreen, ShowsTheEntryAnnouncedLast) {
    tolvane::gui::SplashScreen splash;
    EXPECT_EQ(splash.pixmap().size(), QSize(453, 340));
    EXPECT_TRUE(splash.message().isEmpty());
    zeb_qt_testing::saveScreenshot(splash, "splash_starting");
    QSignalSpy loaded(&splash, &tolvane::gui::SplashScreen::loaded);

    splash.on_notify(DataRole::RegistryEntryAdded, nullptr, Variant(util::XmlString("Trenvik Vesk")));
    EXPECT_EQ(splash.message(), "Trenvik Vesk");
    zeb_qt_testing::saveScreenshot(splash, "splash_loading");
    // Other announcements change nothing.
    splash.on_notify(DataRole::RegistryEntryRemoved, nullptr, Variant(util::XmlString("Generic")));
    EXPECT_EQ(splash.message(), "Trenvik Vesk");
    // A name that is no identifier empties the line.
    splash.on_notify(DataRole::RegistryEntryAdded, nullptr, Variant(42));
    EXPECT_TRUE(splash.message().isEmpty());
    EXPECT_EQ(loaded.count(), 2);
}

// What the splash shows, drawn here on the picture itself: the notice, the
// version and the loading line.
TEST(SplashScreen, ShowsNoticeVersionAndLoadingLineOnThePicture) {
    tolvane::gui::SplashScreen splash;
    splash.on_notify(DataRole::RegistryEntryAdded, nullptr, Variant(util::XmlString("Trenvik Vesk")));

    QImage expected = QImage(QString::fromLatin1(tolvane::gui::branding::picture)).convertToFormat(QImage::Format_RGB32);
    const int width = expected.width();
    const int height = expected.height();
    QPainter painter(&expected);
    const auto font = [](int pixelSize) {
        QFont arial(QStringLiteral("Arial"));
        arial.setWeight(QFont::Normal);
        arial.setPixelSize(pixelSize);
        return arial;
    };
    painter.setFont(font(11));
    const QStringList notice = tolvane::gui::branding::noticeLines();
    for (int line = 0; line < notice.size(); ++line)
        painter.drawText(QPoint(182, 162 + 14 * line), notice[line]);
    painter.setFont(font(12));
    painter.drawText(QRect(182, height - 225, width, height - 195), Qt::AlignLeft | Qt::AlignTop,
                     tolvane::gui::branding::versionText());
    painter.setFont(font(10));
    painter.drawText(QRect(0, height - 20, width, height), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Loading Trenvik Vesk ..."));
    painter.end();

    EXPECT_EQ(splash.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
}

TEST(SplashScreen, TheNoticeCarriesTheCurrentYearAndTheVersion) {
    const QStringList notice = tolvane::gui::branding::noticeLines();
    ASSERT_EQ(notice.size(), 3);
    EXPECT_TRUE(notice[0].contains(QString::number(QDate::currentDate().year())));
    EXPECT_EQ(tolvane::gui::branding::versionText(), "Version 2.7.0 Build 20160314");
}

TEST(About, IsThePictureWithVersionNoticeAndLinkClosedByOkOrAClick) {
    tolvane::gui::dialog::About about;
    about.show();
    EXPECT_EQ(about.windowTitle(), "About Velorin");
    EXPECT_EQ(about.size(), QSize(453, 340));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    const auto* link = about.findChild<zeb::qt::gui::widgets::HyperLabel*>();
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->text().contains(tolvane::gui::branding::webAddress())) << link->text().toStdString();
    EXPECT_EQ(link->palette().color(QPalette::Active, QPalette::Link), QColor(0, 121, 194));
    bool versionShown = false;
    for (const QLabel* label : about.findChildren<QLabel*>())
        versionShown = versionShown || label->text() == tolvane::gui::branding::versionText();
    EXPECT_TRUE(versionShown);
    zeb_qt_testing::saveScreenshot(about, "about");

    QTest::mouseClick(about.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    about.show();
    QTest::mouseClick(&about, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_FALSE(about.isVisible());
}

} // namespace
