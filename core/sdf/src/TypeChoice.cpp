/*
 * Resolves a type name through the block type registered for the actor; when the registry has
 * none, the result is null and the name is not translated at all.
 */
#include "TypeChoice.h"

#include "orvogen/model/Type.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "util/DeprecatedTypeMap.h"

namespace orvogen::sdf {

std::shared_ptr<orvogen::model::Type> chosenType(const Actor& actor, const util::XmlString& typeName) {
    const std::shared_ptr<ActorType> blockType = ActorTypeRegistry::singleton().getType(actor.getTypeId());
    return blockType ? blockType->getType(util::DeprecatedTypeMap::replaceDeprecatedType(typeName)) : nullptr;
}

} // namespace orvogen::sdf
