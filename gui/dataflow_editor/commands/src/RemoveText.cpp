#include "tolvane/sdf/model/actions/RemoveText.h"

#include "CommandSupport.h"
#include "tolvane/sdf/model/TextItem.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

RemoveText::RemoveText(Model* controller, const std::shared_ptr<TextItem>& text)
    : Action(controller, text, RemoveTextKind, false), m_textItem(text) {
    setText(QCoreApplication::translate("tolvane::sdf::model::actions::RemoveText",
                                        "Remove text \"%1\" from \"%2\".")
                .arg(text->data(Text).toString(), subprogramName(*controller)));
}

void RemoveText::redo() {
    controller()->removeTextItem(m_textItem);
}

void RemoveText::undo() {
    controller()->insertTextItem(m_textItem);
}

} // namespace tolvane::sdf::model::actions
