#pragma once

#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <string>

namespace orvogen::model {
class GlobalVariable;
}

namespace tolvane::project::actions {

// Renames a global variable; the project refuses a name another variable holds.
class RenameGlobalVariable : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::RenameGlobalVariable)

public:
    RenameGlobalVariable(std::shared_ptr<orvogen::model::GlobalVariable> variable, const QString& name);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<orvogen::model::GlobalVariable> m_variable;
    const std::string m_newName;
    const std::string m_oldName;
};

} // namespace tolvane::project::actions
