/*
 * Makes one value edit of a device variable undoable; pushing the command on a QUndoStack calls
 * redo at once, so the old value is captured before an undo needs it.
 */
#pragma once

#include "tolvane/project/actions/Action.h"
#include "zeb/core/variant/Variant.h"

#include <QCoreApplication>
#include <memory>

namespace orvogen::device::model {
class DeviceInstance;
}
namespace orvogen::model {
class Variable;
}

namespace tolvane::project::actions {

// Sets the value of a device's variable; undo writes the value read just
// before the redo.
class SetDeviceVariableValue : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::SetDeviceVariableValue)

public:
    SetDeviceVariableValue(std::shared_ptr<orvogen::device::model::DeviceInstance> instance,
                           std::shared_ptr<orvogen::model::Variable> variable,
                           const zeb::core::variant::Variant& value);

    void redo() override;
    void undo() override;

private:
    // Shared ownership keeps the instance alive as long as this command exists, even if the device
    // has left the project meanwhile.
    const std::shared_ptr<orvogen::device::model::DeviceInstance> m_instance;
    const std::shared_ptr<orvogen::model::Variable> m_variable;
    const zeb::core::variant::Variant m_newValue;
    zeb::core::variant::Variant m_oldValue;
};

} // namespace tolvane::project::actions
