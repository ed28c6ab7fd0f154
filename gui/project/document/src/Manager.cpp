/*
 * Keeps the list of open projects, the active project and the active device, and passes several
 * signals of the projects on as its own. A project is created plain or read from a file, then
 * adopt puts it in the list, makes it active and connects it; it leaves through its destroyed
 * signal. init hands the device type registry a callback that reads this list, and done takes the
 * callback back before the manager is deleted. The save actions follow the active project's state.
 */
#include "tolvane/project/Manager.h"

#include "tolvane/device/DeviceTypeRegistry.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/ProjectFile.h"

#include <QAction>
#include <QDir>
#include <QSettings>

namespace tolvane::project {

namespace {

// Whether the file lies in the folder or below it.
bool liesIn(const QFileInfo& file, const QString& folder) {
    const QString canonical = QDir(folder).canonicalPath();
    // The slash keeps a sibling out: with the folder /opt/demo, /opt/demo2/a does not match. A
    // missing folder has an empty canonical path, which without the first test would match every
    // path that begins with a slash.
    return !canonical.isEmpty() && file.canonicalFilePath().startsWith(canonical + QLatin1Char('/'));
}

// Why a project read from the file may not be saved to it: an installed
// demonstration stays as it was installed, and a save replaces a file by
// one written beside it, in its folder.
Project::UntitledCopy untitledCopyOf(const QFileInfo& file) {
    // Tested first, so a demonstration is reported as such even where its file could be written.
    if (liesIn(file, QSettings().value(QStringLiteral("examplesdir")).toString()))
        return Project::UntitledCopy::OfDemonstration;
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable())
        return Project::UntitledCopy::OfFileNotWritable;
    return Project::UntitledCopy::No;
}

} // namespace

Manager* Manager::_impl = nullptr;

Manager::Manager() : QObject(nullptr) {}

// The projects go first, each through its own destroyed signal, so that
// whoever listens hears them leave while the manager is whole.
Manager::~Manager() {
    // Each delete runs on_project_destroyed, which takes the project out of m_projects, so the
    // loop needs a copy.
    const QList<Project*> projects = m_projects;
    qDeleteAll(projects);
}

Manager& Manager::singleton() {
    if (!_impl)
        _impl = new Manager;
    return *_impl;
}

void Manager::init() {
    singleton().updateActions();
    device::DeviceTypeRegistry::singleton().setOpenProjects([] {
        std::vector<device::PlugAndPlayProject*> open;
        // Read through _impl and not singleton(), which would create a manager just to report an
        // empty list.
        if (_impl) {
            for (Project* project : _impl->m_projects)
                open.push_back(&project->plugAndPlay());
        }
        return open;
    });
}

void Manager::done() {
    device::DeviceTypeRegistry::singleton().setOpenProjects(nullptr);
    delete _impl;
    _impl = nullptr;
}

void Manager::setSaveActions(QAction* save, QAction* saveAs) {
    m_saveAction = save;
    m_saveAsAction = saveAs;
}

Project* Manager::createNewProject() {
    auto* project = new Project(this);
    project->createPlainProject();
    adopt(project);
    return project;
}

Project* Manager::createProjectFromFile(const QFileInfo& file,
                                        QMap<int, std::shared_ptr<orvogen::sdf::Model>>* tabs,
                                        int* activeTab) {
    auto* project = new Project(this);
    if (!ProjectFile::createExistingProject(*project, file, tabs, activeTab)) {
        delete project;
        return nullptr;
    }
    // Done before adopt announces the project, so listeners of projectAdded already find it
    // without its file name.
    if (const Project::UntitledCopy why = untitledCopyOf(file); why != Project::UntitledCopy::No)
        project->makeUntitledCopy(why);
    adopt(project);
    return project;
}

void Manager::adopt(Project* project) {
    m_activeProject = project;
    m_projects.append(project);
    connect(project, qOverload<Project*>(&Project::destroyed), this, &Manager::on_project_destroyed);
    // Connected before the relay to Manager::projectWasModified below: Qt calls slots in the order
    // of connection, so the save actions are up to date when outside listeners hear of the change.
    connect(project, &Project::projectWasModified, this, &Manager::on_project_wasModified);
    // By name: the device is only declared here, which typed connections of
    // its pointer do not accept.
    connect(project, SIGNAL(deviceAdded(tolvane::project::Device*, tolvane::project::Project*)), this,
            SLOT(on_project_deviceAdded(tolvane::project::Device*, tolvane::project::Project*)));
    // The signatures are matched as text at run time, so they must repeat the declared types with
    // their namespaces.
    connect(project, SIGNAL(deviceRemoved(tolvane::project::Device*, tolvane::project::Project*)), this,
            SLOT(on_project_deviceRemoved(tolvane::project::Device*, tolvane::project::Project*)));
    connect(project, &Project::displayNameChanged, this, &Manager::on_project_displayNameChanged);
    connect(project, &Project::activeProgramChanged, this, &Manager::activeProgramChanged);
    connect(project, &Project::projectWasModified, this, &Manager::projectWasModified);
    connect(project, &Project::deviceNameChanged, this, &Manager::deviceNameChanged);
    emit projectAdded(project);
    emit activeProjectChanged(project);
}

void Manager::setActiveProject(Project* project) {
    m_activeProject = project;
    emit activeProjectChanged(project);
    // The device active until now may belong to the project just left.
    setActiveDevice(nullptr);
    updateActions();
}

void Manager::setActiveDevice(Device* device) {
    m_activeDevice = device;
    emit activeDeviceChanged(device);
}

void Manager::terminateExecutions() {
    const QList<Project*> projects = m_projects;
    for (Project* project : projects)
        project->on_terminate();
}

void Manager::on_project_destroyed(Project* project) {
    // Runs inside the project's destructor, which emits the signal while its devices still exist.
    // The list loses the project before anyone hears that the active one changed.
    m_projects.removeOne(project);
    if (project == m_activeProject)
        setActiveProject(nullptr);
    emit projectRemove(project);
}

void Manager::on_project_wasModified(Project* project) {
    if (project == m_activeProject)
        updateActions();
}

void Manager::on_project_deviceAdded(Device* device, Project* project) {
    emit projectDeviceAdded(device, project);
}

void Manager::on_project_deviceRemoved(Device* device, Project* project) {
    emit projectDeviceRemoved(device, project);
}

void Manager::on_project_displayNameChanged(const QString& name, Project* project) {
    emit projectDisplayNameChanged(name, project);
}

void Manager::updateActions() {
    if (m_saveAction)
        m_saveAction->setEnabled(m_activeProject && m_activeProject->isModified());
    if (m_saveAsAction)
        m_saveAsAction->setEnabled(m_activeProject != nullptr);
}

} // namespace tolvane::project
