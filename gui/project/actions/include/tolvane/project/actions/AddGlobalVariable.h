#pragma once

#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <string>

namespace orvogen::model {
class GlobalVariable;
}

namespace tolvane::project {
class Project;
}

namespace tolvane::project::actions {

// Adds a global variable of a type to the project. The variable is made once,
// here; redo and undo move that same variable in and out.
class AddGlobalVariable : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::AddGlobalVariable)

public:
    AddGlobalVariable(const QString& name, const std::string& typeName, Project* project);

    void redo() override;
    void undo() override;

    std::shared_ptr<orvogen::model::GlobalVariable> variable() const { return m_variable; }

private:
    std::shared_ptr<orvogen::model::GlobalVariable> m_variable;
    Project* const m_project;
};

} // namespace tolvane::project::actions
