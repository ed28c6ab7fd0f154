#pragma once

#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <memory>

namespace orvogen::model {
class GlobalVariable;
}

namespace tolvane::project {
class Project;
}

namespace tolvane::project::actions {

// Removes a global variable from the project; undo brings the same variable back.
class RemoveGlobalVariable : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::RemoveGlobalVariable)

public:
    RemoveGlobalVariable(std::shared_ptr<orvogen::model::GlobalVariable> variable, Project* project);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<orvogen::model::GlobalVariable> m_variable;
    Project* const m_project;
};

} // namespace tolvane::project::actions
