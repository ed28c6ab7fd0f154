#pragma once

#include "orvogen/model/Registry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace orvogen::sdf {

// The actor variants of one project, by identifier and by the identifier's
// decimal text.
class ActorVariantRegistry : public orvogen::model::Registry<util::UniqueId<ActorVariantDescriptor>,
                                                             std::shared_ptr<ActorVariantDescriptor>> {
public:
    static std::shared_ptr<ActorVariantRegistry> create();

    // Variants come from devices, never from files of their own: loads nothing.
    void loadTypes(const std::filesystem::path& path,
                   std::vector<std::shared_ptr<ActorVariantDescriptor>>* loaded) override;

    // The first variant, in identifier order, of that program, unit type and
    // device instance whose name is `name`; an empty name matches every name.
    // Empty when none matches.
    std::shared_ptr<ActorVariantDescriptor> getAVD(const std::shared_ptr<Model>& program,
                                                   const util::UniqueId<ActorType>& type,
                                                   const util::XmlString& name,
                                                   const ActorDevice* device) const;
};

} // namespace orvogen::sdf
