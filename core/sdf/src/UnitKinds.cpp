#include "UnitKinds.h"

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/GlobalVariableUnits.h"

#include <map>
#include <string>

namespace orvogen::sdf::unit_kinds {

namespace {

// The unit identifiers of the kinds apart from Other, transcoded once: every
// actor made is asked its kind. A search of the ordered names compares a few
// of them instead of all twelve.
const std::map<util::XmlString, Kind>& kinds() {
    static const std::map<util::XmlString, Kind> named = [] {
        std::map<util::XmlString, Kind> made;
        // Each global-variable kind has a plain flavour and four of fixed type.
        for (const char* flavour : {"", " Float", " Pose", " String", " FloatVector"}) {
            made.emplace(util::XmlString(std::string("ZEB GmbH Global Variable Reader") + flavour),
                         Kind::GlobalVariableReader);
            made.emplace(util::XmlString(std::string("ZEB GmbH Global Variable Writer") + flavour),
                         Kind::GlobalVariableWriter);
        }
        made.emplace(util::XmlString("ZEB GmbH Input Interface"), Kind::Interface);
        made.emplace(util::XmlString("ZEB GmbH Output Interface"), Kind::Interface);
        return made;
    }();
    return named;
}

} // namespace

Kind kindOf(const util::XmlString& unitTypeId) {
    const auto entry = kinds().find(unitTypeId);
    return entry != kinds().end() ? entry->second : Kind::Other;
}

Kind kindOf(const Actor& actor) {
    const std::shared_ptr<ActorType> type = ActorTypeRegistry::singleton().getType(actor.getTypeId());
    return type ? kindOf(type->getXmlId()) : Kind::Other;
}

} // namespace orvogen::sdf::unit_kinds

namespace orvogen::sdf {

bool isGlobalVariableReader(const std::shared_ptr<ActorType>& type) {
    return type && unit_kinds::kindOf(type->getXmlId()) == unit_kinds::Kind::GlobalVariableReader;
}

bool isGlobalVariableWriter(const std::shared_ptr<ActorType>& type) {
    return type && unit_kinds::kindOf(type->getXmlId()) == unit_kinds::Kind::GlobalVariableWriter;
}

} // namespace orvogen::sdf
