#pragma once

#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

namespace tolvane::project {
class Variable;
}

namespace tolvane::project::actions {

// Selects the type of a GUI variable whose core type is generic, and back.
class SetVariableType : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::SetVariableType)

public:
    SetVariableType(std::shared_ptr<Variable> variable, const QString& typeName);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<Variable> m_variable;
    const QString m_newTypeName;
    const QString m_oldTypeName;
};

} // namespace tolvane::project::actions
