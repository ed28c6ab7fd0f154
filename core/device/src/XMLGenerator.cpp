/*
 * Writes a device type as DOM elements below the element given to the constructor.
 * visitDeviceType() writes the sections in a fixed order and hands sub-devices and actor variants
 * to the other visit methods; a sub-device from the same file leads back into visitDeviceType(),
 * so the output nests as the types do. m_current is the element being filled, and m_depth tells
 * the outermost type from nested ones. Type choices are gathered in m_typeChoices while units at
 * all depths are written, and go into one list that belongs to the outermost type.
 */
#include "orvogen/device/gen/XMLGenerator.h"

#include "orvogen/device/model/DeviceType.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvoutil/Log.h"
#include "util/CIdentifier.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <map>
#include <string>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMText.hpp>

namespace orvogen::device::gen {

namespace {

using model::DeviceType;
using orvogen::model::VariableType;
using xercesc::DOMElement;

// The namespace of a qualified name's prefix ("dev", "md", "var", "plugin").
util::XmlString namespaceOf(const std::string& qualifiedName) {
    // For "dev:name" the prefix "dev" selects the vocabulary "device". A prefix missing from this
    // table makes at() throw std::out_of_range, so a new prefix needs an entry here before it is
    // used.
    static const std::map<std::string, std::string> vocabularies = {
        {"dev", "device"}, {"md", "model"}, {"var", "variable"}, {"plugin", "plugin"}};
    return util::XmlString(
        util::vocabularyNamespace(vocabularies.at(qualifiedName.substr(0, qualifiedName.find(':')))));
}

// The namespace comes from the prefix of the name, so callers pass just the qualified name and the
// two cannot disagree.
void setAttribute(DOMElement* element, const std::string& name, const util::XmlString& value) {
    element->setAttributeNS(namespaceOf(name), util::XmlString(name), value);
}

void setAttribute(DOMElement* element, const std::string& name, int value) {
    setAttribute(element, name, util::XmlString(std::to_string(value)));
}

// The text node is made by the element's own document, since DOM refuses to append a node that
// belongs to another one.
void setText(DOMElement* element, const util::XmlString& text) {
    element->appendChild(element->getOwnerDocument()->createTextNode(text));
}

// The declarations that a variable container element holds, and the name of its items.
struct VariableSection {
    const char* container;
    const char* item;
    // A pointer to the getter, so that one loop can write all the sections although each has its
    // own method in DeviceType.
    const DeviceType::VariableTypeContainer& (DeviceType::*variables)() const;
};

// The order of the rows is the order of the sections in the output. _serializeVarTypeContainer()
// finds its row by the container name, so these names must stay distinct.
constexpr VariableSection variableSections[] = {
    {"dev:inputs", "dev:input", &DeviceType::inputs},
    {"dev:outputs", "dev:output", &DeviceType::outputs},
    {"dev:state", "dev:statevar", &DeviceType::stateVars},
    {"dev:config", "dev:configvar", &DeviceType::configVars},
};

} // namespace

XMLGenerator::XMLGenerator(DOMElement* element) : orvoutil::gen::XMLGenerator(element), m_current(element) {}

// Returns the new element, already attached to its parent, so that calls can be nested to build a
// path of elements.
DOMElement* XMLGenerator::append(DOMElement* parent, const char* name) const {
    DOMElement* const element = baseDocument()->createElementNS(namespaceOf(name), util::XmlString(name));
    parent->appendChild(element);
    return element;
}

void XMLGenerator::visitDeviceType(const std::shared_ptr<DeviceType>& type) {
    // Only the outermost type sets the location. Sub-devices are compared with it to decide
    // whether they belong to the file being written.
    if (m_depth == 0)
        m_location = type->getBasePath() / type->getFileName();
    // A container element is written even if the type has no variables of that kind.
    for (const VariableSection& section : variableSections)
        _serializeVarTypeContainer(*type, append(m_current, section.container));

    // Raised only while the sub-devices are written. A nested type therefore leaves m_location
    // alone and adds no dev:utspecs list of its own.
    ++m_depth;
    type->getSubdevices().acceptGenerator(*this);
    --m_depth;

    DOMElement* const provides = append(m_current, "dev:provides");
    for (const auto& resource : type->getProvidedResources()) {
        DOMElement* const element = append(provides, "dev:resource");
        setAttribute(element, "dev:class", resource->getClass());
        setAttribute(element, "dev:name", resource->getName());
        setAttribute(element, "dev:quantity", resource->getQuantity());
    }
    // Units of sub-devices and of this type name type choices of the list, so
    // it is filled once they are all written.
    if (m_depth == 0)
        m_typeChoiceList = append(m_current, "dev:utspecs");
    type->getActorVariants().acceptGenerator(*this);
    if (m_depth == 0)
        writeTypeChoices();

    // The plug-in section is left out altogether if there is no plug-in information or it has no
    // entries.
    if (const auto& plugins = type->getPluginInfo(); plugins && plugins->begin() != plugins->end()) {
        DOMElement* const list = append(m_current, "dev:plugins");
        for (auto entry = plugins->begin(); entry != plugins->end(); ++entry) {
            DOMElement* const plugin = append(list, "dev:plugin");
            setAttribute(plugin, "plugin:type", util::PluginInfo::typeFromIterator(entry));
            setAttribute(plugin, "plugin:library", util::PluginInfo::libraryNameFromIterator(entry));
        }
    }

    // The description element is always written, but its icon, name and detailed text only if they
    // are not empty.
    const orvogen::model::GuiInfo& gui = type->getGuiInfo();
    DOMElement* const description = append(append(m_current, "dev:guiinfo"), "dev:description");
    if (!gui.m_iconFile.isEmpty())
        setAttribute(append(description, "dev:icon"), "dev:filename", gui.m_iconFile);
    if (!gui.m_name.isEmpty())
        setText(append(description, "dev:name"), gui.m_name);
    if (!gui.m_detailedDescription.isEmpty())
        setText(append(description, "dev:detailed"), gui.m_detailedDescription);
}

// A sub-device whose type comes from the file being written is written in full; others become a
// reference. While "board.xml" is written, a type from the same path and file name is nested here,
// whereas one from "module.xml" gives just a dev:deviceref with its ID and instance name.
void XMLGenerator::visitDeviceTypeSubdevices(model::DeviceTypeSubdevices& subdevices) {
    DOMElement* const list = append(m_current, "dev:subdevices");
    for (auto entry = subdevices.beginInOrder(); entry != subdevices.endInOrder(); ++entry) {
        const util::XmlString& instanceName = (*entry)->first;
        const auto& [type, referenceId] = (*entry)->second;
        // An unresolved reference has no type and stays a reference.
        if (type && type->getBasePath() / type->getFileName() == m_location) {
            DOMElement* const device = append(list, "dev:device");
            setAttribute(device, "dev:id", referenceId);
            // The attribute is written only for top-level types; its absence stands for the other
            // case.
            if (type->isTopLevel())
                setAttribute(device, "dev:toplevel", util::XmlString("true"));
            // The enclosing type goes on with its own sections after the
            // sub-devices, so it becomes current again, not the list.
            DOMElement* const enclosing = m_current;
            m_current = device;
            // Leads back into visitDeviceType() with m_depth above zero, which fills the device
            // element through m_current.
            type->acceptGenerator(*this);
            m_current = enclosing;
        } else {
            DOMElement* const reference = append(list, "dev:deviceref");
            setAttribute(reference, "dev:id", referenceId);
            setAttribute(reference, "dev:instanceName", instanceName);
        }
    }
}

void XMLGenerator::visitDeviceTypeActorVariants(model::DeviceTypeActorVariants& variants) {
    DOMElement* const units = append(m_current, "dev:units");
    for (auto entry = variants.beginInOrder(); entry != variants.endInOrder(); ++entry) {
        const orvogen::sdf::ActorVariantDescriptor& variant = *(*entry)->second;
        DOMElement* const unit = append(units, "dev:unit");
        setAttribute(unit, "dev:name", variant.getName());
        const std::shared_ptr<orvogen::sdf::ActorType> unitType = variant.getActorType();
        // A unit type gone from the unit library is written without a name,
        // which the reader reports and skips.
        setAttribute(unit, "dev:type", unitType ? unitType->getXmlId() : util::XmlString());
        // The two maps are reached through pointers, so neither is copied. Both list elements are
        // written even when empty, and their entries have the form that readValues() of the unit
        // reader takes in.
        for (const auto& [container, values] :
             {std::pair{"dev:inConnectorExprs", &variant.getInConnectorValues()},
              std::pair{"dev:stateVarExprs", &variant.getStateVariableValues()}}) {
            DOMElement* const list = append(unit, container);
            for (const auto& [name, value] : *values) {
                DOMElement* const expression = append(list, "md:varExpr");
                setAttribute(expression, "md:value", value);
                setAttribute(expression, "md:varname", util::XmlString(name));
            }
        }
        DOMElement* const requirements = append(unit, "dev:unitRequirements");
        for (const auto& [name, quantity] : variant.getResourceRequirements()) {
            DOMElement* const resource = append(requirements, "dev:resource");
            setAttribute(resource, "dev:name", name);
            setAttribute(resource, "dev:quantity", quantity);
        }
        // Equal choices for one unit type get one identifier: the unit type's
        // followed by the chosen types, as a C identifier.
        if (const auto& choices = variant.getTypeChoices()) {
            // For a unit type "Mux" with the chosen types "int32" and "float", this builds
            // "Mux_int32_float", the chosen types following in the order of the container.
            std::string identifier = unitType ? unitType->getXmlId().toStdString() : std::string();
            for (const auto& [templateName, typeName] : choices->getContainer())
                identifier += "_" + typeName.toStdString();
            const util::XmlString id(util::escapeCIdentifier(identifier));
            // emplace() keeps an entry that is already there, so units with equal choices share
            // one dev:utspec element.
            m_typeChoices.emplace(id, choices->getContainer());
            // The same identifier is written as "md:id" by writeTypeChoices(), and the unit reader
            // looks the choices up by it.
            setAttribute(unit, "dev:utspec", id);
        }
    }
}

// Called once for a whole run, at the end of the outermost type's units, when m_typeChoices also
// holds the choices of the nested devices. It needs m_typeChoiceList to be set by then.
void XMLGenerator::writeTypeChoices() const {
    for (const auto& [id, choices] : m_typeChoices) {
        DOMElement* const element = append(m_typeChoiceList, "dev:utspec");
        setAttribute(element, "md:id", id);
        for (const auto& [templateName, typeName] : choices) {
            DOMElement* const spec = append(element, "md:spec");
            setAttribute(spec, "md:curr", typeName);
            setAttribute(spec, "md:type", templateName);
        }
    }
}

// The tag of the container decides which variables are written into it. visitDeviceType() makes
// its containers from the same table, so the note below concerns only an element with some other
// tag.
void XMLGenerator::_serializeVarTypeContainer(const DeviceType& type, DOMElement* container) const {
    const std::string tag = util::toStdString(container->getTagName());
    const VariableSection* section = nullptr;
    for (const VariableSection& candidate : variableSections) {
        if (tag == candidate.container)
            section = &candidate;
    }
    if (!section) {
        orvoutil::Log::singleton() << orvoutil::Log::Note << "visitDeviceType: cannot serialize \"" << tag
                                   << "\"" << '\n';
        return;
    }
    // The member pointer is read from the section first and then applied to the type. The outer
    // parentheses are needed because a call binds more tightly than ".*".
    const DeviceType::VariableTypeContainer& variables = (type.*section->variables)();
    for (auto entry = variables.beginInOrder(); entry != variables.endInOrder(); ++entry) {
        const VariableType& variable = *(*entry)->second;
        DOMElement* const item = append(container, section->item);
        setAttribute(item, "var:type", variable.getType()->getXmlId(false));
        setAttribute(item, "var:varname", util::XmlString(variable.m_name));
        setAttribute(append(item, "var:default"), "var:val",
                     util::XmlString(variable.getDefaultValue().toString()));
        // Any access mode other than ReadOnly is written as "read-write".
        setText(
            append(item, "var:access"),
            util::XmlString(variable.m_accessMode == VariableType::ReadOnly ? "read-only" : "read-write"));
        setText(append(item, "var:visibility"), util::XmlString(variable.m_hidden ? "hidden" : "visible"));
    }
}

} // namespace orvogen::device::gen
