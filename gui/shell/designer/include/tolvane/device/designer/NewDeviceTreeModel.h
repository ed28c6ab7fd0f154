#pragma once

#include "tolvane/device/designer/DeviceTypeWrapper.h"
#include "util/XmlString.h"

#include <QStandardItemModel>
#include <filesystem>

namespace tolvane::device::designer {

// A device type that belongs to no description file yet: no variables, no
// sub-devices, a plug-in description without entries.
DeviceTypePtr createDeviceType(const util::XmlString& id, bool topLevel, bool autoconnect,
                               const std::filesystem::path& directory, const std::filesystem::path& fileName);

// The device type being composed: its first top-level item, and below each item
// the sub-devices of its type. The types are copies of the registered ones (or
// fresh ones), never the registered objects; there is always a top-level item.
class NewDeviceTreeModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit NewDeviceTreeModel(QObject* parent);

    // The type an item holds; empty for an invalid index.
    DeviceTypePtr deviceType(const QModelIndex& index) const;

public slots:
    // A copy of the registered type of that id (a fresh "New Device" when none
    // is registered) as a further top-level item, or, below the item at the
    // index, as a sub-device of its type under the id as instance name.
    void on_deviceTypeAdded(const util::XmlString& id, const QModelIndex& index = QModelIndex());
    // Removes the item, its children and its parent type's sub-device entry; a
    // fresh top-level item takes the place of the last one.
    void on_deviceTypeRemoved(const QModelIndex& indexToRemove);

private:
    void addDeviceType(const util::XmlString& id, const QModelIndex& index,
                       const util::XmlString& instanceName);
};

} // namespace tolvane::device::designer
