#pragma once

// The block types whose actors the graph and the actors treat apart: the
// readers and writers of global variables, which bear the name of their
// variable, and the interface units.

#include "util/XmlString.h"

namespace orvogen::sdf {

class Actor;

namespace unit_kinds {

bool isGlobalVariableReader(const util::XmlString& unitTypeId);
bool isGlobalVariableWriter(const util::XmlString& unitTypeId);
inline bool isGlobalVariable(const util::XmlString& unitTypeId) {
    return isGlobalVariableReader(unitTypeId) || isGlobalVariableWriter(unitTypeId);
}
bool isInterface(const util::XmlString& unitTypeId);
// The unit identifier of the actor's registered block type; empty when the
// type is gone from the unit library.
util::XmlString unitTypeIdOf(const Actor& actor);
// Names of these actors are never entered where names must be unique: several
// blocks may use one global variable or interface.
inline bool hasSharedName(const util::XmlString& unitTypeId) {
    return isGlobalVariable(unitTypeId) || isInterface(unitTypeId);
}

} // namespace unit_kinds

} // namespace orvogen::sdf
