#pragma once

#include "tolvane/sfc/model/actions/InsertBranch.h"

namespace tolvane::sfc::model::actions {

// A new alternative branch holding one transition guarded by "false".
class InsertAlternativeBranch : public InsertBranch {
public:
    InsertAlternativeBranch(Model& model, const QList<ModelIndex>& selection, bool right);

protected:
    SFCItemPtr createBranchItem() override;
    SFCItemPtr createContainer() override;
};

} // namespace tolvane::sfc::model::actions
