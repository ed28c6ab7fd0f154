/*
 * Implements the undoable adding of a block: redo inserts the item only if the model has none at
 * its index, and undo takes it out.
 */
#include "tolvane/sdf/model/actions/AddActor.h"

#include "CommandSupport.h"
#include "tolvane/sdf/model/ActorItem.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

AddActor::AddActor(Model* controller, const std::shared_ptr<ActorItem>& block)
    : Action(controller, block, AddActorKind, false), m_block(block) {
    setText(
        QCoreApplication::translate("tolvane::sdf::model::actions::AddActor", "Add unit \"%1\" to \"%2\".")
            .arg(block->data(Name).toString(), subprogramName(*controller)));
}

void AddActor::redo() {
    // The caller made the block in place before the first redo.
    if (!controller()->modelItem(m_block->index()))
        controller()->insertActorItem(m_block);
}

void AddActor::undo() {
    // The command's own pointer keeps the removed item alive for a later redo.
    controller()->removeActorItem(m_block);
}

} // namespace tolvane::sdf::model::actions
