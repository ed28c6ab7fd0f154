#include "mbservice_guitest/MainWindow.h"
#include "util/XmlSerializer.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Reports are validated against the schemas installed beside the program.
    util::XmlSerializer::addGlobalEntityResolverSearchPath(
        (QCoreApplication::applicationDirPath() + QStringLiteral("/data/schemas")).toStdString());
    QCoreApplication::setOrganizationName(QStringLiteral("ZEB GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zeb-gmbh.de"));
    QCoreApplication::setApplicationName(QStringLiteral("Velorin Modbus Service Interface Test"));
    mbservice_guitest::MainWindow window;
    window.show();
    return QApplication::exec();
}
