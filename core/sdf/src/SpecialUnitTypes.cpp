/*
 * Sorts block types into global variable readers, global variable writers and interfaces by
 * comparing their unit identifiers with fixed names. The string tests do the matching, and the
 * overloads that take a block type pass its identifier on to them. An actor has to be turned into
 * an identifier first, through the registry.
 */
#include "SpecialUnitTypes.h"

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/GlobalVariableUnits.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvogen::sdf::special_unit_types {

namespace {

// One of the kind's five flavours: the plain one and those of fixed type.
bool isFlavourOf(const char* kind, const util::XmlString& unitTypeId) {
    // Each suffix brings its own leading blank, because it is joined to the kind without a
    // separator.
    static const std::array<const char*, 5> flavours{"", " Float", " Pose", " String", " FloatVector"};
    return std::any_of(flavours.begin(), flavours.end(), [&unitTypeId, kind](const char* flavour) {
        return unitTypeId == util::XmlString(std::string(kind) + flavour);
    });
}

} // namespace

bool isGlobalVariableReader(const util::XmlString& unitTypeId) {
    return isFlavourOf("ZEB GmbH Global Variable Reader", unitTypeId);
}

bool isGlobalVariableWriter(const util::XmlString& unitTypeId) {
    return isFlavourOf("ZEB GmbH Global Variable Writer", unitTypeId);
}

bool isInterface(const util::XmlString& unitTypeId) {
    return unitTypeId == "ZEB GmbH Input Interface" || unitTypeId == "ZEB GmbH Output Interface";
}

util::XmlString unitTypeIdOf(const Actor& actor) {
    const std::shared_ptr<ActorType> type = ActorTypeRegistry::singleton().getType(actor.getTypeId());
    // A type that the registry does not find gives an empty identifier instead of a null access.
    return type ? type->getXmlId() : util::XmlString();
}

} // namespace orvogen::sdf::special_unit_types

namespace orvogen::sdf {

// A null type answers false, so the result of a failed look-up can be passed in directly.
bool isGlobalVariableReader(const std::shared_ptr<ActorType>& type) {
    return type && special_unit_types::isGlobalVariableReader(type->getXmlId());
}

bool isGlobalVariableWriter(const std::shared_ptr<ActorType>& type) {
    return type && special_unit_types::isGlobalVariableWriter(type->getXmlId());
}

} // namespace orvogen::sdf
