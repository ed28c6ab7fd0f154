#include "tolvane/sdf/model/actions/Move.h"

#include "CommandSupport.h"
#include "tolvane/Helpers.h"
#include "tolvane/sdf/model/ModelItem.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

Move::Move(Model* controller, std::shared_ptr<ModelItem> item, const QPointF& position, bool merge)
    : SetData(controller, std::move(item), QVariant(), Position, MoveKind, merge), m_position(position) {
    setText(QCoreApplication::translate("tolvane::sdf::model::actions::Move",
                                        "Move \"%1\" to (%2, %3) in \"%4\".")
                .arg(this->item()->data(Name).toString(), QString::number(position.x(), 'g', 6),
                     QString::number(position.y(), 'g', 6), subprogramName(*controller)));
}

void Move::redo() {
    m_newValue = snapToGrid(m_position, controller()->data(ModelIndex(), GridSize).toDouble());
    SetData::redo();
}

bool Move::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const Move*>(other);
    if (!next || !next->flag())
        return false;
    m_position = next->m_position;
    m_newValue = next->m_newValue;
    return true;
}

} // namespace tolvane::sdf::model::actions
