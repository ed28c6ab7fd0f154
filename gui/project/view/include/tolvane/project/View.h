#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sim/ExecutionState.h"
#include "tolvane/project/Pointers.h"
#include "tolvane/project/exporting/ProjectTabs.h"
#include "tolvane/sdf/model/ModelIndex.h"
#include "tolvane/sfc/model/DataRole.h"
#include "util/observer/Observer.h"
#include "zeb/core/variant/Variant.h"

#include <QIcon>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <functional>
#include <memory>

class QGraphicsScene;

namespace orvogen::model {
class Program;
}
namespace orvogen::sdf {
class Model;
}

namespace tolvane::sdf::model {
class Model;
}
namespace tolvane::sfc::model {
class Model;
}

namespace tolvane::project {

class Project;
class ViewCloseButton;
namespace exporting {
class ProgramExport;
}

// The tab widget that shows one open project: tab 0 the main program, every
// further tab one subprogram. It keeps the project's active program on the
// current tab, marks the tabs of running programs, asks before closing a tab
// removes a subprogram from the project, creates and renames subprograms,
// and owns the project: deleting the view deletes the project. It prints the
// current program or the whole project through `exporting::ProgramExport`,
// to which it lends its tabs.
class View : public QTabWidget,
             public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
             private exporting::ProjectTabs {
    Q_OBJECT

public:
    // Makes the page a tab shows for a program's controller, in place of the
    // editors' own tabs (`createProgramTab`); tests install one to see the
    // view without the editors.
    using TabFactory = std::function<QWidget*(View& view, const ProgramPtr& controller)>;
    static void setTabFactory(TabFactory factory);
    // Not hidden by the export's closing of a subprogram's tab.
    using QTabWidget::removeTab;

    explicit View(Project* project, QWidget* parent = nullptr);
    ~View() override;

    Project* project() const;
    // The controller's tab, -1 when it has none.
    int getTab(const ProgramPtr& controller) const;
    // Whether the controller's tab is the current one.
    bool isActive(const ProgramPtr& controller) const;
    QWidget* programTab(const ProgramPtr& controller) const;
    // What a project file keeps of a subprogram's tab: the state of its
    // window, empty when it has no tab or the page is no main window.
    QByteArray windowState(const ProgramPtr& controller) const;

    // Opens the tabs a project file recorded (tab index to subprogram), in
    // their order, and makes the recorded tab current (0 the main program).
    void openTabs(const QMap<int, std::shared_ptr<orvogen::sdf::Model>>& tabs, int activeTab);

    // The block dialogs of every subprogram tab, tab by tab.
    QList<QWidget*> dialogs() const;
    // The current tab's zoom.
    void zoomIn();
    void zoomOut();
    void fit();
    // Switches the magnifier's cursor on every tab.
    void setMagnifierEnabled(bool on);

    void closeCurrentTab();
    // Asks for the name of a new subprogram and adds it through the undo
    // stack; given a chart step, the step runs it from then on.
    void newSdf(const sfc::model::ModelIndex& step = sfc::model::ModelIndex::nullId);
    // Removes the controller's tab; the project's programs stay as they are.
    void removeSDFView(const ProgramPtr& controller);
    // Marks the tab of a program the run entered (true) or left.
    void setTabActive(const std::shared_ptr<orvogen::model::Program>& program, bool active);

    // The current tab's program to a PDF or PostScript file (a name ending
    // in ".ps") or to an image file, the format by the suffix; the whole
    // project, a page per program, to a PDF or PostScript file.
    void exportProgramToPdfPs(const QString& fileName);
    void exportProgramToImage(const QString& fileName);
    void exportProjectToPdfPs(const QString& fileName);

    bool raiseTabOnModelChange() const { return m_raiseTabOnModelChange; }
    void setRaiseTabOnModelChange(bool raise) { m_raiseTabOnModelChange = raise; }

    const QIcon& idleIcon() const { return m_idleIcon; }
    const QIcon& suspendedIcon() const { return m_suspendedIcon; }
    const QIcon& runningIcon() const { return m_runningIcon; }

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

public slots:
    // Shows the subprogram's tab, making it when there is none.
    void on_raiseView(const std::shared_ptr<orvogen::sdf::Model>& subprogram, bool makeCurrent = true);
    // Shows the subprogram the chart step runs; a step without one gets a
    // new one first, unless the user cancels.
    void on_raiseView(const tolvane::sfc::model::ModelItemPtr& item);
    void on_executionStateChanged(orvogen::sim::ExecutionState::State_t state);

protected:
    // The prompts, overridden by the tests. True when the user lets closing
    // the tab remove the subprogram from the project.
    virtual bool confirmSubprogramRemoval();
    virtual void refuseMainProgramClose();
    // Asks for a subprogram's name under the title; false when cancelled.
    virtual bool askSubprogramName(const QString& title, bool newName, const QStringList& taken,
                                   QString& name);
    // The exporter, whose prompts the tests answer.
    virtual std::unique_ptr<exporting::ProgramExport> createExport();

    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void translate();
    void on_closeClicked();
    void on_closeFromContextMenu();
    void on_activeProjectChanged(tolvane::project::Project* project);
    void on_currentChanged(int index);
    void on_nextTabAction_triggered();
    void on_prevTabAction_triggered();
    void on_renameSDF_triggered();
    // An edit of a program, also by undo or redo, shows its tab.
    void on_modelChanged(tolvane::sdf::model::Model* controller, tolvane::sdf::model::ModelIndex index,
                         tolvane::sdf::model::DataRole role);
    void on_modelChanged(tolvane::sfc::model::Model* controller, tolvane::sfc::model::ModelIndex index,
                         tolvane::sfc::model::DataRole role);
    // Shows the subprogram of the step that became active, while the
    // project follows the run.
    void on_sfcModel_dataChanged(tolvane::sfc::model::ModelIndex index, tolvane::sfc::model::DataRole role);

private:
    void raiseMainView();
    void addProgramTab(const ProgramPtr& controller, const QString& title);
    void closeSDFTab(int index);
    // Points the global selection, value display and help actions at the
    // page's scene.
    void bindGlobalActions(QWidget* page);
    // Makes a program's page current unless tabs are held (a null page: none).
    void showPage(QWidget* page);
    ProgramPtr controllerAt(int index) const;
    ProgramPtr subprogramController(const orvogen::model::Program* program) const;
    QStringList subprogramNames() const;
    void setTabIconAt(int index, const QIcon& icon);

    static QIcon drawStateIcon(const QColor& rim, const QColor& centre);

    // The scene of the current tab's program, null when it shows none.
    QGraphicsScene* currentScene() const;
    static QGraphicsScene* sceneOf(QWidget* page);

    // The tabs as the project export opens and closes them.
    int currentTab() const override;
    void setCurrentTab(int index) override;
    QGraphicsScene* mainProgramScene() override;
    QString mainProgramTitle() const override;
    bool hasTab(const ProgramPtr& subprogram) const override;
    QGraphicsScene* raiseTab(const ProgramPtr& subprogram) override;
    void removeTab(const ProgramPtr& subprogram) override;

    ViewCloseButton* m_closeButton = nullptr;
    QPointer<Project> m_project;
    // The page of every program that has a tab; a tab's index is its page's.
    QMap<ProgramPtr, QWidget*> m_pages;
    QSet<const orvogen::model::Program*> m_activePrograms;
    bool m_raiseTabOnModelChange = true;
    int m_runningTab = -1;
    bool m_mainTabRunning = false;
    bool m_suspended = false;
    QIcon m_idleIcon;
    QIcon m_suspendedIcon;
    QIcon m_runningIcon;
    int m_contextMenuTab = -1;
};

} // namespace tolvane::project
