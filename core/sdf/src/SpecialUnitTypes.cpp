#include "SpecialUnitTypes.h"

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvogen::sdf::special_unit_types {

bool isGlobalVariable(const util::XmlString& unitTypeId) {
    static const std::array<const char*, 2> kinds{"ZEB GmbH Global Variable Reader",
                                                  "ZEB GmbH Global Variable Writer"};
    static const std::array<const char*, 5> flavours{"", " Float", " Pose", " String", " FloatVector"};
    return std::any_of(kinds.begin(), kinds.end(), [&unitTypeId](const char* kind) {
        return std::any_of(flavours.begin(), flavours.end(), [&unitTypeId, kind](const char* flavour) {
            return unitTypeId == util::XmlString(std::string(kind) + flavour);
        });
    });
}

bool isInterface(const util::XmlString& unitTypeId) {
    return unitTypeId == "ZEB GmbH Input Interface" || unitTypeId == "ZEB GmbH Output Interface";
}

util::XmlString unitTypeIdOf(const Actor& actor) {
    const std::shared_ptr<ActorType> type = ActorTypeRegistry::singleton().getType(actor.getTypeId());
    return type ? type->getXmlId() : util::XmlString();
}

} // namespace orvogen::sdf::special_unit_types
