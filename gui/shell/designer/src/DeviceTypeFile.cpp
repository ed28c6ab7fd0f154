/*
 * Turns a device type into an XML document and writes it to disk. The root element is created
 * first and given its namespaces, schema location, id and top-level flag; then the type passes
 * itself to an XMLGenerator that works on that root. The file is written last, once the tree is
 * complete.
 */
#include "tolvane/device/DeviceTypeFile.h"

#include "orvogen/device/gen/XMLGenerator.h"
#include "orvogen/device/model/DeviceType.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <utility>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>

namespace tolvane::device {

namespace {

// DOM accepts an attribute with the xmlns prefix only in this namespace; another one raises a
// namespace error.
const char* const xmlnsNamespace = "http://www.w3.org/2000/xmlns/";
const char* const schemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Gives the namespace of a vocabulary by its short name, such as "device".
util::XmlString vocabulary(const char* name) {
    return util::XmlString(util::vocabularyNamespace(name));
}

} // namespace

// The type must not be null, as its id and flag are read directly.
void saveDeviceType(const std::shared_ptr<orvogen::device::model::DeviceType>& type,
                    const std::filesystem::path& file) {
    util::XmlSerializer serializer;
    // Xerces documents are freed with release(), hence the deleter. It also runs when a later step
    // throws.
    const std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)> document(
        serializer.getDOMImplementation()->createDocument(vocabulary("device"), util::XmlString("dev:device"),
                                                          nullptr),
        [](xercesc::DOMDocument* held) { held->release(); });
    xercesc::DOMElement* root = document->getDocumentElement();
    const util::XmlString xmlns(xmlnsNamespace);
    root->setAttributeNS(xmlns, util::XmlString("xmlns:xsi"), util::XmlString(schemaInstanceNamespace));
    root->setAttributeNS(util::XmlString(schemaInstanceNamespace), util::XmlString("xsi:schemaLocation"),
                         util::XmlString(util::vocabularySchemaLocation("device")));
    // The writer names variables and plug-ins too; declared once here.
    const std::pair<const char*, const char*> declarations[] = {
        {"xmlns:md", "model"}, {"xmlns:var", "variable"}, {"xmlns:plugin", "plugin"}};
    for (const auto& [attribute, name] : declarations)
        root->setAttributeNS(xmlns, util::XmlString(attribute), vocabulary(name));
    root->setAttributeNS(vocabulary("device"), util::XmlString("dev:id"), type->getXmlId());
    root->setAttributeNS(vocabulary("device"), util::XmlString("dev:toplevel"),
                         util::XmlString(type->isTopLevel() ? "true" : "false"));
    // The generator is given the root element, which belongs to the document, so the document has
    // to outlive it.
    orvogen::device::gen::XMLGenerator writer(root);
    type->acceptGenerator(writer);
    serializer.save(document.get(), file);
}

} // namespace tolvane::device
