#pragma once

// What the tests and the benchmarks of project files share: the installed
// tables a project file names, a validated load of a file, and a save through
// the project writer into a new document whose root declares the vocabularies
// as the application does, and the start of a generated project file.

#include "orvogen/XMLGenerator.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "testing/BuildTree.h"
#include "util/DeprecatedTypeMap.h"
#include "util/XTime.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <filesystem>
#include <memory>
#include <string>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

namespace project_file {

inline std::filesystem::path installedData() {
    return testing_support::stagedDataDir();
}

inline std::filesystem::path fixture(const std::string& name) {
    return testing_support::sourceDir() / "tests/data/projects" / name;
}

// The type table, the unit library, the installed device types of the
// installation tree `data` and the old type names, loaded when missing
// (other suites may empty them).
inline void loadInstalledTables(const std::filesystem::path& data) {
    static const bool searched = [&data] {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(data / "schemas");
        return true;
    }();
    (void)searched;
    util::XmlSerializer running;
    util::DeprecatedTypeMap::init();
    // Block types refer to the very type objects loaded with them, device
    // types to the block types: when another suite emptied or replaced one
    // table, all three are loaded afresh together.
    static std::weak_ptr<orvogen::model::Type> installedBool;
    auto& types = orvogen::model::TypeRegistry::singleton();
    auto& blocks = orvogen::sdf::ActorTypeRegistry::singleton();
    auto& devices = orvogen::device::model::DeviceTypeRegistry::singleton();
    const auto installed = installedBool.lock();
    if (installed && types.getType(util::XmlString("bool")) == installed &&
        blocks.getType(util::XmlString("ZEB GmbH Global Variable Reader")) &&
        devices.getByXmlId(util::XmlString("Generic")))
        return;
    orvogen::model::TypeRegistry::done();
    orvogen::model::TypeRegistry::loadTypes(data / "config/types.xml");
    installedBool = types.getType(util::XmlString("bool"));
    blocks.done();
    blocks.init();
    blocks.loadActorTypes(data / "units");
    devices.init();
    devices.loadDeviceTypes(data / "devices");
}

// The start tag of a project file's root, with every vocabulary a project uses.
inline std::string modelRootStart() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><md:model xmlns:md=\"" +
           util::vocabularyNamespace("model") + "\" xmlns:var=\"" + util::vocabularyNamespace("variable") +
           "\" xmlns:kv=\"" + util::vocabularyNamespace("keyvalue") + "\" xmlns:dev=\"" +
           util::vocabularyNamespace("device") +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation("model") + "\">";
}

// A project's device part: one generic device named "Generic".
inline std::string genericDevice() {
    return "<md:device><md:instance md:deviceType=\"Generic\" md:instanceName=\"Generic\"/></md:device>";
}

// The start of a project file up to the end of its device part: the root and
// one generic device named "Generic".
inline std::string openingWithGenericDevice() {
    return modelRootStart() + genericDevice();
}

using DocumentPtr = std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)>;

inline DocumentPtr owned(xercesc::DOMDocument* document) {
    return DocumentPtr(document, [](xercesc::DOMDocument* held) { held->release(); });
}

// A file parsed and validated against the schemas it names.
inline DocumentPtr parse(util::XmlSerializer& serializer, const std::filesystem::path& file) {
    return owned(serializer.load(file, true));
}

inline DocumentPtr parseText(util::XmlSerializer& serializer, const std::string& text) {
    return owned(serializer.loadFromMem(text.data(), text.size(), true, "project.xml"));
}

// A document parsed with namespaces but without validation, for files the
// schema would refuse before the reader sees them. The XML library runs while it exists.
class UncheckedDocument {
public:
    explicit UncheckedDocument(const std::string& text)
        : m_parser(std::make_unique<xercesc::XercesDOMParser>()) {
        m_parser->setDoNamespaces(true);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                          util::XmlString("project"));
        m_parser->parse(source);
    }

    // Null when the text is no well-formed XML.
    const xercesc::DOMDocument* document() const {
        return m_parser->getErrorCount() == 0 ? m_parser->getDocument() : nullptr;
    }

private:
    util::XmlSerializer m_running;
    std::unique_ptr<xercesc::XercesDOMParser> m_parser;
};

inline std::shared_ptr<orvogen::model::Project> read(const xercesc::DOMDocument& document) {
    return orvogen::model::Project::create(document.getDocumentElement(),
                                           orvogen::gen::session::SerializationIdSession::create(),
                                           util::XTime(10u));
}

// A new document holding the project's file form.
inline DocumentPtr write(util::XmlSerializer& serializer,
                         const std::shared_ptr<orvogen::model::Project>& project) {
    const util::XmlString xmlns("http://www.w3.org/2000/xmlns/");
    DocumentPtr document = owned(serializer.getDOMImplementation()->createDocument(
        util::XmlString(util::vocabularyNamespace("model")), util::XmlString("md:model"), nullptr));
    xercesc::DOMElement* root = document->getDocumentElement();
    for (const auto& [prefix, vocabulary] :
         {std::pair{"var", "variable"}, {"kv", "keyvalue"}, {"dev", "device"}, {"plugin", "plugin"}})
        root->setAttributeNS(xmlns, util::XmlString(std::string("xmlns:") + prefix),
                             util::XmlString(util::vocabularyNamespace(vocabulary)));
    root->setAttributeNS(xmlns, util::XmlString("xmlns:xsi"),
                         util::XmlString("http://www.w3.org/2001/XMLSchema-instance"));
    root->setAttributeNS(util::XmlString("http://www.w3.org/2001/XMLSchema-instance"),
                         util::XmlString("xsi:schemaLocation"),
                         util::XmlString(util::vocabularySchemaLocation("model")));
    orvogen::XMLGenerator writer(root, orvogen::gen::session::SerializationIdSession::create());
    project->acceptGenerator(writer);
    return document;
}

inline std::string text(util::XmlSerializer& serializer, xercesc::DOMDocument* document) {
    const zeb::core::memory::ByteArray bytes = serializer.saveToMem(document);
    return std::string(reinterpret_cast<const char*>(bytes.constData()), bytes.size());
}

} // namespace project_file
