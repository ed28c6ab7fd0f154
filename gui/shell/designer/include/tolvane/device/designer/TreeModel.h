#pragma once

#include "tolvane/device/designer/DeviceTypeWrapper.h"

#include <QMap>
#include <QStandardItemModel>

namespace tolvane::device::designer {

// The loaded device types, by XML id, each with the sub-device types described
// in other files below it. Built once; types loaded later do not show.
class TreeModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit TreeModel(QObject* parent);

    // The registered type an item shows; empty for an item without one.
    DeviceTypePtr deviceType(const QModelIndex& index);

private slots:
    void on_deviceTypeAdded(const DeviceTypePtr& devicePtr, QStandardItem* parentItem);
    void on_dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

private:
    QMap<QStandardItem*, DeviceTypePtr> m_types;
};

} // namespace tolvane::device::designer
