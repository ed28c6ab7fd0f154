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

// Removes a dynamic input (kind 0) or output (kind 1) of a device; undo puts
// the removed object back.
class RemoveDeviceDynamicVariable : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::RemoveDeviceDynamicVariable)

public:
    RemoveDeviceDynamicVariable(DevicePtr device, const QString& name, int kind);

    void redo() override;
    void undo() override;

private:
    const DevicePtr m_device;
    const QString m_name;
    const int m_kind;
    std::shared_ptr<orvogen::model::Variable> m_variable;
};

} // namespace tolvane::project::actions
