/*
 * Finds actor variants by program, actor type, device and, optionally, name. The registry is keyed
 * by variant id, so this search walks through the entries.
 */
#include "orvogen/sdf/ActorVariantRegistry.h"

namespace orvogen::sdf {

std::shared_ptr<ActorVariantRegistry> ActorVariantRegistry::create() {
    return std::make_shared<ActorVariantRegistry>();
}

// Loads nothing from a path and leaves the output vector untouched; variants enter through addType
// when they are created.
void ActorVariantRegistry::loadTypes(const std::filesystem::path&,
                                     std::vector<std::shared_ptr<ActorVariantDescriptor>>*) {}

std::shared_ptr<ActorVariantDescriptor> ActorVariantRegistry::getAVD(const std::shared_ptr<Model>& program,
                                                                     const util::UniqueId<ActorType>& type,
                                                                     const util::XmlString& name,
                                                                     const ActorDevice* device) const {
    // An empty name matches every name, so the first variant in id order that fits the other three
    // conditions is returned. Program and device are compared by address.
    for (auto entry = getByIdBegin(); entry != getByIdEnd(); ++entry) {
        const std::shared_ptr<ActorVariantDescriptor>& variant = entry->second;
        if (variant->getProgram() == program.get() && variant->getActorTypeId() == type &&
            variant->getDeviceInstance() == device && (name.isEmpty() || variant->getName() == name))
            return variant;
    }
    return nullptr;
}

} // namespace orvogen::sdf
