#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <QString>

namespace tolvane::project::actions {

// Gives a unit variant of a device another display name; undo restores the
// one it had before the redo.
class SetDeviceDynamicActorVariantDisplayName : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::SetDeviceDynamicActorVariantDisplayName)

public:
    SetDeviceDynamicActorVariantDisplayName(DevicePtr device, const QString& name,
                                            const QString& displayName);

    void redo() override;
    void undo() override;

private:
    const DevicePtr m_device;
    const QString m_name;
    QString m_oldDisplayName;
    const QString m_newDisplayName;
};

} // namespace tolvane::project::actions
