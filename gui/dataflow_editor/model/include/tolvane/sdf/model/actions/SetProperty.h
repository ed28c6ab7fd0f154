#pragma once

#include "tolvane/sdf/model/actions/Action.h"
#include "zeb/core/variant/Variant.h"

#include <string>

namespace tolvane::sdf::model {
class VariableItem;
}

namespace tolvane::sdf::model::actions {

// Sets a property of a block's variable; undo restores the value the
// variable had before the latest redo.
class SetProperty : public Action {
public:
    SetProperty(Model* controller, const std::shared_ptr<VariableItem>& item, std::string name,
                zeb::core::variant::Variant value);

    void redo() override;
    void undo() override;

private:
    const std::string m_name;
    const zeb::core::variant::Variant m_newValue;
    zeb::core::variant::Variant m_oldValue;
};

} // namespace tolvane::sdf::model::actions
