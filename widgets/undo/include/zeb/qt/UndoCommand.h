#pragma once

#include <QString>
#include <QUndoCommand>

namespace zeb::qt {

// A command that can name itself in the undo and redo actions differently from
// its text in the stack.
class UndoCommand : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;

    // The text the undo and redo actions show; empty leaves them the stack's.
    virtual QString actionText() const;
};

} // namespace zeb::qt
