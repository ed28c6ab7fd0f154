#pragma once

#include "util/KeyValue.h"
#include "util/SharedForThisEnabled.h"

#include <memory>
#include <string>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::sdf {

// The small attribute set of an actor variant. Copies of a variant made for a
// program or a device instance share the set of the variant they copy.
class ActorVariantAttributes : public util::SharedForThisEnabled<ActorVariantAttributes>,
                               public util::KeyValue {
public:
    // The name the variant is shown under.
    static const std::string DISPLAYNAME;
    // Boolean, true when absent; false fixes the names of the variant's actors.
    static const std::string ALLOWRENAME;
    // The fixed name of the variant's actors.
    static const std::string ACTORNAME;

    static std::shared_ptr<ActorVariantAttributes> create();
    // The set in its key-value XML form.
    static std::shared_ptr<ActorVariantAttributes> create(const xercesc::DOMElement* element);

    ActorVariantAttributes() = default;
    ~ActorVariantAttributes() override;

private:
    explicit ActorVariantAttributes(const xercesc::DOMElement* element);
};

} // namespace orvogen::sdf
