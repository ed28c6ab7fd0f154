#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sdf/ActorVariantResourceRequirementContainer.h"
#include "util/XmlString.h"

#include <optional>
#include <string>

namespace orvogen::model {
class Project;
}

namespace plugin::simulation {
class DeviceCallback;
}

namespace orvogen::sdf {

class ActorVariantDescriptor;
class Model;

// What actors and actor variants need of the device instance they are bound
// to; the device model's device instance implements it. The observables of
// the actors on a device are children of the device's observable, so its
// observers also hear the actors' connectors and state variables.
class ActorDevice
    : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    // Where the device's type is described, as messages name it.
    struct TypeOrigin {
        util::XmlString id;
        std::string file;
    };

    ActorDevice() = default;
    ActorDevice(const ActorDevice&) = delete;
    ActorDevice& operator=(const ActorDevice&) = delete;
    ~ActorDevice() override = default;

    virtual const util::XmlString& instanceName() const = 0;
    virtual orvogen::model::Project* getProject() const = 0;
    // The callback that block plug-ins reach the device through.
    virtual ::plugin::simulation::DeviceCallback* getDeviceCallback() = 0;
    // None for a device without a type, as the global-variable device.
    virtual std::optional<TypeOrigin> deviceTypeOrigin() const = 0;

    // This instance or the sub-device, searched recursively, that offers the
    // variant; null when none does.
    virtual ActorDevice* findActorVariantDeviceInstance(const ActorVariantDescriptor& variant) = 0;
    // How much of the named resource the device tree has left for the
    // program; 0 when the tree has no resource of that name.
    virtual int getAvailableQuantity(Model* program, const util::XmlString& resource) const = 0;
    // True when every requirement got its full quantity.
    virtual bool claimResources(Model* program,
                                const ActorVariantResourceRequirementContainer& requirements) = 0;
    // True when every quantity was given back.
    virtual bool freeResources(Model* program,
                               const ActorVariantResourceRequirementContainer& requirements) = 0;
    // The count of blocks of the named variant, kept by the top-level device.
    virtual void incrementActorVariantGlobalUseCount(const util::XmlString& variant) = 0;
    virtual void decrementActorVariantGlobalUseCount(const util::XmlString& variant) = 0;
};

} // namespace orvogen::sdf
