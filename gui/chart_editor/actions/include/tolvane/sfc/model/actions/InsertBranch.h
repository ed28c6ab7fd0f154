#pragma once

#include "tolvane/sfc/model/DataRole.h"
#include "tolvane/sfc/model/actions/Action.h"

#include <QCoreApplication>
#include <map>

namespace tolvane::sfc::model::actions {

// Adds a branch to the left or right of the selection: a whole branch of a
// container gets a sibling branch, any other range of one sequence is wrapped
// into a new container beside a new branch of one item. Undo gives every jump
// the destination it had before.
class InsertBranch : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::sfc::model::actions::InsertBranch)

public:
    InsertBranch(Model& model, int kind, const QList<ModelIndex>& selection, bool right);

    // Whether the selection spans a range of one sequence (or whole branches
    // of one container) that starts and ends with items of `kind`.
    static bool isApplicable(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection,
                             ItemKind kind);
    // Widens two core items to the outermost items that hold them and lie in
    // one sequence or in two branches of one container.
    static void widenToSequence(SFCItemPtr& first, SFCItemPtr& last);
    // Whether `a` comes before `b` once both are widened.
    static bool precedes(const SFCItemPtr& a, const SFCItemPtr& b);
    // The first and the last of the selected items in chart order; empty when
    // no entry relates to the first.
    static QList<ModelIndex> outerSelection(const Model& model, const QList<ModelIndex>& selection);
    // A jump whose destination lies in another parallel branch than the jump
    // starts its own sequence over instead.
    static void revalidateJump(const SFCItemPtr& jump);

    // A wrap that would nest more constructs in one another than a chart may
    // hold (orvogen::sfc::Model::maximumNesting) is refused.
    QString refusal() const override;

    void undo() override;
    void redo() override;

protected:
    virtual SFCItemPtr createBranchItem() = 0;
    virtual SFCItemPtr createContainer() = 0;

private:
    // Whether the range is a whole branch of a container, which gets a sibling.
    bool spansWholeBranch() const;
    // Every jump with its destination before the change.
    void recordJumps();
    void restoreJumps();

    const bool m_right;
    // Decided at the first redo: a sibling for a whole branch, or a wrap.
    bool m_decided = false;
    bool m_wholeBranch = false;
    SFCItemPtr m_firstItem;
    SFCItemPtr m_lastItem;
    SFCItemPtr m_branchItem;
    int m_branchIndex = -1;
    std::map<SFCItemPtr, SFCItemPtr> m_jumpDestinations;
};

} // namespace tolvane::sfc::model::actions
