#include "tolvane/program/Installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <array>

namespace tolvane::program {

QString chooseWorkingDirectory(const QString& applicationDirectory) {
    const auto endsWith = [&applicationDirectory](const QString& suffix) {
        return applicationDirectory.endsWith(suffix, Qt::CaseInsensitive);
    };
    if (endsWith(QStringLiteral("bin")))
        return applicationDirectory;
    if (endsWith(QStringLiteral("target")))
        return applicationDirectory + QStringLiteral("/../tolvane");
    const std::array buildTypes{QStringLiteral("target/debug"), QStringLiteral("target/release"),
                                QStringLiteral("target/minsizerel"), QStringLiteral("target/relwithdebinfo")};
    for (const QString& buildType : buildTypes)
        if (endsWith(buildType))
            return applicationDirectory + QStringLiteral("/../../tolvane");
    return {};
}

void enterWorkingDirectory(const QString& applicationDirectory) {
    const QString chosen = chooseWorkingDirectory(applicationDirectory);
    if (!chosen.isEmpty() && QDir(chosen) != QDir::current())
        QDir::setCurrent(chosen);
}

void addQtPluginPath(const QString& iniFile) {
    if (!QFileInfo::exists(iniFile))
        return;
    const QString directory = QSettings(iniFile, QSettings::IniFormat).value(QStringLiteral("qtplugindir")).toString();
    if (!directory.isEmpty())
        QCoreApplication::addLibraryPath(directory);
}

} // namespace tolvane::program
