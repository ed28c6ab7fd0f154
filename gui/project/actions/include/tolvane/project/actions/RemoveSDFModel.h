#pragma once

#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <memory>

namespace orvogen::sdf {
class Model;
}

namespace tolvane::project {
class View;
}

namespace tolvane::project::actions {

// Removes a subprogram from its core project; undo adds the same subprogram
// back and, when asked, brings its tab forward.
class RemoveSDFModel : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::RemoveSDFModel)

public:
    RemoveSDFModel(std::shared_ptr<orvogen::sdf::Model> subprogram, bool raise, View* view);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<orvogen::sdf::Model> m_subprogram;
    const bool m_raise;
    View* const m_view;
};

} // namespace tolvane::project::actions
