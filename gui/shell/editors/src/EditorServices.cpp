#include "tolvane/EditorServices.h"

#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/Project.h"
#include "tolvane/HelpSystem.h"
#include "tolvane/device/DeviceTypeRegistry.h"
#include "tolvane/sdf/ActorTypeRegistry.h"

namespace tolvane {

EditorServices::EditorServices()
    : EditorServices(sdf::ActorTypeRegistry::singleton(), device::DeviceTypeRegistry::singleton(),
                     orvogen::device::model::DeviceTypeRegistry::singleton()) {}

EditorServices::EditorServices(sdf::ActorTypeRegistry& blockTypes, device::DeviceTypeRegistry& deviceTypes,
                               const orvogen::device::model::DeviceTypeRegistry& coreDeviceTypes)
    : m_blockTypes(blockTypes), m_deviceTypes(deviceTypes), m_coreDeviceTypes(coreDeviceTypes) {}

QString EditorServices::variantName(const orvogen::model::Project& project, const VariantId& variant) const {
    const QString name = m_deviceTypes.actorVariantName(project.actorVariantRegistry(), variant);
    return name.isNull() ? DataflowServices::variantName(project, variant) : name;
}

QString EditorServices::translateVariantText(const orvogen::model::Project& project, const VariantId& variant,
                                             const QString& text) const {
    return m_blockTypes.translateVariantText(project.actorVariantRegistry(), variant, text);
}

QString EditorServices::translateTypeText(const util::UniqueId<orvogen::sdf::ActorType>& type,
                                          const QString& text) const {
    return m_blockTypes.translateTypeText(type, text);
}

QString EditorServices::deviceName(const util::XmlString& deviceType, const QString& instanceName) const {
    const auto type = m_coreDeviceTypes.getByXmlId(deviceType);
    return m_deviceTypes.trans(type ? type->getId() : device::DeviceTypeRegistry::TypeId::nullId,
                               instanceName);
}

QPixmap EditorServices::schematicIcon(const orvogen::model::Project& project,
                                      const VariantId& variant) const {
    return m_blockTypes.schematicIcon(project.actorVariantRegistry(), variant);
}

QAction* EditorServices::helpAction(const QString& key) const {
    return HelpSystem::singleton().helpAction(key);
}

} // namespace tolvane
