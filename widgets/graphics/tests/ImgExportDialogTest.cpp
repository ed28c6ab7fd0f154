#include "zeb/qt/exportdialogs/ImgExportDialog.h"

#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImageWriter>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using zeb::qt::exportdialogs::ImgExportDialog;

namespace {

class ImgExport : public zeb_qt_testing::SettingsTest {
protected:
    // Choosing the language stores it: each case then starts from no settings.
    ImgExport() {
        zeb_qt_testing::useLanguage(QStringLiteral("en"));
        QSettings().clear();
    }

    static QVariant setting(const char* key) {
        return QSettings().value(QStringLiteral("Export/ProgramToImage/") + key);
    }
    static void store(const char* key, const QVariant& value) {
        QSettings().setValue(QStringLiteral("Export/ProgramToImage/") + key, value);
    }
    static QCheckBox* check(QDialog& dialog, int index) { return dialog.findChildren<QCheckBox*>()[index]; }
    static QSlider* slider(QDialog& dialog) { return dialog.findChild<QSlider*>(); }
    static QSpinBox* spin(QDialog& dialog) { return dialog.findChild<QSpinBox*>(); }
    static void click(QDialog& dialog, QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
    }

    // Runs setupWriter for a writer of `format`, handing the dialog to `use` when one opens.
    static bool setup(QImageWriter& writer, const std::function<void(QDialog&)>& use, bool* shown = nullptr) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (shown)
                *shown = dialog != nullptr;
            if (dialog)
                use(*dialog);
        });
        const bool result = ImgExportDialog::setupWriter(&writer);
        QCoreApplication::processEvents();
        return result;
    }

    QBuffer m_buffer;
};

TEST_F(ImgExport, StartsFromTheDefaultsAndOffersOnlyWhatTheFormatSupports) {
    ImgExportDialog dialog(true, false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Image export"));
    EXPECT_EQ(check(dialog, 0)->text(), QStringLiteral("Quality:"));
    EXPECT_FALSE(check(dialog, 0)->isChecked());
    EXPECT_EQ(slider(dialog)->value(), 100);
    EXPECT_EQ(spin(dialog)->value(), 100);
    EXPECT_FALSE(slider(dialog)->isEnabled());
    EXPECT_EQ(dialog.quality(), -1);
    EXPECT_FALSE(check(dialog, 1)->isEnabled());
    EXPECT_FALSE(dialog.compression());
    zeb_qt_testing::saveScreenshot(dialog, "image_export_dialog");
}

TEST_F(ImgExport, ReadsTheStoredChoicesAndDropsThoseNotOffered) {
    store("customQuality", true);
    store("quality", 42);
    store("compression", true);
    store("windowPosition", QPoint(120, 80));
    ImgExportDialog offered(true, true);
    EXPECT_EQ(offered.quality(), 42);
    EXPECT_TRUE(offered.compression());
    EXPECT_TRUE(spin(offered)->isEnabled());
    EXPECT_EQ(offered.pos(), QPoint(120, 80));
    ImgExportDialog notOffered(false, false);
    EXPECT_EQ(notOffered.quality(), -1);
    EXPECT_EQ(slider(notOffered)->value(), 0);
    EXPECT_FALSE(slider(notOffered)->isEnabled());
    EXPECT_FALSE(notOffered.compression());
}

TEST_F(ImgExport, SliderSpinBoxAndCheckBoxMoveTogether) {
    ImgExportDialog dialog(true, true);
    QTest::mouseClick(check(dialog, 0), Qt::LeftButton);
    EXPECT_TRUE(slider(dialog)->isEnabled());
    slider(dialog)->setSliderDown(true);
    slider(dialog)->setSliderPosition(30);
    slider(dialog)->setSliderDown(false);
    EXPECT_EQ(spin(dialog)->value(), 30);
    // Keys move the slider without a drag; the spin box shows it all the same.
    QTest::keyClick(slider(dialog), Qt::Key_End);
    EXPECT_EQ(spin(dialog)->value(), 100);
    spin(dialog)->selectAll();
    QTest::keyClicks(spin(dialog), QStringLiteral("75"));
    EXPECT_EQ(slider(dialog)->value(), 75);
    EXPECT_EQ(dialog.quality(), 75);
    QTest::mouseClick(check(dialog, 0), Qt::LeftButton);
    EXPECT_FALSE(slider(dialog)->isEnabled());
    EXPECT_FALSE(spin(dialog)->isEnabled());
    EXPECT_EQ(dialog.quality(), -1);
}

TEST_F(ImgExport, OkStoresTheOfferedChoicesAndThePosition) {
    store("compression", true);
    ImgExportDialog dialog(true, false);
    dialog.move(50, 60);
    QTest::mouseClick(check(dialog, 0), Qt::LeftButton);
    spin(dialog)->setValue(55);
    click(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setting("customQuality"), QVariant(true));
    EXPECT_EQ(setting("quality").toInt(), 55);
    EXPECT_EQ(setting("compression"), QVariant(true));
    EXPECT_EQ(setting("windowPosition").toPoint(), dialog.pos());
}

TEST_F(ImgExport, CancelLeavesTheSettingsUntouched) {
    ImgExportDialog dialog(true, true);
    QTest::mouseClick(check(dialog, 1), Qt::LeftButton);
    click(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(QSettings().allKeys().isEmpty()) << QSettings().allKeys().join(u' ').toStdString();
}

TEST_F(ImgExport, AFormatWithoutOptionsIsWrittenWithoutAsking) {
    QImageWriter writer(&m_buffer, "bmp");
    bool shown = true;
    EXPECT_TRUE(setup(
        writer, [](QDialog&) {}, &shown));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(ImgExportDialog::setupWriter(nullptr));
}

TEST_F(ImgExport, TheWriterGetsTheChosenOptions) {
    store("quality", 80);
    QImageWriter writer(&m_buffer, "png");
    EXPECT_TRUE(setup(writer, [](QDialog& dialog) {
        QTest::mouseClick(check(dialog, 1), Qt::LeftButton);
        click(dialog, QDialogButtonBox::Ok);
    }));
    // Without a custom quality the format's default, though 80 is shown.
    EXPECT_EQ(writer.quality(), -1);
    EXPECT_EQ(writer.compression(), 1);
    EXPECT_EQ(setting("compression"), QVariant(true));
}

TEST_F(ImgExport, ACancelledDialogLeavesTheWriterAsItWas) {
    QImageWriter writer(&m_buffer, "jpeg");
    writer.setQuality(33);
    EXPECT_FALSE(setup(writer, [](QDialog& dialog) {
        QTest::mouseClick(check(dialog, 0), Qt::LeftButton);
        click(dialog, QDialogButtonBox::Cancel);
    }));
    EXPECT_EQ(writer.quality(), 33);
}

TEST_F(ImgExport, TheTextsAreTranslated) {
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    ImgExportDialog dialog(true, true);
    const QString title = dialog.windowTitle();
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    EXPECT_EQ(title, QStringLiteral("Bildexport"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Image export"));
}

} // namespace
