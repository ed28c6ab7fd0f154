/*
 * Lays out a device type as rows of a description and a value. A value cell holds the type itself
 * rather than a text, so a view needs a delegate that derives the text from the description beside
 * it. Setting a type rebuilds all rows, and each sub-device gets the same block of rows nested
 * below its own.
 */
#include "tolvane/device/designer/PropertiesTreeModel.h"

#include "orvogen/device/model/DeviceType.h"
#include "util/PluginInfo.h"

namespace tolvane::device::designer {

namespace {

QStandardItem* descriptionCell(const QString& text) {
    auto* item = new QStandardItem(text);
    // Items are editable by default; without this the descriptions, which act as keys, could be
    // overwritten.
    item->setEditable(false);
    return item;
}

QStandardItem* valueCell(const DeviceTypePtr& type) {
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(DeviceTypeWrapper(type)), Qt::DisplayRole);
    return item;
}

void appendProperty(QStandardItem* parent, const QString& description, const DeviceTypePtr& type) {
    parent->appendRow({descriptionCell(description), valueCell(type)});
}

} // namespace

PropertiesTreeModel::PropertiesTreeModel(const DeviceTypePtr& type, QObject* parent)
    : QStandardItemModel(parent) {
    setHorizontalHeaderLabels({tr("Type"), tr("Value")});
    setDeviceType(type);
}

void PropertiesTreeModel::setDeviceType(const DeviceTypePtr& type) {
    clear();
    m_type = type;
    addDeviceTypeRows(type, QModelIndex());
}

void PropertiesTreeModel::clear() {
    // QStandardItemModel::clear() would drop the header labels too, and they are set just once, in
    // the constructor.
    removeRows(0, rowCount());
}

void PropertiesTreeModel::addDeviceTypeRows(const DeviceTypePtr& type, const QModelIndex& parent) {
    // A null type leaves the tree empty.
    if (!type)
        return;
    QStandardItem* parentItem = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
    for (const char* description : {"XmlId", "Path", "Filename", "Toplevel"})
        appendProperty(parentItem, QString::fromLatin1(description), type);
    for (const auto& [instanceName, entry] : type->getSubdevices()) {
        if (!entry.first)
            continue;
        QStandardItem* subdevice = descriptionCell(QStringLiteral("Subdevice"));
        parentItem->appendRow({subdevice, descriptionCell(entry.first->getXmlId().toQString())});
        // The row has to be appended before this call: an item outside a model has an invalid
        // index, which would send the nested rows to the top level.
        addDeviceTypeRows(entry.first, subdevice->index());
    }
    QStandardItem* plugins = descriptionCell(QStringLiteral("Plugin Info"));
    parentItem->appendRow(plugins);
    if (const auto& info = type->getPluginInfo()) {
        for (auto entry = info->begin(); entry != info->end(); ++entry)
            appendProperty(plugins, util::PluginInfo::typeFromIterator(entry).toQString(), type);
    }
    QStandardItem* gui = descriptionCell(QStringLiteral("Gui Info"));
    parentItem->appendRow(gui);
    for (const char* description : {"Name", "Detailed", "Icon"})
        appendProperty(gui, QString::fromLatin1(description), type);
}

} // namespace tolvane::device::designer
