#include "orvogen/sim/DebuggerRegistry.h"

#include "orvogen/model/ProjectSettings.h"
#include "orvogen/model/XmlReading.h"
#include "orvoutil/Log.h"
#include "util/Config.h"
#include "util/DOMUtil.h"
#include "util/DescriptionFiles.h"
#include "util/InQuotes.h"
#include "util/KeyValueFilter.h"
#include "util/PluginInfo.h"

#include <vector>
#include <xercesc/dom/DOMDocument.hpp>

namespace orvogen::sim {

namespace xml = orvogen::model::xml;
using orvoutil::Log;

namespace {

// The one debugger the system knows how to drive.
const char* const acceptedDebugger = "modbus-vesk";

struct ReleaseDocument {
    void operator()(xercesc::DOMDocument* document) const { document->release(); }
};

xercesc::DOMElement* requiredChild(const xercesc::DOMElement* element, const char* name) {
    return util::DOMUtil::getUniqueChildElementByName(element, name, true, false);
}

} // namespace

std::set<util::XmlString> DebuggerRegistry::s_pluginTypes;

DebuggerRegistry& DebuggerRegistry::singleton() {
    static DebuggerRegistry registry;
    return registry;
}

DebuggerRegistry::DebuggerRegistry() {
    init();
}

DebuggerRegistry::~DebuggerRegistry() = default;

void DebuggerRegistry::init() {
    clear();
    s_pluginTypes = {util::XmlString("debugger")};
}

void DebuggerRegistry::done() {
    clear();
    s_pluginTypes.clear();
}

void DebuggerRegistry::clear() {
    std::vector<std::shared_ptr<DebuggerHandle>> handles;
    for (auto entry = getByIdBegin(); entry != getByIdEnd(); ++entry)
        handles.push_back(valueFromIterator(entry));
    for (const std::shared_ptr<DebuggerHandle>& handle : handles)
        remove(handle->getId(), handle->getXmlId());
}

void DebuggerRegistry::loadDebuggers(const std::filesystem::path& directory) {
    util::readDescriptionFiles(directory, "debugger", util::hasXmlExtension,
                               [](const std::filesystem::path& file) { singleton().loadDebugger(file); });
}

void DebuggerRegistry::loadDebugger(const std::filesystem::path& file) {
    const std::unique_ptr<xercesc::DOMDocument, ReleaseDocument> document(m_serializer.load(file, true));
    Log::singleton() << Log::Verbose << "Loading debuggers from " << util::inQuotes(file.string()) << '\n';
    for (const xercesc::DOMElement* element : xml::childElements(document->getDocumentElement())) {
        if (xml::nameOf(element) == "dbg:debugger")
            loadDebugger(element, file);
    }
}

void DebuggerRegistry::loadDebugger(const xercesc::DOMElement* element, const std::filesystem::path& file) {
    const util::XmlString identifier = xml::attribute(element, "plugin:id");
    if (!(identifier == acceptedDebugger))
        return;
    Log::singleton() << Log::Verbose << "Loading plugin " << util::inQuotes(identifier.toStdString()) << '\n';
    const xercesc::DOMElement* config = requiredChild(element, "plugin:config");
    const xercesc::DOMElement* environment = requiredChild(element, "plugin:environment");
    xercesc::DOMElement* plugins = requiredChild(element, "plugin:plugins");
    const std::shared_ptr<util::PluginInfo> info =
        util::PluginInfo::create(file.parent_path(), plugins, util::XmlString("plugin"), s_pluginTypes);
    const std::shared_ptr<DebuggerHandle> handle =
        DebuggerHandle::create(identifier, util::KeyValueFilter(environment), util::Config(config), info,
                               orvogen::model::ProjectSettings::DEBUGGER, "plugdebugInterface", "debugger");
    if (add(handle->getId(), handle->getXmlId(), handle))
        notify(orvogen::observer::DataRole::RegistryEntryAdded, this,
               zeb::core::variant::Variant(identifier));
    else
        Log::singleton() << Log::Warning << "Could not register debugger "
                         << util::inQuotes(identifier.toStdString()) << " : duplicate ID." << '\n';
}

} // namespace orvogen::sim
