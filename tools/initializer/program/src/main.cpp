#include "initializer/Configuration.h"
#include "initializer/Cp210xManufacturing.h"
#include "initializer/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZEB GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zeb-gmbh.de"));
    QCoreApplication::setApplicationName(QStringLiteral("Velorin"));

    const QString programDirectory = QCoreApplication::applicationDirPath();
    const QString directory = initializer::workingDirectory(programDirectory, QDir::currentPath());
    if (QDir(directory) != QDir::current())
        QDir::setCurrent(directory);
    const initializer::Directories directories = initializer::readDirectories(programDirectory);
    const QString language =
        QLocale::system().language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");

    MainWindow window(language, directories,
                      {initializer::Cp210xManufacturing::system(), orvocom::com::USBXpressBackend::system()});
    window.show();
    return QApplication::exec();
}
