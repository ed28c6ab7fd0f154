#pragma once

#include "util/XmlString.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <xercesc/dom/DOMElement.hpp>

namespace util {

// The plug-in libraries that one description names, one per plug-in kind, and the
// directory of that description.
class PluginInfo {
public:
    using Libraries = std::map<XmlString, XmlString>;
    using const_iterator = Libraries::const_iterator;

    static std::shared_ptr<PluginInfo> create();
    // Reads the "<prefix>:plugin" children of `element` (may be null). With a
    // non-empty set of known kinds, other kinds are skipped with a warning.
    static std::shared_ptr<PluginInfo> create(const std::filesystem::path& directory,
                                              xercesc::DOMElement* element, const XmlString& prefix,
                                              const std::set<XmlString>& knownKinds);

    PluginInfo(const PluginInfo&) = default;
    PluginInfo& operator=(const PluginInfo&) = default;
    ~PluginInfo() = default;

    std::shared_ptr<PluginInfo> clone() const;

    const std::filesystem::path& getPath() const { return m_path; }
    // XmlString::null when no library is registered for the kind.
    const XmlString& getPluginLibraryName(const XmlString& kind) const;
    void setPluginLibraryName(const XmlString& kind, const XmlString& library);

    const_iterator begin() const { return m_libraries.begin(); }
    const_iterator end() const { return m_libraries.end(); }
    static const XmlString& typeFromIterator(const_iterator it) { return it->first; }
    static const XmlString& libraryNameFromIterator(const_iterator it) { return it->second; }

private:
    PluginInfo() = default;

    void read(xercesc::DOMElement* element, const XmlString& prefix, const std::set<XmlString>& knownKinds);

    std::filesystem::path m_path;
    Libraries m_libraries;
};

} // namespace util
