#pragma once

#include "tolvane/sfc/model/DataRole.h"
#include "tolvane/sfc/model/actions/Action.h"

#include <QCoreApplication>

namespace orvogen::sfc {
class SFCJump;
}

namespace tolvane::sfc::model {
class OpenItem;
}

namespace tolvane::sfc::model::actions {

// Appends a jump at the end of the selected item's branch.
class InsertJump : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::sfc::model::actions::InsertJump)

public:
    InsertJump(Model& model, const QList<ModelIndex>& selection);

    static bool isApplicable(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection);
    // The item after which a jump for `item` goes, null when its branch takes
    // none: the top-level sequence, a branch that ends with a jump, or a
    // container whose other branches all end with jumps.
    static ModelItemPtr branchEndItem(const ModelItemPtr& item);
    // The open and close item and the position of the branch that holds
    // `item`; false in the top-level sequence.
    static bool enclosingBranch(const ModelItemPtr& item, OpenItem*& open, ModelItem*& close, int& position);

    void undo() override;
    void redo() override;

private:
    orvogen::sfc::SFCJump& jump() const;

    const ModelItemPtr m_anchorItem;
    ModelItemPtr m_endItem;
    SFCItemPtr m_newJump;
    SFCItemPtr m_newTransition;
    // The jump's destination when it left the chart: undoing earlier
    // commands may take that step out for a while, which turns the jump,
    // out of the chart meanwhile, to its root step.
    std::weak_ptr<orvogen::sfc::SFCItem> m_destination;
};

} // namespace tolvane::sfc::model::actions
