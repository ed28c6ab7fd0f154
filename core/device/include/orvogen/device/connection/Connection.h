#pragma once

#include "plugin/simulation/Device.h"
#include "plugin/simulation/DeviceDelegate.h"
#include "plugin/simulation/Interface.h"
#include "util/Plugin.h"
#include "util/SharedForThisEnabled.h"
#include "zeb/core/variant/Variant.h"

#include <memory>

namespace orvogen::device::model {
class DeviceInstance;
}

namespace orvogen::device::connection {

// Binds a top-level device instance to the device object of its type's
// "simulation" plug-in library and forwards the instance's requests to it. The
// delegate it hands the object carries the object's calls to the device
// instance while editing and to the device's session while a project runs.
// The library stays loaded after the connection is gone.
class Connection
    : public util::Plugin<::plugin::simulation::Interface, ::plugin::simulation::Device, util::Destroy>,
      public util::SharedForThisEnabled<Connection> {
public:
    // Loads the library and asks it for the device object, logging what
    // fails. Throws util::Exception for a device whose type is not top-level,
    // and when a candidate library file cannot be examined.
    static std::shared_ptr<Connection> create(model::DeviceInstance* device);

    // The device object; null when the library gave none.
    ::plugin::simulation::Device* device() const { return m_object; }
    model::DeviceInstance* getDeviceInstance() const { return m_device; }

    // Forwarded to the device object, which must exist.
    void init();
    void open();
    void close();
    zeb::core::variant::Variant simulationDirectExec(const zeb::core::variant::Variant& command,
                                                     const zeb::core::variant::Variant& argument);
    bool isConnected() const;
    // From now on the device object's callback calls go to `callback`.
    void setSimCallback(::plugin::simulation::DeviceCallback* callback) {
        m_delegate.setSimCallback(callback);
    }

protected:
    void loadPlugin() override;

private:
    explicit Connection(model::DeviceInstance* device);

    model::DeviceInstance* m_device;
    ::plugin::simulation::DeviceDelegate m_delegate;
};

} // namespace orvogen::device::connection
