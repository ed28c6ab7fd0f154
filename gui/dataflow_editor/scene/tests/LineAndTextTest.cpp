#include "SceneFixture.h"
#include "testing/CapturedLog.h"
#include "tolvane/sdf/model/TextItem.h"
#include "tolvane/sdf/schematic/GraphicsLineItem.h"
#include "zeb_qt_testing/Application.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainterPath>
#include <QPen>

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

struct HitCase {
    QPointF point;
    bool hit;
};

class LineHits : public ::testing::TestWithParam<HitCase> {};

// A click hits a line within about 9.5 units of it.
TEST_P(LineHits, ClicksNearTheLine) {
    schematic::GraphicsLineItem line(10.0);
    line.setPolygon(QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(100, 80)}));
    EXPECT_EQ(line.contains(GetParam().point), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineHits,
                         ::testing::Values(HitCase{QPointF(50, 9), true}, HitCase{QPointF(50, -10), true},
                                           HitCase{QPointF(50, 11), false}, HitCase{QPointF(50, -12), false},
                                           HitCase{QPointF(108, 40), true}, HitCase{QPointF(111, 40), false},
                                           HitCase{QPointF(40, 40), false}));

// A selection area selects a line only where it touches the drawn line.
TEST(Lines, ASelectionAreaMustTouchTheDrawnLine) {
    QGraphicsScene scene;
    auto* line = new schematic::GraphicsLineItem(10.0);
    line->setPen(QPen(Qt::black, 3));
    line->setFlag(QGraphicsItem::ItemIsSelectable);
    line->setLine(QLineF(0, 0, 100, 0));
    scene.addItem(line);
    QPainterPath near;
    near.addRect(QRectF(QPointF(40, 5), QPointF(60, 30)));
    scene.setSelectionArea(near, Qt::ReplaceSelection, Qt::IntersectsItemShape);
    EXPECT_FALSE(line->isSelected()) << "within the hit area, off the line";
    QPainterPath touching;
    touching.addRect(QRectF(QPointF(40, 1), QPointF(60, 30)));
    scene.setSelectionArea(touching, Qt::ReplaceSelection, Qt::IntersectsItemShape);
    EXPECT_TRUE(line->isSelected());
    EXPECT_EQ(line->line(), QLineF(0, 0, 100, 0));
}

class LineItems : public SceneTest {
protected:
    std::shared_ptr<ActorItem> first = addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    std::shared_ptr<ActorItem> second = addBlock("ZEB GmbH Absolute Value", QPointF(240, 0));
    ConnectorItem& source = output(first, "abs");
    ConnectorItem& target = input(second, "in");
};

TEST_F(LineItems, ASelectedLineIsDrawnLightAndOnTop) {
    const auto net = controller->addNet(&source, &target);
    showScene();
    schematic::LineItem* line = lineItem(*net);
    EXPECT_EQ(line->pen().color(), QColor(2, 15, 128, 127));
    EXPECT_EQ(line->pen().widthF(), 3);
    EXPECT_EQ(line->zValue(), 10);
    line->setSelected(true);
    EXPECT_EQ(line->pen().color(), QColor(253, 216, 137));
    EXPECT_EQ(line->zValue(), 20);
    line->setSelected(false);
    EXPECT_EQ(line->pen().color(), QColor(2, 15, 128, 127));
    EXPECT_EQ(line->zValue(), 10);
}

// New end points take effect with the next routing transaction only.
TEST_F(LineItems, NewEndsWaitForTheNextRoutingTransaction) {
    const auto net = controller->addNet(&source, &target);
    showScene();
    schematic::LineItem* line = lineItem(*net);
    const QPolygonF routed = line->polygon();
    line->setEnds(QLineF(QPointF(17.5, 0), QPointF(221.5, 60)), true);
    EXPECT_EQ(line->polygon(), routed);
    scene->router().processTransaction();
    EXPECT_EQ(line->polygon().first(), QPointF(17.5, 0));
    EXPECT_EQ(line->polygon().last(), QPointF(221.5, 60));
}

// Lines are routed around free texts as around blocks.
TEST_F(LineItems, LinesGoAroundTexts) {
    const auto net = controller->addNet(&source, &target);
    const auto text = controller->createTextItem(QPointF(96, -24), QStringLiteral("in the way"));
    showScene();
    const auto* textItem = dynamic_cast<schematic::TextItem*>(scene->item(text->index()));
    const QRectF blocked = textItem->sceneBoundingRect();
    const QPolygonF route = lineItem(*net)->polygon();
    ASSERT_GT(route.size(), 2);
    for (qsizetype i = 1; i < route.size(); ++i) {
        const QRectF segment = QRectF(route[i - 1], route[i]).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
        EXPECT_FALSE(segment.intersects(blocked)) << i;
    }
}

struct Feed {
    QPointF source;
    const char* input;
};
struct FeedCase {
    const char* what;
    std::vector<Feed> feeds;
    friend void PrintTo(const FeedCase& c, std::ostream* out) { *out << c.what; }
};

class LinesIntoNeighbouringInputs : public SceneTest, public ::testing::WithParamInterface<FeedCase> {};

// Lines into neighbouring inputs of an Addition, from blocks above, below and
// level with them: each line turns into its input's row before that input's
// value box, so that it is seen to end at its own input, and no value box
// covers any other part of a line.
TEST_P(LinesIntoNeighbouringInputs, TurnIntoTheirRowsBeforeTheValueBoxes) {
    const auto sum = addBlock("ZEB GmbH Addition", QPointF(150, 0));
    const std::vector<Feed>& feeds = GetParam().feeds;
    std::vector<std::shared_ptr<NetItem>> nets;
    for (const Feed& feed : feeds)
        nets.push_back(controller->addNet(&output(addBlock("ZEB GmbH Absolute Value", feed.source), "abs"),
                                          &input(sum, feed.input)));
    showScene();
    std::vector<QRectF> boxes;
    for (const auto& block : controller->actorItems())
        for (schematic::ValueItem* box : blockItem(block)->valueItems())
            if (box->isVisible())
                boxes.push_back(box->sceneBoundingRect());
    ASSERT_EQ(boxes.size(), 7u) << "the boxes of every connector, shown";
    for (std::size_t n = 0; n < nets.size(); ++n) {
        const QPolygonF route = lineItem(*nets[n])->polygon();
        ASSERT_GE(route.size(), 2) << n;
        const QPointF end = centreOf(input(sum, feeds[n].input));
        ASSERT_EQ(route.last(), end) << n;
        const QPointF turn = route[route.size() - 2];
        EXPECT_EQ(turn.y(), end.y()) << n << ": the last run is straight into the input";
        const auto ownBox = std::find_if(boxes.begin(), boxes.end(), [&](const QRectF& box) {
            return box.top() < end.y() && end.y() < box.bottom() && box.right() < end.x() &&
                   box.right() > end.x() - 20;
        });
        ASSERT_NE(ownBox, boxes.end()) << n;
        EXPECT_LT(turn.x(), ownBox->left()) << n << ": turned at " << turn.x() << " behind the box from "
                                            << ownBox->left() << " to " << ownBox->right();
        // Between the run out of the output and the run into the input.
        for (qsizetype i = 2; i + 1 < route.size(); ++i) {
            const QRectF segment = QRectF(route[i - 1], route[i]).normalized().adjusted(-1.5, -1.5, 1.5, 1.5);
            for (const QRectF& box : boxes)
                EXPECT_FALSE(segment.intersects(box)) << n << ", segment " << i;
        }
    }
    // A bend on another net's line would read as a junction of the two.
    for (std::size_t n = 0; n < nets.size(); ++n) {
        const QPolygonF route = lineItem(*nets[n])->polygon();
        for (std::size_t m = 0; m < nets.size(); ++m) {
            if (m == n)
                continue;
            const QPolygonF other = lineItem(*nets[m])->polygon();
            for (qsizetype i = 1; i + 1 < route.size(); ++i)
                for (qsizetype k = 1; k < other.size(); ++k)
                    EXPECT_FALSE(
                        QRectF(other[k - 1], other[k]).normalized().adjusted(-1, -1, 1, 1).contains(route[i]))
                        << "a bend of line " << n << " at " << route[i].x() << ", " << route[i].y()
                        << " on line " << m;
        }
    }
    QGraphicsView view(scene.get());
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(600, 400);
    view.scale(2, 2);
    view.setSceneRect(scene->itemsBoundingRect().adjusted(-10, -10, 10, 10));
    zeb_qt_testing::saveScreenshot(view, std::string("schematic_feeds_") + GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, LinesIntoNeighbouringInputs,
    ::testing::Values(FeedCase{"OneFromAboveOneFromBelow", {{{0, -72}, "summand1"}, {{0, 72}, "summand2"}}},
                      FeedCase{"TheLevelOneIntoTheLowerInput",
                               {{{0, -6}, "summand2"}, {{0, -96}, "summand1"}}},
                      FeedCase{"BothFromAbove", {{{0, -60}, "summand2"}, {{0, -120}, "summand1"}}}),
    [](const auto& info) { return std::string(info.param.what); });

// Turning the values on routes the lines again around the boxes that came;
// a value that grows its box moves the lines at the next routing.
TEST_F(SceneTest, TheLinesMakeWayForValueBoxesThatComeOrGrow) {
    controller->setShowData(false);
    const auto above = addBlock("ZEB GmbH Absolute Value", QPointF(0, -60));
    const auto target = addBlock("ZEB GmbH Absolute Value", QPointF(240, 0));
    const auto net = controller->addNet(&output(above, "abs"), &input(target, "in"));
    showScene();
    schematic::ValueItem* box = connectorItem(input(target, "in"))->valueItem();
    ASSERT_FALSE(box->isVisible());
    const auto turn = [&] {
        const QPolygonF route = lineItem(*net)->polygon();
        return route.size() > 2 ? route[route.size() - 2].x() : route.first().x();
    };
    scene->setShowData(true);
    ASSERT_TRUE(box->isVisible());
    EXPECT_LT(turn(), box->sceneBoundingRect().left()) << "shown";
    box->setText(QStringLiteral("-1234.5678"));
    scene->router().processTransaction();
    EXPECT_LT(turn(), box->sceneBoundingRect().left()) << "grown";
}

TEST_F(LineItems, ATextFollowsItsControllerItem) {
    const auto text = controller->createTextItem(QPointF(0, 0), QStringLiteral("first"));
    showScene();
    auto* textItem = dynamic_cast<schematic::TextItem*>(scene->item(text->index()));
    controller->setData(text->index(), QStringLiteral("second"), Text);
    controller->setData(text->index(), QPointF(30, 42), Position);
    EXPECT_EQ(textItem->toPlainText(), QStringLiteral("second"));
    EXPECT_EQ(textItem->pos(), QPointF(30, 42));
    textItem->moveBy(QPointF(7, -4));
    EXPECT_EQ(textItem->pos(), QPointF(36, 36)) << "a dragged text stays on the grid";
}

} // namespace

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

// Two blocks and a free text in a view that has the keyboard.
class InPlaceEditing : public ViewedSceneTest {
protected:
    void SetUp() override {
        open();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    // Shows the block's name, which starts its edit, and types over it.
    void typeName(const std::shared_ptr<ActorItem>& block, const QString& typed) {
        blockItem(block)->on_showNameItem_triggered(true);
        stack().clear();
        ASSERT_TRUE(blockItem(block)->nameItem()->hasFocus());
        typeOver(typed);
    }
    void typeOver(const QString& typed) {
        QTest::keyClick(view->viewport(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(view->viewport(), typed);
    }
    schematic::TextItem* textItem() const {
        return dynamic_cast<schematic::TextItem*>(scene->item(text->index()));
    }
    QString nameOf(const std::shared_ptr<ActorItem>& block) const { return block->data(Name).toString(); }

    std::shared_ptr<ActorItem> first = addBlock("ZEB GmbH Absolute Value", QPointF(-60, 0));
    std::shared_ptr<ActorItem> second = addBlock("ZEB GmbH Absolute Value", QPointF(60, 0));
    std::shared_ptr<TextItem> text = controller->createTextItem(QPointF(0, 90), QStringLiteral("remark"));
};

TEST_F(InPlaceEditing, ReturnRenamesTheBlockInOneStep) {
    const QString oldName = nameOf(first);
    typeName(first, QStringLiteral("Rectifier"));
    QTest::keyClick(view->viewport(), Qt::Key_Return);
    EXPECT_EQ(nameOf(first), QStringLiteral("Rectifier"));
    EXPECT_FALSE(blockItem(first)->nameItem()->hasFocus());
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Rename function block \"%1\" to \"Rectifier\"").arg(oldName));
    stack().undo();
    EXPECT_EQ(nameOf(first), oldName);
    EXPECT_EQ(blockItem(first)->nameItem()->text(), oldName);
}

TEST_F(InPlaceEditing, EscapeKeepsTheName) {
    const QString oldName = nameOf(first);
    typeName(first, QStringLiteral("Rectifier"));
    QTest::keyClick(view->viewport(), Qt::Key_Escape);
    EXPECT_EQ(nameOf(first), oldName);
    EXPECT_EQ(blockItem(first)->nameItem()->text(), oldName);
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(InPlaceEditing, ANameInUseIsRefusedAndLogged) {
    const QString oldName = nameOf(first);
    testing_support::CapturedLog log;
    typeName(first, nameOf(second));
    QTest::keyClick(view->viewport(), Qt::Key_Return);
    EXPECT_EQ(nameOf(first), oldName);
    EXPECT_EQ(blockItem(first)->nameItem()->text(), oldName);
    EXPECT_EQ(stack().count(), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("Function block name \"" + nameOf(second).toStdString() +
                                      "\" is not unique."),
              std::string::npos);
}

TEST_F(InPlaceEditing, ATextEditedAfterADoubleClickChangesInOneStepWhenTheFocusLeaves) {
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       pointOf(textItem()->sceneBoundingRect().center()));
    ASSERT_TRUE(textItem()->hasFocus());
    stack().clear();
    QTest::keyClicks(view->viewport(), QStringLiteral("first"));
    // Return breaks the line of a free text instead of ending the edit.
    QTest::keyClick(view->viewport(), Qt::Key_Return);
    QTest::keyClicks(view->viewport(), QStringLiteral("second"));
    EXPECT_TRUE(textItem()->hasFocus());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pointOf(QPointF(150, -120)));
    EXPECT_EQ(text->data(Text).toString(), QStringLiteral("first\nsecond"));
    ASSERT_EQ(stack().count(), 1);
    // The undo stack shows a step's text up to its first line break.
    EXPECT_EQ(stack().text(0), QStringLiteral("Change text from \"remark\" to \"first"));
    stack().undo();
    EXPECT_EQ(textItem()->text(), QStringLiteral("remark"));
}

TEST_F(InPlaceEditing, EscapeAndAnEmptyTextKeepTheText) {
    testing_support::CapturedLog log;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       pointOf(textItem()->sceneBoundingRect().center()));
    stack().clear();
    QTest::keyClicks(view->viewport(), QStringLiteral("gone"));
    QTest::keyClick(view->viewport(), Qt::Key_Escape);
    EXPECT_EQ(textItem()->text(), QStringLiteral("remark"));
    typeOver(QString());
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    textItem()->clearFocus();
    EXPECT_EQ(textItem()->text(), QStringLiteral("remark"));
    EXPECT_EQ(text->data(Text).toString(), QStringLiteral("remark"));
    EXPECT_EQ(stack().count(), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("String is empty."), std::string::npos);
}

} // namespace
