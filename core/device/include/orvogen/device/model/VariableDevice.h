#pragma once

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/GlobalVariable.h"

#include <map>
#include <memory>

namespace orvogen::device::model {

// The project's pseudo device "Variables": for every global variable a
// reader and a writer variant ("<name> reader", "<name> writer"), kept in step
// with the project's variables. A writer requires its own dynamic resource of
// quantity 1, so each program holds at most one writer block per variable. A
// variable that comes back after its removal gets the same variants again.
class VariableDevice : public DeviceInstance {
public:
    static std::shared_ptr<VariableDevice> create(DeviceHost* host);
    ~VariableDevice() override;

    // Removing a variable removes its reader and writer: throws
    // ActorVariantIsInUse while a block uses either.
    void checkRemovable(const orvogen::model::GlobalVariable& variable) const;

    // Follows GlobalVariableAdded, GlobalVariableRemoved and VariableRenamed
    // of the project; a type change leaves the variants alone.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    using Variables = std::map<std::shared_ptr<orvogen::model::GlobalVariable>, DescriptorList>;

    explicit VariableDevice(DeviceHost* host);

    void insertActorVariants(const std::shared_ptr<orvogen::model::GlobalVariable>& variable);
    void renameActorVariants(const std::shared_ptr<orvogen::model::GlobalVariable>& variable);
    void removeActorVariants(const std::shared_ptr<orvogen::model::GlobalVariable>& variable);

    // Kept after a removal, with the descriptors it returned, for a variable
    // that comes back.
    Variables m_readerVariants;
    Variables m_writerVariants;
    std::map<std::shared_ptr<orvogen::model::GlobalVariable>, std::shared_ptr<DeviceResource>>
        m_writerResources;
};

} // namespace orvogen::device::model
