/*
 * Ties a core project to the GUI: its programs, devices and variables, the undo stack and the
 * runs. Edits enter as commands through push, which refuses some of them during a simulation; the
 * core project reports changes back through on_notify, which updates the maps of controllers and
 * variables and emits the GUI signals. A run begins in start, and its state comes back to
 * on_executionStateChanged, which sets the mode, the run actions and what may be undone. Program
 * controllers come from one ProgramControllers object shared by all projects.
 */
#include "tolvane/project/Project.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvoutil/Log.h"
#include "tolvane/project/Debugging.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/PlugAndPlayDevices.h"
#include "tolvane/project/Program.h"
#include "tolvane/project/ProgramControllers.h"
#include "tolvane/project/Simulation.h"
#include "tolvane/project/UndoMacro.h"
#include "tolvane/project/View.h"
#include "tolvane/project/actions/AddDeviceInstance.h"
#include "tolvane/project/actions/AddGlobalVariable.h"
#include "tolvane/project/actions/AddSDFModel.h"
#include "tolvane/project/actions/BeginUndoMacro.h"
#include "tolvane/project/actions/EndUndoMacro.h"
#include "tolvane/project/actions/RemoveGlobalVariable.h"
#include "tolvane/project/actions/RemoveSDFModel.h"
#include "tolvane/project/actions/RenameGlobalVariable.h"
#include "tolvane/project/actions/RenameSDFModel.h"
#include "tolvane/gui/RenameDialog.h"
#include "tolvane/project/settings/Skill.h"
#include "tolvane/variablemanager/NameValidator.h"
#include "util/Exception.h"
#include "zeb/qt/UndoAction.h"
#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QUndoStack>

namespace tolvane::project {

namespace {

std::shared_ptr<ProgramControllers>& installedProgramControllers() {
    // Local to the function, so it is ready at the first call, whatever order files are
    // initialised in. Empty until setProgramControllers is called, hence the null checks of the
    // callers.
    static std::shared_ptr<ProgramControllers> controllers;
    return controllers;
}

// While a simulation runs the engine may not see devices, their dynamic
// variables or unit variants come or go.
bool isRefusedWhileSimulating(int kind) {
    using namespace actions;
    // Compared with QUndoCommand::id(). A new command that adds or removes devices or their
    // variables must be listed here, or it runs during a simulation. Kinds not named, such as
    // commands with Qt's default id -1, are allowed.
    switch (kind) {
    case AddDeviceInstanceKind:
    case RemoveDeviceInstanceKind:
    case AddDeviceDynamicActorVariantKind:
    case RemoveDeviceDynamicActorVariantKind:
    case AddDeviceDynamicVariableKind:
    case RemoveDeviceDynamicVariableKind:
    case RenameDeviceDynamicVariableKind:
        return true;
    default:
        return false;
    }
}

} // namespace

Project::Project(QObject* parent) : QObject(parent) {
    // For queued signals, the data of actions and the tests' signal spies.
    static const bool registered = [] {
        qRegisterMetaType<Project*>();
        qRegisterMetaType<Mode_t>();
        qRegisterMetaType<DevicePtr>();
        qRegisterMetaType<GlobalVariablePtr>();
        qRegisterMetaType<ProgramPtr>();
        return true;
    }();
    (void)registered;
    m_plugAndPlay = std::make_unique<PlugAndPlayDevices>(*this);
    m_undoStack = new QUndoStack(this);
    m_undoAction = zeb::qt::UndoAction::createUndoAction(m_undoStack, this);
    m_redoAction = zeb::qt::UndoAction::createRedoAction(m_undoStack, this);
    m_startAllAction = createStartAllAction(this);
    m_startAction = createStartAction(this);
    m_suspendAction = createSuspendAction(this);
    m_terminateAction = createTerminateAction(this);
    m_addGlobalVariableAction = createAddGlobalVariableAction(this);
    m_removeGlobalVariableAction = createRemoveGlobalVariableAction(this);
    m_renameGlobalVariableAction = createRenameGlobalVariableAction(this);
    m_deviceUpdateTimer = new QTimer(this);
    m_redoAction->setIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/redo16.png")));
    m_undoAction->setIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/undo16.png")));
    setUndoActionEnabled(true, QString());
    setRedoActionEnabled(true, QString());

    connect(m_undoStack, &QUndoStack::indexChanged, this, &Project::on_undoStack_indexChanged);
    connect(m_undoStack, &QUndoStack::cleanChanged, this, &Project::on_undoStackCleanChanged);
    // The undo actions follow the stack's canUndo and canRedo by themselves,
    // which the stack announces after the index: the project's decision is
    // taken again after them, so that a refusal holds.
    connect(m_undoStack, &QUndoStack::canUndoChanged, this,
            [this] { on_undoStack_indexChanged(m_undoStack->index()); });
    connect(m_undoStack, &QUndoStack::canRedoChanged, this,
            [this] { on_undoStack_indexChanged(m_undoStack->index()); });
    connect(m_startAllAction, &QAction::triggered, this, &Project::on_startAll);
    connect(m_startAction, &QAction::triggered, this, &Project::on_start);
    connect(m_suspendAction, &QAction::triggered, this, &Project::on_suspend);
    connect(m_terminateAction, &QAction::triggered, this, &Project::on_terminate);
    connect(m_addGlobalVariableAction, &QAction::triggered, this, &Project::on_addGlobalVariable);
    connect(m_removeGlobalVariableAction, &QAction::triggered, this, &Project::on_removeGlobalVariable);
    connect(m_renameGlobalVariableAction, &QAction::triggered, this, &Project::on_renameGlobalVariable);

    // Brings the actions, the mode and the undo state in line with the initial state. It needs the
    // stack and all the actions, so it comes after their creation.
    on_executionStateChanged(m_executionState);

    m_deviceUpdateTimer->setInterval(200);
    connect(m_deviceUpdateTimer, &QTimer::timeout, this, &Project::on_deviceUpdateTimer_timeout);
    m_deviceUpdateTimer->start();

    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Project::translate);
    translate();
}

Project::~Project() {
    // The run ends first, since its signals arrive at this object. Deleting the execution then
    // rules out further state changes from it.
    on_terminate();
    delete m_execution;
    m_execution = nullptr;
    // The core project may still be heard from a worker until here.
    detachFromObservables();
    setActiveProgram(nullptr);
    // The project's own signal, sent while devices and undo stack still exist, so that the manager
    // can drop the project from its list. QObject's signal of the same name comes only when this
    // part of the object is gone.
    emit destroyed(this);
    m_devices.clear();
    // Deleted here and not left to QObject, which deletes children after the members of this class
    // are gone, while commands may still hold devices and programs. Clearing the stack also calls
    // the undo slots, which read m_undoStack, so it is set to null only afterwards.
    delete m_undoStack;
    m_undoStack = nullptr;
}

QAction* Project::createAction(QObject* parent, const QString& disabledIcon, const QString& enabledIcon,
                               bool enabled) {
    QIcon icon;
    icon.addPixmap(QPixmap(disabledIcon), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(QPixmap(enabledIcon), QIcon::Normal, QIcon::Off);
    auto* action = new QAction(icon, QString(), parent);
    action->setEnabled(enabled);
    return action;
}

QAction* Project::createStartAllAction(QObject* parent) {
    return createAction(parent, QStringLiteral(":/tolvane_lib/icons/start_disabled.png"),
                        QStringLiteral(":/tolvane_lib/icons/start_normal.png"), false);
}

QAction* Project::createStartAction(QObject* parent) {
    return createAction(parent, QStringLiteral(":/tolvane_lib/icons/startcur_disabled.png"),
                        QStringLiteral(":/tolvane_lib/icons/startcur_normal.png"), false);
}

QAction* Project::createSuspendAction(QObject* parent) {
    return createAction(parent, QStringLiteral(":/tolvane_lib/icons/pause_disabled.png"),
                        QStringLiteral(":/tolvane_lib/icons/pause_normal.png"), false);
}

QAction* Project::createTerminateAction(QObject* parent) {
    return createAction(parent, QStringLiteral(":/tolvane_lib/icons/stop_disabled.png"),
                        QStringLiteral(":/tolvane_lib/icons/stop_normal.png"), false);
}

QAction* Project::createAddGlobalVariableAction(QObject* parent) {
    return createAction(parent, QString(), QString(), true);
}

QAction* Project::createRemoveGlobalVariableAction(QObject* parent) {
    return createAction(parent, QString(), QString(), true);
}

QAction* Project::createRenameGlobalVariableAction(QObject* parent) {
    return createAction(parent, QString(), QString(), true);
}

// Runs at construction and again on every languageChanged. createAction leaves the text empty, so
// a new action needs its texts here.
void Project::translate() {
    m_startAllAction->setText(tr("Start &all"));
    m_startAllAction->setToolTip(tr("Start main program."));
    m_startAction->setText(tr("&Start"));
    m_startAction->setToolTip(tr("Start current subprogram."));
    m_suspendAction->setText(tr("S&uspend"));
    m_suspendAction->setToolTip(tr("Suspend current subprogram."));
    m_terminateAction->setText(tr("&Stop"));
    m_terminateAction->setToolTip(tr("Stop current program."));
    m_addGlobalVariableAction->setText(tr("A&dd"));
    m_addGlobalVariableAction->setToolTip(tr("Add global variable."));
    m_removeGlobalVariableAction->setText(tr("&Remove"));
    m_removeGlobalVariableAction->setToolTip(tr("Remove global variable."));
    m_renameGlobalVariableAction->setText(tr("Re&name"));
    m_renameGlobalVariableAction->setToolTip(tr("Rename global variable."));
}

void Project::setProgramControllers(std::shared_ptr<ProgramControllers> controllers) {
    installedProgramControllers() = std::move(controllers);
}

ProgramControllers* Project::programControllers() {
    return installedProgramControllers().get();
}

void Project::setOrvogenProject(const std::shared_ptr<orvogen::model::Project>& project) {
    m_orvogenProject = project;
    using namespace orvogen::observer;
    // on_notify hears only the roles named here; a case added there needs its role in this list.
    for (const DataRole role : {ProgramAdded, ProgramRemoved, GlobalVariableAdded, GlobalVariableRemoved,
                                VariableRenamed, TypeChanged, ValueChanged, VariableHistoryUpdated})
        m_orvogenProject->registerObserver(role, this);
}

void Project::setFileInfo(const QFileInfo& file) {
    m_fileInfo = file;
    // A real file ends the state of an untitled copy. An empty path leaves the marks as they are;
    // makeUntitledCopy sets them itself.
    if (!file.filePath().isEmpty()) {
        m_untitledCopy = UntitledCopy::No;
        m_copiedFrom = QFileInfo();
    }
    if (m_orvogenProject)
        m_orvogenProject->setFilename(file.fileName().toStdString());
    emit displayNameChanged(displayName(), this);
}

QString Project::displayName() const {
    const QString name = m_fileInfo.fileName();
    return name.isEmpty() ? tr("Unnamed") : name;
}

void Project::makeUntitledCopy(UntitledCopy why) {
    // Kept first, since setFileInfo overwrites m_fileInfo. The project then shows as "Unnamed" but
    // still knows the file it came from.
    const QFileInfo source = m_fileInfo;
    setFileInfo(QFileInfo());
    m_untitledCopy = why;
    m_copiedFrom = source;
}

// Programs

ProgramPtr Project::getModelController(const std::shared_ptr<orvogen::sdf::Model>& subprogram) const {
    // Null for a subprogram without a controller. A removed subprogram is still found, as
    // removeModel keeps its entry.
    return m_sdfModels.value(subprogram);
}

ProgramPtr Project::getModelController(const std::shared_ptr<orvogen::sfc::Model>& chart) const {
    if (m_sfcModel && m_sfcModel->program() == std::static_pointer_cast<orvogen::model::Program>(chart))
        return m_sfcModel;
    return nullptr;
}

QList<ProgramPtr> Project::sdfModels() const {
    QList<ProgramPtr> controllers;
    if (!m_orvogenProject)
        return controllers;
    // Walks the core project and not the map: this gives the project's order and leaves out
    // removed subprograms whose controllers the map still keeps. A subprogram without a controller
    // yields a null entry.
    for (auto entry = m_orvogenProject->getSDFModelsBegin(); entry != m_orvogenProject->getSDFModelsEnd();
         ++entry)
        controllers.append(m_sdfModels.value(*entry));
    return controllers;
}

void Project::addSDFModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram, const ChartIndex& step) {
    const QString name = subprogram->getName().toQString();
    const QString text = tr("Set subprogram name to \"%1\"").arg(name);
    std::unique_ptr<QUndoCommand> link;
    ProgramControllers* controllers = programControllers();
    if (step.isValid() && m_sfcModel && controllers)
        link = controllers->createStepSubprogramCommand(*m_sfcModel, step, name, text);
    // A step the chart no longer has gets no link; the subprogram still joins.
    if (!link) {
        push(new actions::AddSDFModel(subprogram, m_view));
        return;
    }
    const UndoMacro macro(*this, m_sfcModel->program(), text);
    // The subprogram joins before the step refers to it, and undo takes the two back in reverse.
    // release hands the link to push, which deletes it if it is refused.
    push(new actions::AddSDFModel(subprogram, m_view));
    push(link.release());
}

void Project::removeSDFModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram, bool raise) {
    push(new actions::RemoveSDFModel(subprogram, raise, m_view));
}

void Project::renameSDFModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram, const QString& name) {
    push(new actions::RenameSDFModel(subprogram, name));
}

void Project::setActiveProgram(const ProgramPtr& program) {
    m_activeProgram = program;
    emit activeProgramChanged(program);
}

void Project::addModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram) {
    ProgramControllers* controllers = programControllers();
    if (!controllers)
        return;
    // The entry is made as null if absent. When a removal is undone it still holds the old
    // controller, which is used again instead of a new one.
    ProgramPtr& controller = m_sdfModels[subprogram];
    if (!controller)
        controller = controllers->createSubprogramController(subprogram, *this);
    connectController(*controller);
    controllers->notifyBlocks(*controller, true);
    emit globalVariableRefsChanged();
}

void Project::addModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                       const xercesc::DOMElement& layout,
                       const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session) {
    ProgramControllers* controllers = programControllers();
    // A controller already in the map wins: the layout is then not read, and only the signal goes
    // out.
    if (controllers && !m_sdfModels.value(subprogram)) {
        ProgramPtr controller = controllers->readSubprogramController(subprogram, layout, *this, session);
        m_sdfModels.insert(subprogram, controller);
        connectController(*controller);
    }
    emit globalVariableRefsChanged();
}

void Project::replaceController(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                const ProgramPtr& controller) {
    ProgramControllers* controllers = programControllers();
    if (!controllers)
        return;
    if (const ProgramPtr plain = m_sdfModels.value(subprogram))
        controllers->disconnectSubprogramController(*this, *plain);
    m_sdfModels.insert(subprogram, controller);
    connectController(*controller);
}

void Project::connectController(Program& controller) {
    // No null check: each caller has made sure that controllers are installed.
    programControllers()->connectSubprogramController(*this, controller);
}

// The controller stays in the map: undoing the removal finds it again with
// its items.
void Project::removeModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram) {
    const ProgramPtr controller = m_sdfModels.value(subprogram);
    if (controller) {
        ProgramControllers* controllers = programControllers();
        controllers->disconnectSubprogramController(*this, *controller);
        if (m_view)
            m_view->removeSDFView(controller);
        controllers->notifyBlocks(*controller, false);
    }
    emit globalVariableRefsChanged();
}

void Project::addModel(const std::shared_ptr<orvogen::sfc::Model>& chart) {
    if (ProgramControllers* controllers = programControllers())
        m_sfcModel = controllers->createMainProgramController(chart, *this);
}

// Run control

void Project::setExecutionMode(plugin::gui::ExecutionMode_t mode) {
    if (mode != m_executionMode) {
        m_executionMode = mode;
        if (m_orvogenProject)
            m_orvogenProject->setExecutionMode(mode);
        emit executionModeChanged();
    }
    // Also when the mode is unchanged: choosing an execution mode falls back to a simulation
    // start, so setStartMode(DebuggingMode) has to come after this call.
    setStartMode(SimulationMode);
}

void Project::setStartMode(Mode_t mode) {
    m_startMode = mode;
    m_startAction->setEnabled(mode == SimulationMode);
}

void Project::setMode(Mode_t mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Listeners may change the model in answer to the new mode, which could otherwise bring tabs
    // to the front.
    withoutTabRaising([&] { emit modeChanged(mode); });
}

void Project::setActionState(bool startAll, bool start, bool suspend, bool terminate) {
    m_startAllAction->setEnabled(startAll);
    m_startAction->setEnabled(start);
    m_suspendAction->setEnabled(suspend);
    m_terminateAction->setEnabled(terminate);
}

void Project::on_startAll() {
    m_startAll = true;
    // All run actions stay off until the execution reports a state, so that a second click does
    // not come in between.
    setActionState(false, false, false, false);
    start();
}

void Project::on_start() {
    setActionState(false, false, false, false);
    m_startAll = false;
    start();
}

void Project::start() {
    m_halted = false;
    // A suspended run is not in editing mode, so its execution is kept and start is called on it
    // again; only a new run gets a new object.
    if (m_mode == EditingMode) {
        if (m_execution) {
            // The old execution is cut off first, so that nothing it reports while being deleted
            // is taken for the state of the new run.
            disconnect(m_execution, &Execution::stateChanged, this, &Project::on_executionStateChanged);
            delete m_execution;
        }
        if (m_startMode == DebuggingMode)
            m_execution = new Debugging(this);
        else
            m_execution = new Simulation(this, 40);
        connect(m_execution, &Execution::stateChanged, this, &Project::on_executionStateChanged);
        connect(m_execution, &Execution::enterProgramRef, this, &Project::on_executionEnterProgramRef);
        connect(m_execution, &Execution::leaveProgramRef, this, &Project::on_executionLeaveProgramRef);
        connect(m_execution, &Execution::enterProgram, this, &Project::on_executionEnterProgram);
        connect(m_execution, &Execution::leaveProgram, this, &Project::on_executionLeaveProgram);
        if (m_view)
            connect(m_execution, &Execution::stateChanged, m_view, &View::on_executionStateChanged);
    }
    m_execution->start(m_startAll);
}

void Project::on_suspend() {
    if (!m_execution)
        return;
    setActionState(false, false, false, false);
    // While this is set, enter and leave reports move neither tabs nor step marks; start and
    // on_resume clear it.
    m_halted = true;
    m_execution->suspend();
}

void Project::on_resume() {
    if (!m_execution)
        return;
    setActionState(false, false, false, false);
    m_halted = false;
    m_execution->resume();
}

void Project::on_terminate() {
    if (m_execution) {
        m_halted = true;
        setActionState(false, false, false, false);
        m_execution->terminate();
    }
    if (m_view)
        m_view->setRaiseTabOnModelChange(true);
}

void Project::on_executionStateChanged(orvogen::sim::ExecutionState::State_t state) {
    m_executionState = state;
    switch (state) {
    case orvogen::sim::ExecutionState::Running:
        setActionState(false, false, true, true);
        // The mode comes first, because whether an undo step is permitted depends on it. If the
        // next undo step is the adding of a device, for example, undo is switched off while
        // simulating.
        setMode(m_startMode);
        on_undoStack_indexChanged(m_undoStack->index());
        break;
    case orvogen::sim::ExecutionState::Suspended:
        // After on_startAll this is (true, false, false, true): the run can go on by the action
        // that began it or be stopped, but not change its kind.
        setActionState(m_startAll, !m_startAll, false, true);
        break;
    case orvogen::sim::ExecutionState::Terminated:
        setActionState(true, m_startMode == SimulationMode, false, false);
        // Editing mode is set before the undo actions, as no command is refused for its kind then.
        // The setters still respect the stack and the block count.
        setMode(EditingMode);
        setUndoActionEnabled(true, QString());
        setRedoActionEnabled(true, QString());
        break;
    }
}

void Project::on_executionEnterProgram(std::shared_ptr<orvogen::model::Program> program) {
    if (!m_halted && m_view)
        m_view->setTabActive(program, true);
}

void Project::on_executionLeaveProgram(std::shared_ptr<orvogen::model::Program> program) {
    if (!m_halted && m_view)
        m_view->setTabActive(program, false);
}

void Project::on_executionEnterProgramRef(std::shared_ptr<orvogen::model::ProgramRef> reference) {
    if (auto step = std::dynamic_pointer_cast<orvogen::sfc::SFCSimple>(reference))
        setExecutionState(step, true);
}

void Project::on_executionLeaveProgramRef(std::shared_ptr<orvogen::model::ProgramRef> reference) {
    if (auto step = std::dynamic_pointer_cast<orvogen::sfc::SFCSimple>(reference))
        setExecutionState(step, false);
}

void Project::setExecutionState(const std::shared_ptr<orvogen::sfc::SFCSimple>& step, bool active) {
    // A late report after a stop or suspension is dropped, as is one without a main chart
    // controller.
    if (m_halted || !m_sfcModel)
        return;
    if (ProgramControllers* controllers = programControllers())
        controllers->setStepActive(*m_sfcModel, step, active);
}

void Project::on_deviceUpdateTimer_timeout() {
    for (const DevicePtr& device : m_devices)
        device->updateGui();
}

// Undo

void Project::beginUndoMacro(const std::shared_ptr<orvogen::model::Program>& program, const QString& text) {
    // The group is opened before the begin command goes in, so that it becomes the group's first
    // child; endUndoMacro adds its counterpart as the last. Undo runs a group backwards, so
    // EndUndoMacro is then met first.
    m_undoStack->beginMacro(text);
    push(new actions::BeginUndoMacro(program));
}

void Project::endUndoMacro(const std::shared_ptr<orvogen::model::Program>& program, bool update) {
    // The group closes even when the program's recomputation throws.
    const auto closeGroup = qScopeGuard([this] { m_undoStack->endMacro(); });
    push(new actions::EndUndoMacro(program, update));
}

bool Project::push(QUndoCommand* command) {
    // Takes ownership at once, so the command is deleted if it is refused or if its first redo
    // throws.
    std::unique_ptr<QUndoCommand> owned(command);
    QString reason;
    // Only a simulation restricts commands; in editing and debugging mode they all pass.
    if (m_mode == SimulationMode && !isPermittedWhileSimulating(*command, reason)) {
        orvoutil::Log::singleton() << orvoutil::Log::Warning << command->text().toStdString() << ": "
                                   << reason.toStdString() << '\n';
        return false;
    }
    // The stack runs the first redo before it keeps the command.
    m_undoStack->push(command);
    // The stack owns the command from here and may already have deleted it by merging it into the
    // one before, so it must not be touched again, neither here nor by the caller.
    owned.release();
    return true;
}

void Project::setUndoActionEnabled(bool enable, const QString& reason) {
    // The reason becomes the tool tip of the disabled action. The block count wins over the
    // caller's wish, and even a permitted action stays off when the stack has nothing to undo.
    if (!enable || m_undoBlockCount != 0) {
        m_undoAction->setEnabled(false);
        m_undoAction->setToolTip(reason);
        return;
    }
    m_undoAction->setEnabled(m_undoStack->canUndo());
    m_undoAction->setToolTip(QString());
}

void Project::setRedoActionEnabled(bool enable, const QString& reason) {
    if (!enable || m_undoBlockCount != 0) {
        m_redoAction->setEnabled(false);
        m_redoAction->setToolTip(reason);
        return;
    }
    m_redoAction->setEnabled(m_undoStack->canRedo());
    m_redoAction->setToolTip(QString());
}

void Project::on_undoStack_indexChanged(int index) {
    QString reason;
    // The stack's index is the next command to redo, the one before it the next to undo. With
    // three commands and index 2, redo is judged by command 2 and undo by command 1. At index 0
    // undo asks for command -1, which Qt answers with null; that is permitted, and canUndo keeps
    // the action off.
    setRedoActionEnabled(isActionPermitted(index, reason), reason);
    reason.clear();
    setUndoActionEnabled(isActionPermitted(index - 1, reason), reason);
}

void Project::setUndoRedoEnabled(bool enabled) {
    if (!enabled) {
        // Blocks nest: after two calls with false, one with true leaves the count at 1 and the
        // actions off. The count is raised before the setters run, since they look at it.
        if (m_undoBlockCount++ == 0) {
            setUndoActionEnabled(false, QString());
            setRedoActionEnabled(false, QString());
        }
        return;
    }
    // An enable without a block before it is ignored, which keeps the count from falling below
    // zero.
    if (m_undoBlockCount == 0)
        return;
    if (--m_undoBlockCount == 0) {
        setUndoActionEnabled(true, QString());
        setRedoActionEnabled(true, QString());
        // The two setters above ask only the stack; this applies the ban on certain commands
        // during a simulation again.
        on_undoStack_indexChanged(m_undoStack->index());
    }
}

bool Project::isActionPermitted(int index, QString& reason) const {
    return isActionPermitted(m_undoStack->command(index), reason);
}

bool Project::isActionPermitted(const QUndoCommand* command, QString& reason) const {
    if (m_undoBlockCount != 0) {
        reason = tr("Action is currently not permitted");
        return false;
    }
    if (!command)
        return true;
    return m_mode != SimulationMode || isPermittedWhileSimulating(*command, reason);
}

bool Project::isPermittedWhileSimulating(const QUndoCommand& command, QString& reason) {
    if (isRefusedWhileSimulating(command.id())) {
        reason = tr("Action not permitted while program is running");
        return false;
    }
    // A macro has its own id, so its children are searched to any depth: a group of ten harmless
    // commands and one that adds a device is refused as a whole, with the reason set by that
    // child.
    for (int i = 0; i < command.childCount(); ++i)
        if (!isPermittedWhileSimulating(*command.child(i), reason))
            return false;
    return true;
}

void Project::on_undoStackCleanChanged(bool) {
    m_empty = false;
    emit projectWasModified(this);
}

bool Project::isModified() const {
    // The layout mark is kept apart from the stack: undoing back to the clean state leaves it set,
    // and only setLayoutModified(false) takes it away.
    return m_layoutModified || !m_undoStack->isClean();
}

void Project::setLayoutModified(bool modified) {
    m_layoutModified = modified;
    emit projectWasModified(this);
}

// Devices

DevicePtr Project::findDevice(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance) const {
    for (const DevicePtr& device : m_devices)
        if (device->deviceInstance() == instance)
            return device;
    return nullptr;
}

void Project::appendDevice(const DevicePtr& device) {
    m_devices.append(device);
    connect(device.get(), &Device::nameChanged, this, &Project::deviceNameChanged);
    emit deviceAdded(device.get(), this);
}

namespace {

const util::XmlString& boardTypeId() {
    static const util::XmlString id("Trenvik Vesk");
    return id;
}

} // namespace

// One board per project; devices of other types may join it.
DevicePtr Project::addDevice(const util::UniqueId<orvogen::device::model::DeviceType>& type) {
    const auto found = orvogen::device::model::DeviceTypeRegistry::singleton().getById(type);
    if (!found)
        return nullptr;
    if (found->getXmlId() == boardTypeId()) {
        // Types are compared by their XML id. The second board is refused before an instance of it
        // exists, and a device without a type is passed over.
        for (const DevicePtr& device : m_devices) {
            const auto& held = device->deviceInstance()->deviceType();
            if (held && held->getXmlId() == boardTypeId())
                return nullptr;
        }
    }
    QString name = device::DeviceTypeRegistry::singleton().translatedName(type);
    if (name.isEmpty())
        name = found->getXmlId().toQString();
    const auto instance = found->createDeviceInstance(m_orvogenProject.get(), util::XmlString(name));
    const DevicePtr device = Device::create(instance, this);
    // If the push is refused during a simulation, the caller gets null and the unused device goes
    // with its last pointer.
    return push(new actions::AddDeviceInstance(device)) ? device : nullptr;
}

void Project::addDevice(const DevicePtr& device) {
    m_orvogenProject->addDeviceInstance(device->deviceInstance());
    // A device already in the list is not appended again: a second entry would also connect and
    // announce it twice.
    if (!m_devices.contains(device))
        appendDevice(device);
}

bool Project::removeDevice(const DevicePtr& device) {
    const auto instance = device->deviceInstance();
    // The core project decides: if it does not let the instance go, the list, the connections and
    // the dialog stay untouched.
    if (!instance->getProject()->removeDeviceInstance(instance))
        return false;
    if (QWidget* dialog = device->widget("dialog", false))
        dialog->close();
    m_devices.removeAll(device);
    // Cut before deviceRemoved goes out, so the project relays no name of a device it no longer
    // holds. Without this, a device that comes back by undo would be connected twice.
    disconnect(device.get(), nullptr, this, nullptr);
    emit deviceRemoved(device.get(), this);
    return true;
}

// Global variables

GlobalVariablePtr
Project::getGlobalVariable(const std::shared_ptr<orvogen::model::GlobalVariable>& variable) const {
    return m_globalVariables.value(variable);
}

GlobalVariablePtr Project::getGlobalVariable(const QString& name) const {
    for (const GlobalVariablePtr& variable : m_globalVariables)
        if (variable->name() == name)
            return variable;
    return nullptr;
}

QStringList Project::globalVariableNames() const {
    QStringList names;
    for (const GlobalVariablePtr& variable : m_globalVariables)
        names.append(variable->name());
    return names;
}

GlobalVariablePtr Project::takeVariable(QAction* action) {
    const auto variable = action->data().value<GlobalVariablePtr>();
    // The variable travels in the action's data. It is cleared on reading, so a later trigger
    // without new data does nothing, and the action does not keep a removed variable alive.
    action->setData(QVariant::fromValue(GlobalVariablePtr()));
    return variable;
}

void Project::runRequest(const QString& what, const std::function<void()>& request) {
    // Only util::Exception ends here, in the log; others pass on to the caller. The request runs
    // before the method returns, so the lambdas may capture locals by reference.
    try {
        request();
    } catch (const util::Exception& error) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << what.toStdString() << ": " << error.what()
                                   << '\n';
    }
}

// Asked in the rename dialog over the active window, whose Ok takes only a
// free, well-formed name.
bool Project::askGlobalVariableName(const QString& title, bool newName, const GlobalVariablePtr& renamed,
                                    QString& name) {
    gui::RenameDialog dialog(QApplication::activeWindow(), newName, QString(),
                             new variablemanager::NameValidator(*this, renamed));
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.text();
    return true;
}

void Project::on_addGlobalVariable() {
    QString name;
    if (!askGlobalVariableName(tr("Add variable"), true, nullptr, name))
        return;
    runRequest(tr("Add variable \"%1\"").arg(name), [this, &name] {
        if (!m_orvogenProject->globalVariableByName(name.toStdString()))
            push(new actions::AddGlobalVariable(name, "int16", this));
    });
}

void Project::on_removeGlobalVariable() {
    const GlobalVariablePtr variable = takeVariable(m_removeGlobalVariableAction);
    if (!variable)
        return;
    const auto core = variable->orvogenVariable();
    if (m_orvogenProject->isGlobalVariableReferenced(core)) {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                              tr("Variable can not be removed because it is used in at least one subprogram."),
                              QMessageBox::Ok);
        return;
    }
    runRequest(tr("Remove variable \"%1\"").arg(variable->name()),
               [this, &core] { push(new actions::RemoveGlobalVariable(core, this)); });
}

void Project::on_renameGlobalVariable() {
    const GlobalVariablePtr variable = takeVariable(m_renameGlobalVariableAction);
    if (!variable)
        return;
    QString name;
    if (!askGlobalVariableName(tr("Rename variable"), false, variable, name))
        return;
    runRequest(tr("Rename variable \"%1\"").arg(variable->name()), [this, &variable, &name] {
        // A name in use ends the request without a command, and that includes the variable's own:
        // renaming speed to speed finds speed itself.
        if (m_orvogenProject->globalVariableByName(name.toStdString()))
            return;
        // The core variable is looked up by its present name, so nothing is pushed if it has left
        // the project while the dialog was open.
        if (const auto core = m_orvogenProject->globalVariableByName(variable->name().toStdString()))
            push(new actions::RenameGlobalVariable(core, name));
    });
}

void Project::addGlobalVariableOf(const std::shared_ptr<orvogen::model::GlobalVariable>& variable) {
    const GlobalVariablePtr gui = GlobalVariable::create(this, variable);
    {
        // The lock covers only the insert and is free again before variableAdded, so a slot that
        // needs the same mutex does not wait for its own thread.
        QMutexLocker lock(&m_globalVariablesMutex);
        m_globalVariables.insert(variable, gui);
    }
    emit variableAdded(gui);
}

void Project::removeGlobalVariableOf(const std::shared_ptr<orvogen::model::GlobalVariable>& variable) {
    // Announced before the entry goes, so listeners still get the GUI object and can look it up.
    // The lock is taken only after directly called slots have run.
    emit variableRemoved(m_globalVariables.value(variable));
    QMutexLocker lock(&m_globalVariablesMutex);
    m_globalVariables.remove(variable);
}

GlobalVariablePtr Project::globalVariableIn(const zeb::core::variant::Variant& value) const {
    // Changes may be reported by a worker while the map is being altered, so the lookup is locked.
    // The result is null if the variable is not in the map.
    QMutexLocker lock(&m_globalVariablesMutex);
    return m_globalVariables.value(value.get<std::shared_ptr<orvogen::model::GlobalVariable>>());
}

void Project::on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                        const zeb::core::variant::Variant& value) {
    using namespace orvogen::observer;
    // Programs are told by the sender alone, so these roles are served before an empty value ends
    // the method. The other roles carry their variable in the value.
    switch (role) {
    case ProgramAdded:
        if (auto* subprogram = dynamic_cast<orvogen::sdf::Model*>(sender))
            addModel(subprogram->getPtr());
        else if (auto* chart = dynamic_cast<orvogen::sfc::Model*>(sender))
            addModel(chart->getPtr());
        return;
    case ProgramRemoved:
        // A removed chart is passed over: m_sfcModel stays until another chart is added.
        if (auto* subprogram = dynamic_cast<orvogen::sdf::Model*>(sender))
            removeModel(subprogram->getPtr());
        return;
    default:
        break;
    }
    if (value.isEmpty())
        return;
    switch (role) {
    case GlobalVariableAdded:
        addGlobalVariableOf(value.get<std::shared_ptr<orvogen::model::GlobalVariable>>());
        return;
    case GlobalVariableRemoved:
        removeGlobalVariableOf(value.get<std::shared_ptr<orvogen::model::GlobalVariable>>());
        return;
    case VariableRenamed:
        emit variableNameChanged(globalVariableIn(value));
        return;
    case ValueChanged:
    case VariableHistoryUpdated:
        emit variableValueChanged(globalVariableIn(value));
        return;
    case TypeChanged:
        emit variableTypeChanged(globalVariableIn(value));
        return;
    default:
        return;
    }
}

// Clipboard

void Project::copy(const Clipboard::Items& blocks, const Clipboard::Items& nets,
                   const Clipboard::Rates& rates, const Clipboard::Items& texts) {
    m_clipboard = Clipboard{blocks, nets, rates, texts};
}

void Project::getClipboard(Clipboard::Items* blocks, Clipboard::Items* nets, Clipboard::Rates* rates,
                           Clipboard::Items* texts) const {
    // Each pointer may be null: the caller asks only for the parts it wants, and gets copies.
    if (blocks)
        *blocks = m_clipboard.blocks;
    if (nets)
        *nets = m_clipboard.nets;
    if (rates)
        *rates = m_clipboard.rates;
    if (texts)
        *texts = m_clipboard.texts;
}

void Project::setView(View* view) {
    // The old view is cut off before the pointer changes. A null view is allowed and leaves the
    // project without one; a later start connects the view that is set then.
    if (m_view && m_execution)
        disconnect(m_execution, &Execution::stateChanged, m_view, &View::on_executionStateChanged);
    m_view = view;
    if (m_view && m_execution)
        connect(m_execution, &Execution::stateChanged, m_view, &View::on_executionStateChanged);
}

void Project::withoutTabRaising(const std::function<void()>& change) {
    // A guarded pointer, because the change may delete the view; the restore is then skipped.
    QPointer<View> view = m_view;
    if (!view) {
        change();
        return;
    }
    // The earlier setting is put back, not simply true: within a nested call it is false and stays
    // so until the outer one ends. The scope guard also runs when the change throws.
    const bool raise = view->raiseTabOnModelChange();
    view->setRaiseTabOnModelChange(false);
    const auto restore = qScopeGuard([&] {
        if (view)
            view->setRaiseTabOnModelChange(raise);
    });
    change();
}

void Project::createSkill() {
    // The settings are read from the core project, so setOrvogenProject must have been called. The
    // former object is deleted first, as only one is held.
    delete m_skill;
    m_skill = new settings::Skill(
        this, m_orvogenProject->settings()->getChildren(orvogen::model::ProjectSettings::SKILL));
}

} // namespace tolvane::project
