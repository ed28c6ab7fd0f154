/*
 * Lets the user edit one name and ties Ok to the field's validator. The constructor puts in the
 * opening text and evaluates it once; afterwards each textChanged signal runs the same slot, which
 * sets Ok and shows or hides the reason for a refusal. The caller reads the name back with text().
 */
#include "tolvane/gui/RenameDialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <utility>

namespace tolvane::gui {

RenameDialog::RenameDialog(QWidget* parent, bool newName, const QString& text, QValidator* validator,
                           std::function<QString(const QString&)> refusal)
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint), m_lineEdit(new QLineEdit(this)),
      m_refusalLabel(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal)),
      m_refusal(std::move(refusal)) {
    setWindowIcon(QIcon(newName ? QStringLiteral(":/tolvane_lib/icons/newprogram16.png")
                                : QStringLiteral(":/tolvane_lib/icons/rename_program16.png")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lineEdit);
    m_refusalLabel->setObjectName(QStringLiteral("refusal"));
    m_refusalLabel->setWordWrap(true);
    m_refusalLabel->setVisible(false);
    layout->addWidget(m_refusalLabel);
    layout->addWidget(m_buttons);

    // The field owns the validator from here on, because setValidator alone would leave it without
    // an owner.
    validator->setParent(m_lineEdit);
    m_lineEdit->setValidator(validator);
    // setText bypasses the validator, so a name that is not acceptable can still be shown for
    // correction.
    m_lineEdit->setText(text);
    m_buttons->setCenterButtons(true);
    // The signal is not connected yet, so the opening text is judged here, before the size is
    // taken from the layout.
    on_lineEdit_textChanged(text);

    connect(m_lineEdit, &QLineEdit::textChanged, this, &RenameDialog::on_lineEdit_textChanged);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Room for a line of the reason, which shows only while there is one.
    setFixedSize(layout->minimumSize().width() + 100,
                 layout->minimumSize().height() + 10 + (m_refusal ? fontMetrics().lineSpacing() * 2 : 0));
    m_lineEdit->selectAll();
}

QString RenameDialog::text() const {
    return m_lineEdit->text();
}

void RenameDialog::on_lineEdit_textChanged(const QString&) {
    const bool acceptable = m_lineEdit->hasAcceptableInput();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(acceptable);
    // The callback is asked only about text the validator does not accept; an empty answer hides
    // the label.
    const QString reason = acceptable || !m_refusal ? QString() : m_refusal(m_lineEdit->text());
    m_refusalLabel->setText(reason);
    m_refusalLabel->setVisible(!reason.isEmpty());
}

} // namespace tolvane::gui
