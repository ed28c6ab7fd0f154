// The window itself: construction, geometry and layout, title, closing and
// dropped files.

#include "tolvane/gui/MainWindow.h"

#include "tolvane/Actions.h"
#include "tolvane/gui/ErrorBoxes.h"
#include "tolvane/gui/ToolBar.h"
#include "tolvane/gui/UndoStackWindow.h"
#include "tolvane/gui/WindowGeometry.h"
#include "tolvane/gui/menu/Bar.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/View.h"
#include "zeb/qt/FileHistory2.h"
#include "zeb/qt/log/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QUndoStack>
#include <QUrl>

namespace tolvane::gui {

namespace {

const QString windowGroup = QStringLiteral("MainWindow");
const QString sizeKey = QStringLiteral("size");
const QString posKey = QStringLiteral("pos");
const QString stateKey = QStringLiteral("state");
const QString showTemplateSelectorKey = QStringLiteral("General/showTemplateSelector");
constexpr int stateVersion = 0;

} // namespace

DefaultGeometry defaultWindowGeometry(const QSize& screen) {
    const QSize preferred(1024, 768);
    if (screen.width() > preferred.width() && screen.height() > preferred.height()) {
        const QPoint centred((screen.width() - preferred.width()) / 2,
                             (screen.height() - preferred.height()) / 2);
        return {QRect(centred, preferred), false};
    }
    constexpr int margin = 75;
    return {QRect(margin, margin, screen.width() - 2 * margin, screen.height() - 2 * margin), true};
}

MainWindow::MainWindow(MainWindowPrompts prompts) : QMainWindow(nullptr), m_prompts(std::move(prompts)) {
    m_startPopupMenu.setTitle(QStringLiteral("StartPopupMenu"));
    setObjectName(QStringLiteral("MainWindow"));
    // Its shortcut works anywhere in the window.
    addAction(&Actions::singleton().disableMagnifier);

    applyDefaultGeometry();
    setAcceptDrops(true);
    setMenuWidget(new menu::Bar(this));

    auto& history = zeb::qt::FileHistory2::singleton();
    history.setRemovePaths(false);
    connect(&history, &zeb::qt::FileHistory::triggered, this, &MainWindow::on_recentFilesTriggered);

    addToolBar(new ToolBar(this));
    createDocks();
    connectActions();

    auto& manager = project::Manager::singleton();
    connect(&manager, &project::Manager::activeProjectChanged, this, &MainWindow::on_activeProjectChanged);
    connect(&manager, &project::Manager::activeProjectChanged, m_undoStackWindow,
            &UndoStackWindow::on_activeProjectChanged);
    connect(&manager, &project::Manager::projectDisplayNameChanged, this,
            &MainWindow::on_projectDisplayNameChanged);
    connect(&manager, &project::Manager::projectWasModified, this, &MainWindow::on_project_wasModified);
    connect(this, &MainWindow::signalRestoreState, this, &MainWindow::on_signalRestoreState,
            Qt::QueuedConnection);
    // The actions and the title start in step with whatever is active.
    on_activeProjectChanged(manager.activeProject());

    restoreWindowGeometry();
    statusBar()->show();
    m_errorBoxes = new ErrorBoxes(this, m_prompts.errorBox);
    connect(m_errorBoxes, &ErrorBoxes::errorShown, m_logWindow, &zeb::qt::log::Window::reveal);

    // Once the event loop runs, after the start-up has opened the first
    // project: unless that is a file asked for, which the chooser would cover.
    m_demonstrationsAtStart = QSettings().value(showTemplateSelectorKey, true).toBool();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_demonstrationsAtStart)
                on_showTemplateSelectorAction_triggered();
            m_demonstrationsAtStart = false;
        },
        Qt::QueuedConnection);
}

// No log line reaches the window once it goes. The view and its project go
// while the window is whole, so that the global actions follow their end.
MainWindow::~MainWindow() {
    delete m_errorBoxes;
    delete takeCentralWidget();
    Actions::singleton().startGlobalAction.setMenu(static_cast<QMenu*>(nullptr));
}

void MainWindow::applyDefaultGeometry() {
    const DefaultGeometry geometry = defaultWindowGeometry(screen()->geometry().size());
    move(geometry.rect.topLeft());
    resize(geometry.rect.size());
    if (geometry.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::createDocks() {
    m_logWindow = new zeb::qt::log::Window(&Actions::singleton().messagesWindowAction, this);
    m_logWindow->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::BottomDockWidgetArea, m_logWindow);
    m_logWindow->hide();

    m_undoStackWindow = new UndoStackWindow(this);
    m_undoStackWindow->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::RightDockWidgetArea, m_undoStackWindow);
    m_undoStackWindow->hide();
}

void MainWindow::restoreWindowGeometry() {
    QSettings settings;
    settings.beginGroup(windowGroup);
    if (settings.contains(sizeKey))
        resize(settings.value(sizeKey, QSize(400, 400)).toSize());
    if (settings.contains(posKey))
        move(settings.value(posKey, QPoint(200, 200)).toPoint());
}

void MainWindow::saveWindowSettings() {
    QSettings settings;
    settings.beginGroup(windowGroup);
    settings.setValue(sizeKey, size());
    settings.setValue(posKey, pos());
    settings.setValue(stateKey, saveState(stateVersion));
}

void MainWindow::startWithNewProject() {
    on_newProjectAction_triggered(false);
    emit signalRestoreState(QSettings().value(windowGroup + QLatin1Char('/') + stateKey).toByteArray(), true);
}

void MainWindow::on_signalRestoreState(const QByteArray& state, bool resetModifiedFlag) {
    restoreState(state, stateVersion);
    project::Project* project = project::Manager::singleton().activeProject();
    if (!project)
        return;
    project->setLayoutModified(false);
    if (resetModifiedFlag)
        project->undoStack()->clear();
}

void MainWindow::updateWindowTitle() {
    auto& actions = Actions::singleton();
    const project::Project* project = project::Manager::singleton().activeProject();
    const QString application = QCoreApplication::applicationName();
    if (project) {
        setWindowTitle(tr("%1[*] - %2").arg(project->displayName(), application));
        setWindowModified(project->isModified());
    } else {
        setWindowTitle(application);
        setWindowModified(false);
    }
    actions.saveAction.setEnabled(project && project->isModified());
    actions.saveAsAction.setEnabled(project != nullptr);
}

void MainWindow::on_projectDisplayNameChanged(const QString&, project::Project*) {
    updateWindowTitle();
}

void MainWindow::on_project_wasModified(project::Project*) {
    updateWindowTitle();
}

project::View* MainWindow::projectView() const {
    return qobject_cast<project::View*>(centralWidget());
}

void MainWindow::replaceProjectView(project::View* view) {
    delete takeCentralWidget();
    setCentralWidget(view);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    project::Manager::singleton().terminateExecutions();
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    project::View* view = projectView();
    if (view)
        view->close();
    saveWindowSettings();
    event->accept();
    if (view) {
        if (project::Project* project = view->project())
            project->setView(nullptr);
        delete takeCentralWidget();
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->close();
    // The program ends with its main window: windows of their own, such as the
    // help window, close too, so that no window is left to keep it running.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Dropped files replace the project: it is offered for saving once, before
// the first of them.
void MainWindow::dropEvent(QDropEvent* event) {
    if (!maybeSave())
        return;
    for (const QUrl& url : event->mimeData()->urls())
        openFile(url.toLocalFile());
}

void MainWindow::showFailure(QMessageBox::Icon icon, const QString& title, const QString& text,
                             const QStringList& errors) {
    if (!errors.isEmpty())
        m_logWindow->reveal(errors.first());
    m_errorBoxes->showInsteadOfTheLogsBox(
        [&] { ask(icon, title, text + QStringLiteral("\n\n") + errors.join(u'\n'), QMessageBox::Ok); });
}

QMessageBox::StandardButton MainWindow::ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) {
    return m_prompts.message(icon, this, title, text, buttons, defaultButton);
}

} // namespace tolvane::gui
