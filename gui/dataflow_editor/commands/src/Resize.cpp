#include "tolvane/sdf/model/actions/Resize.h"

#include "CommandSupport.h"
#include "tolvane/sdf/model/ModelItem.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

Resize::Resize(Model* controller, std::shared_ptr<ModelItem> item, const QSize& size, const QPointF& position)
    : Action(controller, std::move(item), ResizeKind, false), m_size(size), m_position(position) {
    setText(QCoreApplication::translate("tolvane::sdf::model::actions::Resize",
                                        "Resize \"%1\" to (%2, %3) in \"%4\".")
                .arg(this->item()->data(Name).toString(), QString::number(size.width()),
                     QString::number(size.height()), subprogramName(*controller)));
}

void Resize::redo() {
    const ModelIndex index = item()->index();
    m_oldPosition = controller()->data(index, Position).toPointF();
    m_oldSize = controller()->data(index, Size).toSize();
    controller()->setData(index, m_size, Size);
    controller()->setData(index, m_position, Position);
}

void Resize::undo() {
    const ModelIndex index = item()->index();
    controller()->setData(index, m_oldSize, Size);
    controller()->setData(index, m_oldPosition, Position);
}

bool Resize::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const Resize*>(other);
    if (!next || !next->flag())
        return false;
    m_size = next->m_size;
    m_position = next->m_position;
    return true;
}

} // namespace tolvane::sdf::model::actions
