#pragma once

#include "tolvane/sdf/model/actions/Action.h"

#include <QPointF>
#include <QString>

namespace tolvane::sdf::model {
class TextItem;
}

namespace tolvane::sdf::model::actions {

// Adds a free text: the first redo makes its item, later ones put the same
// item back.
class AddText : public Action {
public:
    AddText(Model* controller, QString text, const QPointF& position);

    void redo() override;
    void undo() override;

    // Null until the first redo.
    std::shared_ptr<TextItem> textItem() const;

private:
    const QString m_text;
    const QPointF m_position;
};

} // namespace tolvane::sdf::model::actions
