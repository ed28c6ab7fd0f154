#pragma once

#include "util/UniqueId.h"

#include <QMetaType>
#include <memory>

namespace tolvane::sfc::model {

class Model;
class ModelItem;

// The identifier of a chart item, stable for the item's life and across undo
// and redo; the null index stands for the chart as a whole.
using ModelIndex = util::UniqueId<Model>;
using ModelItemPtr = std::shared_ptr<ModelItem>;

// The data roles of chart items; the numbers are what the controller, its
// items, the scene and its editors exchange.
enum class DataRole : int {
    Kind = 0,
    Column = 1,
    Row = 2,
    Predecessors = 3,
    Successors = 4,
    Condition = 5,
    ConditionValid = 6,
    JumpDestination = 7,
    Name = 8,
    SubprogramName = 9,
    TimeSlice = 10,
    // Signal only: the item exists (added, or announced again by a refresh).
    ItemAnnounced = 11,
    // Signal only: the item left the controller.
    ItemWithdrawn = 12,
    Active = 13,
    // Signal only: the geometry roles are to be read again.
    Relayout = 14,
    ColumnSpan = 15,
    RowSpan = 16,
    JumpDestinations = 17,
};

// The value of the role Kind.
enum class ItemKind : int {
    InitialStep = 0,
    Step = 1,
    Transition = 2,
    ParallelBranchOpen = 3,
    ParallelBranchClose = 4,
    AlternativeBranchOpen = 5,
    AlternativeBranchClose = 6,
    Jump = 7,
};

} // namespace tolvane::sfc::model

Q_DECLARE_METATYPE(tolvane::sfc::model::ModelIndex)
Q_DECLARE_METATYPE(tolvane::sfc::model::DataRole)
Q_DECLARE_METATYPE(tolvane::sfc::model::ModelItemPtr)
