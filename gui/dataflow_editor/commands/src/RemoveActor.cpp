#include "tolvane/sdf/model/actions/RemoveActor.h"

#include "CommandSupport.h"
#include "tolvane/sdf/model/ActorItem.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

RemoveActor::RemoveActor(Model* controller, const std::shared_ptr<ActorItem>& block)
    : Action(controller, block, RemoveActorKind, false), m_block(block) {
    setText(
        QCoreApplication::translate("tolvane::sdf::model::actions::RemoveActor", "Remove \"%1\" from \"%2\".")
            .arg(block->data(Name).toString(), subprogramName(*controller)));
}

void RemoveActor::redo() {
    controller()->removeActorItem(m_block);
}

void RemoveActor::undo() {
    controller()->insertActorItem(m_block);
}

} // namespace tolvane::sdf::model::actions
