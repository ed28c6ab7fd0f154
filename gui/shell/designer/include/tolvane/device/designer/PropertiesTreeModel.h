#pragma once

#include "tolvane/device/designer/DeviceTypeWrapper.h"

#include <QStandardItemModel>

namespace tolvane::device::designer {

// The properties of one device type, a "Type" and a "Value" column: XmlId,
// Path, Filename, Toplevel, its sub-devices with their own rows, its plug-in
// libraries and its GUI information. Value cells hold the type of their row
// and get their text when they are drawn.
class PropertiesTreeModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit PropertiesTreeModel(const DeviceTypePtr& type, QObject* parent = nullptr);

    void setDeviceType(const DeviceTypePtr& type);
    const DeviceTypePtr& deviceType() const { return m_type; }
    // Appends the rows of the type below the item at the index (the root for
    // an invalid one); an empty type adds none.
    void addDeviceTypeRows(const DeviceTypePtr& type, const QModelIndex& parent);
    // Removes every top-level row; the header stays.
    void clear();

private:
    DeviceTypePtr m_type;
};

} // namespace tolvane::device::designer
