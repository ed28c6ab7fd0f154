#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

namespace orvogen::model {
class Variable;
}

namespace tolvane::project::actions {

// Renames a dynamic input (kind 0) or output (kind 1) of a device. The core
// renames by exchanging variable objects; the command keeps both, so that
// after the first redo undo and redo swap the same two objects.
class RenameDeviceDynamicVariable : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::RenameDeviceDynamicVariable)

public:
    RenameDeviceDynamicVariable(DevicePtr device, const QString& oldName, const QString& newName, int kind);

    void redo() override;
    void undo() override;

private:
    const DevicePtr m_device;
    const QString m_oldName;
    const QString m_newName;
    const int m_kind;
    std::shared_ptr<orvogen::model::Variable> m_oldVariable;
    std::shared_ptr<orvogen::model::Variable> m_newVariable;
};

} // namespace tolvane::project::actions
