#pragma once

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/StateVariable.h"

namespace orvogen::sdf {

// Calls `visit` with each variable of the actor: its input connectors, then its
// output connectors, then its state variables, each in declaration order.
template <class Visit> void forEachVariable(const Actor& actor, Visit visit) {
    for (auto entry = actor.getInConnectorsBegin(); entry != actor.getInConnectorsEnd(); ++entry)
        visit(static_cast<orvogen::model::Variable&>(*Actor::connectorFromIterator(entry)));
    for (auto entry = actor.getOutConnectorsBegin(); entry != actor.getOutConnectorsEnd(); ++entry)
        visit(static_cast<orvogen::model::Variable&>(*Actor::connectorFromIterator(entry)));
    for (auto entry = actor.getStateVariablesBegin(); entry != actor.getStateVariablesEnd(); ++entry)
        visit(static_cast<orvogen::model::Variable&>(*Actor::stateVariableFromIterator(entry)));
}

} // namespace orvogen::sdf
