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

// Adds a dynamic input (kind 0) or output (kind 1) to a device. The first
// redo makes the variable; later redos put that same object back, so whoever
// holds it sees it again.
class AddDeviceDynamicVariable : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::AddDeviceDynamicVariable)

public:
    AddDeviceDynamicVariable(DevicePtr device, const QString& name, const QString& typeName, int kind);

    void redo() override;
    void undo() override;

private:
    const DevicePtr m_device;
    const QString m_name;
    const QString m_typeName;
    const int m_kind;
    std::shared_ptr<orvogen::model::Variable> m_variable;
};

} // namespace tolvane::project::actions
