#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/actions/Action.h"
#include "zeb/core/variant/Variant.h"

#include <QCoreApplication>
#include <memory>

namespace orvogen::model {
class GlobalVariable;
}

namespace tolvane::project {
class Project;
}

namespace tolvane::project::actions {

// Sets a global variable's value. It writes through the project's GUI variable
// of the core variable, found anew each time, so that a running program sees
// the value at once; without one nothing is written.
class SetGlobalVariableValue : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::SetGlobalVariableValue)

public:
    SetGlobalVariableValue(const GlobalVariablePtr& variable, const zeb::core::variant::Variant& value);

    void redo() override;
    void undo() override;

private:
    void write(const zeb::core::variant::Variant& value) const;

    const std::shared_ptr<orvogen::model::GlobalVariable> m_variable;
    Project* const m_project;
    const zeb::core::variant::Variant m_newValue;
    zeb::core::variant::Variant m_oldValue;
};

} // namespace tolvane::project::actions
