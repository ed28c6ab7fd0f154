// A device renamed in the project: the blocks of that device show the new
// name on the schematic at once, and undo gives them the old one back.

#include "../../../shell/startup/tests/StartedProgram.h"
#include "testing/BuildTree.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/actions/RenameDeviceInstance.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/Model.h"

#include <QGraphicsTextItem>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using tolvane::project::Manager;
namespace roles = tolvane::sdf::model;

class DeviceRename : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    // The blinky demonstration, opened as the program opens it, with its
    // subprogram's tab shown.
    DeviceRename() {
        const auto file = testing_support::stagedDataDir() / "examples/Trenvik Vesk/blinky.trvx";
        m_project = Manager::singleton().createProjectFromFile(QFileInfo(QString::fromStdString(file.string())),
                                                               nullptr, nullptr);
        if (!m_project)
            return;
        Manager::singleton().setActiveProject(m_project);
        m_controller = std::dynamic_pointer_cast<roles::Model>(m_project->sdfModels().value(0));
        m_tab = new tolvane::project::SDFView(nullptr, m_controller);
        m_tabs.addTab(m_tab, QStringLiteral("Blinky"));
        m_tabs.resize(900, 600);
        m_tabs.show();
    }
    ~DeviceRename() override {
        delete m_tab;
        Manager::singleton().setActiveProject(nullptr);
        Manager::done();
    }

    // The device label each block of the board shows on the schematic.
    QStringList boardLabels() const {
        QStringList shown;
        const auto items = m_controller->data(roles::ModelIndex(), roles::ItemIndices).value<roles::ModelIndexList>();
        for (const roles::ModelIndex& index : items) {
            if (m_controller->data(index, roles::Type).toInt() != roles::BlockItem ||
                m_controller->data(index, roles::DeviceName).toString().isEmpty())
                continue;
            const auto* block = dynamic_cast<tolvane::sdf::schematic::ActorItem*>(m_tab->model()->item(index));
            shown << (block && block->labelItem() ? block->labelItem()->toPlainText() : QStringLiteral("?"));
        }
        return shown;
    }
    bool allBoardLabelsRead(const QString& name) const {
        const QStringList labels = boardLabels();
        return !labels.isEmpty() && labels == QStringList(labels.size(), name);
    }

    tolvane::project::Project* m_project = nullptr;
    std::shared_ptr<roles::Model> m_controller;
    QTabWidget m_tabs;
    tolvane::project::SDFView* m_tab = nullptr;
};

TEST_F(DeviceRename, TheBlocksOfARenamedDeviceShowItsNewName) {
    ASSERT_TRUE(m_project);
    ASSERT_TRUE(allBoardLabelsRead("Trenvik Vesk")) << boardLabels().join(", ").toStdString();
    tolvane::project::DevicePtr board;
    for (const auto& device : m_project->devices())
        if (device->name() == "Trenvik Vesk")
            board = device;
    ASSERT_TRUE(board);

    m_project->undoStack()->push(new tolvane::project::actions::RenameDeviceInstance(board, "MyBoard"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return allBoardLabelsRead("MyBoard"); }, 5000))
        << boardLabels().join(", ").toStdString();
    m_project->undoStack()->undo();
    EXPECT_TRUE(QTest::qWaitFor([this] { return allBoardLabelsRead("Trenvik Vesk"); }, 5000))
        << boardLabels().join(", ").toStdString();
}

} // namespace
