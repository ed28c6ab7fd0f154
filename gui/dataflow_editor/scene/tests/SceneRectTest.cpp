// The room a user scrolls in: the scene rect starts as four screens around the
// origin and grows, never shrinks, to take in what is drawn, once a load, an
// edit or an undo step has put its items in.
#include "SceneFixture.h"
#include "testing/BuildTree.h"
#include "util/PluginLoader.h"
#include "tolvane/sdf/model/TextItem.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

// The rect a new scene starts with.
QRectF startingRoom() {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    return QRectF(-2.0 * desktop.width(), -2.0 * desktop.height(), 4.0 * desktop.width(),
                  4.0 * desktop.height());
}

// Far beyond the starting room, to the lower right and the upper left.
QPointF farLowerRight() {
    return startingRoom().bottomRight() + QPointF(600, 420);
}
QPointF farUpperLeft() {
    return startingRoom().topLeft() - QPointF(300, 240);
}

class SceneRect : public SceneTest {
protected:
    // The room as it was, widened by everything on the scene now.
    QRectF widened(const QRectF& room) const { return room.united(scene->itemsBoundingRect()); }
};

// Compares two rects; a failure shows both.
::testing::AssertionResult sameRect(const QRectF& actual, const QRectF& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto text = [](const QRectF& rect) {
        return QStringLiteral("(%1, %2) %3 x %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    return ::testing::AssertionFailure() << text(actual).toStdString() << " instead of "
                                         << text(expected).toStdString();
}

TEST_F(SceneRect, ALoadTakesInEveryBlockAndText) {
    addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    addBlock("ZEB GmbH Absolute Value", farLowerRight());
    controller->createTextItem(farUpperLeft(), QStringLiteral("far note"));
    showScene();
    EXPECT_FALSE(startingRoom().contains(scene->itemsBoundingRect())) << "the test needs items outside";
    EXPECT_TRUE(sameRect(scene->sceneRect(), widened(startingRoom())));
}

TEST_F(SceneRect, AnEmptySubprogramKeepsTheStartingRoom) {
    showScene();
    EXPECT_TRUE(sameRect(scene->sceneRect(), startingRoom()));
}

// Each step: its items are in once it is done, and what it took away leaves
// the room as it was.
TEST_F(SceneRect, EditsAndUndoStepsWidenItByWhatTheyInserted) {
    const auto block = addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    showScene();

    controller->copy({block->index()}, {}, {});
    controller->pasteAt(farLowerRight());
    const QRectF afterPaste = scene->sceneRect();
    EXPECT_FALSE(startingRoom().contains(afterPaste));
    EXPECT_TRUE(sameRect(afterPaste, widened(startingRoom()))) << "a paste, one edit";

    stack().undo();
    EXPECT_TRUE(sameRect(scene->sceneRect(), afterPaste)) << "the room never shrinks";
    stack().redo();
    EXPECT_TRUE(sameRect(scene->sceneRect(), afterPaste));

    // Moved far away by a drag, the block takes its room along.
    dynamic_cast<QGraphicsItem*>(scene->item(block->index()))->setSelected(true);
    scene->moveSelection(block->index(), farUpperLeft());
    const QRectF afterMove = scene->sceneRect();
    EXPECT_FALSE(afterPaste.contains(afterMove));
    EXPECT_TRUE(sameRect(afterMove, widened(afterPaste))) << "a move";

    // Placed far away outside an edit, removed, and put back by an undo step.
    const QPointF farther = farLowerRight() * 2;
    controller->setData(block->index(), farther, Position);
    ASSERT_TRUE(sameRect(scene->sceneRect(), afterMove)) << "no edit, no room";
    scene->removeSelection();
    ASSERT_FALSE(scene->item(block->index()));
    stack().undo();
    ASSERT_TRUE(scene->item(block->index()));
    EXPECT_TRUE(scene->sceneRect().contains(farther));
    EXPECT_TRUE(sameRect(scene->sceneRect(), widened(afterMove))) << "the undo of a removal";
}

// The drawing's extent without the scene's sorting of every item: what
// itemsBoundingRect gives, over blocks with widgets, names, value boxes and
// hidden connectors, lines, texts and a net being drawn.
TEST_F(SceneRect, TheDrawingRectHoldsEveryItemAsItemsBoundingRectDoes) {
    static const bool searched = [] {
        util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
        return true;
    }();
    (void)searched;
    const auto first = addBlock("ZEB GmbH Absolute Value", QPointF(-300, 0));
    const auto second = addBlock("ZEB GmbH Addition", QPointF(180, 96));
    const auto constant = addBlock("ZEB GmbH Constant", QPointF(-420, 240));
    controller->addNet(&output(first, "abs"), &input(second, "summand1"));
    controller->setData(first->index(), true, NameVisible);
    controller->setData(second->index(), QStringLiteral("a rather long name for a block"), Name);
    controller->createTextItem(QPointF(600, -240), QStringLiteral("a note"));
    showScene();
    ASSERT_TRUE(blockItem(constant)->widget()) << "the constant's widget is drawn too";
    EXPECT_TRUE(sameRect(scene->drawingRect(), scene->itemsBoundingRect()));

    scene->startNetDrawing(output(second, "sum").index());
    ASSERT_TRUE(scene->isDrawingNet());
    EXPECT_TRUE(sameRect(scene->drawingRect(), scene->itemsBoundingRect())) << "while a net is drawn";
}

} // namespace
