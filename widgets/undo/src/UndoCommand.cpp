#include "zeb/qt/UndoCommand.h"

namespace zeb::qt {

QString UndoCommand::actionText() const {
    return QString();
}

} // namespace zeb::qt
