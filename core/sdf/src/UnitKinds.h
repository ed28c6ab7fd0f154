#pragma once

// The block types whose actors the graph and the actors treat apart: the
// readers and writers of global variables, which bear the name of their
// variable, and the interface units.

#include "util/XmlString.h"

namespace orvogen::sdf {

class Actor;

namespace unit_kinds {

enum class Kind { Other, GlobalVariableReader, GlobalVariableWriter, Interface };

// The kind of the block type with this unit identifier.
Kind kindOf(const util::XmlString& unitTypeId);
// The kind of the actor's registered block type; Other when the type is gone
// from the unit library.
Kind kindOf(const Actor& actor);

inline bool isGlobalVariable(Kind kind) {
    return kind == Kind::GlobalVariableReader || kind == Kind::GlobalVariableWriter;
}
// Names of these actors are never entered where names must be unique: several
// blocks may use one global variable or interface.
inline bool hasSharedName(Kind kind) {
    return kind != Kind::Other;
}

} // namespace unit_kinds

} // namespace orvogen::sdf
