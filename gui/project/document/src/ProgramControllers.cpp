/*
 * Supplies the default for step subprograms: no command, which makes Project::addSDFModel add the
 * subprogram without a link.
 */
#include "tolvane/project/ProgramControllers.h"

#include <QUndoCommand>

namespace tolvane::project {

std::unique_ptr<QUndoCommand>
ProgramControllers::createStepSubprogramCommand(Program&, const util::UniqueId<sfc::model::Model>&,
                                                const QString&, const QString&) {
    return nullptr;
}

} // namespace tolvane::project
