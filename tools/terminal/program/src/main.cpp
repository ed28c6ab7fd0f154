/*
 * Starts the Qt application, chooses German for a German system locale and English for any other,
 * then shows the window and runs the event loop, whose result becomes the exit code.
 */
#include "terminal/Window.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZEB GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zeb-gmbh.de"));
    QCoreApplication::setApplicationName(QStringLiteral("Velorin Vesk Protocol Terminal"));
    const QString language =
        QLocale::system().language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
    Window window(language);
    window.show();
    return QApplication::exec();
}
