/*
 * Stores a command's kind and flag and starts it without a parent QUndoCommand.
 */
#include "tolvane/project/actions/Action.h"

namespace tolvane::project::actions {

Action::Action(int kind, bool flag) : QUndoCommand(nullptr), m_kind(kind), m_flag(flag) {}

} // namespace tolvane::project::actions
