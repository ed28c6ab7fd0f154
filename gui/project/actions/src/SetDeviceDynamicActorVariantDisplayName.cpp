/*
 * Changes the display name of a device's unit as an undoable step. The unit keeps the name it is
 * found by, so undo can look it up in the same way.
 */
#include "tolvane/project/actions/SetDeviceDynamicActorVariantDisplayName.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "tolvane/project/Device.h"

namespace tolvane::project::actions {

SetDeviceDynamicActorVariantDisplayName::SetDeviceDynamicActorVariantDisplayName(DevicePtr device,
                                                                                 const QString& name,
                                                                                 const QString& displayName)
    : Action(SetDeviceDynamicActorVariantDisplayNameKind, false), m_device(std::move(device)), m_name(name),
      m_newDisplayName(displayName) {
    // The text shows the unit's lookup name, not its former display name: a unit "sum" displayed
    // as "Sum" reads as renamed from "sum".
    setText(tr("Rename unit \"%1\" to \"%2\".").arg(name, displayName));
}

void SetDeviceDynamicActorVariantDisplayName::redo() {
    // The setter reports the display name it replaced, so no separate read is needed. Undo passes
    // null because the new name is already stored.
    util::XmlString previous;
    m_device->deviceInstance()->setDynamicActorVariantDisplayName(
        util::XmlString(m_name), util::XmlString(m_newDisplayName), &previous);
    m_oldDisplayName = previous.toQString();
}

void SetDeviceDynamicActorVariantDisplayName::undo() {
    m_device->deviceInstance()->setDynamicActorVariantDisplayName(util::XmlString(m_name),
                                                                  util::XmlString(m_oldDisplayName), nullptr);
}

} // namespace tolvane::project::actions
