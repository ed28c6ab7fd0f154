/*
 * Lists the registered device types in a tree whose items cannot be edited, and remembers the type
 * behind each item so that an index leads back to it. The constructor adds the registered types as
 * top-level rows. Adding a type then calls itself for its separately described sub-devices, with
 * the new item as their parent.
 */
#include "tolvane/device/designer/TreeModel.h"

#include "DesignerTree.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "util/InQuotes.h"
#include "util/XmlString.h"

namespace tolvane::device::designer {

TreeModel::TreeModel(QObject* parent) : QStandardItemModel(parent) {
    connect(this, &QStandardItemModel::dataChanged, this, &TreeModel::on_dataChanged);
    for (const DeviceTypePtr& type : orvogen::device::model::DeviceTypeRegistry::singleton().typesByXmlId()) {
        designerNote(std::string(63, '*'));
        designerNote("Device " + type->getXmlId().toStdString());
        on_deviceTypeAdded(type, nullptr);
    }
}

DeviceTypePtr TreeModel::deviceType(const QModelIndex& index) {
    return m_types[itemFromIndex(index)];
}

// A null parent stands for the invisible root, which makes the row a top-level one.
void TreeModel::on_deviceTypeAdded(const DeviceTypePtr& devicePtr, QStandardItem* parentItem) {
    designerNote("Adding : " + util::inQuotes(devicePtr->getXmlId().toStdString()));
    auto* item = new QStandardItem(devicePtr->getXmlId().toQString());
    item->setEditable(false);
    (parentItem ? parentItem : invisibleRootItem())->appendRow(item);
    m_types[item] = devicePtr;
    for (const ShownSubdevice& subdevice : separatelyDescribedSubdevices(*devicePtr))
        on_deviceTypeAdded(subdevice.type, item);
}

void TreeModel::on_dataChanged(const QModelIndex&, const QModelIndex&) {
    designerNote("TreeModel: Signal dataChanged() emitted!");
}

} // namespace tolvane::device::designer
