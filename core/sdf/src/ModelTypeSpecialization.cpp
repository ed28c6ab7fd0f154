// Applying the type choices, values and properties stored with a block in a
// project file.

#include "ActorVariables.h"
#include "TypeChoice.h"
#include "orvogen/Exceptions.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/InQuotes.h"

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

namespace orvogen::sdf {

namespace {

using xercesc::DOMElement;
using xercesc::DOMNode;
namespace xml = orvogen::model::xml;

// The element children of `parent` named `name`, in document order. Names
// are UTF-16 literals (u"md:varExpr"): a large file has a few of them per
// block, and converting each from 8-bit text showed in its profile.
template <class Visit> void forEachChildElement(const DOMElement* parent, const XMLCh* name, Visit visit) {
    for (const DOMNode* child = parent->getFirstChild(); child; child = child->getNextSibling()) {
        // Line breaks, indentation and XML comments between the elements are child nodes as well,
        // and the cast below holds for element nodes only.
        if (child->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        const auto* element = static_cast<const DOMElement*>(child);
        if (xercesc::XMLString::equals(element->getTagName(), name))
            visit(element);
    }
}

// "false" and "0" are false, every other text is true.
bool storedFlag(const util::XmlString& text) {
    // The comparison is exact, so "False", "no" and an empty text all count as true.
    return !(text == u"false" || text == u"0");
}

// Warns of stored names that the actor no longer has.
template <class Find>
void warnOfUnknownNames(const Model::ValueMap& values, Find find, const char* kind,
                        const std::string& consequence, const Actor& actor) {
    // Nothing is thrown, so a file whose block has since lost a connector still loads. The unknown
    // entry has no effect later, because values and properties are applied by walking the actor's
    // own connectors and variables, which never ask for that name.
    for (const auto& entry : values) {
        if (!find(entry.first))
            orvoutil::Log::singleton()
                << orvoutil::Log::Warning << kind << util::inQuotes(entry.first) << " not defined for actor "
                << util::inQuotes(actor.getName().toStdString()) << " (actor type "
                << util::inQuotes(
                       actor.getActorTypeSpecialization()->getActorType()->getXmlId().toStdString())
                << "). " << consequence << "Maybe the interface of the actor type has recently changed?"
                << '\n';
    }
}

// The names of a unit's three lists of stored values, made once: a large
// file reads them for every unit.
struct ValueLists {
    const std::string inputs{"md:inVarExprs"};
    const std::string outputs{"md:outVarExprs"};
    const std::string stateVariables{"md:stateVarExprs"};
};

// Built at the first call and kept for the rest of the process, so the references handed out stay
// valid.
const ValueLists& valueLists() {
    static const ValueLists names;
    return names;
}

const util::XmlString& visibleProperty() {
    static const util::XmlString name(u"visible");
    return name;
}

const util::XmlString& debugProperty() {
    static const util::XmlString name(u"debug");
    return name;
}

// Applies the stored "visible" and "debug" properties of a connector.
void applyConnectorProperties(Connector& connector, const Model::PropertyMap& properties) {
    // The outer map goes by connector name, the inner one by property name. A name is in it only
    // when the file stored at least one property for it, so a missing entry leaves the connector
    // as it was.
    const auto stored = properties.find(connector.getVarName());
    if (stored == properties.end())
        return;
    if (const auto visible = stored->second.find(visibleProperty()); visible != stored->second.end())
        connector.getInfo()->setVisible(storedFlag(visible->second));
    if (const auto debug = stored->second.find(debugProperty()); debug != stored->second.end())
        connector.setProperty("debug", zeb::core::variant::Variant::fromBool(storedFlag(debug->second)));
}

} // namespace

// Adds to the maps what the list named by container holds. A md:varExpr with the name gain, the
// value 3 and a md:varProperty debug of 1 gives values["gain"] = "3" and
// properties["gain"]["debug"] = "1". The maps are not cleared first, a missing list leaves them
// alone, and a null properties skips the md:varProperty elements.
void Model::parseVarExprs(const DOMElement* parent, const std::string& container, ValueMap& values,
                          PropertyMap* properties) {
    const DOMElement* expressions =
        util::DOMUtil::getUniqueChildElementByName(parent, container, false, false);
    if (!expressions)
        return;
    forEachChildElement(expressions, u"md:varExpr", [&values, properties](const DOMElement* expression) {
        const std::string name = xml::attribute(expression, u"md:varname").toStdString();
        if (properties) {
            forEachChildElement(expression, u"md:varProperty",
                                [properties, &name](const DOMElement* property) {
                                    (*properties)[name].emplace(xml::attribute(property, u"md:name"),
                                                                xml::attribute(property, u"md:value"));
                                });
        }
        // Assigned rather than emplaced, so of several expressions with one name the last value
        // counts.
        values[name] = xml::attribute(expression, u"md:value");
    });
}

// Does nothing unless the type is a template with the given name, so a caller can offer the types
// of all variables and only the matching templates change.
void Model::applyTypeSpecialization(const std::shared_ptr<orvogen::model::Type>& type,
                                    const util::XmlString& templateName,
                                    const util::UniqueId<orvogen::model::Type>& typeId) {
    const auto typeTemplate = asTypeTemplate(type);
    if (typeTemplate && typeTemplate->getXmlId(true) == templateName)
        typeTemplate->setCurrentSpecializationId(typeId);
}

// The order matters. The lists are read and checked first, the type choices follow, and the values
// come last, because a stored text is turned into an instance of the connector's type at that
// moment and would otherwise be read as the type held before the choice. An exception on the way
// leaves the actor partly set up; Model::create then abandons the whole program.
void Model::applyActorTypeSpecialization(
    const std::shared_ptr<Actor>& actor, const DOMElement* choices, const DOMElement* unit,
    const std::shared_ptr<orvogen::gen::session::SerializationIdSession>&) {
    ValueMap inValues;
    ValueMap outValues;
    ValueMap stateValues;
    PropertyMap inProperties;
    PropertyMap outProperties;
    PropertyMap stateProperties;
    const ValueLists& lists = valueLists();
    parseVarExprs(unit, lists.inputs, inValues, &inProperties);
    parseVarExprs(unit, lists.outputs, outValues, &outProperties);
    parseVarExprs(unit, lists.stateVariables, stateValues, &stateProperties);

    warnOfUnknownNames(
        inValues, [&actor](const std::string& name) { return actor->getInConnector(name); },
        "Input connector ",
        "The connector's value and properties will probably not be initialized as expected. ", *actor);
    // The output values are collected for this check of names; further down the outputs take
    // properties alone.
    warnOfUnknownNames(
        outValues, [&actor](const std::string& name) { return actor->getOutConnector(name); },
        "Output connector ", "The connector's properties will probably not be initialized as expected. ",
        *actor);
    warnOfUnknownNames(
        stateValues, [&actor](const std::string& name) { return actor->getStateVariable(name); },
        "State variable ",
        "The variable's value and properties will probably not be initialized as expected. ", *actor);

    if (choices)
        forEachChildElement(choices, u"md:spec", [&actor](const DOMElement* choice) {
            const util::XmlString templateName = xml::attribute(choice, u"md:type");
            const util::XmlString typeName = xml::attribute(choice, u"md:curr");
            // The name is resolved once per choice, before a variable is touched, so an unknown
            // type stops the choice as a whole.
            const std::shared_ptr<orvogen::model::Type> chosen = chosenType(*actor, typeName);
            if (!chosen)
                throw ProjectParserException(
                    0, "Unknown type " + util::inQuotes(typeName.toStdString()) +
                           " chosen for type template " + util::inQuotes(templateName.toStdString()) +
                           " of actor " + util::inQuotes(actor->getName().toStdString()) + "!");
            const util::UniqueId<orvogen::model::Type> id = chosen->getId(false);
            // One choice may set several variables. With md:type "Number" and md:curr "int32",
            // each variable whose type is the template "Number" gets the id of int32, and the
            // others are passed over.
            forEachVariable(*actor, [&templateName, &id](const orvogen::model::Variable& variable) {
                applyTypeSpecialization(variable.getType(), templateName, id);
            });
        });

    for (auto entry = actor->getInConnectorsBegin(); entry != actor->getInConnectorsEnd(); ++entry) {
        Connector& connector = *Actor::connectorFromIterator(entry);
        // A connector without a stored value keeps the one it has, yet still gets its properties
        // below.
        if (const auto value = inValues.find(connector.getVarName()); value != inValues.end())
            connector.write(connector.getType()->createInstance(value->second));
        applyConnectorProperties(connector, inProperties);
    }
    // State variables take their debug flag from the stored properties; one without an entry is
    // skipped.
    for (auto entry = actor->getStateVariablesBegin(); entry != actor->getStateVariablesEnd(); ++entry) {
        StateVariable& variable = *Actor::stateVariableFromIterator(entry);
        const auto stored = stateProperties.find(variable.getVarName());
        if (stored == stateProperties.end())
            continue;
        if (const auto debug = stored->second.find(debugProperty()); debug != stored->second.end())
            variable.setProperty("debug", zeb::core::variant::Variant::fromBool(storedFlag(debug->second)));
    }
    for (auto entry = actor->getOutConnectorsBegin(); entry != actor->getOutConnectorsEnd(); ++entry)
        applyConnectorProperties(*Actor::connectorFromIterator(entry), outProperties);
}

} // namespace orvogen::sdf
