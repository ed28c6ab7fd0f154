#pragma once

#include "util/XmlString.h"

#include <memory>

namespace orvogen::model {
class Type;
}

namespace orvogen::sdf {

class Actor;

// The type that a stored choice names for the actor: an old type name is read
// in its current form and looked up in the actor's block type (its templates,
// then the type table). Empty when neither knows it.
std::shared_ptr<orvogen::model::Type> chosenType(const Actor& actor, const util::XmlString& typeName);

} // namespace orvogen::sdf
