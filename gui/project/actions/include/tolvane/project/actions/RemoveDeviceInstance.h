#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>

namespace tolvane::project::actions {

// Takes a device and its core instance out of the device's project; undo
// brings the very same device back.
class RemoveDeviceInstance : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::RemoveDeviceInstance)

public:
    explicit RemoveDeviceInstance(DevicePtr device);

    void redo() override;
    void undo() override;

private:
    const DevicePtr m_device;
};

} // namespace tolvane::project::actions
