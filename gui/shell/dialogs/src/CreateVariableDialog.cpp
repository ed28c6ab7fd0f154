/*
 * Lists the registry's primitive types and builds the dialog that asks for a variable's name and
 * one of those types. The constructor fills the selector once, so the type registry must be loaded
 * before a dialog is made. After that, each change of the name field decides whether Ok can be
 * pressed, and the caller reads name and type from the widgets.
 */
#include "tolvane/gui/CreateVariableDialog.h"

#include "orvogen/model/TypeRegistry.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace tolvane::gui {

QStringList primitiveTypeNames() {
    const auto& registry = orvogen::model::TypeRegistry::singleton();
    const auto group = registry.findGroup(util::XmlString("group_primitive"));
    QStringList names;
    // Without the group in the registry the list is empty, and so is the selector.
    if (group == registry.getGroupsEnd())
        return names;
    for (auto id = registry.getGroupTypesBegin(group); id != registry.getGroupTypesEnd(group); ++id)
        if (const auto type = registry.getType(*id))
            names << type->getXmlId(true).toQString();
    return names;
}

CreateVariableDialog::CreateVariableDialog(QWidget* parent, QValidator* validator)
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint), m_lineEdit(new QLineEdit),
      m_typeSelector(new QComboBox),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal)) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/rename_program16.png")));
    m_typeSelector->addItems(primitiveTypeNames());

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("Name"), m_lineEdit);
    form->addRow(tr("Type"), m_typeSelector);
    layout->addLayout(form);
    layout->addWidget(m_buttons);

    // QLineEdit::setValidator does not take ownership, so the field is made the parent and deletes
    // the validator along with itself.
    if (validator) {
        validator->setParent(m_lineEdit);
        m_lineEdit->setValidator(validator);
    }
    m_buttons->setCenterButtons(true);

    connect(m_lineEdit, &QLineEdit::textChanged, this, &CreateVariableDialog::on_lineEdit_textChanged);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Must follow the filling of the layout, since the size is taken from its contents.
    setFixedSize(layout->minimumSize().width() + 100, layout->minimumSize().height() + 10);
    // The field has sent no signal yet, so the first state of Ok is set by hand.
    on_lineEdit_textChanged();
    m_lineEdit->selectAll();
}

QString CreateVariableDialog::name() const {
    return m_lineEdit->text();
}

QString CreateVariableDialog::type() const {
    return m_typeSelector->currentText();
}

// Without a validator hasAcceptableInput is true even for an empty name.
void CreateVariableDialog::on_lineEdit_textChanged() {
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_lineEdit->hasAcceptableInput());
}

} // namespace tolvane::gui
