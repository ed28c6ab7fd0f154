#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QValidator;

namespace tolvane::gui {

// The XML names of the type table's primitive types, in ascending order of
// their identifiers.
QStringList primitiveTypeNames();

// The name and type of a new variable; the types are those of the type
// table's primitive group. The caller sets the window title.
class CreateVariableDialog : public QDialog {
    Q_OBJECT

public:
    // Without a validator every name is acceptable; with one the dialog takes it over.
    CreateVariableDialog(QWidget* parent, QValidator* validator);

    QString name() const;
    QString type() const;

private slots:
    void on_lineEdit_textChanged();

private:
    QLineEdit* m_lineEdit;
    QComboBox* m_typeSelector;
    QDialogButtonBox* m_buttons;
};

} // namespace tolvane::gui
