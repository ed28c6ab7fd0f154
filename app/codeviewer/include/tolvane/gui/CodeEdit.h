#pragma once

#include <QTextEdit>

namespace tolvane::gui {

class Highlighter;

// A text editor whose document is coloured as C source.
class CodeEdit : public QTextEdit {
public:
    explicit CodeEdit(QWidget* parent = nullptr);

private:
    Highlighter* m_highlighter;
};

} // namespace tolvane::gui
