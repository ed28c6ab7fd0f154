// The main of every Qt test program: one application object for every test,
// named after the program, with its settings in a temporary directory so that
// tests never touch the user's, and numbers shown in the C locale unless a
// test names another. It ends before the program's static objects do, as Qt's
// own ones die with them.
#include "testing/TemporaryDirectory.h"

#include <QApplication>
#include <filesystem>
#include <QLocale>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The offscreen platform says of every window opacity, mask and size hint
// that it does not support it; the tests check Qt's side only.
QtMessageHandler qtDefaultHandler = nullptr;

void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QStringLiteral("This plugin does not support")))
        qtDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qtDefaultHandler = qInstallMessageHandler(dropOffscreenNotes);
    QLocale::setDefault(QLocale::c());
    const testing_support::TemporaryDirectory settingsDirectory;
    QCoreApplication::setOrganizationName(QStringLiteral("tolvane-tests"));
    QCoreApplication::setApplicationName(QString::fromStdString(std::filesystem::path(argv[0]).filename().string()));
    const QString directory = QString::fromStdString(settingsDirectory.path().string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, directory);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
