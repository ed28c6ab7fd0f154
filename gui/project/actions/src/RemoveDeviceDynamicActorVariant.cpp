/*
 * Removes a unit from a device by name as an undoable step. Undo reinserts the descriptors that
 * the removal returned, so the old objects come back instead of newly built ones.
 */
#include "tolvane/project/actions/RemoveDeviceDynamicActorVariant.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "tolvane/project/Device.h"

namespace tolvane::project::actions {

RemoveDeviceDynamicActorVariant::RemoveDeviceDynamicActorVariant(DevicePtr device, const QString& name)
    : Action(RemoveDeviceDynamicActorVariantKind, false), m_device(std::move(device)), m_name(name) {
    setText(tr("Remove unit \"%1\".").arg(name));
}

// Each redo replaces the kept descriptors with those of the latest removal.
void RemoveDeviceDynamicActorVariant::redo() {
    m_descriptors = m_device->deviceInstance()->removeDynamicActorVariant(util::XmlString(m_name));
}

void RemoveDeviceDynamicActorVariant::undo() {
    m_device->deviceInstance()->reinsertDynamicActorVariant(m_descriptors, nullptr);
}

} // namespace tolvane::project::actions
