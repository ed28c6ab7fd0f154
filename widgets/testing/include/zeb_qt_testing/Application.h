#pragma once

#include "testing/BuildTree.h"
#include "testing/TestOutput.h"
#include "zeb/qt/translation/Manager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace zeb_qt_testing {

// A test of code that reads and writes the settings store (the test program's
// own, in a temporary directory): each starts with empty settings.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { QSettings().clear(); }
};

// Switches the manager singleton to a language of the installation's list,
// which it loads once, with the toolkit's catalogues built beside it.
inline void useLanguage(const QString& shortName) {
    static const bool loaded = [] {
        const std::filesystem::path directory = testing_support::stagedDataDir() / "translations";
        auto& manager = zeb::qt::translation::Manager::singleton();
        manager.addTranslatorSearchPath(QString::fromStdString(directory.string()));
        return manager.load(QFileInfo(QString::fromStdString((directory / "translations.xml").string())));
    }();
    ASSERT_TRUE(loaded);
    zeb::qt::translation::Manager::singleton().setLanguage(shortName);
}

// Saves a picture of a widget in the build tree for a person to look at, in
// the folder of the library under test ("zeb_qt" for "zeb_qt_tests").
inline void saveScreenshot(QWidget& widget, const std::string& name) {
    std::string library = QCoreApplication::applicationName().toStdString();
    library = library.substr(0, library.rfind("_tests"));
    const std::filesystem::path directory = testing_support::binDir().parent_path() / "screenshots" / library;
    std::filesystem::create_directories(directory);
    EXPECT_TRUE(widget.grab().save(QString::fromStdString((directory / (name + ".png")).string())));
}

} // namespace zeb_qt_testing
