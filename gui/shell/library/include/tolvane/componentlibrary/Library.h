#pragma once

#include "util/UniqueId.h"

#include <QStandardItemModel>
#include <map>
#include <memory>
#include <vector>

namespace orvogen::device::model {
class DeviceInstance;
}
namespace orvogen::sdf {
class ActorVariantDescriptor;
}

namespace tolvane::componentlibrary {

class DeviceItem;
class LibraryController;

// The function blocks a dataflow tab offers: one row per device of the
// project, below it its sub-devices and the unit variants of the tab's
// subprogram with how many blocks are still available and how many are
// used. Blocks are dragged from it into the scene. The controller keeps it
// in step with the project's devices.
class Library : public QStandardItemModel {
    Q_OBJECT

public:
    using DeviceInstancePtr = std::shared_ptr<orvogen::device::model::DeviceInstance>;
    using ActorVariantId = util::UniqueId<orvogen::sdf::ActorVariantDescriptor>;

    Library(LibraryController& controller, QObject* parent = nullptr);
    ~Library() override;

    // A device of the project; the variable device goes second.
    void addDevice(const DeviceInstancePtr& device);
    void removeDevice(const DeviceInstancePtr& device);
    // All devices anew, in the project's order; views collapse.
    void reload(const std::vector<DeviceInstancePtr>& devices);

    // The device's name changed.
    void deviceRenamed(const DeviceInstancePtr& device);
    // The device was connected or disconnected: its rows change colour.
    void deviceConnectionChanged(const DeviceInstancePtr& device);
    void variantInserted(const DeviceInstancePtr& device, const ActorVariantId& variant);
    void variantRemoved(const DeviceInstancePtr& device, const ActorVariantId& variant);
    void variantRenamed(const DeviceInstancePtr& device, const ActorVariantId& variant);
    // A block of the variant was added to or removed from the subprogram:
    // the counts of its device's variants change (they may share resources).
    void blockCountChanged(const ActorVariantId& variant);

    // The instance of the project device the entry belongs to (null for a
    // "Generic" device); `isDeviceRow` tells whether it is the device's own row.
    orvogen::device::model::DeviceInstance* deviceForIndex(const QModelIndex& index, bool* isDeviceRow) const;
    orvogen::device::model::DeviceInstance* deviceInstanceForIndex(const QModelIndex& index) const;
    // The first unit variant row of that id, depth first; null when none.
    QStandardItem* findVariantItem(const ActorVariantId& variant) const;
    QStandardItem* findVariantItem(QStandardItem* below, const ActorVariantId& variant) const;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

public slots:
    void translate();

private:
    DeviceItem* deviceItem(const DeviceInstancePtr& device) const;
    // Variants are listed in the project's registry by id.
    std::shared_ptr<orvogen::sdf::ActorVariantDescriptor> descriptor(const ActorVariantId& variant) const;

    LibraryController& m_controller;
    std::map<DeviceInstancePtr, DeviceItem*> m_deviceItems;
};

} // namespace tolvane::componentlibrary
