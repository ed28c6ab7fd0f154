#include "UnitKinds.h"

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/GlobalVariableUnits.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvogen::sdf::unit_kinds {

namespace {

using Flavours = std::array<util::XmlString, 5>;

// The kind's five flavours: the plain one and those of fixed type.
Flavours flavoursOf(const std::string& kind) {
    return {util::XmlString(kind), util::XmlString(kind + " Float"), util::XmlString(kind + " Pose"),
            util::XmlString(kind + " String"), util::XmlString(kind + " FloatVector")};
}

// The names are transcoded once: the checks run on every firing of a block.
template <std::size_t Count>
bool isOneOf(const std::array<util::XmlString, Count>& names, const util::XmlString& unitTypeId) {
    return std::find(names.begin(), names.end(), unitTypeId) != names.end();
}

} // namespace

bool isGlobalVariableReader(const util::XmlString& unitTypeId) {
    static const Flavours readers = flavoursOf("ZEB GmbH Global Variable Reader");
    return isOneOf(readers, unitTypeId);
}

bool isGlobalVariableWriter(const util::XmlString& unitTypeId) {
    static const Flavours writers = flavoursOf("ZEB GmbH Global Variable Writer");
    return isOneOf(writers, unitTypeId);
}

bool isInterface(const util::XmlString& unitTypeId) {
    static const std::array<util::XmlString, 2> interfaces{util::XmlString("ZEB GmbH Input Interface"),
                                                           util::XmlString("ZEB GmbH Output Interface")};
    return isOneOf(interfaces, unitTypeId);
}

util::XmlString unitTypeIdOf(const Actor& actor) {
    const std::shared_ptr<ActorType> type = ActorTypeRegistry::singleton().getType(actor.getTypeId());
    return type ? type->getXmlId() : util::XmlString();
}

} // namespace orvogen::sdf::unit_kinds

namespace orvogen::sdf {

bool isGlobalVariableReader(const std::shared_ptr<ActorType>& type) {
    return type && unit_kinds::isGlobalVariableReader(type->getXmlId());
}

bool isGlobalVariableWriter(const std::shared_ptr<ActorType>& type) {
    return type && unit_kinds::isGlobalVariableWriter(type->getXmlId());
}

} // namespace orvogen::sdf
