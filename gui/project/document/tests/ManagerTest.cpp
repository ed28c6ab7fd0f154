#include "tolvane/project/Manager.h"

#include "testing/ProjectFiles.h"
#include "tolvane/project/Project.h"
#include "zeb_qt_testing/SignalLog.h"

#include <QAction>
#include <QSignalSpy>
#include <QUndoCommand>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using tolvane::project::Manager;
using tolvane::project::Project;

// By name: the device is only declared here.
const char* const activeDeviceChanged = SIGNAL(activeDeviceChanged(tolvane::project::Device*));

class ProjectManager : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    ProjectManager() { manager().setSaveActions(&m_save, &m_saveAs); }
    ~ProjectManager() override { Manager::done(); }

    static Manager& manager() { return Manager::singleton(); }

    util::XmlSerializer m_running;
    QAction m_save;
    QAction m_saveAs;
};

TEST_F(ProjectManager, ANewProjectBecomesActiveAfterItIsAnnounced) {
    QSignalSpy added(&manager(), &Manager::projectAdded);
    QSignalSpy active(&manager(), &Manager::activeProjectChanged);
    QSignalSpy device(&manager(), activeDeviceChanged);
    Project* project = manager().createNewProject();
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<Project*>(), project);
    ASSERT_EQ(active.count(), 1);
    EXPECT_EQ(active.at(0).at(0).value<Project*>(), project);
    EXPECT_EQ(device.count(), 0);
    EXPECT_EQ(manager().activeProject(), project);
    EXPECT_EQ(manager().projects(), QList<Project*>{project});
    EXPECT_TRUE(project->orvogenProject());
}

// Destroying the active project forgets it and its device before the
// project's removal is announced; another project's end is announced alone.
TEST_F(ProjectManager, DestroyingTheActiveProjectForgetsItFirst) {
    Project* first = manager().createNewProject();
    Project* second = manager().createNewProject();
    QSignalSpy active(&manager(), &Manager::activeProjectChanged);
    QSignalSpy device(&manager(), activeDeviceChanged);
    // Each entry notes how often the device was forgotten before it.
    zeb_qt_testing::SignalLog log;
    QObject::connect(&manager(), &Manager::activeProjectChanged,
                     [&] { log.add(QString("active after %1").arg(device.count())); });
    QObject::connect(&manager(), &Manager::projectRemove,
                     [&] { log.add(QString("remove after %1").arg(device.count())); });

    delete first;
    EXPECT_EQ(log.take(), QStringList{"remove after 0"});
    delete second;
    EXPECT_EQ(log.take(), (QStringList{"active after 0", "remove after 1"}));
    EXPECT_EQ(active.at(0).at(0).value<Project*>(), nullptr);
    EXPECT_EQ(manager().activeProject(), nullptr);
    EXPECT_TRUE(manager().projects().isEmpty());
    EXPECT_FALSE(m_saveAs.isEnabled());
}

TEST_F(ProjectManager, SaveFollowsTheActiveProjectsModification) {
    Project* first = manager().createNewProject();
    Project* second = manager().createNewProject();
    manager().setActiveProject(first);
    EXPECT_FALSE(m_save.isEnabled());
    EXPECT_TRUE(m_saveAs.isEnabled());

    second->setLayoutModified(true);
    EXPECT_FALSE(m_save.isEnabled());
    first->undoStack()->push(new QUndoCommand("Edit"));
    EXPECT_TRUE(m_save.isEnabled());
    first->undoStack()->undo();
    EXPECT_FALSE(m_save.isEnabled());
    manager().setActiveProject(second);
    EXPECT_TRUE(m_save.isEnabled());
    manager().setActiveProject(nullptr);
    EXPECT_FALSE(m_save.isEnabled());
    EXPECT_FALSE(m_saveAs.isEnabled());
}

TEST_F(ProjectManager, RelaysTheProjectsSignalsUnderOneSender) {
    Project* project = manager().createNewProject();
    QSignalSpy modified(&manager(), &Manager::projectWasModified);
    QSignalSpy names(&manager(), &Manager::projectDisplayNameChanged);
    QSignalSpy programs(&manager(), &Manager::activeProgramChanged);
    project->setLayoutModified(true);
    project->setFileInfo(QFileInfo("/tmp/plant.trvx"));
    project->setActiveProgram(nullptr);
    ASSERT_EQ(modified.count(), 1);
    EXPECT_EQ(modified.at(0).at(0).value<Project*>(), project);
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), "plant.trvx");
    EXPECT_EQ(names.at(0).at(1).value<Project*>(), project);
    EXPECT_EQ(programs.count(), 1);
    EXPECT_EQ(project->orvogenProject()->filename(), "plant.trvx");
}

TEST_F(ProjectManager, SettingTheActiveProjectForgetsTheActiveDevice) {
    Project* project = manager().createNewProject();
    QSignalSpy device(&manager(), activeDeviceChanged);
    manager().setActiveProject(project);
    ASSERT_EQ(device.count(), 1);
    EXPECT_EQ(manager().activeDevice(), nullptr);
}

} // namespace
