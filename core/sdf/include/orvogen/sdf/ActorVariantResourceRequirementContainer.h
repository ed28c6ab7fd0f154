#pragma once

#include "util/XmlString.h"

#include <map>

namespace orvogen::sdf {

// The device resources one block of an actor variant occupies: resource name
// to quantity. A name may stand several times; each entry is claimed on its own.
class ActorVariantResourceRequirementContainer : public std::multimap<util::XmlString, int> {
public:
    ActorVariantResourceRequirementContainer() = default;
    ActorVariantResourceRequirementContainer(const ActorVariantResourceRequirementContainer&) = default;
    ActorVariantResourceRequirementContainer&
    operator=(const ActorVariantResourceRequirementContainer&) = default;
    virtual ~ActorVariantResourceRequirementContainer() = default;
};

} // namespace orvogen::sdf
