// The toolkit tests' program: one application object for every test, with its
// settings in a temporary directory so that tests never touch the user's. It
// ends before the program's static objects do, as Qt's own ones die with them.
#include "testing/TemporaryDirectory.h"

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const testing_support::TemporaryDirectory settingsDirectory;
    QCoreApplication::setOrganizationName(QStringLiteral("tolvane-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("zeb_qt_tests"));
    const QString directory = QString::fromStdString(settingsDirectory.path().string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, directory);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
