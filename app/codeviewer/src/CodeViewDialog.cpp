/*
 * Shows text in an editor that resizeEvent keeps at the dialog's size, with no layout involved.
 */
#include "tolvane/gui/CodeViewDialog.h"

#include "tolvane/gui/CodeEdit.h"

#include <QResizeEvent>

namespace tolvane::gui {

CodeViewDialog::CodeViewDialog(QWidget* parent) : QDialog(parent), m_editor(new CodeEdit(this)) {
    resize(600, 400);
    m_editor->setReadOnly(true);
}

void CodeViewDialog::setText(const QString& text) {
    // Plain text keeps the angle brackets of an include from being read as markup.
    m_editor->setPlainText(text);
}

void CodeViewDialog::resizeEvent(QResizeEvent* event) {
    m_editor->resize(event->size());
    QDialog::resizeEvent(event);
}

} // namespace tolvane::gui
