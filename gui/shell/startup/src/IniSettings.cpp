/*
 * Fills the settings store from one of two sources and then puts it to use. The directory keys sit
 * in one table that both sources walk: an existing ini file supplies the values, otherwise they
 * are built from the program's directory. Next come the settings a user may have changed, written
 * where the store has no such key yet. The order matters, because the translations directory and
 * the language are read back from the store after these writes. At exit the language in use
 * returns to the same store.
 */
#include "orvoutil/process/SystemConfig.h"
#include "tolvane/Startup.h"
#include "util/Exception.h"
#include "zeb/qt/translation/Manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QString>
#include <array>

namespace tolvane {

namespace {

struct InstallationDirectory {
    const char* key;
    // Appended to the program's directory when there is no ini file; null:
    // the key is then left as the store holds it.
    const char* defaultSuffix;
};

// The entry without a default is the one loadSystem can replace: with no such key in the store it
// takes the runtime directory.
constexpr std::array<InstallationDirectory, 17> installationDirectories{{
    {"configdir", "/../config"},
    {"devicesdir", "/../devices"},
    {"debuggersdir", "/../debuggers"},
    {"examplesdir", "/../examples"},
    {"runtimedir", "/../runtime"},
    {"helpdir", "/../help"},
    {"platformsdir", "/../platforms"},
    {"schemadir", "/../schema"},
    {"translationsdir", "/../translations"},
    {"templatesdir", "/../templates"},
    {"toolchainsdir", "/../toolchains"},
    {"unitsdir", "/../units"},
    {"uploadersdir", "/../uploaders"},
    {"cmake-dir", "/../cmake"},
    {"arm-gcc-dir", "/../arm-gcc-velorin"},
    {"runtime-lib-dir", nullptr},
    {"startup-code-dir", "/../toolchains"},
}};

// A key the ini file lacks is written empty, replacing what the store held:
// the ini file names the whole installation.
void copyInstallationDirectories(const QString& iniFile, QSettings& settings) {
    const QSettings ini(iniFile, QSettings::IniFormat);
    // Checked before the first write, so a refused file leaves the store as it was. A directory
    // given as the ini file exists and therefore ends here too.
    if (ini.status() != QSettings::NoError)
        throw util::Exception("The ini file \"" + iniFile.toStdString() + "\" cannot be read.");
    for (const InstallationDirectory& directory : installationDirectories)
        settings.setValue(directory.key, ini.value(directory.key));
}

void writeDefaultDirectories(const QString& applicationDirectory, QSettings& settings) {
    for (const InstallationDirectory& directory : installationDirectories) {
        // With the program in /opt/app/bin, configdir becomes /opt/app/bin/../config; the ".." is
        // stored unresolved.
        if (directory.defaultSuffix)
            settings.setValue(directory.key, applicationDirectory + QLatin1String(directory.defaultSuffix));
    }
}

void setIfAbsent(QSettings& settings, const QString& key, const QVariant& value) {
    if (!settings.contains(key))
        settings.setValue(key, value);
}

} // namespace

void readIni(const QString& iniFile) {
    QSettings settings;
    const QString applicationDirectory = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(iniFile))
        copyInstallationDirectories(iniFile, settings);
    else
        writeDefaultDirectories(applicationDirectory, settings);
    // Written at each start whichever source was used, so it follows a program that has moved.
    // loadSystem looks for plug-ins there.
    settings.setValue(QStringLiteral("appdir"), applicationDirectory);
    setIfAbsent(settings, QStringLiteral("loadDirectory"),
                applicationDirectory + QDir::separator() + QStringLiteral("..") + QDir::separator() +
                    QStringLiteral("examples"));
    setIfAbsent(settings, QStringLiteral("Models/SDF/DefaultTimeSlice"), 0.01);

    auto& translations = zeb::qt::translation::Manager::singleton();
    const QString translationsDirectory = settings.value(QStringLiteral("translationsdir")).toString();
    translations.addTranslatorSearchPath(translationsDirectory);
    // Without a language list the program runs untranslated.
    translations.load(QFileInfo(translationsDirectory + QStringLiteral("/translations.xml")));

    // Keeps the part before the first underscore: de_DE gives de, and a name without an underscore
    // stays whole.
    setIfAbsent(settings, QStringLiteral("language"),
                QLocale::system().name().section(QLatin1Char('_'), 0, 0));
    // Read back from the store, so a language kept by writeIni wins over that of the system.
    translations.setLanguage(settings.value(QStringLiteral("language")).toString());
    orvoutil::process::SystemConfig::singleton().update();
}

void writeIni() {
    QSettings().setValue(QStringLiteral("language"),
                         zeb::qt::translation::Manager::singleton().currentLanguageString());
}

} // namespace tolvane
