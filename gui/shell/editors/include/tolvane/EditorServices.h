#pragma once

#include "tolvane/sdf/model/DataflowServices.h"

namespace orvogen::device::model {
class DeviceTypeRegistry;
}

namespace tolvane {

namespace device {
class DeviceTypeRegistry;
}
namespace sdf {
class ActorTypeRegistry;
}

// What the dataflow controller asks of its neighbours, answered by the GUI
// registries of block and device types and by the help system. The start-up
// installs one over the process's registries.
class EditorServices : public sdf::model::DataflowServices {
public:
    EditorServices();
    // Over registries of the caller's; `deviceTypes` mirrors `coreDeviceTypes`.
    EditorServices(sdf::ActorTypeRegistry& blockTypes, device::DeviceTypeRegistry& deviceTypes,
                   const orvogen::device::model::DeviceTypeRegistry& coreDeviceTypes);

    // A variant no device offers keeps the core model's name.
    QString variantName(const orvogen::model::Project& project, const VariantId& variant) const override;
    QString translateVariantText(const orvogen::model::Project& project, const VariantId& variant,
                                 const QString& text) const override;
    QString translateTypeText(const util::UniqueId<orvogen::sdf::ActorType>& type,
                              const QString& text) const override;
    // A type that is not registered translates through the global texts.
    QString deviceName(const util::XmlString& deviceType, const QString& instanceName) const override;
    QPixmap schematicIcon(const orvogen::model::Project& project, const VariantId& variant) const override;
    // Only while the help system runs.
    QAction* helpAction(const QString& key) const override;

private:
    sdf::ActorTypeRegistry& m_blockTypes;
    device::DeviceTypeRegistry& m_deviceTypes;
    const orvogen::device::model::DeviceTypeRegistry& m_coreDeviceTypes;
};

} // namespace tolvane
