/*
 * Lays out the variable table above its three buttons and keeps the buttons in step with the
 * project. A click on Add or Remove triggers the project's own action; the rows change only when
 * the project's signals reach the model, not from here. updateButtons() decides what is enabled
 * from the project's mode, the current row and the core project, and runs after clicks, mode
 * changes and changes of variable references.
 */
#include "tolvane/variablemanager/MainView.h"

#include "orvogen/model/Project.h"
#include "tolvane/HelpSystem.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/variablemanager/Model.h"
#include "tolvane/variablemanager/TableDelegate.h"
#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvane::variablemanager {

MainView::MainView(project::Project& project, QWidget* parent)
    : QWidget(parent), m_project(project), m_model(new Model(this, project)), m_view(new QTableView(this)),
      m_addButton(new QPushButton(this)), m_removeButton(new QPushButton(this)),
      m_helpButton(new QPushButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_removeButton);
    buttons->addWidget(m_helpButton);
    layout->addLayout(buttons);

    // The model comes before the resize modes below: the header has sections to set only once the
    // model supplies its three columns.
    m_view->setModel(m_model);
    m_view->verticalHeader()->hide();
    // A view does not own its delegate, so the main view is made the parent that deletes it.
    m_view->setItemDelegate(new TableDelegate(this, *m_model));
    // The name and the value share what the type leaves, so that a narrow
    // table still shows every column.
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionResizeMode(Model::NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(Model::TypeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(Model::ValueColumn, QHeaderView::Stretch);

    m_helpButton->setIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/context_help16.png")));
    m_helpButton->setFixedWidth(25);

    connect(m_helpButton, &QPushButton::clicked, this, &MainView::on_helpButton_clicked);
    connect(m_addButton, &QPushButton::clicked, this, &MainView::on_addButton_clicked);
    connect(m_removeButton, &QPushButton::clicked, this, &MainView::on_removeButton_clicked);
    connect(m_view, &QTableView::clicked, this, &MainView::on_view_clicked);
    connect(&project, &project::Project::globalVariableRefsChanged, this, &MainView::updateButtons);
    connect(&project, &project::Project::modeChanged, this, &MainView::on_projectModeChanged);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &MainView::translate);
    // No cell is current yet, so this leaves Remove disabled, while Add depends on the mode alone.
    updateButtons();
    translate();
}

// The buttons are created without text, so the constructor calls this once too. The help button
// shows an icon and needs no text.
void MainView::translate() {
    m_model->translate();
    m_addButton->setText(tr("Add..."));
    m_removeButton->setText(tr("Remove"));
}

// A variable that a subprogram uses cannot go.
void MainView::updateButtons() {
    if (m_project.getMode() == project::Project::DebuggingMode) {
        m_addButton->setEnabled(false);
        m_removeButton->setEnabled(false);
        return;
    }
    m_addButton->setEnabled(true);
    const QModelIndex current = m_view->currentIndex();
    const project::GlobalVariablePtr variable =
        current.isValid() ? m_model->variable(current.row()) : nullptr;
    const auto core = m_project.orvogenProject();
    // The order of the tests matters: variable and core are checked before they are used, so a
    // missing current row or core project just disables the button.
    m_removeButton->setEnabled(variable && core &&
                               !core->isGlobalVariableReferenced(variable->orvogenVariable()));
}

// The passed mode is ignored. updateButtons() asks the project, which must therefore already hold
// the new mode when it sends the signal.
void MainView::on_projectModeChanged(project::Project::Mode_t) {
    updateButtons();
}

void MainView::on_view_clicked(const QModelIndex&) {
    updateButtons();
}

void MainView::on_addButton_clicked() {
    m_project.addGlobalVariableAction()->activate(QAction::Trigger);
    updateButtons();
}

void MainView::on_removeButton_clicked() {
    const QModelIndex current = m_view->currentIndex();
    if (const project::GlobalVariablePtr variable =
            current.isValid() ? m_model->variable(current.row()) : nullptr) {
        QAction* remove = m_project.removeGlobalVariableAction();
        // The action learns from its data which variable to remove, so the data has to be set
        // before the trigger.
        remove->setData(QVariant::fromValue(variable));
        remove->activate(QAction::Trigger);
    }
    updateButtons();
}

void MainView::on_helpButton_clicked() {
    HelpSystem::singleton().showHelp(QStringLiteral("global_variables"));
}

} // namespace tolvane::variablemanager
