#include "tolvane/sdf/model/ModelItem.h"
#include "tolvane/sdf/model/actions/Action.h"

namespace tolvane::sdf::model::actions {

Action::Action(Model* controller, std::shared_ptr<ModelItem> item, int kind, bool flag)
    : tolvane::project::actions::Action(kind, flag), m_controller(controller), m_item(std::move(item)) {}

} // namespace tolvane::sdf::model::actions
