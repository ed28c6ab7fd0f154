#include "SceneFixture.h"
#include "testing/CapturedLog.h"
#include "tolvane/Helpers.h"
#include "tolvane/sdf/model/actions/SetData.h"
#include "zeb/qt/UndoAction.h"
#include "zeb_qt_testing/Application.h"

#include <QMouseEvent>
#include <QToolTip>
#include <utility>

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

// The edit entries of the block's and the text's menus are the Edit menu's,
// with their texts and shortcuts.
TEST_F(Selecting, TheBlockAndTextMenusNameTheirEditEntries) {
    controller->createTextItem(QPointF(0, 90), QStringLiteral("note"));
    const std::string edits = "&Cut|Ctrl+X, C&opy|Ctrl+C, &Delete|Del";
    const QStringList block = contextMenuAt(QPointF(-60, 0));
    EXPECT_EQ(block.mid(0, 3).join(", ").toStdString(), edits);
    EXPECT_FALSE(block.contains(QStringLiteral("|"))) << "an entry without text";
    EXPECT_EQ(contextMenuAt(QPointF(0, 90) + QPointF(5, 5)).join(", ").toStdString(), edits);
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

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

// The kinds of the commands one undo step holds, in order.
QList<int> kindsIn(const QUndoCommand& step) {
    QList<int> kinds;
    for (int i = 0; i < step.childCount(); ++i)
        if (step.child(i)->id() >= 21)
            kinds.append(step.child(i)->id());
    return kinds;
}

class Gestures : public ViewedSceneTest {
protected:
    void SetUp() override { open(); }

    void press(const QPointF& at, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseMove(view->viewport(), pointOf(at));
        QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, pointOf(at));
    }
    void moveTo(const QPointF& to, Qt::MouseButtons buttons = Qt::LeftButton) {
        QMouseEvent move(QEvent::MouseMove, QPointF(pointOf(to)),
                         view->viewport()->mapToGlobal(QPointF(pointOf(to))), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    void release(const QPointF& at) {
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pointOf(at));
    }
    QPointF centreOf(const ConnectorItem& connector) const { return SceneTest::centreOf(connector); }

    std::shared_ptr<ActorItem> first = addBlock("ZEB GmbH Absolute Value", QPointF(-60, 0));
    std::shared_ptr<ActorItem> second = addBlock("ZEB GmbH Absolute Value", QPointF(60, 30));
};

TEST_F(Gestures, DraggingFromAnOutputToAnInputAddsANetInOneStep) {
    const QPointF from = centreOf(output(first, "abs"));
    const QPointF to = centreOf(input(second, "in"));
    press(from);
    EXPECT_TRUE(scene->isDrawingNet());
    EXPECT_FALSE(tolvane::Actions::singleton().magnifier.isEnabled());
    moveTo((from + to) / 2);
    moveTo(to);
    release(to);
    EXPECT_FALSE(scene->isDrawingNet());
    EXPECT_TRUE(tolvane::Actions::singleton().magnifier.isEnabled());
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Add net"));
    EXPECT_EQ(kindsIn(*stack().command(0)), QList<int>({22, 33}));
    ASSERT_EQ(output(first, "abs").data(LineCount).toInt(), 1);
    const auto line = output(first, "abs").data(Lines).value<ModelIndexList>().first();
    const auto* item = dynamic_cast<schematic::LineItem*>(scene->item(line));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->polygon().first(), from) << "routed when the step ended";
    EXPECT_EQ(item->polygon().last(), to);
    stack().undo();
    EXPECT_FALSE(scene->item(line));
}

TEST_F(Gestures, EscapeEndsTheDrawingAndGivesUndoBack) {
    press(centreOf(output(first, "abs")));
    release(centreOf(output(first, "abs")));
    ASSERT_TRUE(scene->isDrawingNet()) << "a click on the start connector goes on drawing";
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, pointOf(QPointF(0, 120)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pointOf(QPointF(0, 120)));
    EXPECT_TRUE(scene->isDrawingNet()) << "neither a right click nor the background ends it";
    stack().push(new actions::SetData(controller.get(), first, true, NameVisible, QStringLiteral("show")));
    EXPECT_FALSE(project.undoAction()->isEnabled()) << "no undo while drawing";
    QTest::keyClick(view->viewport(), Qt::Key_Escape);
    EXPECT_FALSE(scene->isDrawingNet());
    EXPECT_TRUE(project.undoAction()->isEnabled());
    EXPECT_EQ(output(first, "abs").data(LineCount).toInt(), 0);
}

TEST_F(Gestures, AnInputWithANetStartsNoDrawing) {
    controller->addNet(&output(first, "abs"), &input(second, "in"));
    press(centreOf(input(second, "in")));
    EXPECT_FALSE(scene->isDrawingNet());
    release(centreOf(input(second, "in")));
}

// A net can be drawn from an output that already has one: the line that
// leaves the output does not take the press.
TEST_F(Gestures, DraggingFromAnOutputWithANetAddsASecondOne) {
    const auto third = addBlock("ZEB GmbH Absolute Value", QPointF(60, -60));
    const auto net = controller->addNet(&output(first, "abs"), &input(second, "in"));
    const QPointF from = centreOf(output(first, "abs"));
    ASSERT_TRUE(lineItem(*net)->contains(lineItem(*net)->mapFromScene(from))) << "the line covers the output";
    press(from);
    EXPECT_TRUE(scene->isDrawingNet());
    EXPECT_FALSE(lineItem(*net)->isSelected());
    moveTo(centreOf(input(third, "in")));
    release(centreOf(input(third, "in")));
    EXPECT_FALSE(scene->isDrawingNet());
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Add net"));
    EXPECT_EQ(input(third, "in").data(LineCount).toInt(), 1);
    EXPECT_EQ(input(second, "in").data(LineCount).toInt(), 1) << "the first net stays";
}

// The filter that draws the net takes the release of the press that began
// it; the connector that took that press must not keep the mouse, or the
// next press, wherever it falls, would begin at that connector again.
TEST_F(Gestures, EachNetDrawnBeginsAtTheOutputPressed) {
    const auto third = addBlock("ZEB GmbH Absolute Value", QPointF(60, -60));
    for (const auto& [source, target] : {std::pair{first, second}, std::pair{third, first}}) {
        press(centreOf(output(source, "abs")));
        moveTo(centreOf(input(target, "in")));
        release(centreOf(input(target, "in")));
        EXPECT_FALSE(scene->isDrawingNet());
        EXPECT_FALSE(scene->mouseGrabberItem()) << "the start connector keeps the mouse";
    }
    ASSERT_EQ(stack().count(), 2);
    EXPECT_EQ(output(first, "abs").data(LineCount).toInt(), 1);
    EXPECT_EQ(output(third, "abs").data(LineCount).toInt(), 1) << "the second net began at the first output";
    EXPECT_EQ(input(first, "in").data(LineCount).toInt(), 1);
    EXPECT_EQ(input(second, "in").data(LineCount).toInt(), 1);
}

// A drag that ends on a connector that cannot take the net ends the drawing,
// adds nothing, and says why at the pointer and in the log.
struct RefusedEnd {
    const char* title;
    bool fromInput;
    const char* to; // "input", "output" or "connected input"
    const char* reason;
};

void PrintTo(const RefusedEnd& end, std::ostream* stream) {
    *stream << end.title;
}

class RefusedNet : public Gestures, public ::testing::WithParamInterface<RefusedEnd> {};

TEST_P(RefusedNet, EndsTheDrawingAndSaysWhy) {
    const RefusedEnd& end = GetParam();
    const auto third = addBlock("ZEB GmbH Absolute Value", QPointF(-60, -60));
    controller->addNet(&output(third, "abs"), &input(second, "in"));
    const std::string to = end.to;
    ConnectorItem& target =
        to == "output" ? output(second, "abs") : input(to == "input" ? first : second, "in");
    ConnectorItem& start = end.fromInput ? input(third, "in") : output(first, "abs");
    const auto blocks = controller->actorItems().size();
    stack().push(new actions::SetData(controller.get(), first, true, NameVisible, QStringLiteral("show")));
    const testing_support::CapturedLog log;
    press(centreOf(start));
    ASSERT_TRUE(scene->isDrawingNet());
    moveTo(centreOf(target));
    release(centreOf(target));
    EXPECT_FALSE(scene->isDrawingNet()) << "the rubber band does not stay with the pointer";
    EXPECT_EQ(stack().count(), 1) << "nothing added";
    EXPECT_TRUE(project.undoAction()->isEnabled()) << "undo is given back";
    EXPECT_EQ(controller->actorItems().size(), blocks) << "no type cast either";
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8(end.reason));
    EXPECT_EQ(log.complaints(), std::vector<std::string>{std::string("Warning: ") + end.reason});
    EXPECT_TRUE(tolvane::Actions::singleton().magnifier.isEnabled());
    QToolTip::hideText();
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, RefusedNet,
    ::testing::Values(
        RefusedEnd{"InputToInput", true, "input",
                   "An input cannot be connected to another input: draw the net from an output."},
        RefusedEnd{"OutputToOutput", false, "output",
                   "An output cannot be connected to another output: draw the net to an input."},
        RefusedEnd{"OutputToAConnectedInput", false, "connected input",
                   "The input \"in\" already has a net: an input takes one net only."}),
    [](const ::testing::TestParamInfo<RefusedEnd>& info) { return std::string(info.param.title); });

// A click on the start connector and a click on a connector that cannot
// take the net: the second click ends the drawing as a release there would.
TEST_F(Gestures, AClickOnAConnectorThatCannotTakeTheNetEndsTheDrawing) {
    press(centreOf(output(first, "abs")));
    release(centreOf(output(first, "abs")));
    ASSERT_TRUE(scene->isDrawingNet());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pointOf(centreOf(output(second, "abs"))));
    EXPECT_FALSE(scene->isDrawingNet());
    EXPECT_EQ(stack().count(), 0);
    QToolTip::hideText();
}

// A number into a Boolean input goes through a type cast block, placed so
// that the value boxes at both of its ends stay clear of each other and of
// the blocks, for values as long as a run shows them.
TEST_F(Gestures, ATypeCastBlockStandsClearOfTheValueBoxesAtItsEnds) {
    const auto source = addBlock("ZEB GmbH Absolute Value", QPointF(-150, -90));
    const auto target = addBlock("ZEB GmbH Negation", QPointF(150, -60));
    press(centreOf(output(source, "abs")));
    moveTo(centreOf(input(target, "op")));
    release(centreOf(input(target, "op")));
    ASSERT_EQ(controller->actorItems().size(), 5);
    const auto cast = controller->actorItems().last();
    ASSERT_EQ(cast->actor()->getTypeId(), typeId("ZEB GmbH Type Cast"));
    EXPECT_EQ(cast->data(Position).toPointF().y(), centreOf(input(target, "op")).y()) << "on the input's row";

    scene->setShowData(true);
    const QList<std::shared_ptr<ActorItem>> blocks = {source, cast, target};
    for (const QString& value : {QString(), QStringLiteral("0.224005")}) {
        struct Box {
            QString what;
            QRectF rect;
            const ActorItem* owner;
        };
        QList<Box> boxes;
        for (const auto& block : blocks) {
            schematic::ActorItem* item = blockItem(block);
            boxes.append(
                {block->data(Name).toString(), item->geometry().body.translated(item->pos()), block.get()});
            for (schematic::ValueItem* box : item->valueItems()) {
                if (!box->isVisible())
                    continue;
                if (!value.isEmpty())
                    box->setText(box->text() == QStringLiteral("false") ? box->text() : value);
                boxes.append({block->data(Name).toString() + " value " + box->text(),
                              box->sceneBoundingRect(), block.get()});
            }
        }
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            for (qsizetype j = i + 1; j < boxes.size(); ++j) {
                if (boxes[i].owner != boxes[j].owner) {
                    EXPECT_FALSE(boxes[i].rect.intersects(boxes[j].rect))
                        << boxes[i].what.toStdString() << " and " << boxes[j].what.toStdString();
                }
            }
        }
    }
    zeb_qt_testing::saveScreenshot(*view, "type_cast_placement");
}

// The grip bar above the body moves the selection by whole grid steps, as one step.
TEST_F(Gestures, DraggingTheGripBarMovesTheSelectionOnTheGrid) {
    const auto net = controller->addNet(&output(first, "abs"), &input(second, "in"));
    blockItem(second)->setSelected(true);
    const QPointF grip(60, 30 - 16);
    press(grip, Qt::NoModifier);
    moveTo(grip + QPointF(20, 9));
    EXPECT_EQ(blockItem(second)->pos(), QPointF(78, 42)) << "on screen, on the grid";
    release(grip + QPointF(20, 9));
    EXPECT_EQ(second->data(Position).toPointF(), QPointF(78, 42));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Move selection"));
    EXPECT_EQ(lineItem(*net)->polygon().last(), centreOf(input(second, "in"))) << "routed again";
    stack().undo();
    EXPECT_EQ(blockItem(second)->pos(), QPointF(60, 30));
    EXPECT_EQ(lineItem(*net)->polygon().last(), centreOf(input(second, "in")));
}

// The grip bar alone moves a block; the pointer over it shows so. Dragging
// the body selects the block and leaves it in place.
TEST_F(Gestures, TheGripBarShowsThatItMovesAndTheBodyOnlySelects) {
    // The pointer comes from the empty corner: a move to where it already is
    // reaches no item.
    const auto hover = [this](const QPointF& at) {
        QTest::mouseMove(view->viewport(), QPoint(1, 1));
        QTest::mouseMove(view->viewport(), pointOf(at));
    };
    const QPointF grip(60, 30 - 16);
    hover(grip);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::OpenHandCursor) << "over the grip bar";
    const QPointF body(60, 30);
    hover(body);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor) << "over the body";
    press(body);
    moveTo(body + QPointF(30, 24));
    release(body + QPointF(30, 24));
    EXPECT_TRUE(blockItem(second)->isSelected());
    EXPECT_EQ(blockItem(second)->pos(), QPointF(60, 30));
    EXPECT_EQ(stack().count(), 0);
    hover(grip);
    press(grip);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ClosedHandCursor) << "while the bar is held";
    release(grip);
}

TEST_F(Gestures, ADragThatSnapsBackChangesNothing) {
    const QPoint grip = pointOf(QPointF(60, 30 - 16));
    const QPoint back = grip + QPoint(1, 0);
    ASSERT_EQ(tolvane::snapToGrid(sceneAt(grip), 6.0), tolvane::snapToGrid(sceneAt(back), 6.0));
    press(sceneAt(grip));
    moveTo(sceneAt(back));
    release(sceneAt(back));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(blockItem(second)->pos(), QPointF(60, 30));
}

TEST_F(Gestures, RemovingTheSelectionIsOneStepThatTakesTheNetsAlong) {
    const auto net = controller->addNet(&output(first, "abs"), &input(second, "in"));
    const auto text = controller->createTextItem(QPointF(0, 90), QStringLiteral("note"));
    const ModelIndex line = lineItem(*net)->index();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pointOf(QPointF(-60, 0)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      pointOf(QPointF(0, 90) + QPointF(5, 5)));
    ASSERT_EQ(scene->selectedCount(), 2);
    scene->removeSelection();
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Remove selection"));
    EXPECT_FALSE(blockItem(first));
    EXPECT_FALSE(scene->item(line));
    EXPECT_FALSE(scene->item(text->index()));
    stack().undo();
    EXPECT_TRUE(blockItem(first));
    EXPECT_TRUE(scene->item(line));
    EXPECT_TRUE(scene->item(text->index()));
}

TEST_F(Gestures, ADoubleClickOnTheBackgroundAddsATextOnTheGrid) {
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, pointOf(QPointF(20, 100)));
    ASSERT_EQ(stack().count(), 1);
    const auto texts = scene->items();
    schematic::TextItem* added = nullptr;
    for (QGraphicsItem* item : texts)
        if (auto* text = dynamic_cast<schematic::TextItem*>(item))
            added = text;
    ASSERT_TRUE(added);
    EXPECT_EQ(added->toPlainText(), QStringLiteral("New Text"));
    EXPECT_EQ(added->pos(), tolvane::snapToGrid(scene->clickPos(), 6.0));
}

TEST_F(Gestures, ADoubleClickOnABlockOpensItsDialogAndAddsNoText) {
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, pointOf(QPointF(-60, 0)));
    EXPECT_TRUE(first->data(DialogVisible).toBool());
    EXPECT_EQ(stack().count(), 0);
}

} // namespace

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

// A tab closed while a net is being drawn must not leave its project without undo.
TEST_F(SceneTest, ASchematicClosedWhileDrawingGivesUndoBack) {
    const auto block = addBlock("ZEB GmbH Absolute Value");
    showScene();
    stack().push(new actions::SetData(controller.get(), block, true, NameVisible, QStringLiteral("show")));
    scene->startNetDrawing(output(block, "abs").index());
    ASSERT_TRUE(scene->isDrawingNet());
    EXPECT_FALSE(project.undoAction()->isEnabled());
    scene.reset();
    EXPECT_TRUE(project.undoAction()->isEnabled());
    EXPECT_TRUE(tolvane::Actions::singleton().magnifier.isEnabled());
}

} // namespace

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

// Two blocks with a net between them and a text, selected with the mouse.
class Clipboard : public ViewedSceneTest {
protected:
    void SetUp() override {
        net = controller->addNet(&output(first, "abs"), &input(second, "in"));
        open();
    }
    void click(const QPointF& scenePoint, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, pointOf(scenePoint));
    }
    void selectAll() {
        click(QPointF(-60, 0));
        click(QPointF(60, 0), Qt::ControlModifier);
        click(lineItem(*net)->shape().boundingRect().center(), Qt::ControlModifier);
        ASSERT_EQ(scene->selectedItems().size(), 3);
    }
    int count(const QString& type) const {
        int found = 0;
        for (QGraphicsItem* item : scene->items())
            if ((type == "block" && dynamic_cast<schematic::ActorItem*>(item)) ||
                (type == "line" && dynamic_cast<schematic::LineItem*>(item)) ||
                (type == "text" && dynamic_cast<schematic::TextItem*>(item)))
                ++found;
        return found;
    }

    std::shared_ptr<ActorItem> first = addBlock("ZEB GmbH Absolute Value", QPointF(-60, 0));
    std::shared_ptr<ActorItem> second = addBlock("ZEB GmbH Absolute Value", QPointF(60, 0));
    std::shared_ptr<NetItem> net;
};

TEST_F(Clipboard, CutRemovesInOneStepAndPasteBringsTheBlocksAndTheirNetBackSelected) {
    selectAll();
    ASSERT_TRUE(scene->cutSelection());
    EXPECT_EQ(count("block"), 0);
    EXPECT_EQ(count("line"), 0);
    ASSERT_EQ(stack().count(), 1);

    scene->paste();
    ASSERT_EQ(stack().count(), 2);
    EXPECT_EQ(count("block"), 2);
    EXPECT_EQ(count("line"), 1);
    int selectedBlocks = 0;
    int selectedLines = 0;
    for (QGraphicsItem* item : scene->selectedItems()) {
        selectedBlocks += dynamic_cast<schematic::ActorItem*>(item) != nullptr;
        selectedLines += dynamic_cast<schematic::LineItem*>(item) != nullptr;
    }
    EXPECT_EQ(selectedBlocks, 2);
    EXPECT_EQ(selectedLines, 1);
    stack().undo();
    EXPECT_EQ(count("block"), 0);
}

TEST_F(Clipboard, ANetWhoseSourceBlockIsNotCopiedStaysBehind) {
    click(QPointF(60, 0));
    click(lineItem(*net)->shape().boundingRect().center(), Qt::ControlModifier);
    ASSERT_TRUE(scene->copySelection());
    scene->pasteAt(QPointF(0, 120));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(count("block"), 3);
    EXPECT_EQ(count("line"), 1);
    ASSERT_EQ(scene->selectedItems().size(), 1);
    EXPECT_EQ(scene->selectedItems().first()->pos(), QPointF(0, 120));
}

TEST_F(Clipboard, OnlyALineCopiesNothing) {
    click(lineItem(*net)->shape().boundingRect().center());
    EXPECT_FALSE(scene->cutSelection());
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(count("line"), 1);
}

TEST_F(Clipboard, TextsArePastedWithTheBlocks) {
    const auto text = controller->createTextItem(QPointF(0, 60), QStringLiteral("note"));
    ASSERT_EQ(count("text"), 1);
    click(QPointF(-60, 0));
    click(dynamic_cast<schematic::TextItem*>(scene->item(text->index()))->sceneBoundingRect().center(),
          Qt::ControlModifier);
    ASSERT_EQ(scene->selectedItems().size(), 2);
    ASSERT_TRUE(scene->copySelection());
    scene->paste();
    EXPECT_EQ(count("text"), 2);
    EXPECT_EQ(count("block"), 3);
    EXPECT_EQ(scene->selectedItems().size(), 2);
}

} // namespace
