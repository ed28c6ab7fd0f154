/*
 * Brings the process-wide registries, logs and the expression parser up and down in a fixed order.
 * singletons_init starts Xerces and the string transcoder first, then the registries, then plugin
 * loading, math, logging and parsing. singletons_done runs the same steps backwards, so that a
 * part is shut down before those started ahead of it. A caller pairs the two functions and uses
 * the singletons only in between.
 */
#include "orvogen/Singletons.h"

#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/expr/model/Parser.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/model/GlobalVariableTypeHelper.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "orvoutil/Log.h"
#include "util/DeprecatedTypeMap.h"
#include "util/PluginLoader.h"
#include "util/XmlString.h"
#include "zeb/core/Log.h"
#include "zeb/core/variant/Math.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace orvogen {

// The observer hears every registry that announces its entries. Device types
// name the platforms they build for, so the device type registry looks them
// up in the platform registry.

void singletons_init(util::observer::Observer<observer::DataRole, zeb::core::variant::Variant>* observer,
                     const char* encoding) {
    // Xerces must be initialised before any other use of it, so this precedes the transcoder and
    // all XML work.
    xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale);
    util::XmlString::transcoder_init(encoding);
    constexpr auto entryAdded = orvogen::observer::DataRole::RegistryEntryAdded;
    sdf::ActorTypeRegistry::singleton().init();
    // A null observer is allowed: each registry is still initialised and only the registration is
    // skipped. Registration comes after init, so the observer hears entries added from here on.
    if (observer)
        sdf::ActorTypeRegistry::singleton().registerObserver(entryAdded, observer);
    device::model::DeviceTypeRegistry::singleton().init();
    if (observer)
        device::model::DeviceTypeRegistry::singleton().registerObserver(entryAdded, observer);
    model::TypeRegistry::init();
    util::DeprecatedTypeMap::init();
    gen::build::ToolChainRegistry::init();
    gen::build::PlatformRegistry::init();
    if (observer)
        gen::build::PlatformRegistry::singleton().registerObserver(entryAdded, observer);
    // The lambda captures nothing and asks the platform registry anew on each call, so platforms
    // added later are found too. It returns a bare pointer that owns nothing, so a platform must
    // be kept alive elsewhere while the pointer is in use.
    device::model::DeviceTypeRegistry::singleton().setPlatformLookup([](const util::XmlString& id) {
        return gen::build::PlatformRegistry::singleton().getPlatform(id).get();
    });
    gen::build::UploaderRegistry::init();
    if (observer)
        gen::build::UploaderRegistry::singleton().registerObserver(entryAdded, observer);
    sim::DebuggerRegistry::singleton().init();
    if (observer)
        sim::DebuggerRegistry::singleton().registerObserver(entryAdded, observer);
    util::PluginLoader::singleton().init();
    zeb::core::variant::Math::singleton().init();
    zeb::core::Log::singleton().init();
    orvoutil::Log::singleton().init();
    expr::model::Parser::singleton().init();
}

void singletons_done() {
    expr::model::Parser::singleton().done();
    orvoutil::Log::singleton().done();
    zeb::core::Log::singleton().done();
    zeb::core::variant::Math::singleton().done();
    util::PluginLoader::singleton().done();
    sim::DebuggerRegistry::singleton().done();
    gen::build::UploaderRegistry::done();
    gen::build::PlatformRegistry::done();
    gen::build::ToolChainRegistry::done();
    util::DeprecatedTypeMap::done();
    model::TypeRegistry::done();
    device::model::DeviceTypeRegistry::singleton().done();
    sdf::ActorTypeRegistry::singleton().done();
    // This release has no matching call in singletons_init. It runs while the transcoder and
    // Xerces are still up.
    model::GlobalVariableTypeHelper::release();
    util::XmlString::transcoder_done();
    // Nothing may use Xerces after its last Terminate, so this stays the final step.
    xercesc::XMLPlatformUtils::Terminate();
}

} // namespace orvogen
