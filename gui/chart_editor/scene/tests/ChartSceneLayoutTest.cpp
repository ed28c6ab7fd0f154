#include "ChartSceneFixture.h"
#include "tolvane/sfc/schematic/BranchItems.h"
#include "tolvane/sfc/schematic/ItemEditors.h"
#include "tolvane/sfc/schematic/JumpItem.h"
#include "tolvane/sfc/schematic/StepItem.h"
#include "tolvane/sfc/schematic/TransitionItem.h"
#include "zeb_qt_testing/Application.h"

#include <QSignalSpy>

namespace chart_scene_testing {
namespace {

using tolvane::sfc::schematic::StepItem;
using tolvane::sfc::schematic::TransitionItem;
namespace schematic = tolvane::sfc::schematic;

bool showsKind(const ModelItem& item, ItemKind kind) {
    switch (kind) {
    case ItemKind::InitialStep:
    case ItemKind::Step:
        return dynamic_cast<const schematic::StepItem*>(&item);
    case ItemKind::Transition:
        return dynamic_cast<const schematic::TransitionItem*>(&item);
    case ItemKind::Jump:
        return dynamic_cast<const schematic::JumpItem*>(&item);
    case ItemKind::AlternativeBranchOpen:
        return dynamic_cast<const schematic::AlternativeBranchOpenItem*>(&item);
    case ItemKind::AlternativeBranchClose:
        return dynamic_cast<const schematic::AlternativeBranchCloseItem*>(&item);
    case ItemKind::ParallelBranchOpen:
        return dynamic_cast<const schematic::ParallelBranchOpenItem*>(&item);
    case ItemKind::ParallelBranchClose:
        return dynamic_cast<const schematic::ParallelBranchCloseItem*>(&item);
    }
    return false;
}

class ChartSceneLayout : public ChartSceneTest {
protected:
    // The one chart item of a kind.
    const ModelItem& onlyOfKind(ItemKind kind) const {
        const ModelItem* found = nullptr;
        for (const ModelItemPtr& chartItem : m_controller->items()) {
            if (chartItem->kind() == kind) {
                EXPECT_FALSE(found) << "more than one";
                found = m_scene->item(chartItem->index());
            }
        }
        EXPECT_TRUE(found);
        return *found;
    }
};

TEST_F(ChartSceneLayout, AFreshSceneHoldsOneItemOfTheRightClassPerChartItemInItsCell) {
    show("S0 T(a) P[A T(x) B|C] T(b) A[T(c) D T(d)|T(e) E J>S0] F T(f) J>S0");
    const auto chartItems = m_controller->items();
    ASSERT_FALSE(chartItems.empty());
    int shown = 0;
    for (const ModelItemPtr& chartItem : chartItems) {
        const ModelItem* item = m_scene->item(chartItem->index());
        ASSERT_TRUE(item) << "index " << chartItem->index().value();
        ++shown;
        EXPECT_EQ(item->pos(), QPointF(chartItem->column() * 100, chartItem->row() * 40));
        EXPECT_TRUE(showsKind(*item, chartItem->kind())) << static_cast<int>(chartItem->kind());
    }
    int modelItems = 0;
    for (QGraphicsItem* item : m_scene->items())
        modelItems += dynamic_cast<ModelItem*>(item) != nullptr;
    EXPECT_EQ(modelItems, shown);
}

// Plain places of the fresh project's chart: one column, a row each.
TEST_F(ChartSceneLayout, APlainChartStandsInOneColumnOneRowPerItem) {
    show(plainChart);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(sceneItem(topLevel(n))->pos(), QPointF(0, n * 40)) << n;
    // The anchor keeps a margin of 10 at the top and left.
    EXPECT_LE(m_scene->sceneRect().left(), -10);
    EXPECT_LE(m_scene->sceneRect().top(), -10);
}

TEST_F(ChartSceneLayout, StepsOfAParallelBranchReachTheDoubleLines) {
    show("S0 T(a) P[A T(x) B|C] T(b) J>S0");
    const auto& a = sceneItemAs<StepItem>(step("A"));
    const auto& b = sceneItemAs<StepItem>(step("B"));
    const auto& c = sceneItemAs<StepItem>(step("C"));
    // A starts the first branch: no line up; B ends it in the close item's
    // column, C ends the second branch three rows above the close item.
    EXPECT_EQ(a.lineUp(), 0);
    EXPECT_EQ(b.lineDown(), 20);
    EXPECT_EQ(c.lineUp(), 7);
    const int closeRow = onlyOfKind(ItemKind::ParallelBranchClose).row();
    ASSERT_EQ(closeRow, b.row() + 1);
    EXPECT_EQ(c.row(), a.row());
    EXPECT_EQ(c.lineDown(), (closeRow - c.row() - 1) * 40 + 7);
    EXPECT_EQ(c.rectangle(), QRectF(0, -7, 80, (closeRow - c.row() + 1) * 40 + 7));
    EXPECT_EQ(b.rectangle(), QRectF(0, 0, 80, 80));
    const auto& s0 = sceneItemAs<StepItem>(step("S0"));
    EXPECT_EQ(s0.rectangle(), QRectF(0, 0, 80, 40));
}

TEST_F(ChartSceneLayout, BranchLinesSpanTheirBranchesAtTheirHeights) {
    show("S0 A[T(a) S1 T(b)|T(c) S2 T(d)|T(e) S3 T(f)] S4 P[S5|S6] T(g) J>S0");
    struct Expected {
        ItemKind kind;
        QRectF rectangle;
    };
    const std::vector<Expected> expected{
        {ItemKind::AlternativeBranchOpen, {40, 12, 200, 0}},
        {ItemKind::AlternativeBranchClose, {40, 28, 200, 0}},
        {ItemKind::ParallelBranchOpen, {40, 33, 100, 2}},
        {ItemKind::ParallelBranchClose, {40, 5, 100, 2}},
    };
    for (const Expected& e : expected) {
        const ModelItem& item = onlyOfKind(e.kind);
        EXPECT_EQ(item.rectangle(), e.rectangle) << static_cast<int>(e.kind);
        // The bounding rectangle adds half the pen on every side.
        EXPECT_EQ(item.boundingRect(), e.rectangle.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

TEST_F(ChartSceneLayout, TransitionLinesMeetTheBranchLines) {
    show("S0 A[T(a) S1 T(b)|T(c) S2 T(x) S3 T(d)] S4 T(e) J>S0");
    // Only the items of the branches below the lines are affected: the first
    // branch's transition starts at the open line (same column), the second
    // below its stub.
    const auto& a = sceneItemAs<TransitionItem>(step("S1")->getPrev());
    const auto& c = sceneItemAs<TransitionItem>(step("S2")->getPrev());
    EXPECT_EQ(a.line(), QLineF(40, 0, 40, 40));
    EXPECT_EQ(c.line(), QLineF(40, 12, 40, 40));
    const auto& b = sceneItemAs<TransitionItem>(step("S1")->getNext());
    const auto& d = sceneItemAs<TransitionItem>(step("S3")->getNext());
    // The shorter first branch's last transition reaches down through the
    // rows past the close line in its column; the second's ends at the line.
    const ModelItem& close = onlyOfKind(ItemKind::AlternativeBranchClose);
    ASSERT_EQ(close.column(), b.column());
    EXPECT_EQ(b.line(), QLineF(40, 0, 40, (close.row() - b.row() + 1) * 40));
    EXPECT_EQ(d.line(), QLineF(40, 0, 40, (close.row() - d.row()) * 40 + 28));
    EXPECT_EQ(b.rectangle().height(), b.line().y2());
}

// A branch line right after one of the other kind shares its row; it is
// drawn on the nearer of the double lines, not a few units beside it where
// the three read as one smudge, and the alternative branches' transitions
// meet it there.
TEST_F(ChartSceneLayout, ABranchLineRightAfterOneOfTheOtherKindStandsOnIt) {
    struct Case {
        std::string chart;
        ItemKind single;
        ItemKind twin;
        bool singleBelowTwin;
    };
    const std::vector<Case> cases{
        {"S0 T(a) P[A|B] A[T(x) C T(y)|T(z) D T(w)] S1 T(q) J>S0", ItemKind::AlternativeBranchOpen,
         ItemKind::ParallelBranchClose, true},
        {"S0 A[T(x) C T(y)|T(z) D T(w)] P[E|F] T(q) J>S0", ItemKind::AlternativeBranchClose,
         ItemKind::ParallelBranchOpen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        show(c.chart);
        const ModelItem& single = onlyOfKind(c.single);
        const ModelItem& twin = onlyOfKind(c.twin);
        ASSERT_EQ(single.row(), twin.row());
        EXPECT_EQ(single.rectangle().y(),
                  c.singleBelowTwin ? twin.rectangle().bottom() : twin.rectangle().top());
        // The second alternative branch leaves the split and reaches the join
        // on their lines.
        const auto& z = sceneItemAs<TransitionItem>(step("D")->getPrev());
        const auto& w = sceneItemAs<TransitionItem>(step("D")->getNext());
        if (c.single == ItemKind::AlternativeBranchOpen)
            EXPECT_EQ(z.line().y1(), single.rectangle().y());
        else
            EXPECT_EQ(w.line().y2(), (single.row() - w.row()) * 40 + single.rectangle().y());
    }
}

TEST_F(ChartSceneLayout, AnActiveStepHasAThickFrameThatGrowsOutwards) {
    show(plainChart);
    auto& s1 = sceneItemAs<StepItem>(step("S1"));
    m_project.setMode(tolvane::project::Project::SimulationMode);
    m_controller->setData(indexOf(step("S1")), true, DataRole::Active);
    EXPECT_EQ(s1.boundingRect(), QRectF(-1.5, -1.5, 83, 43));
    m_controller->setData(indexOf(step("S1")), false, DataRole::Active);
    EXPECT_EQ(s1.boundingRect(), QRectF(-0.5, -0.5, 81, 41));
}

TEST_F(ChartSceneLayout, AStepWithoutSubprogramShowsDashesAndCannotTakeATimeSlice) {
    show(plainChart);
    newSubprogram("Blink");
    auto& s1 = sceneItemAs<StepItem>(step("S1"));
    EXPECT_EQ(s1.toolTip(), "S1\n---");
    EXPECT_FALSE(s1.timeSliceAction()->isEnabled());
    m_controller->execute(new tolvane::sfc::model::actions::SetData(
        *m_controller, itemOf(step("S1")), QString("Blink"), DataRole::SubprogramName, "attach"));
    EXPECT_EQ(s1.toolTip(), "S1\nBlink");
    EXPECT_TRUE(s1.timeSliceAction()->isEnabled());
}

// A step whose name and subprogram are longer than the box holds shows both
// whole: the box widens about its column's line, never into the room of the
// columns beside it, and what still does not fit is set smaller, not cut.
TEST_F(ChartSceneLayout, AStepShowsALongNameWholeInsideItsBox) {
    show("S0 T(a) P[S1|S2] T(b) J>S0");
    newSubprogram("Lumbrel Vesk");
    for (const auto& [name, longName] : {std::pair{"S1", "Lumbrel Vesk"}, std::pair{"S2", "Trenvik Vesk"}}) {
        const auto attach = [&](const QString& value, DataRole role) {
            m_controller->execute(new tolvane::sfc::model::actions::SetData(*m_controller, itemOf(step(name)),
                                                                            value, role, "edit"));
        };
        attach(QStringLiteral("Lumbrel Vesk"), DataRole::SubprogramName);
        attach(QString::fromUtf8(longName), DataRole::Name);
    }
    const auto* first = dynamic_cast<StepItem*>(m_scene->item(indexOf(step("Lumbrel Vesk"))));
    const auto* second = dynamic_cast<StepItem*>(m_scene->item(indexOf(step("Trenvik Vesk"))));
    ASSERT_TRUE(first && second);
    for (const StepItem* item : {first, second}) {
        // The frame's part of the rectangle, without the lines to the branch lines.
        const QRectF box(item->rectangle().left(), 0, item->rectangle().width(), 40);
        EXPECT_EQ(box.center().x(), 40) << "about the column's line";
        EXPECT_GE(box.left(), -8) << "clear of the column on the left";
        EXPECT_LE(box.right(), 88) << "clear of the column on the right";
        EXPECT_FALSE(item->nameEditor()->toPlainText().endsWith("..."))
            << item->nameEditor()->toPlainText().toStdString();
        EXPECT_EQ(item->subprogramEditor()->toPlainText(), "Lumbrel Vesk");
        for (const QGraphicsTextItem* editor :
             std::initializer_list<const QGraphicsTextItem*>{item->nameEditor(), item->subprogramEditor()}) {
            EXPECT_TRUE(item->mapRectToScene(box).contains(editor->sceneBoundingRect()));
            EXPECT_GE(editor->font().pointSizeF(), 7.0) << "still legible";
        }
    }
    EXPECT_LT(first->mapRectToScene(first->rectangle()).right(),
              second->mapRectToScene(second->rectangle()).left());

    // A short name keeps the plain box and the bold name at its size.
    const auto& s0 = sceneItemAs<StepItem>(step("S0"));
    EXPECT_EQ(s0.rectangle(), QRectF(0, 0, 80, 40));
    EXPECT_EQ(s0.nameEditor()->font().pointSizeF(), QFont().pointSizeF());
    EXPECT_EQ(s0.nameEditor()->font().weight(), QFont::Bold);
    m_view->resize(260, 260);
    zeb_qt_testing::saveScreenshot(*m_view, "chart_long_step_names");
}

TEST_F(ChartSceneLayout, AConditionThatDoesNotParseIsRedUntilItIsMended) {
    show("S0 T(true) S1 T(true) J>S0");
    auto& t = sceneItemAs<TransitionItem>(topLevel(1));
    const auto colour = [&t] { return t.conditionEditor()->defaultTextColor(); };
    EXPECT_EQ(colour(), QColor(Qt::black));
    m_controller->setData(indexOf(topLevel(1)), QString("a +"), DataRole::Condition);
    EXPECT_EQ(colour(), QColor(Qt::red));
    m_controller->setData(indexOf(topLevel(1)), QString("true"), DataRole::Condition);
    EXPECT_EQ(colour(), QColor(Qt::black));
}

} // namespace
} // namespace chart_scene_testing
