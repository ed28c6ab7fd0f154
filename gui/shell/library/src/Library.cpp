/*
 * Holds the tree of devices, sub-devices and unit variants as a three-column item model and keeps
 * it in step with the project. Callers report devices and variants that come, go, are renamed or
 * change state; the methods find the affected item and alter only its rows, while reload replaces
 * everything. A map leads from a device to its top-level item and has to match the rows, as the
 * model owns the items. Variants have no such map and are found by walking the tree. For a drag,
 * mimeData packs the chosen block into a DragActorDescriptor.
 */
#include "tolvane/componentlibrary/Library.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/VariableDevice.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "tolvane/componentlibrary/DragActorDescriptor.h"
#include "tolvane/componentlibrary/LibraryController.h"
#include "tolvane/componentlibrary/LibraryItems.h"
#include "zeb/qt/translation/Manager.h"

#include <QMimeData>

namespace tolvane::componentlibrary {

Library::Library(LibraryController& controller, QObject* parent)
    : QStandardItemModel(parent), m_controller(controller) {
    setColumnCount(3);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Library::translate);
    translate();
}

Library::~Library() = default;

void Library::translate() {
    setHorizontalHeaderLabels({tr("Function blocks"), tr("Available"), tr("Used")});
}

void Library::addDevice(const DeviceInstancePtr& device) {
    // Null devices and those already listed are ignored, so a repeated report does no harm.
    if (!device || m_deviceItems.count(device))
        return;
    auto* item = new DeviceItem(m_controller, *device, true);
    const bool variableDevice =
        dynamic_cast<orvogen::device::model::VariableDevice*>(device.get()) != nullptr;
    // The variable device goes second, behind the first device listed: with A and B present the
    // order becomes A, variable device, B. In an empty model it is simply the first row.
    if (variableDevice && rowCount() > 0)
        insertRow(1, item);
    else
        appendRow(item);
    m_deviceItems.emplace(device, item);
}

void Library::removeDevice(const DeviceInstancePtr& device) {
    DeviceItem* item = deviceItem(device);
    if (!item)
        return;
    // Removing the row deletes the item, so the map entry goes first and no slot that reacts to
    // the removal can find a dangling pointer.
    m_deviceItems.erase(device);
    removeRow(item->row());
}

void Library::reload(const std::vector<DeviceInstancePtr>& devices) {
    beginResetModel();
    // Views hear one reset instead of a signal for each row. The block has to lie inside the reset
    // pair, because the signals announcing its start and end must still get through.
    blockSignals(true);
    removeRows(0, rowCount());
    m_deviceItems.clear();
    for (const DeviceInstancePtr& device : devices)
        addDevice(device);
    blockSignals(false);
    endResetModel();
}

DeviceItem* Library::deviceItem(const DeviceInstancePtr& device) const {
    const auto found = m_deviceItems.find(device);
    return found == m_deviceItems.end() ? nullptr : found->second;
}

// Looks the variant up in the registry of the project that the controller's subprogram belongs to.
// Null when there is no subprogram or it has no project.
std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>
Library::descriptor(const ActorVariantId& variant) const {
    const auto subprogram = m_controller.subprogram();
    orvogen::model::Project* project = subprogram ? subprogram->getProject() : nullptr;
    return project ? project->actorVariantRegistry()->getType(variant) : nullptr;
}

void Library::deviceRenamed(const DeviceInstancePtr& device) {
    if (DeviceItem* item = deviceItem(device))
        item->refresh();
}

void Library::deviceConnectionChanged(const DeviceInstancePtr& device) {
    DeviceItem* item = deviceItem(device);
    if (!item)
        return;
    // Every row below shows the device's state.
    std::vector<QStandardItem*> pending{item};
    // Walks the subtree with a stack of its own instead of recursion. All columns are visited,
    // since the cells beside the first are items too, and a child may be null where a cell was
    // never set.
    while (!pending.empty()) {
        QStandardItem* entry = pending.back();
        pending.pop_back();
        if (auto* item = dynamic_cast<Item*>(entry)) {
            if (item->type() == Item::ActorVariantKind)
                item->updateDragEnabled();
            item->refresh();
        }
        for (int row = 0; row < entry->rowCount(); ++row)
            for (int column = 0; column < entry->columnCount(); ++column)
                if (QStandardItem* child = entry->child(row, column))
                    pending.push_back(child);
    }
}

void Library::variantInserted(const DeviceInstancePtr& device, const ActorVariantId& variant) {
    DeviceItem* item = deviceItem(device);
    // The search covers sub-devices as well, so a variant already listed anywhere below the device
    // is not added again.
    if (item && !findVariantItem(item, variant))
        item->addVariant(descriptor(variant));
}

// The row goes from the parent it is in, which for a variant of a
// sub-device is the sub-device's row.
void Library::variantRemoved(const DeviceInstancePtr& device, const ActorVariantId& variant) {
    // An unknown device gives a null item, for which the search returns null. A variant that is
    // found lies below a device item, so its parent is never null.
    if (QStandardItem* found = findVariantItem(deviceItem(device), variant))
        found->parent()->removeRow(found->row());
}

void Library::variantRenamed(const DeviceInstancePtr& device, const ActorVariantId& variant) {
    QStandardItem* found = findVariantItem(deviceItem(device), variant);
    if (!found)
        return;
    // The cast holds because the search starts at a device item and descends only through device
    // items, so the row's direct parent is one as well.
    auto* parent = static_cast<DeviceItem*>(found->parent());
    // Taking the row out does not delete its cells, so the same items are placed again by
    // insertVariantRow.
    parent->insertVariantRow(parent->takeRow(found->row()));
}

// The variants listed with it may share its resources: each may have run out
// or become available again.
void Library::blockCountChanged(const ActorVariantId& variant) {
    // Searches all devices and uses the first row that shows the variant.
    QStandardItem* found = findVariantItem(variant);
    QStandardItem* parent = found ? found->parent() : nullptr;
    if (!parent)
        return;
    for (int row = 0; row < parent->rowCount(); ++row)
        for (int column = 0; column < parent->columnCount(); ++column)
            if (auto* cell = dynamic_cast<ActorVariantItem*>(parent->child(row, column)))
                cell->updateDragEnabled();
    // One signal covers all rows under the parent and the three columns 0 to 2, so views repaint
    // the whole group.
    const QModelIndex listed = parent->index();
    emit dataChanged(index(0, 0, listed), index(rowCount(listed) - 1, 2, listed));
}

QStandardItem* Library::findVariantItem(const ActorVariantId& variant) const {
    return findVariantItem(invisibleRootItem(), variant);
}

// Searches depth first and returns the first match, or null. Only column 0 is examined, so the
// result is a row's leading cell, whose row and parent callers then use. Entries that are neither
// variants nor devices are passed over along with whatever is below them.
QStandardItem* Library::findVariantItem(QStandardItem* below, const ActorVariantId& variant) const {
    if (!below)
        return nullptr;
    for (int row = 0; row < below->rowCount(); ++row) {
        QStandardItem* entry = below->child(row, 0);
        if (const auto* variantItem = dynamic_cast<const ActorVariantItem*>(entry)) {
            if (variantItem->descriptor()->getId() == variant)
                return entry;
        } else if (dynamic_cast<const DeviceItem*>(entry)) {
            if (QStandardItem* found = findVariantItem(entry, variant))
                return found;
        }
    }
    return nullptr;
}

orvogen::device::model::DeviceInstance* Library::deviceForIndex(const QModelIndex& index,
                                                                bool* isDeviceRow) const {
    // An invalid index yields no item; the flag, if asked for, is then set to false so that
    // callers need not initialise it.
    if (const auto* entry = dynamic_cast<const Item*>(itemFromIndex(index)))
        return entry->owningDevice(isDeviceRow);
    if (isDeviceRow)
        *isDeviceRow = false;
    return nullptr;
}

orvogen::device::model::DeviceInstance* Library::deviceInstanceForIndex(const QModelIndex& index) const {
    const auto* entry = dynamic_cast<const Item*>(itemFromIndex(index));
    return entry ? entry->deviceInstance() : nullptr;
}

QStringList Library::mimeTypes() const {
    return {DragActorDescriptor::mimeType};
}

// The cells of one row carry the same block; of several rows the last wins.
QMimeData* Library::mimeData(const QModelIndexList& indexes) const {
    auto* data = new QMimeData;
    // While debugging, the drag data stays empty rather than null, so it carries no block to drop.
    if (m_controller.isDebugging())
        return data;
    for (const QModelIndex& index : indexes) {
        const auto* variant = dynamic_cast<const ActorVariantItem*>(itemFromIndex(index));
        // A selection may include device rows, which add nothing to the data.
        if (!variant)
            continue;
        const auto& descriptor = variant->descriptor();
        // The handle records which library the block was dragged from, next to the ids of its type
        // and variant. The order of the fields is that of the descriptor's members.
        const DragActorDescriptor payload{m_controller.libraryHandle(),
                                          static_cast<qint32>(descriptor->getActorTypeId().value()),
                                          static_cast<qint32>(descriptor->getId().value())};
        data->setData(DragActorDescriptor::mimeType, payload.toByteArray());
    }
    return data;
}

} // namespace tolvane::componentlibrary
