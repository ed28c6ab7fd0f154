#include "orvoutil/process/SystemConfig.h"

#include <QCoreApplication>
#include <QSettings>

namespace orvoutil::process {

namespace {

struct Row {
    const char* key;
    const char* variable;
};

// Settings key -> variable, in the order the variables are first added.
constexpr Row rows[] = {
    {"configdir", "VELORIN_CONFIG_DIR"},
    {"debuggersdir", "VELORIN_DEBUGGERS_DIR"},
    {"devicesdir", "VELORIN_DEVICES_DIR"},
    {"examplesdir", "VELORIN_EXAMPLES_DIR"},
    {"helpdir", "VELORIN_HELP_DIR"},
    {"platformsdir", "VELORIN_PLATFORMS_DIR"},
    {"runtimedir", "VELORIN_RUNTIME_DIR"},
    {"schemadir", "VELORIN_SCHEMA_DIR"},
    {"templatesdir", "VELORIN_TEMPLATES_DIR"},
    {"toolchainsdir", "VELORIN_TOOLCHAINS_DIR"},
    {"translationsdir", "VELORIN_TRANSLATIONS_DIR"},
    {"unitsdir", "VELORIN_UNITS_DIR"},
    {"uploadersdir", "VELORIN_UPLOADERS_DIR"},
    {"cmake-dir", "VELORIN_CMAKE_DIR"},
    {"arm-gcc-dir", "VELORIN_ARM_GCC_DIR"},
    {"runtime-lib-dir", "VELORIN_RUNTIME_LIB_DIR"},
    {"startup-code-dir", "VELORIN_STARTUP_CODE_DIR"},
};

} // namespace

SystemConfig::SystemConfig() {
    update();
}

SystemConfig::~SystemConfig() = default;

SystemConfig& SystemConfig::singleton() {
    static SystemConfig instance;
    return instance;
}

void SystemConfig::update() {
    const QSettings settings;
    for (const Row& row : rows)
        addConfigVariable(settings, row.key, row.variable);
    setValue("VELORIN_BIN_DIR", QCoreApplication::applicationDirPath().toStdString());
}

void SystemConfig::init() {
    singleton();
}

void SystemConfig::done() {
    clear();
}

void SystemConfig::addConfigVariable(const QSettings& settings, const std::string& key,
                                     const std::string& name) {
    const QString settingsKey = QString::fromStdString(key);
    if (settings.contains(settingsKey))
        setValue(name, settings.value(settingsKey).toString().toStdString());
}

} // namespace orvoutil::process
