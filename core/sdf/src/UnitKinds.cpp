#include "UnitKinds.h"

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/GlobalVariableUnits.h"

#include <map>
#include <string>

namespace orvogen::sdf::unit_kinds {

namespace {

// The unit identifiers of the kinds apart from Other, transcoded once. A
// search of the ordered names compares a few of them instead of all twelve.
const std::map<util::XmlString, UnitKind>& kinds() {
    static const std::map<util::XmlString, UnitKind> named = [] {
        std::map<util::XmlString, UnitKind> made;
        // Each global-variable kind has a plain flavour and four of fixed type.
        for (const char* flavour : {"", " Float", " Pose", " String", " FloatVector"}) {
            made.emplace(util::XmlString(std::string("ZEB GmbH Global Variable Reader") + flavour),
                         UnitKind::GlobalVariableReader);
            made.emplace(util::XmlString(std::string("ZEB GmbH Global Variable Writer") + flavour),
                         UnitKind::GlobalVariableWriter);
        }
        made.emplace(util::XmlString("ZEB GmbH Input Interface"), UnitKind::Interface);
        made.emplace(util::XmlString("ZEB GmbH Output Interface"), UnitKind::Interface);
        return made;
    }();
    return named;
}

} // namespace

UnitKind kindOf(const util::XmlString& unitTypeId) {
    const auto entry = kinds().find(unitTypeId);
    return entry != kinds().end() ? entry->second : UnitKind::Other;
}

UnitKind kindOf(const Actor& actor) {
    const std::shared_ptr<ActorType> type = ActorTypeRegistry::singleton().getType(actor.getTypeId());
    return type ? type->getUnitKind() : UnitKind::Other;
}

} // namespace orvogen::sdf::unit_kinds

namespace orvogen::sdf {

bool isGlobalVariableReader(const std::shared_ptr<ActorType>& type) {
    return type && type->getUnitKind() == UnitKind::GlobalVariableReader;
}

bool isGlobalVariableWriter(const std::shared_ptr<ActorType>& type) {
    return type && type->getUnitKind() == UnitKind::GlobalVariableWriter;
}

} // namespace orvogen::sdf
