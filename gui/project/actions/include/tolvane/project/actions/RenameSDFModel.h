#pragma once

#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

namespace orvogen::sdf {
class Model;
}

namespace tolvane::project::actions {

// Renames a subprogram. The core keeps subprogram names unique, so the
// command remembers the name from before its first redo and restores that.
class RenameSDFModel : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::RenameSDFModel)

public:
    RenameSDFModel(std::shared_ptr<orvogen::sdf::Model> subprogram, const QString& name);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<orvogen::sdf::Model> m_subprogram;
    QString m_oldName;
    const QString m_newName;
};

} // namespace tolvane::project::actions
