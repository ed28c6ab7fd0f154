// A subprogram of 1,000 blocks opened from its file as the program opens it,
// edited through the global actions and taken back by undo: what its
// schematic shows after each step (blocks where they stand, their value
// boxes, every line's routed drawing, the room to scroll in, the selection) is compared by
// content with what it showed before.

#include "../../../shell/startup/tests/StartedProgram.h"
#include "testing/LaidOutProjects.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/Actions.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/LineItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/ValueItem.h"
#include "tolvane/sdf/schematic/View.h"

#include <QApplication>
#include <cmath>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <fstream>
#include <memory>

namespace large_subprogram_testing {
namespace {

using tolvane::project::Manager;
using tolvane::project::Project;
namespace roles = tolvane::sdf::model;
namespace schematic = tolvane::sdf::schematic;

// A grid of 25 rows by 40 columns gives 1,000 blocks. Each block but the last of its row has a
// line to its neighbour, so the tests expect 25 * 39 = 975 lines and 1,975 selectable items.
constexpr int rows = 25;
constexpr int columns = 40;

// The started program is shared by the whole suite, while each test opens its own project in its
// own view. If the constructor fails, m_tab stays null, so a test has to assert m_tab before it
// uses scene(), stack() or blocks().
class LargeSubprogram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    // EXPECT is used because the fatal ASSERT macros contain a return statement that a constructor
    // does not allow. The early return on a null project leaves m_view and m_tab empty.
    LargeSubprogram() {
        const auto file = m_directory.path() / "grid.trvx";
        std::ofstream(file) << laid_out_projects::gridProject(rows, columns);
        QMap<int, std::shared_ptr<orvogen::sdf::Model>> tabs;
        int activeTab = -1;
        // The call fills tabs and activeTab, and openTabs below takes both to bring up the tabs
        // stored in the file.
        Project* project = Manager::singleton().createProjectFromFile(
            QFileInfo(QString::fromStdString(file.string())), &tabs, &activeTab);
        EXPECT_NE(project, nullptr);
        if (!project)
            return;
        m_view = std::make_unique<tolvane::project::View>(project);
        m_view->openTabs(tabs, activeTab);
        m_view->resize(1200, 800);
        m_view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        // The cast gives null when the current tab is not a subprogram's tab, which the next line
        // reports.
        m_tab = qobject_cast<tolvane::project::SDFView*>(m_view->currentWidget());
        EXPECT_TRUE(m_tab);
        settle();
    }
    // The view goes first, which leaves m_tab dangling. The global actions outlive the test, so a
    // paste state left disabled here would carry over into the next one.
    ~LargeSubprogram() override {
        m_view.reset();
        Manager::singleton().setActiveProject(nullptr);
        tolvane::Actions::singleton().setPasteEnabled(true);
    }

    // Handling one event can queue another, so a single pass may leave work behind. Five passes
    // are a fixed bound and do not wait until the queue is empty.
    static void settle() {
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
    }
    schematic::Model& scene() const { return *m_tab->model(); }
    QUndoStack& stack() const { return *m_view->project()->undoStack(); }
    // Counts the blocks of the underlying model, not the graphics items; shown() covers what is
    // drawn.
    int blocks() const { return static_cast<int>(scene().model()->actorItems().size()); }

    // The block and connector a line ends at, as "block.connector".
    QString endOf(const schematic::LineItem& line, roles::DataRole end) const {
        // Two lookups lead from the line to the text: the role picks the connector at the wanted
        // end, and the connector's Block role gives the block that carries it. Both names are then
        // read through the scene's model.
        const auto connector = line.modelData(end).value<roles::ModelIndex>();
        const auto block = scene().data(connector, roles::Block).value<roles::ModelIndex>();
        return scene().data(block, roles::Name).toString() + u'.' + scene().data(connector, roles::Name).toString();
    }

    // Every block with its place, every value box with its text and place,
    // every line with its drawing, the selection and the scene rect, as
    // sorted text.
    QStringList shown() const {
        QStringList state;
        // Graphics items of other kinds match none of the three casts and leave no entry, so a
        // change in them goes unnoticed by the comparisons.
        for (QGraphicsItem* item : scene().items()) {
            const bool selected = item->isSelected();
            if (const auto* block = dynamic_cast<const schematic::ActorItem*>(item)) {
                state << QStringLiteral("block %1 at %2,%3%4")
                             .arg(block->modelData(roles::Name).toString())
                             .arg(block->pos().x())
                             .arg(block->pos().y())
                             .arg(selected ? " selected" : "");
            } else if (const auto* line = dynamic_cast<const schematic::LineItem*>(item)) {
                // The points of the route are part of the entry, so a line that joins the same two
                // connectors along another path counts as a difference.
                QString drawn;
                for (const QPointF& point : line->polygon())
                    drawn += QStringLiteral(" %1,%2").arg(point.x()).arg(point.y());
                state << QStringLiteral("line %1 -> %2:%3%4")
                             .arg(endOf(*line, roles::LineStart), endOf(*line, roles::LineEnd), drawn,
                                  selected ? " selected" : "");
            } else if (const auto* box = dynamic_cast<const schematic::ValueItem*>(item)) {
                // scenePos() gives the place in scene coordinates whatever parent the box has.
                // Hidden boxes are listed too, with a mark, so a box that merely changes its
                // visibility is noticed.
                state << QStringLiteral("box %1 at %2,%3%4")
                             .arg(box->text())
                             .arg(box->scenePos().x())
                             .arg(box->scenePos().y())
                             .arg(box->isVisible() ? "" : " hidden");
            }
        }
        const QRectF room = scene().sceneRect();
        state << QStringLiteral("room %1,%2 %3x%4").arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height());
        // Sorting makes the result independent of the order in which the scene returns its items.
        // It also puts the "room" entry last, after "block", "box" and "line", and the paste test
        // relies on that when it calls removeLast().
        state.sort();
        return state;
    }

    // Declared before the view and therefore destroyed after it, so the project file exists for as
    // long as the view does.
    testing_support::TemporaryDirectory m_directory;
    std::unique_ptr<tolvane::project::View> m_view;
    tolvane::project::SDFView* m_tab = nullptr;
};

// Three snapshots carry the test: opened, removed and undone. Each undo or redo has to reproduce
// one of them as a whole, which also checks routes and value boxes that the counts do not cover.
TEST_F(LargeSubprogram, SelectAllAndDeleteIsUndoneAndRedoneWhole) {
    ASSERT_TRUE(m_tab);
    ASSERT_EQ(blocks(), rows * columns);
    const QStringList opened = shown();
    tolvane::Actions& actions = tolvane::Actions::singleton();

    actions.selectAllAction.trigger();
    settle();
    EXPECT_EQ(scene().selectedCount(), rows * columns + rows * (columns - 1)) << "every block and line";
    actions.removeAction.trigger();
    settle();
    EXPECT_EQ(blocks(), 0);
    EXPECT_EQ(scene().selectedCount(), 0);
    // Fatal, because text(0) on the next line needs an entry. A count of 1 also shows that
    // removing 1,975 items is a single undo step.
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), "Remove selection");
    const QStringList removed = shown();
    // The one entry left is the "room" line, which shown() adds even for an empty scene.
    EXPECT_EQ(removed.size(), 1) << "no block, box or line left: " << removed.join(u'\n').toStdString();

    stack().undo();
    settle();
    const QStringList undone = shown();
    EXPECT_EQ(blocks(), rows * columns);
    EXPECT_EQ(undone, opened) << "the same drawing, nothing selected";
    stack().redo();
    settle();
    EXPECT_EQ(shown(), removed);
    // The second undo shows that the redo left the command able to restore everything again.
    stack().undo();
    settle();
    EXPECT_EQ(shown(), undone);
}

// The paste doubles the grid to 2,000 blocks. Undo has to bring back the drawing but not the
// smaller scene rect, and redo has to bring back the drawing but not necessarily the selection.
TEST_F(LargeSubprogram, APasteOfEveryBlockSelectsWhatItAddedAndIsUndoneWhole) {
    ASSERT_TRUE(m_tab);
    const QStringList opened = shown();
    tolvane::Actions& actions = tolvane::Actions::singleton();
    actions.selectAllAction.trigger();
    actions.copyAction.trigger();
    // Taken before the paste so that the grown scene rect can be checked to still contain the old
    // one.
    const QRectF before = scene().sceneRect();

    actions.pasteAction.trigger();
    settle();
    ASSERT_EQ(blocks(), 2 * rows * columns);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), "Paste");
    // The copies stand one paste step (72, 72) off their originals, and are
    // all that is selected: every pasted block and the lines leaving them.
    int selectedBlocks = 0;
    int selectedLines = 0;
    for (QGraphicsItem* item : scene().selectedItems()) {
        if (const auto* block = dynamic_cast<const schematic::ActorItem*>(item)) {
            ++selectedBlocks;
            // Originals stand on multiples of the pitches, so taking the paste step off a copy's
            // position has to leave no remainder: a copy of a block at 0 stands at 72, and 72 - 72
            // = 0. This checks the grid, not which original a copy belongs to.
            EXPECT_EQ(std::fmod(block->pos().x() - 72, laid_out_projects::columnPitch), 0) << block->pos().x();
            EXPECT_EQ(std::fmod(block->pos().y() - 72, laid_out_projects::rowPitch), 0) << block->pos().y();
        } else if (dynamic_cast<const schematic::LineItem*>(item)) {
            ++selectedLines;
        }
    }
    EXPECT_EQ(selectedBlocks, rows * columns);
    EXPECT_EQ(selectedLines, rows * (columns - 1));
    // The two counts have to add up to the whole selection, so an item of any other kind among the
    // selected would show here.
    EXPECT_EQ(scene().selectedCount(), selectedBlocks + selectedLines);
    EXPECT_TRUE(scene().sceneRect().contains(scene().itemsBoundingRect())) << "the copies can be scrolled to";
    EXPECT_TRUE(scene().sceneRect().contains(before));
    const QStringList pasted = shown();

    stack().undo();
    settle();
    EXPECT_EQ(blocks(), rows * columns);
    QStringList undone = shown();
    QStringList openedInTheGrownRoom = opened;
    // Drops the "room" entry, which sorts last, from both lists, because undo leaves the scene
    // rect at the size the paste gave it.
    openedInTheGrownRoom.removeLast();
    undone.removeLast();
    EXPECT_EQ(undone, openedInTheGrownRoom) << "the drawing as it was, in the room the paste made";
    stack().redo();
    settle();
    EXPECT_EQ(blocks(), 2 * rows * columns);
    QStringList redone = shown();
    // The drawing is the paste's; the selection was the paste's own.
    QStringList pastedUnselected;
    // The mark is taken out of both lists, so the comparison covers places, texts, routes and the
    // room but leaves the selection open.
    for (const QString& line : pasted)
        pastedUnselected << QString(line).remove(QStringLiteral(" selected"));
    for (QString& line : redone)
        line.remove(QStringLiteral(" selected"));
    EXPECT_EQ(redone, pastedUnselected);
}

} // namespace
} // namespace large_subprogram_testing
