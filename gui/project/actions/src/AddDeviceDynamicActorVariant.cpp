/*
 * Adds a unit to a device as an undoable step. The first redo creates the unit from the stored
 * arguments and keeps the descriptors the core returns. Undo removes the unit by name, and later
 * redos reinsert the kept descriptors.
 */
#include "tolvane/project/actions/AddDeviceDynamicActorVariant.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "tolvane/project/Device.h"

namespace tolvane::project::actions {

AddDeviceDynamicActorVariant::AddDeviceDynamicActorVariant(DevicePtr device, const QString& name,
                                                           const QString& unitType, bool displayNameFlag,
                                                           bool allowRename, const QString& actorName,
                                                           const QString& displayName)
    : Action(AddDeviceDynamicActorVariantKind, false), m_device(std::move(device)), m_name(name),
      m_unitType(unitType), m_displayNameFlag(displayNameFlag), m_allowRename(allowRename),
      m_actorName(actorName), m_displayName(displayName) {
    setText(tr("Add unit \"%1\".").arg(name));
}

void AddDeviceDynamicActorVariant::redo() {
    const auto instance = m_device->deviceInstance();
    // Filled descriptors mark a unit that was created before. Creating it again would give new
    // objects, while reinserting keeps the identity of the old ones. An empty result from the
    // creating call leaves the next redo to create again.
    if (!m_descriptors.isEmpty()) {
        instance->reinsertDynamicActorVariant(m_descriptors, nullptr);
        return;
    }
    m_descriptors = instance->addDynamicActorVariant(
        util::XmlString(m_name), util::XmlString(m_unitType), {}, {}, nullptr, m_displayNameFlag,
        m_allowRename, util::XmlString(m_actorName), util::XmlString(m_displayName), 0, nullptr);
}

void AddDeviceDynamicActorVariant::undo() {
    m_device->deviceInstance()->removeDynamicActorVariant(util::XmlString(m_name));
}

} // namespace tolvane::project::actions
