#pragma once

// How the graph and the actors tell the block types they treat apart.

#include "orvogen/sdf/ActorType.h"
#include "util/XmlString.h"

namespace orvogen::sdf {

class Actor;

namespace unit_kinds {

// The kind of the block type with this unit identifier.
UnitKind kindOf(const util::XmlString& unitTypeId);
// The kind of the actor's registered block type; Other when the type is gone
// from the unit library.
UnitKind kindOf(const Actor& actor);

inline bool isGlobalVariable(UnitKind kind) {
    return kind == UnitKind::GlobalVariableReader || kind == UnitKind::GlobalVariableWriter;
}
// Names of these actors are never entered where names must be unique: several
// blocks may use one global variable or interface.
inline bool hasSharedName(UnitKind kind) {
    return kind != UnitKind::Other;
}

} // namespace unit_kinds

} // namespace orvogen::sdf
