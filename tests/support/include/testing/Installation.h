#pragma once

// The installation of the build tree as the application starts it, for tests
// that run whole projects: the directories tolvane.ini names and the start-up
// that reads them.

#include "orvogen/Singletons.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "testing/BuildTree.h"
#include "util/PluginLoader.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <QSettings>
#include <QString>
#include <filesystem>

namespace testing_support {

// A directory the installation's tolvane.ini names under `key`.
inline std::filesystem::path installed(const char* key) {
    const QSettings ini(QString((binDir() / "tolvane.ini").c_str()), QSettings::IniFormat);
    return ini.value(key).toString().toStdString();
}

// The platforms of the installation in place of any loaded, with the base
// paths their descriptions name (the runtime's templates and sources).
inline void loadInstalledPlatforms() {
    orvogen::gen::build::PlatformRegistry::init();
    auto& platforms = orvogen::gen::build::PlatformRegistry::singleton();
    platforms.addBasePath(util::XmlString("runtime"), installed("runtimedir"));
    platforms.addBasePath(util::XmlString("runtimelib"), installed("runtimedir"));
    orvogen::gen::build::PlatformRegistry::loadPlatforms(installed("platformsdir"));
}

// The core start-up, the type table, tool chains, platforms, unit library,
// device types and uploaders of the directories tolvane.ini names, and the
// block plug-ins beside the programs. Ended by orvogen::singletons_done().
inline void startInstallation() {
    orvogen::singletons_init(nullptr, "UTF-8");
    util::PluginLoader::singleton().addGlobalSearchPath(binDir());
    util::XmlSerializer::addGlobalEntityResolverSearchPath(installed("schemadir"));
    const util::XmlSerializer running;
    orvogen::model::TypeRegistry::loadTypes(installed("configdir") / "types.xml");
    orvogen::gen::build::ToolChainRegistry::loadToolChains(installed("toolchainsdir"));
    loadInstalledPlatforms();
    orvogen::sdf::ActorTypeRegistry::singleton().loadActorTypes(installed("unitsdir"));
    orvogen::device::model::DeviceTypeRegistry::singleton().loadDeviceTypes(installed("devicesdir"));
    orvogen::gen::build::UploaderRegistry::loadUploaders(installed("uploadersdir"));
}

} // namespace testing_support
