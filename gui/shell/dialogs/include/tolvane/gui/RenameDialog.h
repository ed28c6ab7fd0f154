#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QValidator;

namespace tolvane::gui {

// A one-line name entry whose Ok is enabled exactly while the validator
// accepts the text; `refusal`, when given, tells below the entry why it does
// not. The caller sets the window title.
class RenameDialog : public QDialog {
    Q_OBJECT

public:
    // `validator` must not be null; the dialog takes it over. A new name shows
    // the new-subprogram icon, a rename the rename icon.
    RenameDialog(QWidget* parent, bool newName, const QString& text, QValidator* validator,
                 std::function<QString(const QString&)> refusal = {});

    QString text() const;

private slots:
    void on_lineEdit_textChanged(const QString& text);

private:
    QLineEdit* m_lineEdit;
    QLabel* m_refusalLabel;
    QDialogButtonBox* m_buttons;
    std::function<QString(const QString&)> m_refusal;
};

} // namespace tolvane::gui
