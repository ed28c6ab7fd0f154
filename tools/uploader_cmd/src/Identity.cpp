#include "uploader_cmd/Identity.h"

#include <QCoreApplication>

namespace uploader_cmd {

void setApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("ZEB GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zeb-gmbh.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Trenvik Vesk Command Line Uploader"));
}

} // namespace uploader_cmd
