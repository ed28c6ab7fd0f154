#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sim/ExecutionState.h"
#include "plugin/gui/ExecutionMode.h"
#include "tolvane/project/Clipboard.h"
#include "tolvane/project/Pointers.h"
#include "util/UniqueId.h"

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <xercesc/util/XercesDefs.hpp>

class QAction;
class QTimer;
class QUndoCommand;
class QUndoStack;

namespace zeb::qt {
class UndoAction;
}

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace orvogen::device::model {
class DeviceInstance;
class DeviceType;
} // namespace orvogen::device::model
namespace tolvane::device {
class PlugAndPlayProject;
}
namespace util {
class XmlString;
}
namespace orvogen::gen::session {
class SerializationIdSession;
}
namespace orvogen::model {
class GlobalVariable;
class Program;
class ProgramRef;
class Project;
} // namespace orvogen::model
namespace orvogen::sdf {
class Model;
}
namespace orvogen::sfc {
class Model;
class SFCSimple;
} // namespace orvogen::sfc

namespace tolvane::sfc::model {
class Model;
}

namespace tolvane::project {

namespace settings {
class Skill;
}

class Execution;
class ProgramControllers;
class View;

// The GUI-side document of one open project. It owns the core project and
// mirrors it for the GUI: one controller per program, one GUI device per
// device instance and one GUI global variable per global variable. Every edit
// is an undo command on its stack; the project decides when undo and redo may
// replay a command, owns the run actions and the run control object, holds
// the clipboard of copied dataflow items and tracks whether it was modified.
// It lives in the GUI thread.
class Project : public QObject,
                public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
    Q_OBJECT
    // Reads a project file into the project and writes it back.
    friend class ProjectFile;

public:
    // Whether and how a program runs.
    enum Mode_t { DebuggingMode = 0, EditingMode = 1, SimulationMode = 2 };
    Q_ENUM(Mode_t)

    using SubprogramControllers = QMap<std::shared_ptr<orvogen::sdf::Model>, ProgramPtr>;
    using GlobalVariables = QMap<std::shared_ptr<orvogen::model::GlobalVariable>, GlobalVariablePtr>;
    // The index of an item of the main program's chart.
    using ChartIndex = util::UniqueId<sfc::model::Model>;

    explicit Project(QObject* parent = nullptr);
    ~Project() override;

    // The actions the project makes for itself; texts come from translate().
    static QAction* createAction(QObject* parent, const QString& disabledIcon, const QString& enabledIcon,
                                 bool enabled);
    static QAction* createStartAllAction(QObject* parent);
    static QAction* createStartAction(QObject* parent);
    static QAction* createSuspendAction(QObject* parent);
    static QAction* createTerminateAction(QObject* parent);
    static QAction* createAddGlobalVariableAction(QObject* parent);
    static QAction* createRemoveGlobalVariableAction(QObject* parent);
    static QAction* createRenameGlobalVariableAction(QObject* parent);

    // The editors' controller factory for every project of the process.
    static void setProgramControllers(std::shared_ptr<ProgramControllers> controllers);
    static ProgramControllers* programControllers();

    // Takes the core project over and observes its programs and global
    // variables; whoever makes the core project (a new project, a loaded
    // file) calls it once.
    void setOrvogenProject(const std::shared_ptr<orvogen::model::Project>& project);
    std::shared_ptr<orvogen::model::Project> orvogenProject() const { return m_orvogenProject; }

    const QFileInfo& fileInfo() const { return m_fileInfo; }
    // A file, as one saved to, becomes the project's own: it is no untitled
    // copy from then on.
    void setFileInfo(const QFileInfo& file);
    // The project file's name, or "Unnamed".
    QString displayName() const;

    // Why a project read from a file has no file of its own: the file is
    // one it may not be saved to, so that Save asks for a name instead.
    enum class UntitledCopy { No, OfDemonstration, OfFileNotWritable };
    UntitledCopy untitledCopy() const { return m_untitledCopy; }
    // The file the untitled copy was read from; empty for any other project.
    const QFileInfo& copiedFrom() const { return m_copiedFrom; }
    // Lets go of the file the project was read from, for the reason given.
    void makeUntitledCopy(UntitledCopy why);

    // Programs
    ProgramPtr getModelController(const std::shared_ptr<orvogen::sdf::Model>& subprogram) const;
    ProgramPtr getModelController(const std::shared_ptr<orvogen::sfc::Model>& chart) const;
    // In the order of the core project's subprograms; null for one without
    // a controller.
    QList<ProgramPtr> sdfModels() const;
    ProgramPtr sfcModel() const { return m_sfcModel; }
    // Adds the subprogram through the undo stack. Given a chart step, the
    // step runs it from then on: both are one undo step.
    void addSDFModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                     const ChartIndex& step = ChartIndex::nullId);
    void removeSDFModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram, bool raise);
    void renameSDFModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram, const QString& name);
    ProgramPtr activeProgram() const { return m_activeProgram; }
    void setActiveProgram(const ProgramPtr& program);
    // The identifier session of the project file being read, null otherwise.
    std::shared_ptr<orvogen::gen::session::SerializationIdSession> serializationIdSession() const {
        return m_serializationIdSession;
    }

    // Run control
    Execution* getExecution() const { return m_execution; }
    std::recursive_mutex& getExecutionMutex() { return m_executionMutex; }
    plugin::gui::ExecutionMode_t getExecutionMode() const { return m_executionMode; }
    void setExecutionMode(plugin::gui::ExecutionMode_t mode);
    Mode_t getMode() const { return m_mode; }
    void setMode(Mode_t mode);
    orvogen::sim::ExecutionState::State_t executionState() const { return m_executionState; }
    void setStartMode(Mode_t mode);
    bool isStartAll() const { return m_startAll; }
    // Enables start all, start, suspend and terminate in this order.
    void setActionState(bool startAll, bool start, bool suspend, bool terminate);
    // Marks a chart step of the main program as running or not.
    void setExecutionState(const std::shared_ptr<orvogen::sfc::SFCSimple>& step, bool active);

    QAction* startAllAction() const { return m_startAllAction; }
    QAction* startAction() const { return m_startAction; }
    QAction* suspendAction() const { return m_suspendAction; }
    QAction* terminateAction() const { return m_terminateAction; }
    QAction* addGlobalVariableAction() const { return m_addGlobalVariableAction; }
    QAction* removeGlobalVariableAction() const { return m_removeGlobalVariableAction; }
    QAction* renameGlobalVariableAction() const { return m_renameGlobalVariableAction; }

    // Undo
    QUndoStack* undoStack() const { return m_undoStack; }
    // Pushes the command, which runs its first redo. While a simulation runs,
    // a command that adds or removes devices, their dynamic variables or unit
    // variants is refused: the engine must not see them come or go, and undo
    // could not take it back. A refused command, and one whose first redo
    // throws, is deleted; the exception passes on. True when pushed.
    bool push(QUndoCommand* command);
    zeb::qt::UndoAction* undoAction() const { return m_undoAction; }
    zeb::qt::UndoAction* redoAction() const { return m_redoAction; }
    // Opens a macro that holds the program's update open until endUndoMacro.
    void beginUndoMacro(const std::shared_ptr<orvogen::model::Program>& program, const QString& text);
    void endUndoMacro(const std::shared_ptr<orvogen::model::Program>& program, bool update);
    // Blocks (false) and unblocks (true) undo and redo; calls nest.
    void setUndoRedoEnabled(bool enabled);
    // Whether the command may be undone or redone now; otherwise `reason`
    // says why. A null command is permitted.
    bool isActionPermitted(const QUndoCommand* command, QString& reason) const;
    bool isActionPermitted(int index, QString& reason) const;
    // Whether the command and all of its children may be replayed while a
    // simulation runs.
    static bool isPermittedWhileSimulating(const QUndoCommand& command, QString& reason);
    void setUndoActionEnabled(bool enable, const QString& reason);
    void setRedoActionEnabled(bool enable, const QString& reason);

    // Modification
    bool isModified() const;
    bool isEmpty() const { return m_empty; }
    bool isLayoutModified() const { return m_layoutModified; }
    void setLayoutModified(bool modified);

    // A new project: a chart that runs the subprogram "Step1" and the
    // standard devices; nothing to undo.
    void createPlainProject();
    // An instance of the type joins the project outside the undo stack; a
    // missing type is logged.
    void addInitialDeviceInstance(const util::XmlString& type);
    // The core project's global-variable device.
    void addVariableDeviceInstance();

    // Subprogram import from another project file
    // Which subprograms the file holds with the devices each uses, and its
    // devices with their type ids; false when the file was not read.
    bool getSDFsAndDevs(const QFileInfo& file, QMap<QString, QStringList>* subprograms,
                        QMap<QString, QString>* devices);
    // Copies the chosen subprograms of the file, with the global variables
    // they use that the project lacks and with their layout, as one undoable
    // step; `devices` maps the file's device names to this project's. Failures
    // go to the log.
    void importSDFsIntoProject(const QFileInfo& file, const QStringList& names,
                               const QMap<QString, QString>& devices);

    // Devices
    QList<DevicePtr> devices() const { return m_devices; }
    // An instance of the type joins the project as an undoable edit, named
    // after the type. Null, and nothing changed, for an unknown type, for a
    // second board and while a simulation runs.
    DevicePtr addDevice(const util::UniqueId<orvogen::device::model::DeviceType>& type);
    // The device and its core instance join the project; a device the
    // project holds already stays where it is.
    void addDevice(const DevicePtr& device);
    // Removes the device unless a block still uses it; false then.
    bool removeDevice(const DevicePtr& device);
    DevicePtr findDevice(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance) const;
    // The project's devices as the board's plug-and-play changes them.
    device::PlugAndPlayProject& plugAndPlay() const { return *m_plugAndPlay; }

    // Global variables
    QList<GlobalVariablePtr> globalVariables() const { return m_globalVariables.values(); }
    GlobalVariablePtr
    getGlobalVariable(const std::shared_ptr<orvogen::model::GlobalVariable>& variable) const;
    GlobalVariablePtr getGlobalVariable(const QString& name) const;
    QStringList globalVariableNames() const;

    // Clipboard
    void copy(const Clipboard::Items& blocks, const Clipboard::Items& nets, const Clipboard::Rates& rates,
              const Clipboard::Items& texts);
    void getClipboard(Clipboard::Items* blocks, Clipboard::Items* nets, Clipboard::Rates* rates,
                      Clipboard::Items* texts) const;
    bool isClipboardEmpty() const { return m_clipboard.isEmpty(); }
    // Whether a paste would place anything: blocks or texts are on the
    // clipboard (its nets go only with their blocks).
    bool clipboardCanPaste() const { return !m_clipboard.blocks.isEmpty() || !m_clipboard.texts.isEmpty(); }

    // View and settings
    View* view() const { return m_view; }
    // The view hears the run control's state from then on.
    void setView(View* view);
    // Runs the change with the view's tab raising off: changes that are not
    // the user's own edits must not switch tabs.
    void withoutTabRaising(const std::function<void()>& change);
    settings::Skill* skill() const { return m_skill; }
    // Makes the skill levels from the core project's settings; a new or a
    // loaded project does so once its core project is set.
    void createSkill();
    bool followActiveProgram() const { return m_followActiveProgram; }
    void setFollowActiveProgram(bool follow) { m_followActiveProgram = follow; }

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

signals:
    void destroyed(tolvane::project::Project* project);
    void displayNameChanged(const QString& name, tolvane::project::Project* project);
    void projectWasModified(tolvane::project::Project* project);
    void deviceAdded(tolvane::project::Device* device, tolvane::project::Project* project);
    void deviceRemoved(tolvane::project::Device* device, tolvane::project::Project* project);
    void deviceNameChanged(tolvane::project::DevicePtr device);
    void variableAdded(tolvane::project::GlobalVariablePtr variable);
    void variableRemoved(tolvane::project::GlobalVariablePtr variable);
    void variableNameChanged(tolvane::project::GlobalVariablePtr variable);
    void variableTypeChanged(tolvane::project::GlobalVariablePtr variable);
    void variableValueChanged(tolvane::project::GlobalVariablePtr variable);
    void globalVariableRefsChanged();
    void executionModeChanged();
    void modeChanged(tolvane::project::Project::Mode_t mode);
    void activeProgramChanged(tolvane::project::ProgramPtr program);

public slots:
    void on_startAll();
    void on_resume();
    // Also when the terminate action is disabled, which a disabled action's
    // trigger would not reach.
    void on_terminate();

private slots:
    void translate();
    void on_executionStateChanged(orvogen::sim::ExecutionState::State_t state);
    void on_executionEnterProgramRef(std::shared_ptr<orvogen::model::ProgramRef> reference);
    void on_executionLeaveProgramRef(std::shared_ptr<orvogen::model::ProgramRef> reference);
    void on_executionEnterProgram(std::shared_ptr<orvogen::model::Program> program);
    void on_executionLeaveProgram(std::shared_ptr<orvogen::model::Program> program);
    void on_undoStackCleanChanged(bool clean);
    void on_removeGlobalVariable();
    void on_addGlobalVariable();
    void on_renameGlobalVariable();
    void start();
    void on_start();
    void on_suspend();
    void on_undoStack_indexChanged(int index);
    void on_deviceUpdateTimer_timeout();

private:
    void addModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram);
    void addModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram, const xercesc::DOMElement& layout,
                  const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session);
    void removeModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram);
    void addModel(const std::shared_ptr<orvogen::sfc::Model>& chart);
    void connectController(Program& controller);
    // An imported subprogram's controller, read with its layout, takes the
    // place of the plain one made when the subprogram joined.
    void replaceController(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                           const ProgramPtr& controller);
    // The device joins the list; the project relays its renames.
    void appendDevice(const DevicePtr& device);
    void addGlobalVariableOf(const std::shared_ptr<orvogen::model::GlobalVariable>& variable);
    void removeGlobalVariableOf(const std::shared_ptr<orvogen::model::GlobalVariable>& variable);
    // Runs a user's request; a refusal of the core is logged, never thrown
    // into the event loop.
    void runRequest(const QString& what, const std::function<void()>& request);
    GlobalVariablePtr globalVariableIn(const zeb::core::variant::Variant& value) const;
    // Reads and clears the variable an action carries.
    static GlobalVariablePtr takeVariable(QAction* action);
    // A new or renamed global variable's name from the user; false when cancelled.
    bool askGlobalVariableName(const QString& title, bool newName, const GlobalVariablePtr& renamed,
                               QString& name);

    QFileInfo m_fileInfo;
    UntitledCopy m_untitledCopy = UntitledCopy::No;
    QFileInfo m_copiedFrom;
    // Whether the file was read, or last written, as plain XML: a save to it
    // keeps that form whatever its name.
    bool m_fileIsPlainXml = false;
    SubprogramControllers m_sdfModels;
    std::shared_ptr<orvogen::gen::session::SerializationIdSession> m_serializationIdSession;
    std::shared_ptr<orvogen::model::Project> m_orvogenProject;
    ProgramPtr m_sfcModel;
    Execution* m_execution = nullptr;
    // A standard mutex, whose hand-over the sanitizers see (Qt's is invisible
    // to ThreadSanitizer).
    std::recursive_mutex m_executionMutex;
    QUndoStack* m_undoStack = nullptr;
    zeb::qt::UndoAction* m_undoAction = nullptr;
    zeb::qt::UndoAction* m_redoAction = nullptr;
    QAction* m_startAllAction = nullptr;
    QAction* m_startAction = nullptr;
    QAction* m_suspendAction = nullptr;
    QAction* m_terminateAction = nullptr;
    QAction* m_addGlobalVariableAction = nullptr;
    QAction* m_removeGlobalVariableAction = nullptr;
    QAction* m_renameGlobalVariableAction = nullptr;
    ProgramPtr m_activeProgram;
    QList<DevicePtr> m_devices;
    std::unique_ptr<device::PlugAndPlayProject> m_plugAndPlay;
    GlobalVariables m_globalVariables;
    // The core project tells value changes of its global variables from a
    // running program's worker: lookups there and changes here take turns.
    mutable QMutex m_globalVariablesMutex;
    Clipboard m_clipboard;
    plugin::gui::ExecutionMode_t m_executionMode = plugin::gui::SimulationMode;
    Mode_t m_mode = EditingMode;
    orvogen::sim::ExecutionState::State_t m_executionState = orvogen::sim::ExecutionState::Terminated;
    Mode_t m_startMode = SimulationMode;
    bool m_startAll = true;
    bool m_layoutModified = false;
    // Set from a suspend or stop request until the next start or resume:
    // programs and steps entered or left meanwhile are not shown.
    bool m_halted = false;
    bool m_empty = true;
    View* m_view = nullptr;
    settings::Skill* m_skill = nullptr;
    quint32 m_undoBlockCount = 0;
    bool m_followActiveProgram = false;
    QTimer* m_deviceUpdateTimer = nullptr;
};

} // namespace tolvane::project
