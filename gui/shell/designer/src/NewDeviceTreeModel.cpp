/*
 * Keeps two structures in step: the tree of items and the sub-device entries of the types those
 * items hold. Adding clones a registered type, appends an item for it and enters the clone in the
 * parent's type, then does the same for its separately described sub-devices. Removing works from
 * the leaves up and erases the matching entries. An item and its parent type's entry share one
 * object, which is how removal finds the entry.
 */
#include "tolvane/device/designer/NewDeviceTreeModel.h"

#include "DesignerTree.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "util/PluginInfo.h"

#include <QPersistentModelIndex>

namespace tolvane::device::designer {

namespace {

const char* const freshDeviceId = "New Device";

} // namespace

DeviceTypePtr createDeviceType(const util::XmlString& id, bool topLevel, bool autoconnect,
                               const std::filesystem::path& directory,
                               const std::filesystem::path& fileName) {
    const DeviceTypePtr type = orvogen::device::model::DeviceType::create(id, directory, fileName);
    type->setTopLevel(topLevel);
    type->setAutoConnect(autoconnect);
    type->setPluginInfo(util::PluginInfo::create({}, nullptr, util::XmlString("dev"),
                                                 {util::XmlString("simulation"), util::XmlString("dialog")}));
    return type;
}

NewDeviceTreeModel::NewDeviceTreeModel(QObject* parent) : QStandardItemModel(parent) {
    on_deviceTypeAdded(util::XmlString(freshDeviceId));
}

DeviceTypePtr NewDeviceTreeModel::deviceType(const QModelIndex& index) const {
    return DeviceTypeWrapper::fromVariant(index.data(Qt::DisplayRole));
}

void NewDeviceTreeModel::on_deviceTypeAdded(const util::XmlString& id, const QModelIndex& index) {
    addDeviceType(id, index, id);
}

// Calls itself for the sub-devices, with the new item as parent. That loop runs over a separate
// list, so replacing entries of the type on the way does not disturb it. If type A has an entry
// "b1" of type B from another file, A's clone is appended first, then B is cloned below it and
// entered in A's clone as "b1".
void NewDeviceTreeModel::addDeviceType(const util::XmlString& id, const QModelIndex& index,
                                       const util::XmlString& instanceName) {
    const DeviceTypePtr registered = orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(id);
    // An id the registry does not know gives a fresh top-level type without auto-connect, whose
    // path and file name are only prompts to the user.
    const DeviceTypePtr type = registered ? registered->clone()
                                          : createDeviceType(util::XmlString(freshDeviceId), true, false,
                                                             "Choose Path", "Choose Filename");
    QStandardItem* parentItem = index.isValid() ? itemFromIndex(index) : invisibleRootItem();
    designerNote("Adding device " + type->getXmlId().toStdString());
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(DeviceTypeWrapper(type)), Qt::DisplayRole);
    item->setEditable(false);
    // The item must be in the model before the sub-devices are added, as its index is their parent
    // and the way back to this type.
    parentItem->appendRow(item);
    if (parentItem != invisibleRootItem())
        deviceType(index)->addSubdevice(id, type, instanceName);
    // The sub-devices shown below are copied again, each taking its entry's
    // place under the entry's own name, so that the type holds what the tree
    // shows, once.
    for (const ShownSubdevice& subdevice : separatelyDescribedSubdevices(*type))
        addDeviceType(subdevice.type->getXmlId(), item->index(), subdevice.instanceName);
    emit dataChanged(item->index(), item->index());
    emit layoutChanged();
}

void NewDeviceTreeModel::on_deviceTypeRemoved(const QModelIndex& indexToRemove) {
    if (!indexToRemove.isValid()) {
        designerNote("invalid QModelIndex!!");
        return;
    }
    // A persistent index follows its row while other rows come and go during the removal.
    const QPersistentModelIndex removed(indexToRemove);
    // Children go from last to first, so the rows still to be visited keep their numbers.
    for (int row = rowCount(removed) - 1; row >= 0; --row)
        on_deviceTypeRemoved(index(row, 0, removed));
    const QModelIndex parent = removed.parent();
    if (parent.isValid()) {
        // The entry that holds this very type, whatever it is called by now.
        orvogen::device::model::DeviceTypeSubdevices& entries = deviceType(parent)->getSubdevices();
        const DeviceTypePtr type = deviceType(removed);
        const auto entry = std::find_if(entries.begin(), entries.end(), [&type](const auto& candidate) {
            return candidate.second.first == type;
        });
        if (entry != entries.end())
            entries.erase(entry);
    } else {
        on_deviceTypeAdded(util::XmlString(freshDeviceId));
    }
    // The row goes last, because the steps above still read the item's type and parent.
    removeRow(removed.row(), parent);
}

} // namespace tolvane::device::designer
