#pragma once

#include "tolvane/sfc/model/actions/InsertBranch.h"

namespace tolvane::sfc::model::actions {

// A new parallel branch holding one step with the default time slice.
class InsertParallelBranch : public InsertBranch {
public:
    InsertParallelBranch(Model& model, const QList<ModelIndex>& selection, bool right);

    // The branch test for steps; a range inside a parallel branch that ends
    // with a jump must leave a step of that branch outside.
    static bool isApplicable(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection);

protected:
    SFCItemPtr createBranchItem() override;
    SFCItemPtr createContainer() override;
};

} // namespace tolvane::sfc::model::actions
