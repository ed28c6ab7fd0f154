/*
 * Defines the attribute names of an actor variant and builds its key-value set, either empty or
 * filled from an XML element.
 */
#include "orvogen/sdf/ActorVariantAttributes.h"

namespace orvogen::sdf {

// Initializers of static objects in other source files must not rely on these strings, because the
// order of initialization across files is unspecified.
const std::string ActorVariantAttributes::DISPLAYNAME = "display-name";
const std::string ActorVariantAttributes::ALLOWRENAME = "allow-rename";
const std::string ActorVariantAttributes::ACTORNAME = "actor-name";

std::shared_ptr<ActorVariantAttributes> ActorVariantAttributes::create() {
    return std::make_shared<ActorVariantAttributes>();
}

std::shared_ptr<ActorVariantAttributes> ActorVariantAttributes::create(const xercesc::DOMElement* element) {
    return std::shared_ptr<ActorVariantAttributes>(new ActorVariantAttributes(element));
}

ActorVariantAttributes::ActorVariantAttributes(const xercesc::DOMElement* element)
    : util::KeyValue(element) {}

ActorVariantAttributes::~ActorVariantAttributes() = default;

} // namespace orvogen::sdf
