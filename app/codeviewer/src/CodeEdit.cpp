/*
 * Builds the highlighter on the editor's own document, which then owns it.
 */
#include "tolvane/gui/CodeEdit.h"

#include "tolvane/gui/Highlighter.h"

namespace tolvane::gui {

CodeEdit::CodeEdit(QWidget* parent) : QTextEdit(parent), m_highlighter(new Highlighter(document())) {}

} // namespace tolvane::gui
