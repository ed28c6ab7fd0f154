/*
 * Reads the installation directories back from the settings store and feeds them to the registries
 * one after another. Search paths and base paths are set before the loads that follow them.
 * Nothing is caught here, so an exception leaves the registries filled by the earlier steps as
 * they are. readIni must have filled the store and singletons_init must have started the services
 * before this runs.
 */
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "tolvane/Helpers.h"
#include "tolvane/Startup.h"
#include "tolvane/profile/ProfileRegistry.h"
#include "util/PluginLoader.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <QSettings>
#include <QStringList>
#include <functional>

namespace tolvane {

namespace {

std::filesystem::path directorySetting(const QSettings& settings, const char* key) {
    return toPath(settings.value(QLatin1String(key)).toString());
}

// Settings that may name several directories separated by ";". Every part is
// loaded, an empty one as an empty path (which names no directory).
void loadEachDirectory(const QSettings& settings, const char* key,
                       const std::function<void(const std::filesystem::path&)>& load) {
    // The value "/a;;/b" makes three calls, with "/a", an empty path and "/b". A missing or empty
    // setting still makes one call, with an empty path.
    const QStringList directories =
        settings.value(QLatin1String(key)).toString().split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (const QString& directory : directories)
        load(toPath(directory));
}

} // namespace

void loadSystem(int) {
    const QSettings settings;
    // Both search paths hold for the whole process and are set before the first load, which can
    // then already rely on them.
    util::PluginLoader::singleton().addGlobalSearchPath(directorySetting(settings, "appdir"));
    util::XmlSerializer::addGlobalEntityResolverSearchPath(directorySetting(settings, "schemadir"));
    // One parser serves every description while this is alive.
    const util::XmlSerializer parser;

    orvogen::model::TypeRegistry::loadTypes(directorySetting(settings, "configdir") / "types.xml");
    orvogen::gen::build::ToolChainRegistry::loadToolChains(directorySetting(settings, "toolchainsdir"));
    auto& platforms = orvogen::gen::build::PlatformRegistry::singleton();
    const std::filesystem::path runtime = directorySetting(settings, "runtimedir");
    platforms.addBasePath(util::XmlString("runtime"), runtime);
    // The choice goes by the key's presence. The defaults of readIni do not write this key, so in
    // a fresh store both names stand for the runtime directory.
    platforms.addBasePath(util::XmlString("runtimelib"), settings.contains(QStringLiteral("runtime-lib-dir"))
                                                             ? directorySetting(settings, "runtime-lib-dir")
                                                             : runtime);
    // Comes after both addBasePath calls, so the two names are registered before a platform
    // description is read.
    orvogen::gen::build::PlatformRegistry::loadPlatforms(directorySetting(settings, "platformsdir"));

    loadEachDirectory(settings, "unitsdir", [](const std::filesystem::path& directory) {
        orvogen::sdf::ActorTypeRegistry::singleton().loadActorTypes(directory);
    });
    loadEachDirectory(settings, "devicesdir", [](const std::filesystem::path& directory) {
        orvogen::device::model::DeviceTypeRegistry::singleton().loadDeviceTypes(directory);
    });
    // The uploader's plug-in starts its module detection as it loads.
    loadEachDirectory(settings, "uploadersdir", &orvogen::gen::build::UploaderRegistry::loadUploaders);
    loadEachDirectory(settings, "debuggersdir", &orvogen::sim::DebuggerRegistry::loadDebuggers);

    // With configdir /opt/app/config this loads from /opt/app/config/profiles/codegen.
    profile::ProfileRegistry::loadProfiles(directorySetting(settings, "configdir") / "profiles" / "codegen");
}

} // namespace tolvane
