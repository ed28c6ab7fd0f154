#include "tolvane/project/View.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/Actions.h"
#include "tolvane/gui/RenameDialog.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Program.h"
#include "tolvane/project/ProgramTabs.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/RenameSDFValidator.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/SFCView.h"
#include "tolvane/project/TabView.h"
#include "tolvane/project/ViewCloseButton.h"
#include "tolvane/project/exporting/ProgramExport.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"
#include "tolvane/sfc/model/StepItem.h"
#include "tolvane/sfc/schematic/Model.h"
#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRadialGradient>
#include <QTabBar>
#include <algorithm>

namespace tolvane::project {

namespace {

View::TabFactory& viewTabFactory() {
    static View::TabFactory factory;
    return factory;
}

std::shared_ptr<orvogen::sdf::Model> subprogramOf(const ProgramPtr& controller) {
    return controller ? std::dynamic_pointer_cast<orvogen::sdf::Model>(controller->program()) : nullptr;
}

// Changes of a subprogram that show no tab: its name (the tab's title follows
// the core subprogram's), a new language and the values of a run.
bool raisesNoTab(sdf::model::DataRole role) {
    return role == sdf::model::Name || role == sdf::model::Retranslated ||
           role == sdf::model::HistoryUpdated || role == sdf::model::ValueText;
}

} // namespace

void View::setTabFactory(TabFactory factory) {
    viewTabFactory() = std::move(factory);
}

View::View(Project* project, QWidget* parent) : QTabWidget(parent), m_project(project) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ProjectView"));
    m_idleIcon = drawStateIcon(Qt::darkGray, Qt::lightGray);
    m_suspendedIcon = drawStateIcon(Qt::darkBlue, QColor(190, 190, 255));
    m_runningIcon = drawStateIcon(Qt::darkGreen, Qt::green);
    project->setView(this);

    m_closeButton = new ViewCloseButton(this);
    setCornerWidget(m_closeButton, Qt::TopRightCorner);
    connect(m_closeButton, &QPushButton::clicked, this, &View::on_closeClicked);
    connect(this, &QTabWidget::currentChanged, this, &View::on_currentChanged);
    connect(project, qOverload<Project*>(&Project::destroyed), this, &QWidget::close);
    connect(&Manager::singleton(), &Manager::activeProjectChanged, this, &View::on_activeProjectChanged);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &View::translate);

    auto* previous = new QAction(this);
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previous, &QAction::triggered, this, &View::on_prevTabAction_triggered);
    addAction(previous);
    auto* next = new QAction(this);
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(next, &QAction::triggered, this, &View::on_nextTabAction_triggered);
    addAction(next);

    raiseMainView();
    if (const auto chart = std::dynamic_pointer_cast<sfc::model::Model>(project->sfcModel()))
        connect(chart.get(), &sfc::model::Model::dataChanged, this, &View::on_sfcModel_dataChanged);
    emit currentChanged(currentIndex());
}

// The project goes with its view; its own end must not close the view again.
View::~View() {
    detachFromObservables();
    if (m_project) {
        disconnect(m_project, nullptr, this, nullptr);
        m_project->setView(nullptr);
        delete m_project;
    }
}

QIcon View::drawStateIcon(const QColor& rim, const QColor& centre) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QRadialGradient gradient(QPointF(8, 8), 8);
    gradient.setColorAt(0.1, centre);
    gradient.setColorAt(1.0, rim);
    painter.setPen(rim);
    painter.setBrush(gradient);
    painter.drawEllipse(QRect(QPoint(0, 0), QPoint(14, 14)));
    return QIcon(pixmap);
}

Project* View::project() const {
    return m_project;
}

int View::getTab(const ProgramPtr& controller) const {
    QWidget* page = m_pages.value(controller);
    return page ? indexOf(page) : -1;
}

bool View::isActive(const ProgramPtr& controller) const {
    const int tab = getTab(controller);
    return tab != -1 && tab == currentIndex();
}

QWidget* View::programTab(const ProgramPtr& controller) const {
    return m_pages.value(controller);
}

QByteArray View::windowState(const ProgramPtr& controller) const {
    const auto* window = qobject_cast<const QMainWindow*>(programTab(controller));
    return window ? window->saveState(0) : QByteArray();
}

QList<QWidget*> View::dialogs() const {
    QList<QWidget*> found;
    for (int index = 0; index < count(); ++index) {
        if (const auto* tab = qobject_cast<const SDFView*>(widget(index)))
            found += tab->dialogs();
    }
    return found;
}

void View::zoomIn() {
    if (auto* tab = qobject_cast<TabView*>(currentWidget()))
        tab->zoomIn();
}

void View::zoomOut() {
    if (auto* tab = qobject_cast<TabView*>(currentWidget()))
        tab->zoomOut();
}

void View::fit() {
    if (auto* tab = qobject_cast<TabView*>(currentWidget()))
        tab->fit();
}

void View::setMagnifierEnabled(bool on) {
    for (int index = 0; index < count(); ++index) {
        if (auto* tab = qobject_cast<TabView*>(widget(index)))
            tab->setMagnifierEnabled(on);
    }
}

ProgramPtr View::controllerAt(int index) const {
    QWidget* page = widget(index);
    return page ? m_pages.key(page) : nullptr;
}

void View::addProgramTab(const ProgramPtr& controller, const QString& title) {
    const TabFactory& factory = viewTabFactory();
    QWidget* page = factory ? factory(*this, controller) : createProgramTab(*this, controller);
    if (!page)
        page = new QWidget;
    // Known before the tab joins: adding the first tab makes it current.
    m_pages.insert(controller, page);
    addTab(page, m_idleIcon, page->windowTitle().isEmpty() ? title : page->windowTitle());
}

// A subprogram's tab shows its name, which no language changes.
void View::translate() {
    if (!m_project)
        return;
    QWidget* page = m_pages.value(m_project->sfcModel());
    if (page && page->windowTitle().isEmpty())
        setTabText(indexOf(page), tr("Main Program"));
}

void View::raiseMainView() {
    if (!m_raiseTabOnModelChange || !m_project)
        return;
    const ProgramPtr controller = m_project->sfcModel();
    if (!controller)
        return;
    if (!m_pages.contains(controller)) {
        addProgramTab(controller, tr("Main Program"));
        // After the tab: the chart's scene announces the whole chart once made.
        if (const auto chart = std::dynamic_pointer_cast<sfc::model::Model>(controller)) {
            connect(chart.get(), &sfc::model::Model::modelChanged, this,
                    qOverload<sfc::model::Model*, sfc::model::ModelIndex, sfc::model::DataRole>(
                        &View::on_modelChanged));
            connect(chart.get(), &sfc::model::Model::raiseSDFView, this,
                    qOverload<const sfc::model::ModelItemPtr&>(&View::on_raiseView));
        }
    }
    setCurrentWidget(m_pages.value(controller));
}

void View::on_raiseView(const std::shared_ptr<orvogen::sdf::Model>& subprogram, bool makeCurrent) {
    if (!m_raiseTabOnModelChange || !m_project || !subprogram)
        return;
    const ProgramPtr controller = m_project->getModelController(subprogram);
    if (!controller)
        return;
    if (!m_pages.contains(controller)) {
        const auto dataflow = std::dynamic_pointer_cast<sdf::model::Model>(controller);
        // A tab closed while its subprogram stayed kept the connection.
        if (dataflow)
            disconnect(dataflow.get(), &sdf::model::Model::modelChanged, this, nullptr);
        addProgramTab(controller, subprogram->getName().toQString());
        subprogram->registerObserver(orvogen::observer::DataRole::NameChanged, this);
        if (dataflow)
            connect(dataflow.get(), &sdf::model::Model::modelChanged, this,
                    qOverload<sdf::model::Model*, sdf::model::ModelIndex, sdf::model::DataRole>(
                        &View::on_modelChanged));
    }
    // A tab reopened during a run shows that its program runs.
    if (m_activePrograms.contains(subprogram.get()))
        setTabActive(subprogram, true);
    if (makeCurrent)
        setCurrentWidget(m_pages.value(controller));
}

void View::on_raiseView(const sfc::model::ModelItemPtr& item) {
    const auto step =
        item ? std::dynamic_pointer_cast<orvogen::sfc::SFCSimple>(item->orvogenItem()) : nullptr;
    if (!step)
        return;
    if (!step->getSDFModel())
        newSdf(item->index());
    if (const auto subprogram = step->getSDFModel())
        on_raiseView(subprogram, true);
}

void View::openTabs(const QMap<int, std::shared_ptr<orvogen::sdf::Model>>& tabs, int activeTab) {
    for (const auto& subprogram : tabs)
        on_raiseView(subprogram, false);
    if (activeTab == 0)
        setCurrentIndex(0);
    else if (const auto current = tabs.value(activeTab))
        on_raiseView(current, true);
}

void View::removeSDFView(const ProgramPtr& controller) {
    QWidget* page = m_pages.take(controller);
    if (!page)
        return;
    if (const auto subprogram = subprogramOf(controller))
        subprogram->deregisterObserver(orvogen::observer::DataRole::NameChanged, this);
    removeTab(indexOf(page));
    delete page;
    if (m_project)
        m_project->setLayoutModified(true);
}

// A subprogram renamed (also by undo) gives its tab the new name.
void View::on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                     const zeb::core::variant::Variant&) {
    if (role != orvogen::observer::DataRole::NameChanged)
        return;
    for (auto page = m_pages.cbegin(); page != m_pages.cend(); ++page) {
        const auto subprogram = subprogramOf(page.key());
        if (subprogram && static_cast<ObservableType*>(subprogram.get()) == sender)
            setTabText(indexOf(page.value()), subprogram->getName().toQString());
    }
}

void View::closeCurrentTab() {
    closeSDFTab(currentIndex());
}

void View::on_closeClicked() {
    closeCurrentTab();
}

void View::on_closeFromContextMenu() {
    closeSDFTab(m_contextMenuTab);
}

void View::closeSDFTab(int index) {
    const ProgramPtr controller = controllerAt(index);
    if (!controller || !m_project)
        return;
    const auto subprogram = subprogramOf(controller);
    if (!subprogram) {
        refuseMainProgramClose();
        return;
    }
    // A subprogram that a step runs stays: only its tab goes.
    if (m_project->orvogenProject()->getSFCSimples(subprogram).empty()) {
        if (!confirmSubprogramRemoval())
            return;
        m_project->removeSDFModel(subprogram, true);
        if (const auto dataflow = std::dynamic_pointer_cast<sdf::model::Model>(controller))
            disconnect(dataflow.get(), &sdf::model::Model::modelChanged, this, nullptr);
    }
    removeSDFView(controller);
    m_runningTab = -1;
}

bool View::confirmSubprogramRemoval() {
    return QMessageBox::question(
               this, tr("Close"),
               tr("This will remove the subprogram from the project. Do you want to close the tab?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void View::refuseMainProgramClose() {
    QMessageBox::information(this, tr("Close Tab"), tr("The main program tab cannot be closed."),
                             QMessageBox::Ok);
}

bool View::askSubprogramName(const QString& title, bool newName, const QStringList& taken, QString& name) {
    auto* validator = new RenameSDFValidator;
    validator->setTakenNames(taken);
    gui::RenameDialog dialog(this, newName, name, validator,
                             [validator](const QString& text) { return validator->refusal(text); });
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.text();
    return true;
}

QStringList View::subprogramNames() const {
    QStringList names;
    const auto core = m_project->orvogenProject();
    for (auto subprogram = core->getSDFModelsBegin(); subprogram != core->getSDFModelsEnd(); ++subprogram)
        names.append((*subprogram)->getName().toQString());
    return names;
}

void View::newSdf(const sfc::model::ModelIndex& step) {
    if (!m_project || m_project->getMode() == Project::DebuggingMode)
        return;
    const QStringList names = subprogramNames();
    const QString base = tr("Subprogram");
    QString name = base;
    for (int number = 1; names.contains(name); ++number)
        name = base + QLatin1Char(' ') + QString::number(number);
    if (!askSubprogramName(tr("New Subprogram"), true, names, name))
        return;
    m_project->addSDFModel(
        orvogen::sdf::Model::create(m_project->orvogenProject().get(), util::XmlString(name)), step);
}

void View::on_renameSDF_triggered() {
    const auto subprogram = subprogramOf(controllerAt(m_contextMenuTab));
    if (!subprogram || !m_project)
        return;
    QString name = subprogram->getName().toQString();
    if (askSubprogramName(tr("Rename Subprogram"), false, subprogramNames(), name))
        m_project->renameSDFModel(subprogram, name);
}

void View::contextMenuEvent(QContextMenuEvent* event) {
    const int index = tabBar()->tabAt(event->pos());
    if (!subprogramOf(controllerAt(index)))
        return;
    m_contextMenuTab = index;
    QMenu menu(this);
    menu.addAction(QIcon(QStringLiteral(":/tolvane_lib/icons/rename_program16.png")), tr("Rename..."), this,
                   &View::on_renameSDF_triggered);
    menu.addSeparator();
    menu.addAction(QIcon(QStringLiteral(":/tolvane_lib/icons/delete16.png")), tr("Close"), this,
                   &View::on_closeFromContextMenu);
    menu.exec(event->globalPos());
}

void View::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_project)
        m_project->setView(nullptr);
}

void View::on_activeProjectChanged(Project* project) {
    if (project == m_project)
        on_currentChanged(currentIndex());
}

void View::on_currentChanged(int index) {
    // An editor inside the view ends its edit before another tab shows.
    if (QWidget* focused = focusWidget(); focused && isAncestorOf(focused)) {
        focused->clearFocus();
        setCurrentIndex(index);
    }
    if (!m_project)
        return;
    bindGlobalActions(widget(index));
    const ProgramPtr program = controllerAt(index);
    m_project->setActiveProgram(program);
    m_closeButton->setVisible(program && subprogramOf(program));
    m_project->setLayoutModified(true);
    if (QWidget* page = widget(index)) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(page, &activate);
    }
}

// The check states are set while no scene hears the actions, so that they
// reach no other tab's scene.
void View::bindGlobalActions(QWidget* page) {
    const auto* chartTab = qobject_cast<const SFCView*>(page);
    const auto* subprogramTab = qobject_cast<const SDFView*>(page);
    if (!chartTab && !subprogramTab)
        return;
    Actions& actions = Actions::singleton();
    for (QAction* action :
         {&actions.clearSelectionAction, &actions.selectAllAction, &actions.dynamicHelpAction})
        disconnect(action, &QAction::triggered, nullptr, nullptr);
    for (QAction* action : {&actions.showData, &actions.showToolTips})
        disconnect(action, &QAction::toggled, nullptr, nullptr);

    if (chartTab) {
        sfc::schematic::Model* chart = chartTab->model().get();
        connect(&actions.clearSelectionAction, &QAction::triggered, chart,
                &sfc::schematic::Model::clearSelection);
        connect(&actions.selectAllAction, &QAction::triggered, chart, &sfc::schematic::Model::selectAll);
        for (QAction* action : {&actions.showData, &actions.showToolTips}) {
            action->setChecked(false);
            action->setEnabled(false);
        }
        actions.dynamicHelpAction.setEnabled(false);
        chartTab->updateEditActions();
        return;
    }
    // The chart may have left them disabled; a subprogram always offers them,
    // and a paste when the clipboard holds something to place.
    for (QAction* action : {&actions.cutAction, &actions.copyGlobalAction, &actions.removeAction})
        action->setEnabled(true);
    actions.setPasteEnabled(m_project->clipboardCanPaste());
    sdf::schematic::Model* schematic = subprogramTab->model().get();
    connect(&actions.clearSelectionAction, &QAction::triggered, schematic, &QGraphicsScene::clearSelection);
    connect(&actions.selectAllAction, &QAction::triggered, schematic, &sdf::schematic::Model::selectAll);
    actions.showData.setEnabled(true);
    actions.showData.setChecked(schematic->showData());
    connect(&actions.showData, &QAction::toggled, schematic, &sdf::schematic::Model::setShowData);
    actions.showToolTips.setEnabled(true);
    actions.showToolTips.setChecked(schematic->showToolTips());
    connect(&actions.showToolTips, &QAction::toggled, schematic, &sdf::schematic::Model::setShowToolTips);
    actions.dynamicHelpAction.setEnabled(true);
    connect(&actions.dynamicHelpAction, &QAction::triggered, schematic,
            &sdf::schematic::Model::showDynamicHelp);
}

void View::on_modelChanged(sdf::model::Model* controller, sdf::model::ModelIndex, sdf::model::DataRole role) {
    if (raisesNoTab(role))
        return;
    const ProgramPtr program = controller->getPtr();
    if (QWidget* page = m_pages.value(program)) {
        showPage(page);
        return;
    }
    // A subprogram that left the project keeps its controller, but gets no tab.
    const auto subprogram = subprogramOf(program);
    const auto core = m_project ? m_project->orvogenProject() : nullptr;
    if (core &&
        std::find(core->getSDFModelsBegin(), core->getSDFModelsEnd(), subprogram) != core->getSDFModelsEnd())
        on_raiseView(subprogram, true);
}

// A condition's check and the run's active steps show no tab.
void View::on_modelChanged(sfc::model::Model*, sfc::model::ModelIndex, sfc::model::DataRole role) {
    if (role != sfc::model::DataRole::ConditionValid && role != sfc::model::DataRole::Active && m_project)
        showPage(m_pages.value(m_project->sfcModel()));
}

void View::showPage(QWidget* page) {
    if (page && m_raiseTabOnModelChange)
        setCurrentWidget(page);
}

void View::on_sfcModel_dataChanged(sfc::model::ModelIndex index, sfc::model::DataRole role) {
    if (role != sfc::model::DataRole::Active || !m_project || !m_project->followActiveProgram())
        return;
    const auto chart = std::dynamic_pointer_cast<sfc::model::Model>(m_project->sfcModel());
    const auto step = chart ? std::dynamic_pointer_cast<sfc::model::StepItem>(chart->item(index)) : nullptr;
    if (!step)
        return;
    const QString name = step->data(sfc::model::DataRole::SubprogramName).toString();
    if (name.isEmpty())
        return;
    const auto core = m_project->orvogenProject();
    const auto found = core->findSDFModel(util::XmlString(name));
    if (found == core->getSDFModelsEnd())
        return;
    if (QWidget* page = m_pages.value(m_project->getModelController(*found)))
        showPage(page);
    else
        on_raiseView(*found, true);
}

void View::on_nextTabAction_triggered() {
    if (count() > 0)
        setCurrentIndex((currentIndex() + 1) % count());
}

void View::on_prevTabAction_triggered() {
    if (count() > 0)
        setCurrentIndex(currentIndex() == 0 ? count() - 1 : currentIndex() - 1);
}

void View::setTabIconAt(int index, const QIcon& icon) {
    if (index >= 0 && index < count())
        setTabIcon(index, icon);
}

void View::on_executionStateChanged(orvogen::sim::ExecutionState::State_t state) {
    bool mainRun = true;
    if (currentIndex() != 0 && m_project && !m_project->isStartAll()) {
        if (m_runningTab == -1)
            m_runningTab = currentIndex();
        mainRun = false;
    }
    switch (state) {
    case orvogen::sim::ExecutionState::Running:
        setTabIconAt(m_runningTab, m_runningIcon);
        if ((!m_suspended && mainRun) || m_mainTabRunning) {
            m_mainTabRunning = true;
            setTabIconAt(0, m_runningIcon);
        }
        m_suspended = false;
        break;
    case orvogen::sim::ExecutionState::Suspended:
        setTabIconAt(m_runningTab, m_suspendedIcon);
        if (m_mainTabRunning)
            setTabIconAt(0, m_suspendedIcon);
        m_suspended = true;
        break;
    case orvogen::sim::ExecutionState::Terminated:
        for (int tab = 0; tab < count(); ++tab)
            setTabIcon(tab, m_idleIcon);
        m_runningTab = -1;
        m_mainTabRunning = false;
        m_suspended = false;
        m_activePrograms.clear();
        break;
    }
}

// Blocks are programs too; only subprograms and the main program have tabs.
void View::setTabActive(const std::shared_ptr<orvogen::model::Program>& program, bool active) {
    if (!m_project)
        return;
    int tab = -1;
    if (const auto subprogram = std::dynamic_pointer_cast<orvogen::sdf::Model>(program)) {
        tab = getTab(m_project->getModelController(subprogram));
        if (tab != -1)
            m_runningTab = active ? tab : -1;
    } else if (std::dynamic_pointer_cast<orvogen::sfc::Model>(program)) {
        tab = getTab(m_project->sfcModel());
    } else {
        return;
    }
    setTabIconAt(tab, active ? m_runningIcon : m_idleIcon);
    if (active)
        m_activePrograms.insert(program.get());
    else
        m_activePrograms.remove(program.get());
}

QGraphicsScene* View::sceneOf(QWidget* page) {
    if (const auto* chart = qobject_cast<const SFCView*>(page))
        return chart->model().get();
    if (const auto* subprogram = qobject_cast<const SDFView*>(page))
        return subprogram->model().get();
    return nullptr;
}

QGraphicsScene* View::currentScene() const {
    return sceneOf(currentWidget());
}

std::unique_ptr<exporting::ProgramExport> View::createExport() {
    return std::make_unique<exporting::ProgramExport>(this);
}

void View::exportProgramToPdfPs(const QString& fileName) {
    createExport()->programToPdfPs(currentScene(), fileName);
}

void View::exportProgramToImage(const QString& fileName) {
    createExport()->programToImage(currentScene(), fileName);
}

void View::exportProjectToPdfPs(const QString& fileName) {
    if (m_project)
        createExport()->projectToPdfPs(*m_project, *this, fileName);
}

int View::currentTab() const {
    return currentIndex();
}

void View::setCurrentTab(int index) {
    setCurrentIndex(index);
}

QGraphicsScene* View::mainProgramScene() {
    return sceneOf(widget(0));
}

QString View::mainProgramTitle() const {
    return tabText(0);
}

bool View::hasTab(const ProgramPtr& subprogram) const {
    return m_pages.contains(subprogram);
}

QGraphicsScene* View::raiseTab(const ProgramPtr& subprogram) {
    on_raiseView(subprogramOf(subprogram), true);
    return sceneOf(programTab(subprogram));
}

void View::removeTab(const ProgramPtr& subprogram) {
    removeSDFView(subprogram);
}

} // namespace tolvane::project
