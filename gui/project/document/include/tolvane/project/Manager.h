#pragma once

#include "tolvane/project/Pointers.h"

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QAction;

namespace orvogen::sdf {
class Model;
}

namespace tolvane::project {

class Project;

// The process-wide list of open GUI projects. It creates projects, knows the
// active project and device, relays the projects' change signals under one
// sender, keeps the global Save actions in step with the active project and
// stops every run when the application asks. GUI thread only.
class Manager : public QObject {
    Q_OBJECT

public:
    static Manager& singleton();
    // Once the start-up services made the singletons.
    static void init();
    // Deletes the manager and every open project with it.
    static void done();

    // The shell's "&Save" and "Save &As..." actions, which the manager
    // enables: Save while the active project is modified, Save As while
    // there is an active project.
    void setSaveActions(QAction* save, QAction* saveAs);

    // A new project, made the active one.
    Project* createNewProject();
    // The project of the file, made the active one, with the file's former
    // tabs (tab index to subprogram) and current tab when asked for; null,
    // and nothing changed, when the file was not read. A file the project
    // may not be saved to (an installed demonstration, one the user may not
    // write) gives an untitled copy of it.
    Project* createProjectFromFile(const QFileInfo& file,
                                   QMap<int, std::shared_ptr<orvogen::sdf::Model>>* tabs = nullptr,
                                   int* activeTab = nullptr);

    void setActiveProject(Project* project);
    Project* activeProject() const { return m_activeProject; }
    void setActiveDevice(Device* device);
    Device* activeDevice() const { return m_activeDevice; }
    QList<Project*> projects() const { return m_projects; }

    // Stops every project's run, also where the terminate action is disabled.
    void terminateExecutions();

signals:
    void projectAdded(tolvane::project::Project* project);
    void projectRemove(tolvane::project::Project* project);
    void activeProjectChanged(tolvane::project::Project* project);
    void activeProgramChanged(tolvane::project::ProgramPtr program);
    void projectDeviceAdded(tolvane::project::Device* device, tolvane::project::Project* project);
    void projectDeviceRemoved(tolvane::project::Device* device, tolvane::project::Project* project);
    void activeDeviceChanged(tolvane::project::Device* device);
    void projectDisplayNameChanged(const QString& name, tolvane::project::Project* project);
    void projectWasModified(tolvane::project::Project* project);
    void deviceNameChanged(tolvane::project::DevicePtr device);

private slots:
    void on_project_destroyed(tolvane::project::Project* project);
    void on_project_wasModified(tolvane::project::Project* project);
    void on_project_deviceAdded(tolvane::project::Device* device, tolvane::project::Project* project);
    void on_project_deviceRemoved(tolvane::project::Device* device, tolvane::project::Project* project);
    void on_project_displayNameChanged(const QString& name, tolvane::project::Project* project);

private:
    Manager();
    ~Manager() override;

    // Appends the project, connects it and announces it as the active one.
    void adopt(Project* project);
    void updateActions();

    static Manager* _impl;

    QList<Project*> m_projects;
    Project* m_activeProject = nullptr;
    Device* m_activeDevice = nullptr;
    QPointer<QAction> m_saveAction;
    QPointer<QAction> m_saveAsAction;
};

} // namespace tolvane::project
