#pragma once

#include "tolvane/sdf/model/actions/SetData.h"

#include <QPointF>

namespace tolvane::sdf::model::actions {

// Moves an item to a position on the grid. A move pushed with `merge` set
// joins the move before it, so that a drag in steps is one undo step.
class Move : public SetData {
public:
    Move(Model* controller, std::shared_ptr<ModelItem> item, const QPointF& position, bool merge);

    void redo() override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    // As requested, before snapping.
    QPointF m_position;
};

} // namespace tolvane::sdf::model::actions
