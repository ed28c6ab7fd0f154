#include "SceneFixture.h"
#include "tolvane/sdf/model/TextItem.h"
#include "tolvane/sdf/model/actions/SetData.h"

#include <QGraphicsView>
#include <QTextCursor>

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

// A route is whole when it runs from the source connector's centre to the
// target's, leaving to the right and entering from the left, in horizontal
// and vertical segments only.
void expectRoutedBetween(const QPolygonF& route, const QPointF& from, const QPointF& to) {
    ASSERT_GE(route.size(), 2);
    EXPECT_EQ(route.first(), from);
    EXPECT_EQ(route.last(), to);
    EXPECT_GT(route[1].x(), route[0].x()) << "leaves to the right";
    EXPECT_GT(route.last().x(), route[route.size() - 2].x()) << "enters from the left";
    for (qsizetype i = 1; i < route.size(); ++i)
        EXPECT_TRUE(route[i].x() == route[i - 1].x() || route[i].y() == route[i - 1].y()) << i;
}

class Scene : public SceneTest {
protected:
    std::shared_ptr<ActorItem> first = addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    std::shared_ptr<ActorItem> second = addBlock("ZEB GmbH Absolute Value", QPointF(180, 60));
    ConnectorItem& source = output(first, "abs");
    ConnectorItem& target = input(second, "in");
};

TEST_F(Scene, LoadingMirrorsBlocksLinesAndTextsAndRoutesTheLines) {
    const auto net = controller->addNet(&source, &target);
    ASSERT_TRUE(net);
    const auto text = controller->createTextItem(QPointF(60, 150), QStringLiteral("note"));
    showScene();

    ASSERT_TRUE(blockItem(first));
    ASSERT_TRUE(blockItem(second));
    EXPECT_EQ(blockItem(second)->pos(), QPointF(180, 60));
    auto* textItem = dynamic_cast<schematic::TextItem*>(scene->item(text->index()));
    ASSERT_TRUE(textItem);
    EXPECT_EQ(textItem->toPlainText(), QStringLiteral("note"));
    EXPECT_EQ(textItem->pos(), QPointF(60, 150));
    EXPECT_FALSE(scene->focusItem()) << "a loaded text is not being edited";
    EXPECT_FALSE(blockItem(first)->isSelected());
    // The connectors told the controller where they are; the line got its route.
    EXPECT_EQ(source.data(Position).toPointF(), centreOf(source));
    expectRoutedBetween(lineItem(*net)->polygon(), centreOf(source), centreOf(target));
}

TEST_F(Scene, ItemsComeAndGoWithTheController) {
    showScene();
    const auto third = addBlock("ZEB GmbH Absolute Value", QPointF(300, 0));
    ASSERT_TRUE(blockItem(third));
    EXPECT_EQ(scene->selectedItems(), QList<QGraphicsItem*>({blockItem(third)})) << "the only selected item";

    const auto net = controller->addNet(&source, &target);
    ASSERT_TRUE(lineItem(*net));
    expectRoutedBetween(lineItem(*net)->polygon(), centreOf(source), centreOf(target));

    const auto text = controller->createTextItem(QPointF(0, 120), QStringLiteral("new text"));
    auto* textItem = dynamic_cast<schematic::TextItem*>(scene->item(text->index()));
    ASSERT_TRUE(textItem);
    EXPECT_EQ(scene->focusItem(), textItem) << "typing goes into a new text";
    EXPECT_EQ(textItem->textCursor().selectedText(), QStringLiteral("new text"));

    const ModelIndex lineIndex = lineItem(*net)->index();
    const qsizetype before = scene->items().size();
    controller->removeNet(net);
    EXPECT_FALSE(scene->item(lineIndex));
    controller->removeTextItem(text);
    EXPECT_FALSE(scene->item(text->index()));
    const ModelIndex connectorIndex = output(third, "abs").index();
    ASSERT_TRUE(scene->item(connectorIndex));
    controller->removeActorItem(third);
    EXPECT_FALSE(blockItem(third));
    EXPECT_FALSE(scene->item(connectorIndex)) << "the connectors go with their block";
    EXPECT_LT(scene->items().size(), before);

    controller->insertActorItem(third);
    EXPECT_TRUE(blockItem(third)) << "undoing a removal brings the block back";
}

// Everything an edit changes inside the controller's macro is routed once, at its end.
TEST_F(Scene, AnEditInsideAMacroIsRoutedWhenTheMacroEnds) {
    showScene();
    controller->beginMacro(QStringLiteral("connect"));
    const auto third = addBlock("ZEB GmbH Absolute Value", QPointF(360, 0));
    const auto net = controller->addNet(&source, &target);
    const auto later = controller->addNet(&output(second, "abs"), &input(third, "in"));
    EXPECT_TRUE(lineItem(*net)->polygon().isEmpty());
    EXPECT_TRUE(lineItem(*later)->polygon().isEmpty());
    controller->endMacro(true);
    expectRoutedBetween(lineItem(*net)->polygon(), centreOf(source), centreOf(target));
    expectRoutedBetween(lineItem(*later)->polygon(), centreOf(output(second, "abs")),
                        centreOf(input(third, "in")));
}

// Undoing a move runs outside the controller's macros; the lines still
// follow the block at once.
TEST_F(Scene, UndoingAMoveRoutesTheLinesAgain) {
    const auto net = controller->addNet(&source, &target);
    showScene();
    stack().push(
        new actions::SetData(controller.get(), second, QPointF(240, 120), Position, QStringLiteral("move")));
    expectRoutedBetween(lineItem(*net)->polygon(), centreOf(source), centreOf(target));
    stack().undo();
    EXPECT_EQ(blockItem(second)->pos(), QPointF(180, 60));
    expectRoutedBetween(lineItem(*net)->polygon(), centreOf(source), centreOf(target));
}

// Undoing or redoing a paste is one step of the stack, routed once when the
// step ends: not after every block and line it takes away or brings back.
TEST_F(Scene, RedoingAPasteRoutesItsLinesWhenTheStepEnds) {
    const auto net = controller->addNet(&source, &target);
    controller->copy({first->index(), second->index()}, {net->index()}, {});
    ASSERT_FALSE(controller->paste().isEmpty());
    showScene();
    stack().undo();
    QList<ModelIndex> routedEarly;
    QList<ModelIndex> lines;
    QObject::connect(controller.get(), &Model::dataChanged, scene.get(), [&](ModelIndex index, DataRole role) {
        if (role != ItemInserted || controller->data(index, Type).toInt() != LineItemType)
            return;
        lines.append(index);
        if (!dynamic_cast<schematic::LineItem*>(scene->item(index))->polygon().isEmpty())
            routedEarly.append(index);
    });
    stack().redo();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(routedEarly.isEmpty()) << routedEarly.size() << " lines routed inside the step";
    for (const ModelIndex& line : lines)
        EXPECT_GE(dynamic_cast<schematic::LineItem*>(scene->item(line))->polygon().size(), 2)
            << "routed when the step ended";
}

TEST_F(Scene, UndoingAPasteRoutesTheLinesLeftWhenTheStepEnds) {
    const auto net = controller->addNet(&source, &target);
    const auto blocker = addBlock("ZEB GmbH Absolute Value", QPointF(300, 300));
    controller->copy({blocker->index()}, {}, {});
    showScene();
    const QPolygonF straight = lineItem(*net)->polygon();
    // The pasted block stands in the line's way.
    controller->pasteAt(QPointF(84, 0));
    const QPolygonF around = lineItem(*net)->polygon();
    ASSERT_NE(around, straight) << "the pasted block is not in the line's way";
    int changedInside = 0;
    QObject::connect(controller.get(), &Model::dataChanged, scene.get(), [&](ModelIndex, DataRole role) {
        if (role == ItemRemoved && lineItem(*net)->polygon() != around)
            ++changedInside;
    });
    stack().undo();
    EXPECT_EQ(changedInside, 0) << "routed inside the step";
    EXPECT_NE(lineItem(*net)->polygon(), around) << "routed when the step ended";
    expectRoutedBetween(lineItem(*net)->polygon(), centreOf(source), centreOf(target));
}

TEST_F(Scene, DraggingMovesTheSelectionByWholeGridStepsOnScreenOnly) {
    const auto net = controller->addNet(&source, &target);
    showScene();
    blockItem(second)->setSelected(true);
    scene->beginDrag();
    scene->dragBy(QPointF(5, -5));
    EXPECT_EQ(blockItem(second)->pos(), QPointF(180, 60)) << "less than a grid step";
    scene->dragBy(QPointF(7, 0));
    EXPECT_EQ(blockItem(second)->pos(), QPointF(186, 60));
    // The line is drawn straight between the connectors meanwhile.
    EXPECT_EQ(lineItem(*net)->line(), QLineF(centreOf(source), centreOf(target)));
    EXPECT_EQ(lineItem(*net)->polygon().size(), 2);
    scene->endDrag();
    EXPECT_EQ(second->data(Position).toPointF(), QPointF(180, 60))
        << "the controller hears of it by a command";
}

struct ValueDisplayCase {
    int mode;
    bool showData;
    bool enable;
    int expectedMode;
    bool valuesVisible;
};

class ValueDisplay : public SceneTest, public ::testing::WithParamInterface<ValueDisplayCase> {};

// Turning one mode off leaves the other alone; turning one on replaces the other.
TEST_P(ValueDisplay, ModesOfTheValueBoxes) {
    const auto block = addBlock("ZEB GmbH Absolute Value");
    if (GetParam().mode == Model::ShowData)
        controller->setShowData(true);
    else if (GetParam().mode == Model::ShowToolTips)
        controller->setShowToolTips(true);
    else
        controller->setShowData(false);
    showScene();
    if (GetParam().showData)
        scene->setShowData(GetParam().enable);
    else
        scene->setShowToolTips(GetParam().enable);
    EXPECT_EQ(controller->valueDisplay(), GetParam().expectedMode);
    const auto values = blockItem(block)->valueItems();
    ASSERT_FALSE(values.isEmpty());
    for (const auto* value : values)
        EXPECT_EQ(value->isVisible(), GetParam().valuesVisible);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, ValueDisplay,
    ::testing::Values(ValueDisplayCase{Model::ShowToolTips, true, false, Model::ShowToolTips, true},
                      ValueDisplayCase{Model::ShowData, false, true, Model::ShowToolTips, true},
                      ValueDisplayCase{Model::ShowData, true, false, Model::NoValues, false},
                      ValueDisplayCase{Model::NoValues, true, true, Model::ShowData, true}));

TEST_F(Scene, SelectAllSelectsBlocksLinesAndTextsButNoConnector) {
    const auto net = controller->addNet(&source, &target);
    const auto text = controller->createTextItem(QPointF(0, 120), QStringLiteral("note"));
    showScene();
    scene->selectAll();
    EXPECT_TRUE(blockItem(first)->isSelected());
    EXPECT_TRUE(lineItem(*net)->isSelected());
    EXPECT_TRUE(dynamic_cast<QGraphicsItem*>(scene->item(text->index()))->isSelected());
    EXPECT_FALSE(connectorItem(source)->isSelected());
    EXPECT_EQ(scene->selectedCount(), 4);
}

TEST_F(Scene, TheItemsRectHoldsBlocksAndTextsButNoLine) {
    const auto net = controller->addNet(&source, &target);
    showScene();
    EXPECT_EQ(scene->itemsRect(),
              blockItem(first)->sceneBoundingRect() | blockItem(second)->sceneBoundingRect());
    EXPECT_TRUE(scene->sceneRect().contains(scene->itemsRect()));
}

} // namespace
