#include "tolvane/sdf/model/actions/AddText.h"

#include "CommandSupport.h"
#include "tolvane/sdf/model/TextItem.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

AddText::AddText(Model* controller, QString text, const QPointF& position)
    : Action(controller, nullptr, AddTextKind, false), m_text(std::move(text)), m_position(position) {
    setText(QCoreApplication::translate("tolvane::sdf::model::actions::AddText", "Add text \"%1\" to \"%2\".")
                .arg(m_text, subprogramName(*controller)));
}

std::shared_ptr<TextItem> AddText::textItem() const {
    return std::static_pointer_cast<TextItem>(item());
}

void AddText::redo() {
    if (item())
        controller()->insertTextItem(textItem());
    else
        setItem(controller()->createTextItem(m_position, m_text));
}

void AddText::undo() {
    controller()->removeTextItem(textItem());
}

} // namespace tolvane::sdf::model::actions
