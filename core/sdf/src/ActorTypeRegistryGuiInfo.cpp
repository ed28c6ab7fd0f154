// The reader of the optional "unit:guiinfo" of a unit type: how the block and
// its connectors are presented.

#include "orvogen/model/XmlReading.h"
#include "UnitElements.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/InQuotes.h"
#include "util/KeyValue.h"
#include "util/Side.h"

#include <map>
#include <string>

namespace orvogen::sdf {

namespace xml = orvogen::model::xml;
using orvoutil::Log;
using unit_elements::optionalChild;
using unit_elements::requiredChild;

namespace {

// The path is passed on as written in the attribute; it is not resolved against a directory here.
std::filesystem::path fileNameOf(const xercesc::DOMElement* element) {
    return xml::attribute(element, "unit:filename").toStdString();
}

// The description text of a "unit:info", when it has one.
const xercesc::DOMElement* descriptionOf(const xercesc::DOMElement* info) {
    return optionalChild(info, "unit:description");
}

// An element that is present but holds no text still gives a string, so a caller that must tell
// "absent" from "empty" has to test the element itself first.
util::XmlString textOf(const xercesc::DOMElement* element) {
    return util::XmlString(util::DOMUtil::getTextElementContent(element));
}

} // namespace

// Two different elements share the tag "unit:connectors": the one directly below this element
// holds the layout, and the one inside a "unit:description" holds the connectors' description
// texts. Each goes to its own loader, so the nesting level decides how its content is read.
void ActorTypeRegistry::loadGuiInfo(const std::shared_ptr<ActorType>& type,
                                    const xercesc::DOMElement* element) {
    if (const xercesc::DOMElement* layout = optionalChild(element, "unit:connectors"))
        loadGuiInfoConnectors(type, layout);
    // All "unit:description" children are read in document order, unlike the layout and the
    // annotations, for which one child is fetched. If two descriptions both carry a name, the
    // later one is set last.
    for (const xercesc::DOMElement* child : xml::childElements(element)) {
        if (xml::nameOf(child) == "unit:description")
            loadGuiDescription(type, child);
    }
    if (const xercesc::DOMElement* annotations = optionalChild(element, "unit:annotations"))
        type->getTypeInfo()->setAnnotations(util::KeyValue(annotations));
}

// Positions are not stored in the XML but follow from the order of the "unit:layout" elements,
// with the inputs read before the outputs. Reordering the elements or the two table rows below
// therefore moves connectors.
void ActorTypeRegistry::loadGuiInfoConnectors(const std::shared_ptr<ActorType>& type,
                                              const xercesc::DOMElement* element) {
    // Next position per side text; inputs and outputs on one side count on together.
    std::map<std::string, unsigned int> nextPosition;
    // Each row pairs a list's tag with its warning text and the lookup that fits it, as a pointer
    // to a const member function of ActorType. One loop body can then serve inputs and outputs,
    // and both share the position counters.
    const struct {
        const char* list;
        const char* what;
        std::shared_ptr<ConnectorType> (ActorType::*find)(const std::string&) const;
    } lists[] = {
        {"unit:in", "Unknown input connector ", &ActorType::getInConnectorType},
        {"unit:out", "Unknown output connector ", &ActorType::getOutConnectorType},
    };
    for (const auto& list : lists) {
        // Both lists are fetched as required children, so "unit:in" and "unit:out" are expected
        // even for a block that has connectors of one kind only.
        for (const xercesc::DOMElement* layout : xml::childElements(requiredChild(element, list.list))) {
            if (xml::nameOf(layout) != "unit:layout")
                continue;
            const std::string name = xml::attribute(layout, "unit:varname").toStdString();
            // The pointer is dereferenced first because shared_ptr offers no "->*" operator, and
            // the outer parentheses are needed because a call binds tighter than ".*".
            const std::shared_ptr<ConnectorType> connector = ((*type).*list.find)(name);
            // The skip comes before the counter is touched, so an unknown name leaves no gap in
            // the positions of the connectors after it.
            if (!connector) {
                Log::singleton() << Log::Warning << list.what << util::inQuotes(name)
                                 << " referenced in GUI specification of actor type "
                                 << util::inQuotes(type->getXmlId().toStdString()) << '\n';
                continue;
            }
            // The raw attribute text is kept because it is the key of the position counters, while
            // the converted value goes to the connector.
            const util::XmlString side = xml::attribute(layout, "unit:side");
            ConnectorTypeInfo& info = *connector->getInfo();
            info.setSide(util::sideFromXmlString(side));
            // Just the exact text "hidden" hides the connector or its value; other texts leave
            // them shown. A hidden connector still takes a position below.
            info.setVisible(!(xml::attribute(layout, "unit:display") == "hidden"));
            info.setValueDisplayed(!(xml::attribute(layout, "unit:valueDisplay") == "hidden"));
            // A side text seen for the first time starts at 0, since operator[] creates a zero
            // count, and the postfix increment hands out the old value. Two inputs and then one
            // output with the same side text get 0, 1 and 2; an output with another side text gets
            // 0.
            info.setPosition(nextPosition[side.toStdString()]++);
        }
    }
}

// Each part is optional, and a missing one leaves the value already in the type info untouched.
void ActorTypeRegistry::loadGuiDescription(const std::shared_ptr<ActorType>& type,
                                           const xercesc::DOMElement* element) {
    ActorTypeInfo& info = *type->getTypeInfo();
    if (const xercesc::DOMElement* name = optionalChild(element, "unit:name"))
        info.setName(textOf(name));
    if (const xercesc::DOMElement* icon = optionalChild(element, "unit:icon"))
        info.setIcon(fileNameOf(icon));
    if (const xercesc::DOMElement* icon = optionalChild(element, "unit:schematicIcon"))
        info.setSchematicIcon(fileNameOf(icon));
    if (const xercesc::DOMElement* connectors = optionalChild(element, "unit:connectors"))
        loadGuiDescriptionConnectors(type, connectors);
    if (const xercesc::DOMElement* state = optionalChild(element, "unit:state"))
        loadGuiDescriptionStateVariables(type, state);
}

// The entries are matched by name alone, so their order has no effect here, in contrast to the
// layout lists.
void ActorTypeRegistry::loadGuiDescriptionConnectors(const std::shared_ptr<ActorType>& type,
                                                     const xercesc::DOMElement* element) {
    const struct {
        const char* list;
        std::shared_ptr<ConnectorType> (ActorType::*find)(const std::string&) const;
    } lists[] = {
        {"unit:in", &ActorType::getInConnectorType},
        {"unit:out", &ActorType::getOutConnectorType},
    };
    for (const auto& list : lists) {
        for (const xercesc::DOMElement* info : xml::childElements(requiredChild(element, list.list))) {
            if (xml::nameOf(info) != "unit:info")
                continue;
            const std::shared_ptr<ConnectorType> connector =
                ((*type).*list.find)(xml::attribute(info, "unit:varname").toStdString());
            const xercesc::DOMElement* description = descriptionOf(info);
            // An entry whose name matches no connector, or which has no "unit:description", is
            // passed over without a warning. A description element that is present but empty is
            // still set.
            if (connector && description)
                connector->getInfo()->setDescription(textOf(description));
        }
    }
}

// State variables stand directly below the element, with no "unit:in" and "unit:out" level
// between, so a single loop and a single lookup are enough.
void ActorTypeRegistry::loadGuiDescriptionStateVariables(const std::shared_ptr<ActorType>& type,
                                                         const xercesc::DOMElement* element) {
    for (const xercesc::DOMElement* info : xml::childElements(element)) {
        if (xml::nameOf(info) != "unit:info")
            continue;
        const std::shared_ptr<StateVariableType> stateVariable =
            type->getStateVariableType(xml::attribute(info, "unit:varname").toStdString());
        const xercesc::DOMElement* description = descriptionOf(info);
        // As with the connectors, an unknown name or a missing description skips the entry
        // silently.
        if (stateVariable && description)
            stateVariable->m_info->setDescription(textOf(description));
    }
}

} // namespace orvogen::sdf
