#pragma once

#include <QIcon>
#include <QStandardItem>
#include <memory>

namespace orvogen::device::model {
class DeviceInstance;
}
namespace orvogen::model {
class GlobalVariable;
}
namespace orvogen::sdf {
class ActorVariantDescriptor;
}

namespace tolvane::componentlibrary {

class LibraryController;

// The data roles of the library's entries.
enum LibraryRole : int {
    TypeIdRole = 1001,
    ItemTypeRole,
    SkillLevelRole,
    KeywordsRole,
    VariantNameRole,
    HiddenRole,
};

// An entry of the library: a device, a sub-device or a unit variant.
class Item : public QStandardItem {
public:
    enum ItemType { ItemKind = QStandardItem::UserType, DeviceKind, ActorVariantKind };
    // The counts of entries that have none.
    static constexpr int noCount = -2;
    static constexpr int unlimited = -1;

    explicit Item(LibraryController& controller);

    QVariant data(int role) const override;
    int type() const override { return ItemKind; }

    virtual QString name() const { return QString(); }
    virtual int available() const { return noCount; }
    virtual int used() const { return noCount; }
    virtual QString typeId() const { return QString(); }
    virtual int skillLevel() const { return 0; }
    virtual QStringList keywords() const { return {name()}; }
    virtual QString variantName() const { return QString(); }
    virtual bool isHidden() const { return false; }
    // The instance of the project device the entry belongs to, null for a
    // "Generic" device; `isDeviceRow` tells whether the entry is that
    // device's own row.
    virtual orvogen::device::model::DeviceInstance* owningDevice(bool* isDeviceRow) const;
    // The device instance of a device or sub-device row.
    virtual orvogen::device::model::DeviceInstance* deviceInstance() const { return nullptr; }

    // A unit variant can be dragged while blocks of it are left and its device
    // is connected.
    void updateDragEnabled();
    // Repaints the entry.
    void refresh() { emitDataChanged(); }

protected:
    LibraryController& controller() const { return m_controller; }
    void setOwnIcon(const QIcon& icon) { m_icon = icon; }
    // Whether the entry's device is an unconnected device.
    bool belongsToUnconnectedDevice() const;

private:
    LibraryController& m_controller;
    QIcon m_icon;
};

// A device of the project (project device row) or one of its sub-devices.
class DeviceItem : public Item {
public:
    DeviceItem(LibraryController& controller, orvogen::device::model::DeviceInstance& instance,
               bool projectDevice);

    int type() const override { return DeviceKind; }
    QString name() const override;
    QString typeId() const override;
    int skillLevel() const override { return m_skill; }
    QStringList keywords() const override;
    bool isHidden() const override;
    orvogen::device::model::DeviceInstance* owningDevice(bool* isDeviceRow) const override;
    orvogen::device::model::DeviceInstance* deviceInstance() const override { return &m_instance; }

    // Adds the row of the variant, when it belongs to the controller's
    // subprogram and is shown at all.
    void addVariant(const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>& descriptor);
    // The variable device keeps its variants sorted by text.
    void insertVariantRow(const QList<QStandardItem*>& row);

private:
    orvogen::device::model::DeviceInstance& m_instance;
    const bool m_projectDevice;
    int m_skill = 0;
};

// One cell of a unit variant's row (name, available, used).
class ActorVariantItem : public Item {
public:
    ActorVariantItem(LibraryController& controller,
                     const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>& descriptor);

    int type() const override { return ActorVariantKind; }
    QString name() const override;
    int available() const override;
    int used() const override;
    QString typeId() const override;
    int skillLevel() const override { return m_skill; }
    QStringList keywords() const override;
    QString variantName() const override;
    orvogen::device::model::DeviceInstance* owningDevice(bool* isDeviceRow) const override;

    const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>& descriptor() const { return m_descriptor; }

private:
    // The device row above, null when the parent is none.
    DeviceItem* parentDevice() const;

    const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor> m_descriptor;
    // The global variable a reader or writer of the variable device serves.
    std::shared_ptr<orvogen::model::GlobalVariable> m_globalVariable;
    bool m_isReader = false;
    int m_skill = 0;
};

} // namespace tolvane::componentlibrary
