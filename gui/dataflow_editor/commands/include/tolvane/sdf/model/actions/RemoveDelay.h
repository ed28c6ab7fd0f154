#pragma once

#include "tolvane/sdf/model/actions/Action.h"
#include "util/UniqueId.h"

#include <map>

namespace orvogen {
class SDFedge;
}

namespace tolvane::sdf::model::actions {

// Takes away the delays that no cycle needs any more, as after a net that
// closed a cycle went; undo gives them back.
class RemoveDelay : public Action {
public:
    explicit RemoveDelay(Model* controller);

    void redo() override;
    void undo() override;

private:
    std::map<util::UniqueId<orvogen::SDFedge>, unsigned> m_delays;
};

} // namespace tolvane::sdf::model::actions
