/*
 * Writes a project as a DOM tree below the element given to the constructor. The visit methods
 * append to m_current, which visitProject redirects while it writes the variables, whereas device
 * instances and charts get generators of their own that share the session. Because elements are
 * appended as they are created, the order of calls is the order in the document. Small helpers
 * derive the namespace of an element or attribute from its prefix.
 */
#include "orvogen/XMLGenerator.h"

#include "ProjectFileParts.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorVariantAttributes.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/XMLGenerator.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <map>
#include <string>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMText.hpp>

namespace orvogen {

using device::model::DeviceInstance;

namespace {

// The longest display name a dynamic unit keeps, in UTF-16 code units.
constexpr std::size_t displayNameLength = 50;

// The namespace of a prefixed name's vocabulary.
const util::XmlString& namespaceOf(const std::string& name) {
    // Built on the first call and shared afterwards. For "md:unit" the key is "md"; a prefix
    // missing from this map makes at() throw std::out_of_range, so a new vocabulary needs an entry
    // here.
    static const std::map<std::string, util::XmlString> namespaces{
        {"md", util::XmlString(util::vocabularyNamespace("model"))},
        {"var", util::XmlString(util::vocabularyNamespace("variable"))},
        {"kv", util::XmlString(util::vocabularyNamespace("keyvalue"))},
        {"dev", util::XmlString(util::vocabularyNamespace("device"))},
    };
    return namespaces.at(name.substr(0, name.find(':')));
}

// The new element belongs to the parent's document, so the returned pointer must not be deleted by
// the caller. It is placed after the children already present.
xercesc::DOMElement* append(xercesc::DOMElement* parent, const std::string& name) {
    xercesc::DOMElement* element =
        parent->getOwnerDocument()->createElementNS(namespaceOf(name), util::XmlString(name));
    parent->appendChild(element);
    return element;
}

// Setting the same attribute again replaces its value.
void setAttribute(xercesc::DOMElement* element, const std::string& name, const util::XmlString& value) {
    element->setAttributeNS(namespaceOf(name), util::XmlString(name), value);
}

void setAttribute(xercesc::DOMElement* element, const std::string& name, const std::string& value) {
    setAttribute(element, name, util::XmlString(value));
}

void appendText(xercesc::DOMElement* parent, const std::string& name, const util::XmlString& text) {
    xercesc::DOMElement* element = append(parent, name);
    element->appendChild(parent->getOwnerDocument()->createTextNode(text));
}

// At most `length` UTF-16 code units, never ending inside a surrogate pair.
util::XmlString cut(const util::XmlString& text, std::size_t length) {
    const std::u16string units(text.utf16());
    if (units.size() <= length)
        return text;
    // A unit from 0xD800 to 0xDBFF is the first half of a surrogate pair. If the last unit kept is
    // one, its partner would be lost, so it is dropped as well: with a limit of 50 and such a unit
    // at index 49, 49 units remain. The test for length above 0 keeps the index from wrapping
    // around.
    if (length > 0 && units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF)
        --length;
    return util::XmlString(units.substr(0, length).c_str());
}

} // namespace

XMLGenerator::XMLGenerator(xercesc::DOMElement* element,
                           std::shared_ptr<gen::session::SerializationIdSession> session)
    : orvoutil::gen::XMLGenerator(element), m_current(element), m_session(std::move(session)) {}

// The settings are written first, while m_current is still the element that the sections of the
// project share as parent.
void XMLGenerator::visitProject(std::shared_ptr<model::Project> project) {
    project->settings()->acceptGenerator(*this);

    xercesc::DOMElement* const parent = m_current;
    // visitVariable appends to m_current, so it points to md:variables for the length of this loop
    // and is put back afterwards.
    m_current = append(parent, "md:variables");
    for (auto entry = project->getGlobalVariablesBegin(); entry != project->getGlobalVariablesEnd(); ++entry)
        model::Project::globalVariableFromIterator(entry)->acceptGenerator(*this);
    m_current = parent;

    xercesc::DOMElement* const devices = append(parent, "md:device");
    for (const auto& instance : project->deviceInstances()) {
        const auto& type = instance->deviceType();
        // Only plug-and-play types are described in the project itself. Instances of other types
        // still appear below, where they refer to their type by its id.
        if (!type || !type->isPlugAndPlay())
            continue;
        xercesc::DOMElement* const element = append(devices, "md:type");
        setAttribute(element, "dev:id", type->getXmlId());
        setAttribute(element, "dev:toplevel", std::string(type->isTopLevel() ? "true" : "false"));
        model::file::writeDeviceType(*type, element);
    }
    // A second generator that starts at md:device places the instances after the types without
    // touching this generator's m_current.
    XMLGenerator instances(devices, m_session);
    for (const auto& instance : project->deviceInstances())
        instance->acceptGenerator(instances);

    // Created in a statement of its own because C++ does not fix the order in which arguments are
    // evaluated. With both append calls in the argument list, md:sdfs could come before
    // md:utspecs.
    xercesc::DOMElement* const utspecs = append(parent, "md:utspecs");
    model::file::writeDataflowPrograms(*project, utspecs, append(parent, "md:sdfs"), m_session);

    sfc::XMLGenerator charts(append(parent, "md:sfcs"), m_session);
    for (auto entry = project->getSFCModelsBegin(); entry != project->getSFCModelsEnd(); ++entry)
        model::Project::sfcModelFromIterator(entry)->acceptGenerator(charts);
}

void XMLGenerator::visitProjectSettings(std::shared_ptr<model::ProjectSettings> settings) {
    xercesc::DOMElement* const element = append(m_current, "md:settings");
    setAttribute(element, "kv:key", std::string("settings"));
    settings->toXml(element);
}

void XMLGenerator::visitVariable(std::shared_ptr<model::Variable> variable) {
    const auto global = std::dynamic_pointer_cast<model::GlobalVariable>(variable);
    xercesc::DOMElement* const element = append(m_current, "md:variable");
    // A global variable supplies its own name; for others the name comes from the variable type.
    setAttribute(element, "var:varname", global ? global->getVarName() : variable->getVarType()->m_name);
    setAttribute(element, "var:type", variable->getType()->getXmlId(false));
    // What is stored as the default is the value the variable holds at the time of writing.
    setAttribute(append(element, "var:default"), "var:val", variable->read().toString());
}

void XMLGenerator::visitDeviceInstance(const std::shared_ptr<DeviceInstance>& instance) {
    // An instance without a device type leaves no element behind, as there would be no id to refer
    // to.
    if (!instance->deviceType())
        return;
    xercesc::DOMElement* const element = append(m_current, "md:instance");
    setAttribute(element, "md:deviceType", instance->deviceType()->getXmlId());
    setAttribute(element, "md:instanceName", instance->instanceName());

    // The containers for inputs, outputs, configuration values and units are written even if they
    // stay empty.
    xercesc::DOMElement* const inputs = append(element, "md:dynamicInputs");
    for (auto entry = instance->dynamicInputs().beginInOrder();
         entry != instance->dynamicInputs().endInOrder(); ++entry)
        writeVariableType(*(*entry)->second, append(inputs, "md:input"));
    xercesc::DOMElement* const outputs = append(element, "md:dynamicOutputs");
    for (auto entry = instance->dynamicOutputs().beginInOrder();
         entry != instance->dynamicOutputs().endInOrder(); ++entry)
        writeVariableType(*(*entry)->second, append(outputs, "md:output"));
    xercesc::DOMElement* const values = append(element, "md:configVarExprs");
    for (auto entry = instance->configVars().beginInOrder(); entry != instance->configVars().endInOrder();
         ++entry) {
        xercesc::DOMElement* const value = append(values, "md:varExpr");
        setAttribute(value, "md:varname", (*entry)->first);
        setAttribute(value, "md:value", (*entry)->second->read().toString());
    }
    writeDynamicUnits(*instance, append(element, "md:dynamicUnits"));
}

// Uses the element names and texts that loadDefaultValues and loadVariableAttributes understand,
// so a change on one side has to be matched on the other.
void XMLGenerator::writeVariableType(const model::VariableType& variableType, xercesc::DOMElement* element) {
    const auto& type = variableType.getType();
    setAttribute(element, "var:varname", variableType.m_name);
    setAttribute(element, "var:type", type->getXmlId(false));
    const zeb::core::variant::Variant& initial = variableType.getDefaultValue(type->getId(false));
    // Without an initial value var:default is left out, and loadDefaultValues then falls back to
    // the defaults of the type table.
    if (!initial.isEmpty()) {
        xercesc::DOMElement* const value = append(element, "var:default");
        setAttribute(value, "var:val", initial.toString());
        // Where the two ids differ, the value is written with its specializations listed, since
        // loadDefaultValues rejects a value for a type template that names no target.
        if (type->getId(true) != type->getId(false)) {
            for (auto id = type->getSpecializationsBegin(); id != type->getSpecializationsEnd(); ++id) {
                xercesc::DOMElement* const specialization = append(value, "var:specialization");
                if (const auto known = model::TypeRegistry::singleton().getType(*id))
                    setAttribute(specialization, "var:type", known->getXmlId(true));
            }
        }
    }
    // Any mode other than ReadWrite is written as read-only.
    appendText(element, "var:access",
               util::XmlString(variableType.m_accessMode == model::VariableType::ReadWrite ? "read-write"
                                                                                           : "read-only"));
    appendText(element, "var:visibility", util::XmlString(variableType.m_hidden ? "hidden" : "visible"));
}

void XMLGenerator::writeDynamicUnits(const DeviceInstance& instance, xercesc::DOMElement* units) {
    for (const auto& [name, descriptor] : instance.dynamicActorVariants()) {
        xercesc::DOMElement* const unit = append(units, "md:unit");
        setAttribute(unit, "dev:name", name);
        const auto actorType = descriptor->getActorType();
        // The attribute is present even without an actor type, in which case it is given a
        // default-constructed string.
        setAttribute(unit, "dev:type", actorType ? actorType->getXmlId() : util::XmlString());
        const model::GuiInfo& info = descriptor->getGuiInfo();
        // dev:guiinfo appears only if at least one of the four fields has content, and each field
        // inside is again written only if it is not empty.
        if (!info.m_name.isEmpty() || !info.m_detailedDescription.isEmpty() || !info.m_iconFile.isEmpty() ||
            !info.m_schematicIconFile.isEmpty()) {
            xercesc::DOMElement* const description = append(append(unit, "dev:guiinfo"), "dev:description");
            // Only the display name is shortened: a name of 60 plain letters keeps its first 50,
            // while the detailed description is written in full.
            if (!info.m_name.isEmpty())
                appendText(description, "dev:name", cut(info.m_name, displayNameLength));
            if (!info.m_detailedDescription.isEmpty())
                appendText(description, "dev:detailed", info.m_detailedDescription);
            if (!info.m_iconFile.isEmpty())
                setAttribute(append(description, "dev:icon"), "dev:filename", info.m_iconFile);
            if (!info.m_schematicIconFile.isEmpty())
                setAttribute(append(description, "dev:schematicIcon"), "dev:filename",
                             info.m_schematicIconFile);
        }
        // Both a null pointer and an empty set of attributes leave the element out.
        if (const auto& attributes = descriptor->getAttributes(); attributes && !attributes->empty())
            attributes->toXml(append(unit, "dev:attributes"));
    }
}

} // namespace orvogen
