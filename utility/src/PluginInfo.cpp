#include "util/PluginInfo.h"

#include "orvoutil/Log.h"

#include <xercesc/dom/DOMNode.hpp>

namespace util {

namespace {

void warn(const std::string& message) {
    orvoutil::Log::singleton() << orvoutil::Log::Warning << message << '\n';
}

} // namespace

std::shared_ptr<PluginInfo> PluginInfo::create() {
    return std::shared_ptr<PluginInfo>(new PluginInfo);
}

std::shared_ptr<PluginInfo> PluginInfo::create(const std::filesystem::path& directory,
                                               xercesc::DOMElement* element, const XmlString& prefix,
                                               const std::set<XmlString>& knownKinds) {
    std::shared_ptr<PluginInfo> info(new PluginInfo);
    info->m_path = directory;
    if (element) {
        info->read(element, prefix, knownKinds);
    }
    return info;
}

std::shared_ptr<PluginInfo> PluginInfo::clone() const {
    return std::shared_ptr<PluginInfo>(new PluginInfo(*this));
}

void PluginInfo::read(xercesc::DOMElement* element, const XmlString& prefix,
                      const std::set<XmlString>& knownKinds) {
    XmlString pluginElementName(prefix);
    pluginElementName += XmlString(":plugin");
    const XmlString typeAttribute("plugin:type");
    const XmlString libraryAttribute("plugin:library");

    for (xercesc::DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE ||
            !(pluginElementName == node->getNodeName())) {
            continue;
        }
        auto* plugin = static_cast<xercesc::DOMElement*>(node);
        const XmlString kind(plugin->getAttribute(typeAttribute));
        if (!knownKinds.empty() && knownKinds.count(kind) == 0) {
            warn("Unknown plugin type " + inQuotes(kind) + ". Ignoring.");
            continue;
        }
        const XmlString library(plugin->getAttribute(libraryAttribute));
        if (library.isEmpty()) {
            warn("Empty library name for plugin type " + inQuotes(kind) + ". Ignoring.");
            continue;
        }
        const XmlString& registered = getPluginLibraryName(kind);
        if (!registered.isEmpty()) {
            warn("Library name for plugin type " + inQuotes(kind) + " already set to " + inQuotes(registered) +
                 ". Ignoring library name " + inQuotes(library));
            continue;
        }
        setPluginLibraryName(kind, library);
    }
}

const XmlString& PluginInfo::getPluginLibraryName(const XmlString& kind) const {
    const auto found = m_libraries.find(kind);
    return found == m_libraries.end() ? XmlString::null : found->second;
}

void PluginInfo::setPluginLibraryName(const XmlString& kind, const XmlString& library) {
    m_libraries[kind] = library;
}

} // namespace util
