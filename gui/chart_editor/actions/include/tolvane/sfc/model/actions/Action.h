#pragma once

#include "tolvane/project/actions/Action.h"

#include <QList>
#include <QString>
#include <memory>

namespace orvogen::sfc {
class SFCItem;
}

namespace tolvane::sfc::model {
class Model;
}

namespace tolvane::sfc::model::actions {

using SFCItemPtr = std::shared_ptr<orvogen::sfc::SFCItem>;
using SFCItemList = QList<SFCItemPtr>;

// The kinds of the chart commands; the controller keeps these in the
// project's undo history.
enum ChartCommandKind : int {
    InsertAlternativeBranchKind = 35,
    InsertParallelBranchKind = 36,
    InsertStepTransitionKind = 37,
    InsertJumpKind = 38,
    RemoveItemKind = 39,
    SetDataKind = 41,
};

// The base of the chart's undo commands: it ties a command to the chart
// controller and takes sequences and branch containers out of the core chart
// and puts them back in an order the controller can follow item by item.
class Action : public tolvane::project::actions::Action {
public:
    Action(Model& model, int kind, bool flag = false);

    // Why the command must not run on the chart as it is, for the person who
    // asked for it; empty when it may.
    virtual QString refusal() const { return QString(); }

protected:
    Model& model() const { return m_model; }
    // No structural edit while a program is debugged.
    static bool editingAllowed(const Model& model);

    // Takes the sequence that starts with `first` out of the chart, item by
    // item; returns its items in order.
    SFCItemList removeSequence(const SFCItemPtr& first);
    // Takes the items out of the chart in list order.
    void removeItems(const SFCItemList& items);
    // Puts a container that is out of the chart back after `anchor`, with all
    // its branches.
    void reinsertContainer(const SFCItemPtr& container, const SFCItemPtr& anchor);
    // Puts the items of `items` that follow `first` back after it, in order.
    void reinsertSequence(const SFCItemPtr& first, const SFCItemList& items);

private:
    Model& m_model;
};

} // namespace tolvane::sfc::model::actions
