#include "tolvane/gui/RenameDialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace tolvane::gui {

RenameDialog::RenameDialog(QWidget* parent, bool newName, const QString& text, QValidator* validator)
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint), m_lineEdit(new QLineEdit(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal)) {
    setWindowIcon(QIcon(newName ? QStringLiteral(":/tolvane_lib/icons/newprogram16.png")
                                : QStringLiteral(":/tolvane_lib/icons/rename_program16.png")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_buttons);

    validator->setParent(m_lineEdit);
    m_lineEdit->setValidator(validator);
    m_lineEdit->setText(text);
    m_buttons->setCenterButtons(true);
    on_lineEdit_textChanged(text);

    connect(m_lineEdit, &QLineEdit::textChanged, this, &RenameDialog::on_lineEdit_textChanged);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setFixedSize(layout->minimumSize().width() + 100, layout->minimumSize().height() + 10);
    m_lineEdit->selectAll();
}

QString RenameDialog::text() const {
    return m_lineEdit->text();
}

void RenameDialog::on_lineEdit_textChanged(const QString&) {
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_lineEdit->hasAcceptableInput());
}

} // namespace tolvane::gui
