#include "SubprogramLibrary.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/sdf/Actor.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/Model.h"

namespace tolvane::project {

SubprogramLibrary::SubprogramLibrary(const sdf::model::Model& controller, qint32 handle)
    : m_controller(controller), m_project(*controller.project()), m_handle(handle), m_library(*this),
      m_proxy(m_library) {
    std::vector<componentlibrary::Library::DeviceInstancePtr> instances;
    for (const auto& device : m_project.devices())
        instances.push_back(device->deviceInstance());
    m_library.reload(instances);
    for (const auto& device : m_project.devices())
        followDevice(*device);
    QObject::connect(&m_project, &Project::deviceAdded, &m_connections, [this](Device* device) {
        m_library.addDevice(device->deviceInstance());
        followDevice(*device);
    });
    QObject::connect(&m_project, &Project::deviceRemoved, &m_connections, [this](Device* device) {
        QObject::disconnect(device, nullptr, &m_connections, nullptr);
        m_library.removeDevice(device->deviceInstance());
    });
    QObject::connect(
        &controller, &sdf::model::Model::dataChanged, &m_connections,
        [this](const sdf::model::ModelIndex& index, sdf::model::DataRole role) { countBlocks(index, role); });
}

// A block's variant changes its counts. A removal is announced before the core
// graph lets the block go and frees its resources, so the library counts once
// the edit is over, each variant once however many of its blocks came or
// went: a recount per block of a large edit took seconds.
void SubprogramLibrary::countBlocks(const sdf::model::ModelIndex& index, sdf::model::DataRole role) {
    if (role != sdf::model::ItemInserted && role != sdf::model::ItemRemoved)
        return;
    const auto block = std::dynamic_pointer_cast<sdf::model::ActorItem>(m_controller.modelItem(index));
    if (!block)
        return;
    const bool counting = !m_uncounted.empty();
    m_uncounted.insert(block->actor()->getVariantId());
    if (counting)
        return;
    QMetaObject::invokeMethod(
        &m_connections,
        [this] {
            for (const auto& variant : std::exchange(m_uncounted, {}))
                m_library.blockCountChanged(variant);
        },
        Qt::QueuedConnection);
}

// A device's name, connection and variants change with the project: a global
// variable added, renamed or removed brings, renames or takes away its reader
// and writer. A run's worker may announce them; they reach the library queued.
void SubprogramLibrary::followDevice(Device& device) {
    QObject::connect(&device, &Device::nameChanged, &m_connections, [this](const DevicePtr& changed) {
        m_library.deviceRenamed(changed->deviceInstance());
    });
    const auto connectionChanged = [this, &device] {
        m_library.deviceConnectionChanged(device.deviceInstance());
    };
    QObject::connect(&device, &Device::connected, &m_connections, connectionChanged);
    QObject::connect(&device, &Device::disconnected, &m_connections, connectionChanged);
    QObject::connect(&device, &Device::variantInserted, &m_connections,
                     [this](const DevicePtr& changed, const ActorVariantId& variant) {
                         m_library.variantInserted(changed->deviceInstance(), variant);
                     });
    QObject::connect(&device, &Device::variantRemoved, &m_connections,
                     [this](const DevicePtr& changed, const ActorVariantId& variant) {
                         m_library.variantRemoved(changed->deviceInstance(), variant);
                     });
    QObject::connect(&device, &Device::variantRenamed, &m_connections,
                     [this](const DevicePtr& changed, const ActorVariantId& variant) {
                         m_library.variantRenamed(changed->deviceInstance(), variant);
                     });
}

std::shared_ptr<orvogen::sdf::Model> SubprogramLibrary::subprogram() const {
    return m_controller.sdfModel();
}

bool SubprogramLibrary::isDebugging() const {
    return m_project.getMode() == Project::DebuggingMode;
}

QString SubprogramLibrary::deviceName(const orvogen::device::model::DeviceInstance& instance) const {
    for (const auto& device : m_project.devices())
        if (device->deviceInstance().get() == &instance)
            return device->name();
    return instance.instanceName().toQString();
}

} // namespace tolvane::project
