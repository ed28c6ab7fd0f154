/*
 * Makes one property edit of a device variable undoable: construction fixes the variable, the
 * property name and the new value, and redo must run before undo, since it supplies the value that
 * undo writes back.
 */
#pragma once

#include "tolvane/project/actions/Action.h"
#include "zeb/core/variant/Variant.h"

#include <QCoreApplication>
#include <memory>
#include <string>

namespace orvogen::device::model {
class DeviceInstance;
}
namespace orvogen::model {
class Variable;
}

namespace tolvane::project::actions {

// Sets a named property of a device's variable; undo sets the value read just
// before the redo.
class SetDeviceVariableProperty : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::SetDeviceVariableProperty)

public:
    // The instance is not kept in a member; the command shares ownership of the variable alone.
    SetDeviceVariableProperty(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance,
                              std::shared_ptr<orvogen::model::Variable> variable, const std::string& name,
                              const zeb::core::variant::Variant& value);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<orvogen::model::Variable> m_variable;
    const std::string m_name;
    const zeb::core::variant::Variant m_newValue;
    zeb::core::variant::Variant m_oldValue;
};

} // namespace tolvane::project::actions
