#include "orvogen/Singletons.h"

#include "orvogen/model/GlobalVariableTypeHelper.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvoutil/Log.h"
#include "util/DeprecatedTypeMap.h"
#include "util/PluginLoader.h"
#include "util/XmlString.h"
#include "zeb/core/Log.h"
#include "zeb/core/variant/Math.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace orvogen {

// The registries of block types, device types, tool chains, platforms,
// uploaders and debuggers, and the expression parser, join these two lists at
// the places marked, with the observer registered on those that announce
// their entries (block types, device types, platforms, uploaders, debuggers).

void singletons_init(util::observer::Observer<observer::DataRole, zeb::core::variant::Variant>* observer,
                     const char* encoding) {
    xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale);
    util::XmlString::transcoder_init(encoding);
    sdf::ActorTypeRegistry::singleton().init();
    if (observer)
        sdf::ActorTypeRegistry::singleton().registerObserver(orvogen::observer::DataRole::RegistryEntryAdded,
                                                             observer);
    // Here: the device-type registry.
    model::TypeRegistry::init();
    util::DeprecatedTypeMap::init();
    // Here: the tool-chain, platform, uploader and debugger registries.
    util::PluginLoader::singleton().init();
    zeb::core::variant::Math::singleton().init();
    zeb::core::Log::singleton().init();
    orvoutil::Log::singleton().init();
    // Here, last: the expression parser.
}

void singletons_done() {
    // Here, first: the expression parser.
    orvoutil::Log::singleton().done();
    zeb::core::Log::singleton().done();
    zeb::core::variant::Math::singleton().done();
    util::PluginLoader::singleton().done();
    // Here: the debugger, uploader, platform and tool-chain registries.
    util::DeprecatedTypeMap::done();
    model::TypeRegistry::done();
    // Here: the device-type registry.
    sdf::ActorTypeRegistry::singleton().done();
    model::GlobalVariableTypeHelper::release();
    util::XmlString::transcoder_done();
    xercesc::XMLPlatformUtils::Terminate();
}

} // namespace orvogen
