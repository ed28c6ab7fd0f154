#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <QString>

namespace tolvane::project::actions {

// Renames a device. The core makes the name unique in the project, so the
// command keeps the name from before its first redo and the name the core
// gave: undo and redo go back and forth between exactly those two.
class RenameDeviceInstance : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::RenameDeviceInstance)

public:
    RenameDeviceInstance(DevicePtr device, const QString& name);

    void redo() override;
    void undo() override;

private:
    const DevicePtr m_device;
    QString m_oldName;
    QString m_newName;
};

} // namespace tolvane::project::actions
