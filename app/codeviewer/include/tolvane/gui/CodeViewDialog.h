#pragma once

#include <QDialog>

namespace tolvane::gui {

class CodeEdit;

// A read-only window onto generated C source, its editor filling the window.
class CodeViewDialog : public QDialog {
public:
    explicit CodeViewDialog(QWidget* parent = nullptr);

    void setText(const QString& text);
    CodeEdit* editor() const { return m_editor; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CodeEdit* m_editor;
};

} // namespace tolvane::gui
