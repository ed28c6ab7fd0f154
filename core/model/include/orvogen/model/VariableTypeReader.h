#pragma once

#include <memory>
#include <xercesc/dom/DOMElement.hpp>

#include "orvogen/model/Type.h"
#include "orvogen/model/TypeLookup.h"
#include "orvogen/model/VariableType.h"

namespace orvogen::model {

// Reads the "var:access" and "var:visibility" children of a declaration; the
// last of each decides, an absent one leaves the field as it is.
void loadVariableAttributes(const std::shared_ptr<VariableType>& variableType,
                            const xercesc::DOMElement* element);

// Reads the "var:default" children of a declaration into its initial values;
// types that no value names start with their type table default. False means
// the declaration is invalid and must be rejected (the reason is logged).
bool loadDefaultValues(const TypeLookup<util::UniqueId<Type>, std::shared_ptr<Type>>* lookup,
                       const std::shared_ptr<VariableType>& variableType, const xercesc::DOMElement* element);

} // namespace orvogen::model
