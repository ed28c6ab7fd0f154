// The catalogues the program's start loads for the chosen language include
// those of the tools' widgets that the editor shows.
#include "testing/BuildTree.h"
#include "tolvane/Startup.h"
#include "zeb_qt_testing/Application.h"

#include <QCoreApplication>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The program's start in German: the ini file of the build tree's
// installation is read as the program reads it.
class GermanStart : public zeb_qt_testing::SettingsTest {
protected:
    GermanStart() {
        QSettings().setValue("language", "de");
        tolvane::readIni(iniFile());
    }
    ~GermanStart() override {
        QSettings().clear();
        tolvane::readIni(iniFile());
        zeb_qt_testing::useLanguage("en");
    }

    static QString iniFile() { return QString::fromStdString((testing_support::binDir() / "tolvane.ini").string()); }
};

TEST_F(GermanStart, TranslatesTheProtocolTerminalOfTheBlockDialog) {
    EXPECT_EQ(QCoreApplication::translate("lumbrelveskprotocol::gui::TerminalClientWidget", "Send"), "Senden");
}

} // namespace
