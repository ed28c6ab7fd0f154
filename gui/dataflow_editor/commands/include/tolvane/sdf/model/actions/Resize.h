#pragma once

#include "tolvane/sdf/model/actions/Action.h"

#include <QPointF>
#include <QSize>

namespace tolvane::sdf::model::actions {

// Gives an item a new size and position together, as dragging one of its
// corners does.
class Resize : public Action {
public:
    Resize(Model* controller, std::shared_ptr<ModelItem> item, const QSize& size, const QPointF& position);

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    QSize m_size;
    QPointF m_position;
    QSize m_oldSize{-1, -1};
    QPointF m_oldPosition{0, 0};
};

} // namespace tolvane::sdf::model::actions
