#include "SceneFixture.h"
#include "tolvane/sdf/model/actions/SetData.h"

#include <QMouseEvent>

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

// Two blocks side by side and a net between them, in a view.
class Selecting : public ViewedSceneTest {
protected:
    void SetUp() override {
        net = controller->addNet(&output(first, "abs"), &input(second, "in"));
        open();
    }

    void click(const QPointF& scenePoint, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, pointOf(scenePoint));
    }
    void drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, pointOf(from));
        QMouseEvent move(QEvent::MouseMove, QPointF(pointOf(to)),
                         view->viewport()->mapToGlobal(QPointF(pointOf(to))), Qt::NoButton, Qt::LeftButton,
                         modifiers);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, pointOf(to));
    }
    QList<QGraphicsItem*> selected() const { return scene->selectedItems(); }

    std::shared_ptr<ActorItem> first = addBlock("ZEB GmbH Absolute Value", QPointF(-60, 0));
    std::shared_ptr<ActorItem> second = addBlock("ZEB GmbH Absolute Value", QPointF(60, 0));
    std::shared_ptr<NetItem> net;
};

TEST_F(Selecting, AClickSelectsOneItemAndCtrlTogglesIt) {
    click(QPointF(-60, 0));
    EXPECT_EQ(selected(), QList<QGraphicsItem*>({blockItem(first)}));
    click(QPointF(60, 0), Qt::ControlModifier);
    EXPECT_EQ(selected().size(), 2);
    click(QPointF(60, 0), Qt::ControlModifier);
    EXPECT_EQ(selected(), QList<QGraphicsItem*>({blockItem(first)})) << "Ctrl deselects a selected block";
    click(QPointF(60, 0));
    EXPECT_EQ(selected(), QList<QGraphicsItem*>({blockItem(second)}));
    click(QPointF(0, 90));
    EXPECT_TRUE(selected().isEmpty()) << "the background clears the selection";
}

TEST_F(Selecting, AClickOnALineSelectsIt) {
    click(QPointF(0, 0));
    EXPECT_EQ(selected(), QList<QGraphicsItem*>({lineItem(*net)}));
    EXPECT_EQ(lineItem(*net)->zValue(), 20);
}

// A line drawn across a block never hides the block from a click.
TEST_F(Selecting, AClickOnALineOverABlockSelectsTheBlock) {
    const auto third = addBlock("ZEB GmbH Absolute Value", QPointF(0, 120));
    lineItem(*net)->setEnds(QLineF(QPointF(-120, 120), QPointF(120, 120)), false);
    ASSERT_TRUE(lineItem(*net)->contains(lineItem(*net)->mapFromScene(QPointF(0, 120))));
    click(QPointF(0, 120));
    EXPECT_EQ(selected(), QList<QGraphicsItem*>({blockItem(third)}));
}

TEST_F(Selecting, ARubberBandSelectsWhatItTouches) {
    drag(QPointF(-100, -40), QPointF(-50, 40));
    EXPECT_EQ(selected(), QList<QGraphicsItem*>({blockItem(first)}));
    EXPECT_FALSE(scene->rubberBand().scene()) << "gone with the release";
    drag(QPointF(-100, -40), QPointF(100, 40));
    EXPECT_EQ(selected().size(), 3) << "both blocks and the line";
}

TEST_F(Selecting, CtrlDragOnABlockStartsARubberBand) {
    drag(QPointF(-60, 0), QPointF(100, 40), Qt::ControlModifier);
    EXPECT_TRUE(blockItem(second)->isSelected());
    EXPECT_TRUE(blockItem(first)->isSelected());
    EXPECT_EQ(first->data(Position).toPointF(), QPointF(-60, 0)) << "nothing moved";
}

TEST_F(Selecting, TheMagnifierDrawsItsRectangleAndSelectsNothing) {
    tolvane::Actions::singleton().magnifier.setChecked(true);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pointOf(QPointF(-60, 0)));
    EXPECT_EQ(scene->magnifierRect().scene(), scene.get());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pointOf(QPointF(60, 40)));
    EXPECT_FALSE(scene->magnifierRect().scene());
    EXPECT_TRUE(selected().isEmpty());
}

// The block's menu entries act through the undo stack.
TEST_F(Selecting, HidingAndShowingTheNameAreUndoableEdits) {
    schematic::ActorItem* block = blockItem(first);
    ASSERT_FALSE(block->nameItem()->isVisible());
    block->on_showNameItem_triggered(true);
    EXPECT_TRUE(block->nameItem()->isVisible());
    block->on_showNameItem_triggered(false);
    EXPECT_FALSE(block->nameItem()->isVisible());
    ASSERT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().text(0), QStringLiteral("Show name"));
    EXPECT_EQ(stack().text(1), QStringLiteral("Hide name"));
    stack().undo();
    EXPECT_TRUE(block->nameItem()->isVisible());
    block->on_propertiesAction_triggered();
    EXPECT_TRUE(first->data(DialogVisible).toBool());
}

} // namespace
