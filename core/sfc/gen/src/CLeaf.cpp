/*
 * Decides how a variable in an expression appears in the generated C: as a prefixed port name or
 * as a constant holding its present value. cLeafOf sorts the variable by its class and, for a
 * connector, by the type of its actor; ports are found through the session's mappings. Each leaf
 * also carries the type that CTranslator uses to choose result types, casts and comparisons, so
 * text and type have to agree.
 */
#include "CLeaf.h"

#include "CTypeNames.h"
#include "orvogen/gen/CLiteral.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/GlobalVariablePortMappingSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/GlobalVariablePort.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/GlobalVariableUnits.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

namespace orvogen::expr::gen::detail {

namespace {

using orvogen::gen::session::CodegenSession;
using zeb::core::variant::Type;

// The type of the values a port or global variable holds: its declared type.
Type declaredLeafType(const orvogen::model::Variable& variable, const std::string& name) {
    // The type is found by its name, without reading a value; a name that the type table does not
    // know is refused just like a type that is not numeric.
    const std::string typeName = variable.getType()->getXmlId(false).toStdString();
    const std::optional<Type> type = zeb::core::variant::typeFromName(typeName);
    if (!type || !zeb::core::variant::isNumeric(*type))
        throw util::Exception("The variable " + util::inQuotes(name) + " is of the type " +
                              util::inQuotes(typeName) + ", which a transition condition cannot read.");
    return *type;
}

std::string portText(const orvogen::sdf::Port& port, const CodegenSession& session) {
    return session.getPrefix() + port.getIdentifier(*session.getSerializationIdSession());
}

CLeaf globalVariableLeaf(const std::string& name, const orvogen::model::Variable& variable,
                         const CodegenSession& session) {
    // The mapping is keyed by the global variable's name. The type, however, comes from the
    // variable passed in, which for a reader or writer actor is its connector.
    const auto port = session.getGlobalVariablePortMappingSession()->getMapping(name);
    if (!port)
        throw util::Exception("Unable to replace expression " + util::inQuotes(name) +
                              ": no port is assigned to the global variable!");
    return {portText(*port, session), declaredLeafType(variable, name)};
}

// A value written in place. Integers get a cast to their own C type, so the
// constant takes part in arithmetic and comparison with exactly that type.
CLeaf constantLeaf(const zeb::core::variant::Variant& value, CTypeNames& typeNames) {
    // An integer becomes ((T)5), T being the C name of its type; the outer parentheses keep the
    // cast together inside a larger expression. A negative real such as -1.5 becomes (-1.5),
    // because the translator puts a unary minus directly before a leaf and --1.5 would be read as
    // a decrement.
    std::string text = orvogen::gen::cLiteral(value);
    const Type type = value.type();
    if (zeb::core::variant::isInteger(type))
        text = "((" + typeNames.of(type) + ")" + text + ")";
    else if (text.front() == '-')
        text = "(" + text + ")";
    return {text, type};
}

} // namespace

CLeaf cLeafOf(const std::shared_ptr<orvogen::model::Variable>& variable, const CodegenSession& session,
              CTypeNames& typeNames) {
    // The order of the checks matters: whatever none of them claims ends up as a constant at the
    // bottom, so a variable that changes at run time has to be caught or refused before that. The
    // variable must not be null.
    if (const auto global = std::dynamic_pointer_cast<orvogen::model::GlobalVariable>(variable))
        return globalVariableLeaf(global->getVarName(), *global, session);
    if (const auto connector = std::dynamic_pointer_cast<orvogen::sdf::Connector>(variable)) {
        const std::shared_ptr<orvogen::sdf::Actor> actor = connector->getActor();
        const std::shared_ptr<orvogen::sdf::ActorType> unit =
            orvogen::sdf::ActorTypeRegistry::singleton().getType(actor->getTypeId());
        // The connector of such an actor stands for the global variable that the actor's name
        // gives, so the actor's name is the key for the lookup.
        if (orvogen::sdf::isGlobalVariableReader(unit) || orvogen::sdf::isGlobalVariableWriter(unit))
            return globalVariableLeaf(actor->getName().toStdString(), *connector, session);
        const util::XmlString unitId = unit ? unit->getXmlId() : util::XmlString();
        if (unitId == util::XmlString("ZEB GmbH Input Interface"))
            throw util::Exception("Transition conditions must not depend on the value of input interfaces!");
        // Without a connected edge there is no port to look up, and the connector falls through to
        // the constant below. The count also makes it valid to dereference the first edge.
        if (unitId == util::XmlString("ZEB GmbH Output Interface") &&
            connector->getNumConnectedEdges() != 0) {
            // Only the first connected edge decides which port is read.
            const std::shared_ptr<orvogen::sdf::Port>& port =
                session.getPortMappingSession()->getPort(connector->getConnectedEdgesBegin()->value());
            if (!port)
                throw util::Exception(
                    "Unable to replace expression " +
                    util::inQuotes(connector->getIdentifier(*session.getSerializationIdSession())) +
                    ": no port is assigned to the respective connector!");
            return {portText(*port, session), declaredLeafType(*connector, actor->getName().toStdString())};
        }
    } else if (std::dynamic_pointer_cast<orvogen::sdf::StateVariable>(variable)) {
        throw util::Exception("Code generation for transition conditions involving state variables is not "
                              "implemented yet.");
    }
    // The value is read while the text is generated and stays fixed in the program. Connectors of
    // other actors arrive here too.
    return constantLeaf(variable->read(), typeNames);
}

} // namespace orvogen::expr::gen::detail
