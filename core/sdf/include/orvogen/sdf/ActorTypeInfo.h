#pragma once

#include "util/KeyValue.h"
#include "util/PluginInfo.h"
#include "util/XmlString.h"

#include <filesystem>
#include <memory>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace orvogen::sdf {

// How a block type presents itself: display name, icons (file names relative
// to the unit directory, as written), plug-in libraries and free annotations.
// Filled once by the unit loader.
class ActorTypeInfo {
public:
    const util::XmlString& getName() const { return m_name; }
    void setName(const util::XmlString& name) { m_name = name; }
    const std::filesystem::path& getIcon() const { return m_icon; }
    void setIcon(const std::filesystem::path& icon) { m_icon = icon; }
    const std::filesystem::path& getSchematicIcon() const { return m_schematicIcon; }
    void setSchematicIcon(const std::filesystem::path& icon) { m_schematicIcon = icon; }
    // Empty until the loader has read the plug-ins; then it knows the unit
    // directory also when the description names no plug-in.
    const std::shared_ptr<util::PluginInfo>& getPluginInfo() const { return m_plugins; }
    void setPluginInfo(const std::shared_ptr<util::PluginInfo>& plugins) { m_plugins = plugins; }
    const util::KeyValue& getAnnotations() const { return m_annotations; }
    void setAnnotations(const util::KeyValue& annotations) { m_annotations = annotations; }
    // The document the type was read from, which the unit library's parser
    // keeps, so that the editors read its other parts (the translations)
    // without parsing the file again; null for a type not read from a file.
    const xercesc::DOMDocument* getDescription() const { return m_description; }
    void setDescription(const xercesc::DOMDocument* description) { m_description = description; }

private:
    util::XmlString m_name;
    std::filesystem::path m_icon;
    std::filesystem::path m_schematicIcon;
    std::shared_ptr<util::PluginInfo> m_plugins;
    util::KeyValue m_annotations;
    const xercesc::DOMDocument* m_description = nullptr;
};

} // namespace orvogen::sdf
