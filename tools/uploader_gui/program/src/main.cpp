/*
 * Runs the uploader window until the event loop ends, in a scope of its own so that the window is
 * destroyed before the log its view shows is shut down.
 */
#include "uploader_gui/Window.h"
#include "zeb/qt/log/Log.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // QSettings built without arguments finds its store by these names.
    QCoreApplication::setOrganizationName(QStringLiteral("ZEB GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zeb-gmbh.de"));
    QCoreApplication::setApplicationName(QStringLiteral("Trenvik Vesk GUI Uploader"));
    zeb::qt::log::Log::init(false);
    int result = 0;
    {
        uploader_gui::Window window;
        window.show();
        result = QApplication::exec();
    }
    zeb::qt::log::Log::done();
    return result;
}
