// The tab of each shipped demonstration's subprogram, opened as the program
// opens the file, with the program's services started: the pictures of the
// blocks in the library pane and on the schematic, the pane's count of the
// blocks placed, and the drawing fitted into the view. Saved as pictures for a person to look at.

#include "../../../shell/startup/tests/StartedProgram.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "tolvane/componentlibrary/LibraryItems.h"
#include "tolvane/componentlibrary/LibraryWidget.h"
#include "tolvane/componentlibrary/TreeView.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/View.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace demo_tab_testing {
namespace {

using tolvane::project::Manager;
using tolvane::project::Project;
using tolvane::project::SDFView;
namespace roles = tolvane::sdf::model;

// A picture of one colour says nothing: the stand-in for a missing one.
bool showsSomething(const QPixmap& picture) {
    const QImage image = picture.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

// The unit variants in the pane's tree below `parent`, by name, with their pictures.
void collectVariants(const QAbstractItemModel& model, const QModelIndex& parent,
                     std::vector<std::pair<QString, QPixmap>>& variants) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex entry = model.index(row, 0, parent);
        if (model.data(entry, tolvane::componentlibrary::ItemTypeRole).toInt() ==
            tolvane::componentlibrary::Item::ActorVariantKind)
            variants.emplace_back(model.data(entry).toString(),
                                  model.data(entry, Qt::DecorationRole).value<QIcon>().pixmap(25, 25));
        collectVariants(model, entry, variants);
    }
}

class DemoTab : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    ~DemoTab() override {
        m_tabs.reset();
        Manager::singleton().setActiveProject(nullptr);
        Manager::done();
    }

    // The demonstration opened as the program opens it, its subprogram's tab
    // added to a shown project view and made current, as the program raises it.
    void showDemo() {
        const auto file = testing_support::stagedDataDir() / "examples/Trenvik Vesk" / GetParam();
        const testing_support::CapturedLog log;
        m_project = Manager::singleton().createProjectFromFile(
            QFileInfo(QString::fromStdString(file.string())), nullptr, nullptr);
        ASSERT_NE(m_project, nullptr) << file << ": " << ::testing::PrintToString(log.complaints());
        m_controller = std::dynamic_pointer_cast<tolvane::sdf::model::Model>(m_project->sdfModels().value(0));
        ASSERT_TRUE(m_controller);
        m_tabs = std::make_unique<QTabWidget>();
        m_tabs->addTab(new QWidget, "Main");
        m_tabs->resize(1200, 700);
        Manager::singleton().setActiveProject(m_project);
        m_tabs->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_tabs.get()));
        m_tab = new SDFView(nullptr, m_controller);
        m_tabs->addTab(m_tab, m_controller->sdfModel()->getName().toQString());
        m_tabs->setCurrentWidget(m_tab);
        QApplication::processEvents();
    }

    std::string name() const {
        const std::string file = GetParam();
        return file.substr(0, file.find('.'));
    }

    Project* m_project = nullptr;
    std::shared_ptr<tolvane::sdf::model::Model> m_controller;
    std::unique_ptr<QTabWidget> m_tabs;
    SDFView* m_tab = nullptr;
};

TEST_P(DemoTab, ShowsEveryBlockWithItsPictureInThePaneAndOnTheSchematic) {
    ASSERT_NO_FATAL_FAILURE(showDemo());
    std::vector<std::pair<QString, QPixmap>> variants;
    collectVariants(*m_tab->library()->treeView()->model(), QModelIndex(), variants);
    EXPECT_GT(variants.size(), 10u);
    for (const auto& [variant, picture] : variants)
        EXPECT_TRUE(showsSomething(picture)) << variant.toStdString();

    const auto items =
        m_controller->data(roles::ModelIndex(), roles::ItemIndices).value<roles::ModelIndexList>();
    int blocks = 0;
    for (const roles::ModelIndex& index : items) {
        if (m_controller->data(index, roles::Type).toInt() != roles::BlockItem)
            continue;
        ++blocks;
        EXPECT_TRUE(showsSomething(m_controller->data(index, roles::Icon).value<QPixmap>()))
            << m_controller->data(index, roles::Name).toString().toStdString();
    }
    EXPECT_GT(blocks, 0);
    zeb_qt_testing::saveScreenshot(*m_tabs, "demo_tab_" + name());
}

// The variant rows of the pane's tree below `parent`: the "Used" numbers by variant name, summed.
void collectUsed(const QAbstractItemModel& model, const QModelIndex& parent,
                 std::map<std::string, int>& used) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex entry = model.index(row, 0, parent);
        if (model.data(entry, tolvane::componentlibrary::ItemTypeRole).toInt() ==
            tolvane::componentlibrary::Item::ActorVariantKind)
            used[model.data(entry, tolvane::componentlibrary::VariantNameRole).toString().toStdString()] +=
                model.data(entry.siblingAtColumn(2)).toInt();
        collectUsed(model, entry, used);
    }
}

// Every block on the schematic counts once under "Used", the blocks of the
// board's modules too.
TEST_P(DemoTab, ThePaneCountsTheBlocksTheSubprogramHolds) {
    ASSERT_NO_FATAL_FAILURE(showDemo());
    const auto variants = m_project->orvogenProject()->actorVariantRegistry();
    std::map<std::string, int> placed;
    for (const auto& block : m_controller->actorItems())
        ++placed[variants->getType(block->actor()->getVariantId())->getName().toStdString()];
    std::map<std::string, int> used;
    collectUsed(*m_tab->library()->treeView()->model(), QModelIndex(), used);
    std::erase_if(used, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(used, placed);
}

// The whole drawing, value boxes, names and lines too, is in sight, clear of
// the edges, as large as fits but never enlarged; a drawing that would fit
// only with texts too small to read (PONG) opens at a legible scale, its top
// left in sight.
TEST_P(DemoTab, OpensWithTheDrawingFittedIntoTheViewReadably) {
    ASSERT_NO_FATAL_FAILURE(showDemo());
    auto& view = *m_tab->schematicView();
    const QRectF drawing = m_tab->model()->itemsBoundingRect();
    ASSERT_FALSE(drawing.isEmpty());
    constexpr double margin = 6;
    constexpr double legible = 0.8;
    const QSizeF room = QSizeF(view.viewport()->size()) - QSizeF(2 * margin, 2 * margin);
    const double fitting = std::min(
        {1.0, room.width() / std::floor(drawing.width()), room.height() / std::floor(drawing.height())});
    const double expected = std::max(fitting, legible);
    EXPECT_EQ(fitting < legible, name() == "pong") << "the demonstration too large to fit legibly";
    EXPECT_NEAR(view.transform().m11(), expected, 1e-3);
    EXPECT_NEAR(view.transform().m22(), expected, 1e-3);
    const QRectF shown = view.mapFromScene(drawing).boundingRect();
    const QRectF inside =
        QRectF(view.viewport()->rect()).adjusted(margin - 1, margin - 1, 1 - margin, 1 - margin);
    if (fitting >= legible) {
        // Within two pixels: the scale is taken over whole scene units and the
        // centre falls on a whole pixel.
        EXPECT_LE(QLineF(shown.center(), QRectF(view.viewport()->rect()).center()).length(), 2.0);
        EXPECT_TRUE(inside.contains(shown))
            << "the drawing at " << shown.x() << ", " << shown.y() << " (" << shown.width() << " by "
            << shown.height() << ") in a viewport of " << view.viewport()->width() << " by "
            << view.viewport()->height();
    } else {
        EXPECT_NEAR(shown.left(), inside.left() + 1, 1.0);
        EXPECT_NEAR(shown.top(), inside.top() + 1, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DemoTab, ::testing::Values("blinky.trvx", "pong.trvx", "LumbrelVesk.trvx"),
                         [](const auto& info) {
                             const std::string file = info.param;
                             return file.substr(0, file.find('.'));
                         });

} // namespace
} // namespace demo_tab_testing
