#pragma once

#include "tolvane/sfc/model/DataRole.h"
#include "tolvane/sfc/model/actions/Action.h"

#include <QCoreApplication>
#include <map>

namespace tolvane::sfc::model::actions {

// Removes the selected item with the neighbour that keeps steps and
// transitions alternating, or the whole branch that holds it. A container
// left with one branch is dissolved, a branch left holding only a nested
// container takes that container's branches. Undo restores the same items at
// the same places and every jump's destination.
class RemoveItem : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::sfc::model::actions::RemoveItem)

public:
    RemoveItem(Model& model, const QList<ModelIndex>& selection, bool wholeBranch);

    static bool isApplicable(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection,
                             bool wholeBranch);
    // Appends the indexes of the steps the removal deletes; whether there are any.
    static bool removedSteps(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection,
                             QList<ModelIndex>& steps, bool wholeBranch);
    // Whether `target` is `start` or lies after it in its sequence, inside
    // containers of that sequence included.
    static bool isWithin(const SFCItemPtr& start, const SFCItemPtr& target);

    void undo() override;
    void redo() override;

private:
    void decideItemRemoval();
    void decideWholeBranch();
    // The container loses or empties the branch at `position`.
    void decideBranch(const SFCItemPtr& container, int position);
    // Whether the removal would dissolve a container that is alone in a
    // branch of an enclosing container; its remaining branch would have no
    // place to go.
    bool dissolvesLoneContainer() const;
    // Whether a jump to a removed step would find no step of its parallel
    // branch to go to instead.
    bool strandsJump() const;
    // Whether the branch of an alternative container that the removal cuts
    // short would end as a step where the others end as transitions, or the
    // other way round.
    bool mixesAlternativeEnds() const;
    // The core items the removal takes out of the chart.
    SFCItemList removedItems() const;
    void redoBranch();
    void redoItems();
    void undoBranch();
    void undoItems();

    SFCItemPtr m_primaryItem;
    SFCItemPtr m_partnerItem;
    SFCItemPtr m_anchorBefore;
    SFCItemPtr m_anchorAfter;
    SFCItemPtr m_container;
    int m_branchIndex = -1;
    SFCItemList m_branchItems;
    QList<SFCItemList> m_movedBranches;
    // The nested container whose branches the last redo merged.
    SFCItemPtr m_mergedContainer;
    bool m_partnerFirst = false;
    const bool m_wholeBranch;
    std::map<SFCItemPtr, SFCItemPtr> m_jumpDestinations;
};

} // namespace tolvane::sfc::model::actions
