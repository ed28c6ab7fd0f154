#pragma once

#include "orvogen/observer/DataRole.h"
#include "tolvane/device/DeviceTypePtr.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"
#include "util/observer/Observer.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zeb::core::variant {
class Variant;
}

namespace zeb::qt::translation {
class Container;
}

namespace orvogen::device::model {
class DeviceInstance;
class DeviceType;
class DeviceTypeRegistry;
} // namespace orvogen::device::model

namespace orvogen::sdf {
class ActorVariantDescriptor;
class ActorVariantRegistry;
} // namespace orvogen::sdf

namespace tolvane::device {

using DeviceInstancePtr = std::shared_ptr<orvogen::device::model::DeviceInstance>;

// What plug-and-play changes in an open project. The project front end
// implements it for each open project; everything runs in the GUI thread.
class PlugAndPlayProject {
public:
    virtual ~PlugAndPlayProject() = default;
    // The instances of the project's devices, in the project's order.
    virtual std::vector<DeviceInstancePtr> deviceInstances() const = 0;
    // Adds a device of the type; empty when the project refuses it.
    virtual DeviceInstancePtr addDevice(const util::UniqueId<orvogen::device::model::DeviceType>& type) = 0;
    // Removes the device through an undoable command.
    virtual void removeDevice(const DeviceInstancePtr& device) = 0;
};

// The open projects, in the project manager's order.
using OpenProjects = std::function<std::vector<PlugAndPlayProject*>()>;

// The GUI's side of the device types: translations (a type's own, merged with
// those of its sub-device types), icons and translated names, and the board's
// plug-and-play definitions applied to the open projects. Types the board
// defines are announced in the module-detection thread; their handling is
// carried over to the GUI thread, where projects, devices and pictures live.
class DeviceTypeRegistry
    : public QObject,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
    Q_OBJECT

public:
    using TypeId = util::UniqueId<orvogen::device::model::DeviceType>;
    using ContainerPtr = std::shared_ptr<zeb::qt::translation::Container>;

    // The registry over the core's device types.
    static DeviceTypeRegistry& singleton();
    // Tests make registries over device types of their own.
    explicit DeviceTypeRegistry(orvogen::device::model::DeviceTypeRegistry& deviceTypes);
    ~DeviceTypeRegistry() override;

    void init();
    void done();
    void setOpenProjects(OpenProjects projects) { m_openProjects = std::move(projects); }

    // Null strings when there is no such type.
    QString xmlId(const TypeId& type) const;
    static QString xmlId(const orvogen::device::model::DeviceInstance* instance);

    // Empty when the type has none.
    ContainerPtr translations(const TypeId& type) const;
    // The type's icon, else a folder.
    const QIcon& icon(const TypeId& type) const;
    // Through the type's translations, else through the global ones.
    QString trans(const TypeId& type, const QString& text) const;
    QString translatedName(const TypeId& type) const;
    // Through the translations of the instance's type or of its nearest
    // parent's that knows the name, else through the global ones.
    QString translatedInstanceName(const orvogen::device::model::DeviceInstance* instance) const;
    QString actorVariantName(const std::shared_ptr<orvogen::sdf::ActorVariantRegistry>& variants,
                             const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant) const;

    // Sets the hidden flag of the instance and of every sub-instance of the
    // type; true when any changed.
    static bool updatePnpState(const DeviceInstancePtr& instance, const util::XmlString& xmlId, bool hidden);
    // Merges the translations of the type's sub-device types, at any depth,
    // into `inherited` (or into the first a sub-device brings, when it is
    // empty) and gives the sub-device types their containers and icons.
    void loadTranslations(const DeviceTypePtr& type, ContainerPtr inherited);
    void emitPnpDevicesChanged();

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

signals:
    void deviceTypeAdded(tolvane::device::DeviceTypePtr type);
    void deviceTypeRemoved(tolvane::device::DeviceTypePtr type);
    void pnpDevicesChanged();

private:
    // GUI thread only.
    void handle(orvogen::observer::DataRole role, const util::XmlString& xmlId);
    void typeAnnounced(const DeviceTypePtr& type);
    void definitionPresent(const orvogen::device::model::DeviceType& type);
    void definitionRemoved(const orvogen::device::model::DeviceType& type);
    std::vector<PlugAndPlayProject*> openProjects() const;
    // Every device instance of every open project, with its project.
    std::vector<std::pair<PlugAndPlayProject*, DeviceInstancePtr>> openDevices() const;
    bool updateOpenDevices(const util::XmlString& xmlId, bool hidden) const;
    static QString descriptionPath(const orvogen::device::model::DeviceType& type);
    // The translations of the type's description file, once per file: from
    // the document the core registry parsed, else read from the file.
    ContainerPtr descriptionTranslations(const orvogen::device::model::DeviceType& type);
    // Through the container when it knows the text.
    static std::optional<QString> translatedBy(const ContainerPtr& container, const QString& text);

    orvogen::device::model::DeviceTypeRegistry& m_deviceTypes;
    OpenProjects m_openProjects;
    std::map<TypeId, ContainerPtr> m_translations;
    std::map<QString, ContainerPtr> m_translationFiles;
    std::map<TypeId, QIcon> m_icons;
    QIcon m_defaultIcon;
};

// Through the global translations of block texts, else the text itself.
QString globalTr(const QString& text);

} // namespace tolvane::device

