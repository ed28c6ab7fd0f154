#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QValidator;

namespace tolvane::gui {

// A one-line name entry whose Ok is enabled exactly while the validator
// accepts the text. The caller sets the window title.
class RenameDialog : public QDialog {
    Q_OBJECT

public:
    // `validator` must not be null; the dialog takes it over. A new name shows
    // the new-subprogram icon, a rename the rename icon.
    RenameDialog(QWidget* parent, bool newName, const QString& text, QValidator* validator);

    QString text() const;

private slots:
    void on_lineEdit_textChanged(const QString& text);

private:
    QLineEdit* m_lineEdit;
    QDialogButtonBox* m_buttons;
};

} // namespace tolvane::gui
