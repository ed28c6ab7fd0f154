/*
 * Ties a top-level device to the object its simulation plug-in makes for it. Construction sets up
 * the plug-in base, checks the device and then asks the interface for the object; the remaining
 * methods forward to that object. They do not test it for null, so device() has to be checked
 * first, as DeviceInstance::attach does.
 */
#include "orvogen/device/connection/Connection.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvoutil/Log.h"
#include "plugin/simulation/Factory.h"
#include "util/Exception.h"

#include <filesystem>

namespace orvogen::device::connection {

using model::DeviceInstance;

std::shared_ptr<Connection> Connection::create(DeviceInstance* device) {
    try {
        return std::shared_ptr<Connection>(new Connection(device));
    } catch (const std::filesystem::filesystem_error& error) {
        // Callers meet a file system error as the same exception type that the constructor throws
        // for an unsuitable device.
        throw util::Exception(error.what());
    }
}

Connection::Connection(DeviceInstance* device)
    : util::Plugin<::plugin::simulation::Interface, ::plugin::simulation::Device, util::Destroy>(
          DeviceInstance::getPluginId(device), DeviceInstance::getPluginInfo(device),
          ::plugin::simulation::factorySymbol, "simulation"),
      m_device(device), m_delegate(device) {
    // The base class is initialised before this check, so getPluginId and getPluginInfo have to
    // accept a null device.
    if (!device || !device->deviceType() || !device->deviceType()->isTopLevel())
        throw util::Exception("Connection may be established for top-devel devices only!");
    loadPlugin();
}

void Connection::loadPlugin() {
    const std::string id = m_identifier.toStdString();
    if (!m_interface) {
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "No plugins have been defined for \"" << id
                                   << "\"!" << '\n';
        // Only a warning: the connection is still constructed, but without a device object.
        return;
    }
    m_object = m_interface->loadDevice(id.c_str(), m_delegate, nullptr);
    if (!m_object)
        orvoutil::Log::singleton() << orvoutil::Log::Error << "Failed to create plugin for \"" << id << "\"!"
                                   << '\n';
}

void Connection::init() {
    m_object->init();
}

void Connection::open() {
    m_object->open();
}

void Connection::close() {
    m_object->close();
}

zeb::core::variant::Variant Connection::simulationDirectExec(const zeb::core::variant::Variant& command,
                                                             const zeb::core::variant::Variant& argument) {
    return m_object->simulationDirectExec(command, argument);
}

bool Connection::isConnected() const {
    return m_object->isConnected();
}

} // namespace orvogen::device::connection
