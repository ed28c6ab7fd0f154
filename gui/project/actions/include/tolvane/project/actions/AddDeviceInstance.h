#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>

namespace tolvane::project::actions {

// Brings a device and its core instance into the device's project; undo
// takes both out again. Redo and undo move the very same device.
class AddDeviceInstance : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::AddDeviceInstance)

public:
    explicit AddDeviceInstance(DevicePtr device);

    void redo() override;
    void undo() override;

private:
    const DevicePtr m_device;
};

} // namespace tolvane::project::actions
