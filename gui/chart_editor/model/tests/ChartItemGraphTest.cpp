/*
 * Checks how the chart controller links a chart's items into a graph, gives them rows and columns,
 * and keeps them through edits. A test writes its chart as text: S0 is a step, T(a) a transition,
 * A[..|..] and P[..|..] are alternative and parallel containers with their branches, and J>S0 is a
 * jump. Core items are then found by step name or by position on the top level, counted from 0,
 * and compared with the controller's items for them. Tests that edit fetch the items they follow
 * beforehand, because those may have left the controller afterwards.
 */
#include "ChartControllerFixture.h"
#include "tolvane/sfc/model/actions/InsertStepTransition.h"

namespace chart_controller_testing {
namespace {

using tolvane::sfc::model::CloseItem;
using tolvane::sfc::model::OpenItem;

class ChartItemGraph : public ChartTest {
protected:
    // The controller's item for a container core is its divergence; the convergence is reached
    // from there through pairedClose. For a core of another sort the cast gives null, so callers
    // pass containers only.
    std::shared_ptr<OpenItem> openOf(const SFCItemPtr& container) const {
        return std::dynamic_pointer_cast<OpenItem>(itemOf(container));
    }
    // An item that has left the controller still carries its index, so the lookup by that index
    // must give back this very object; finding nothing or another object counts as not registered.
    bool registered(const ModelItemPtr& item) const { return m_controller->item(item->index()) == item; }
    // The core items behind a list of items.
    template <class List> static std::vector<SFCItemPtr> cores(const List& items) {
        std::vector<SFCItemPtr> found;
        for (const auto& item : items)
            found.push_back(item->orvogenItem());
        return found;
    }
    int role(const ModelItemPtr& item, DataRole which) const {
        return m_controller->data(item->index(), which).toInt();
    }
};

// The inner container is the first thing in the outer one's first branch, with no item between the
// two divergences. The outer divergence therefore leads straight to T(a), T(b) and T(e), reached
// here as the items before S1, S2 and S4.
TEST_F(ChartItemGraph, AContainerOpeningABranchOfItsKindIsFoldedIntoItsDivergence) {
    makeChart("S0 A[A[T(a) S1|T(b) S2] T(c) S3 T(d)|T(e) S4 T(f)] S5 T(g) J>S0");
    const SFCItemPtr outer = topLevel(1);
    const SFCItemPtr inner = static_cast<orvogen::sfc::SFCComplex&>(*outer).getStartItem(0);
    const auto outerOpen = openOf(outer);
    EXPECT_EQ(cores(outerOpen->successors()),
              (std::vector<SFCItemPtr>{step("S1")->getPrev(), step("S2")->getPrev(), step("S4")->getPrev()}));
    EXPECT_FALSE(registered(openOf(inner)));
    // T(c) follows the inner container, so the two convergences are not adjacent and only the
    // divergences fold.
    EXPECT_TRUE(registered(openOf(inner)->pairedClose())) << "its convergence stays";
    for (const ModelItemPtr& item : m_controller->items())
        EXPECT_NE(item, openOf(inner));
}

TEST_F(ChartItemGraph, ContainersOfDifferentKindsAreNotFolded) {
    makeChart("S0 T(x) P[A[T(a) S1|T(b) S2] S3|S4] T(y) J>S0");
    const SFCItemPtr parallel = topLevel(2);
    const SFCItemPtr alternative = static_cast<orvogen::sfc::SFCComplex&>(*parallel).getStartItem(0);
    EXPECT_TRUE(registered(openOf(alternative)));
    // An open item's core is the container itself, so an unfolded inner container shows up as one
    // successor beside S4.
    EXPECT_EQ(cores(openOf(parallel)->successors()), (std::vector<SFCItemPtr>{alternative, step("S4")}));
}

// The mirror case of folding at the start: nothing follows the inner container in its branch, so
// S2 and S3 lead directly into the outer convergence, which then lists the inner divergence among
// its open items.
TEST_F(ChartItemGraph, AContainerEndingABranchOfItsKindSharesTheConvergence) {
    makeChart("S0 A[T(a) S1 A[T(b) S2|T(c) S3]|T(d) S4] S5 T(g) J>S0");
    const SFCItemPtr outer = topLevel(1);
    const SFCItemPtr inner = step("S1")->getNext();
    const auto close = openOf(outer)->pairedClose();
    EXPECT_EQ(cores(close->predecessors()), (std::vector<SFCItemPtr>{step("S2"), step("S3"), step("S4")}));
    EXPECT_TRUE(close->openItems().contains(openOf(inner).get()));
    EXPECT_FALSE(registered(openOf(inner)->pairedClose()));
}

TEST_F(ChartItemGraph, RemovingTheItemBetweenTwoConvergencesOfOneKindFoldsThem) {
    makeChart("S0 A[T(a) S1 A[T(b) S2|T(c) S3] T(z)|T(d) S4] S5 T(g) J>S0");
    const SFCItemPtr inner = step("S1")->getNext();
    // Taken before the removal, since afterwards pairedClose may lead to the shared convergence
    // instead of this one.
    const ModelItemPtr innerClose = openOf(inner)->pairedClose();
    ASSERT_TRUE(registered(innerClose));
    m_chart->removeItem(inner->getNext());
    const auto close = openOf(topLevel(1))->pairedClose();
    EXPECT_EQ(cores(close->predecessors()), (std::vector<SFCItemPtr>{step("S2"), step("S3"), step("S4")}));
    EXPECT_FALSE(registered(innerClose));
}

// A lies in column 0 under the divergence and B in column 1. The nested container puts C in column
// 1 and D in column 2, so F moves on to column 3. The width counts columns, here 4, while
// ColumnSpan counts the steps from the first branch's column to the last one's, here 3, and 1 for
// the nested pair.
TEST_F(ChartItemGraph, BranchesTakeTheColumnsOfTheBranchesBeforeThem) {
    makeChart("S0 T(x) P[A|B T(y) P[C|D] T(w) E|F] T(z) J>S0");
    const auto open = openOf(topLevel(2));
    EXPECT_EQ(role(itemOf(step("A")), DataRole::Column), role(open, DataRole::Column));
    EXPECT_EQ(role(itemOf(step("B")), DataRole::Column), 1);
    EXPECT_EQ(role(itemOf(step("F")), DataRole::Column), role(open, DataRole::Column) + 3);
    EXPECT_EQ(open->width(), 4);
    EXPECT_EQ(role(open, DataRole::ColumnSpan), 3);
    const auto nested = openOf(step("B")->getNext()->getNext());
    EXPECT_EQ(role(nested, DataRole::ColumnSpan), 1);
}

TEST_F(ChartItemGraph, AnOpenItemWithOneBranchSpansNoColumns) {
    makeChart("S0 T(x) P[A] T(z) J>S0");
    EXPECT_EQ(role(openOf(topLevel(2)), DataRole::ColumnSpan), 0);
}

// S0 has row 0, T(a) and the divergence share row 1, A is in row 2 and T(x) in row 3. The jump
// takes rows 4 and 5, which puts the convergence in row 6; the branch with B is shorter and does
// not decide it.
TEST_F(ChartItemGraph, RowsAndRowSpansFollowTheLines) {
    makeChart("S0 T(a) P[A T(x) J>A|B] T(b) J>S0");
    const ModelItemPtr transition = itemOf(topLevel(1));
    EXPECT_EQ(role(transition, DataRole::RowSpan), 0) << "a divergence shares the transition's row";
    const ModelItemPtr jump = itemOf(step("A")->getNext()->getNext());
    EXPECT_EQ(role(jump, DataRole::RowSpan), 2);
    const auto open = openOf(topLevel(2));
    EXPECT_EQ(role(open, DataRole::Row), 1);
    EXPECT_EQ(role(itemOf(step("A")), DataRole::Row), 2);
    EXPECT_EQ(role(open->pairedClose(), DataRole::Row), 6) << "below the jump's two rows";
}

// A jump that ends a branch widens the convergence only when it comes first.
TEST_F(ChartItemGraph, ConvergencesSpanTheirBranchesButLaterJumps) {
    makeChart("S0 A[T(a) S1 T(b) J>S0|T(c) S2 T(d)|T(e) S3 T(f)] S4 T(g) J>S0");
    EXPECT_EQ(role(openOf(topLevel(1))->pairedClose(), DataRole::ColumnSpan), 2);
}

// The branches ending in T(d) and T(f) lie in columns 0 and 1, giving a span of 1; the jump's
// branch in column 2 adds nothing.
TEST_F(ChartItemGraph, AConvergenceAfterAJumpOfTheLastBranchSpansTheOthers) {
    makeChart("S0 A[T(c) S2 T(d)|T(e) S3 T(f)|T(a) S1 T(b) J>S0] S4 T(g) J>S0");
    EXPECT_EQ(role(openOf(topLevel(1))->pairedClose(), DataRole::ColumnSpan), 1);
}

TEST_F(ChartItemGraph, AnItemRemovedAndPutBackKeepsItsIndexAndIsAnnouncedAgain) {
    makeChart("S0 T(a) S1 T(b) J>S0");
    const ModelItemPtr item = itemOf(step("S1"));
    std::vector<std::pair<ModelIndex, DataRole>> heard;
    QObject::connect(m_controller.get(), &tolvane::sfc::model::Model::dataChanged, m_controller.get(),
                     [&heard](ModelIndex index, DataRole role) { heard.emplace_back(index, role); });
    // Holding the core item keeps it alive while it is out of the chart, so that the same object
    // can be put back.
    const SFCItemPtr core = step("S1");
    m_chart->removeItem(core);
    EXPECT_FALSE(registered(item));
    EXPECT_NE(std::find(heard.begin(), heard.end(), std::pair{item->index(), DataRole::ItemWithdrawn}),
              heard.end());
    topLevel(1)->insertAfter(core);
    EXPECT_EQ(itemOf(core), item);
    EXPECT_TRUE(registered(item));
    // The announcement must be the last signal heard, not merely one of them.
    EXPECT_EQ(heard.back(), std::pair(item->index(), DataRole::ItemAnnounced));
}

// An edit elsewhere, its undo and its redo leave the items of the rest of the
// chart as they are: the same objects under the same indexes, never
// withdrawn; the edit's own items come back with their indexes too.
TEST_F(ChartItemGraph, ItemsKeepTheirIndexesAndObjectsThroughAnEditElsewhereItsUndoAndRedo) {
    makeChart("S0 T(a) S1 T(b) A[T(c) S2 T(d)|T(e) S3 T(f)] S4 T(g) J>S0");
    const std::vector<SFCItemPtr> watched = {step("S0"), step("S2"), topLevel(4), step("S3")->getNext()};
    std::vector<std::pair<ModelIndex, ModelItemPtr>> before;
    for (const SFCItemPtr& core : watched)
        before.emplace_back(indexOf(core), itemOf(core));
    // Collects from here to the end of the test and is not cleared between the steps, so each
    // later check also covers the earlier ones.
    std::vector<ModelIndex> withdrawn;
    QObject::connect(m_controller.get(), &tolvane::sfc::model::Model::dataChanged, m_controller.get(),
                     [&withdrawn](ModelIndex index, DataRole role) {
                         if (role == DataRole::ItemWithdrawn)
                             withdrawn.push_back(index);
                     });
    const auto unchanged = [&](const char* after) {
        for (const auto& [index, item] : before) {
            EXPECT_EQ(m_controller->item(index), item) << after;
            // Looks the item up the other way too, from the core item, so both directions must
            // agree on the same object.
            EXPECT_EQ(itemOf(item->orvogenItem()), item) << after;
            EXPECT_EQ(std::count(withdrawn.begin(), withdrawn.end(), index), 0) << after;
        }
    };

    m_controller->execute(
        new tolvane::sfc::model::actions::InsertStepTransition(*m_controller, {indexOf(step("S4"))}, false));
    // A new step and transition between the container and S4.
    const SFCItemPtr added = topLevel(5);
    // Stops here if the insertion went elsewhere, because the index checked through undo and redo
    // below belongs to the added step.
    ASSERT_EQ(added->getNext()->getNext(), step("S4"));
    unchanged("the edit");
    const ModelIndex addedIndex = indexOf(added);
    stack().undo();
    unchanged("its undo");
    EXPECT_FALSE(m_controller->item(addedIndex));
    stack().redo();
    unchanged("its redo");
    EXPECT_EQ(indexOf(added), addedIndex);
    EXPECT_EQ(m_controller->item(addedIndex), itemOf(added));
}

// A command that takes several items out in turn holds the linking back; the
// items leave the controller at once all the same.
TEST_F(ChartItemGraph, ItemsRemovedWhileMergingIsSuspendedLeaveAtOnceAndTheGraphClosesAfter) {
    makeChart("S0 T(a) S1 T(b) S2 T(c) J>S0");
    const ModelItemPtr s1 = itemOf(step("S1"));
    // Fetched before any removal: once S1 is gone, position 3 on the top level is S2 and no longer
    // T(b).
    const ModelItemPtr b = itemOf(topLevel(3));
    m_controller->setMergeSuspended(true);
    m_chart->removeItem(step("S1"));
    EXPECT_FALSE(registered(s1));
    m_chart->removeItem(b->orvogenItem());
    EXPECT_FALSE(registered(b));
    m_controller->setMergeSuspended(false);
    // With merging allowed again, T(a) and S2 must be linked in both directions across the gap. Of
    // the seven items S0, T(a), T(c), S2 and the jump remain.
    EXPECT_EQ(cores(itemOf(topLevel(1))->successors()), (std::vector<SFCItemPtr>{step("S2")}));
    EXPECT_EQ(cores(itemOf(step("S2"))->predecessors()), (std::vector<SFCItemPtr>{topLevel(1)}));
    EXPECT_EQ(m_controller->itemCount(), 5);
}

} // namespace
} // namespace chart_controller_testing
