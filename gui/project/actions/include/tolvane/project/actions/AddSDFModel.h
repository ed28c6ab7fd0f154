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

// Adds a subprogram to its core project; undo removes the same subprogram.
class AddSDFModel : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::AddSDFModel)

public:
    AddSDFModel(std::shared_ptr<orvogen::sdf::Model> subprogram, View* view);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<orvogen::sdf::Model> m_subprogram;
    View* const m_view;
};

} // namespace tolvane::project::actions
