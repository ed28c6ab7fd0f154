/*
 * Charts are put together and changed item by item, and the links between the items, the notices
 * sent and the lifetime of the items are checked. Most structural tests build a chart, change it
 * and compare its text form, in which brackets hold the branches of a container. Where notices
 * matter, the recorder is attached only after the initial chart stands, so that it hears just the
 * changes under test. The tests at the end cover refused generators and the release of a whole
 * chart.
 */
#include "ChartTestSupport.h"
#include "orvogen/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace chart_testing;
using orvogen::sfc::SFCComplex;
using orvogen::sfc::SFCTransition;

// A notice is compared as its role, the label of the watched object and a detail such as an index
// or another item's label. Taking the notices also empties the recorder, so each check sees only
// what happened since the last one.
class ChartItems : public ChartFixture {
protected:
    // Watches the chart and labels the given items.
    void watch(const std::vector<std::pair<std::shared_ptr<SFCItem>, std::string>>& items) {
        m_recorder.watch(m_chart.get(), "chart");
        for (const auto& [item, label] : items)
            m_recorder.watch(item.get(), label);
    }

    Recorder m_recorder;
};

TEST_F(ChartItems, InsertingAfterSplicesOrKeepsTheInsertedChain) {
    const auto s1 = step("S1");
    const auto s2 = step("S2");
    const auto t1 = transition("a");
    const auto t2 = transition("b");
    const auto t3 = transition("c");
    m_chart->setRootItem(s1);
    s1->insertAfter(s2);
    watch({{s1, "S1"}, {s2, "S2"}, {t1, "t1"}, {t2, "t2"}, {t3, "t3"}});
    // S1 already has a successor, so t1 is spliced in between and S2 moves behind it. Two notices
    // result: one from the inserted item and one from the chart, which names that item.
    s1->insertAfter(t1);
    EXPECT_EQ(structure(m_chart->getRootItem()), "S1 T(a) S2");
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::ItemInsertedAfter, "t1", ""},
                                                      {DataRole::ItemInserted, "chart", "t1"}}));
    // After the last item, the inserted item keeps its own chain.
    t2->insertAfter(t3);
    s2->insertAfter(t2);
    EXPECT_EQ(structure(m_chart->getRootItem()), "S1 T(a) S2 T(b) T(c)");
}

TEST_F(ChartItems, InsertingBeforeABranchStartMakesANewStartAtTheSameIndex) {
    const auto s0 = step("S0");
    const auto a = alternative();
    const auto t1 = transition("x");
    const auto t2 = transition("y");
    const auto t3 = transition("z");
    m_chart->setRootItem(s0);
    s0->insertAfter(a);
    a->appendBranch(t1);
    a->appendBranch(t2);
    watch({{t2, "t2"}, {t3, "t3"}});
    // t2 starts the branch at index 1. Its place as the start goes to t3, and t2 becomes the
    // second item of the same branch; the number of branches stays at two.
    t2->insertBefore(t3);
    EXPECT_EQ(structure(m_chart->getRootItem()), "S0 A[T(x)|T(z) T(y)]");
    EXPECT_EQ(a->getStartItem(1), t3);
    // The first item of a branch has the container as its previous item as well as its parent.
    // That is why t2's previous link has to change from the container to t3.
    EXPECT_EQ(t3->getPrev(), a);
    EXPECT_EQ(t3->getParent(), a.get());
    EXPECT_EQ(t2->getPrev(), t3);
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::ItemInsertedBefore, "t3", ""},
                                                      {DataRole::ItemInserted, "chart", "t3"}}));
}

TEST_F(ChartItems, InsertingBeforeTheFirstItemLeavesTheRootToTheCaller) {
    const auto s1 = step("S1");
    const auto s0 = step("S0");
    m_chart->setRootItem(s1);
    s1->insertBefore(s0);
    // Only the links between the two items change; the chart still starts at S1. Until the caller
    // sets the new root, S0 is not reachable by following the chart from its root.
    EXPECT_EQ(m_chart->getRootItem(), s1);
    EXPECT_EQ(s1->getPrev(), s0);
    EXPECT_EQ(s0->getNext(), s1);
    m_chart->setRootItem(s0);
    EXPECT_EQ(structure(m_chart->getRootItem()), "S0 S1");
}

TEST_F(ChartItems, AnItemInsertedAfterAContainerTakesTheContainersParent) {
    const auto outer = parallel();
    const auto inner = alternative();
    const auto s1 = step("S1");
    const auto s2 = step("S2");
    const auto t = transition();
    m_chart->setRootItem(outer);
    outer->appendBranch(s1);
    s1->insertAfter(inner);
    inner->appendBranch(s2);
    // t follows the inner container and is not in one of its branches, so it belongs to the same
    // branch as that container and its parent is the outer one.
    inner->insertAfter(t);
    EXPECT_EQ(t->getParent(), outer.get());
    EXPECT_EQ(structure(m_chart->getRootItem()), "P[S1 A[S2] T(false)]");
}

TEST_F(ChartItems, BranchesAreAddedWithTheirIndexAndCutTheChainOfTheirItem) {
    const auto a = alternative();
    const auto t1 = transition("1");
    const auto t2 = transition("2");
    const auto t3 = transition("3");
    auto s1 = step("S1");
    m_chart->setRootItem(a);
    t1->insertAfter(s1); // a chain the branch cuts off
    const std::weak_ptr<SFCItem> cut = s1;
    watch({{a, "a"}, {t1, "t1"}, {t2, "t2"}, {t3, "t3"}});
    // Index 5 lies beyond the end of the empty list, so the branch is appended, yet the notice
    // carries the 5 as requested. Appending reports -1, and index 0 puts t3 in front: 1, then 1
    // and 2, then 3, 1 and 2.
    a->insertBranch(t1, 5);
    a->appendBranch(t2);
    a->insertBranch(t3, 0);
    EXPECT_EQ(structure(m_chart->getRootItem()), "A[T(3)|T(1)|T(2)]");
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::BranchAdded, "t1", "5"},
                                                      {DataRole::BranchAdded, "t2", "-1"},
                                                      {DataRole::BranchAdded, "t3", "0"}}));
    EXPECT_EQ(t1->getNext(), nullptr);
    // This drops the test's own reference to S1. The weak pointer then expires only if adding t1
    // as a branch has really released the chain behind it.
    s1.reset();
    EXPECT_TRUE(cut.expired());
}

TEST_F(ChartItems, RemovingABranchStartRemovesALoneItemsBranchOnly) {
    const auto a = alternative();
    const auto t1 = transition("1");
    const auto t2 = transition("2");
    const auto s2 = step("S2");
    m_chart->setRootItem(a);
    a->appendBranch(t1);
    a->appendBranch(t2);
    t2->insertAfter(s2);
    watch({{a, "a"}, {t1, "t1"}, {t2, "t2"}, {s2, "S2"}});
    // S2 follows t2, so it moves up as the new start and the branch remains, without a notice. The
    // next call meets t1 alone in its branch, so that whole branch goes and is reported.
    a->removeBranchStartItem(1);
    EXPECT_EQ(structure(m_chart->getRootItem()), "A[T(1)|S2]");
    EXPECT_TRUE(m_recorder.take().empty());
    a->removeBranchStartItem(0);
    EXPECT_EQ(structure(m_chart->getRootItem()), "A[S2]");
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::BranchRemoved, "t1", ""}}));
    EXPECT_EQ(t1->getParent(), nullptr);
    EXPECT_EQ(t1->getPrev(), nullptr);
    // Indices outside the range and an item that is no longer a branch are ignored, without a
    // notice.
    a->removeBranch(7);
    a->removeBranch(-1);
    a->removeBranch(t1);
    EXPECT_TRUE(m_recorder.take().empty());
}

TEST_F(ChartItems, AncestryAndPrecedenceFollowParentsAndPrevLinks) {
    const auto s0 = step("S0");
    const auto a = alternative();
    const auto t1 = transition();
    const auto s1 = step("S1");
    m_chart->setRootItem(s0);
    s0->insertAfter(a);
    a->appendBranch(t1);
    t1->insertAfter(s1);
    // Null counts as an ancestor of an item, and an item as its own ancestor. S0 only precedes S1
    // and does not contain it, so it is no ancestor.
    EXPECT_TRUE(s1->hasAncestor(nullptr));
    EXPECT_TRUE(s1->hasAncestor(s1));
    EXPECT_TRUE(s1->hasAncestor(a));
    EXPECT_FALSE(s1->hasAncestor(s0));
    EXPECT_FALSE(a->hasDescendant(nullptr));
    EXPECT_TRUE(a->hasDescendant(s1));
    EXPECT_TRUE(s1->hasPredecessor(s1));
    // The path leads from S1 over t1 to the container, which is the previous item of a branch
    // start, and from there to S0. Precedence therefore crosses the border of a branch.
    EXPECT_TRUE(s1->hasPredecessor(s0));
    EXPECT_FALSE(s0->hasPredecessor(s1));
    EXPECT_FALSE(s0->hasSuccessor(nullptr));
    EXPECT_TRUE(s0->hasSuccessor(s1));
}

TEST_F(ChartItems, AnItemInAParallelBranchKnowsItsContainerAndBranch) {
    const auto s0 = step("S0");
    const auto p = parallel();
    const auto t0 = transition();
    const auto s1 = step("S1");
    const auto a = alternative();
    const auto t2 = transition();
    const auto s2 = step("S2");
    const auto j = jump(nullptr);
    const auto free = step("F");
    m_chart->setRootItem(s0);
    s0->insertAfter(p);
    p->appendBranch(t0);
    p->appendBranch(s1);
    s1->insertAfter(a);
    a->appendBranch(t2);
    t2->insertAfter(s2);
    s2->insertAfter(j);
    // The 7 is a value that no call should leave behind, so the checks for -1 prove that the index
    // is written even when there is no parallel parent.
    int index = 7;
    // S2 sits in an alternative within the second branch, so the search has to climb through that
    // container; the index is that of the parallel item's branch, not of the alternative's.
    EXPECT_EQ(s2->getSFCParentParallel(&index), p);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(s0->getSFCParentParallel(&index), nullptr);
    EXPECT_EQ(index, -1);
    index = 7;
    EXPECT_EQ(free->getSFCParentParallel(&index), nullptr);
    EXPECT_EQ(index, -1);
    // Lock programs: items inside the parallel container lock it, it locks itself.
    EXPECT_EQ(s2->getSFCParentProgram(),
              static_cast<orvogen::model::Program*>(static_cast<orvogen::sfc::SFCParallel*>(p.get())));
    EXPECT_EQ(p->getSFCParentProgram(), s2->getSFCParentProgram());
    EXPECT_EQ(s0->getSFCParentProgram(), static_cast<orvogen::model::Program*>(m_chart.get()));
    // The sequence starts over from the first step of its parallel branch, or
    // from the chart's initial step outside parallel branches.
    EXPECT_EQ(j->getRootStep(), s1);
    // The first branch holds only a transition and so has no first step. The result is null and
    // does not fall back to the chart's initial step S0.
    EXPECT_EQ(t0->getRootStep(), nullptr);
    EXPECT_EQ(s0->getRootStep(), s0);
}

TEST_F(ChartItems, OutsideParallelBranchesTheInitialStepIsTheRootStep) {
    const auto t = transition();
    const auto s = step("S");
    const auto j = jump(nullptr);
    m_chart->setRootItem(t);
    // The chart starts with a transition, so the root step is the first step in the sequence and
    // not the root item.
    chain({t, s, j});
    EXPECT_EQ(j->getRootStep(), s);
}

TEST_F(ChartItems, TheTransitionsOfAnAlternativeIncludeThoseOfNestedAlternatives) {
    const auto a = alternative();
    const auto nested = alternative();
    const auto s = step("S");
    const auto t1 = transition("1");
    const auto t2 = transition("2");
    const auto t3 = transition("3");
    const auto j = jump(nullptr);
    m_chart->setRootItem(a);
    a->appendBranch(s);
    a->appendBranch(t1);
    a->appendBranch(nested);
    a->appendBranch(j);
    nested->appendBranch(t2);
    nested->appendBranch(t3);
    // Branches are taken in order and nested alternatives are expanded in place, giving 1, then 2
    // and 3. The branches that start with a step or a jump add nothing.
    const auto transitions = std::static_pointer_cast<orvogen::sfc::SFCAlternative>(a)->getTransitions();
    ASSERT_EQ(transitions.size(), 3);
    EXPECT_EQ(transitions[0], t1);
    EXPECT_EQ(transitions[1], t2);
    EXPECT_EQ(transitions[2], t3);
}

TEST_F(ChartItems, AGeneratorThatIsNoChartVisitorIsRefused) {
    orvoutil::gen::Generator plain;
    for (const std::shared_ptr<SFCItem>& item : std::vector<std::shared_ptr<SFCItem>>{
             step("S"), transition(), jump(nullptr), alternative(), parallel()}) {
        try {
            item->acceptGenerator(plain);
            // Without this line an item that accepted the generator would pass unnoticed, since
            // the checks sit in the handler.
            ADD_FAILURE() << "no exception";
        } catch (const orvogen::sfc::gen::NoSFCVisitor& exception) {
            EXPECT_STREQ(exception.what(), "Generator is not an SFCVisitor!");
        }
    }
    EXPECT_THROW(m_chart->acceptGenerator(plain), orvogen::sfc::gen::NoSFCVisitor);
}

// Items own only what follows them, so a chart goes with all its items, jumps
// back to earlier steps and parallel containers included.
TEST_F(ChartItems, TheChartReleasesAllItsItems) {
    std::vector<std::weak_ptr<SFCItem>> items;
    {
        // The items are held by local variables of this block, so that after it the chart is the
        // only owner left.
        const auto s0 = step("S0");
        const auto p = parallel();
        const auto s1 = step("S1");
        const auto t1 = transition();
        const auto j1 = jump(s1);
        const auto s2 = step("S2");
        const auto t = transition();
        const auto j = jump(s0);
        m_chart->setRootItem(s0);
        chain({s0, p, t, j});
        // The start is added as a branch before its chain is linked, because adding a branch cuts
        // off what follows its item.
        p->appendBranch(s1);
        chain({s1, t1, j1});
        p->appendBranch(s2);
        items = {s0, p, s1, t1, j1, s2, t, j};
    }
    // Checked before the release as well: if the items were already gone here, the check after it
    // would prove nothing.
    for (const auto& item : items)
        EXPECT_FALSE(item.expired());
    m_chart.reset();
    for (const auto& item : items)
        EXPECT_TRUE(item.expired());
}

TEST_F(ChartItems, ALongSequenceIsReleasedWithoutDeepRecursion) {
    // Containers, which observe nothing, so that only the release is measured.
    std::shared_ptr<SFCItem> last = alternative();
    m_chart->setRootItem(last);
    const std::weak_ptr<SFCItem> first = last;
    // If each item released its successor from within its own destructor, 200,000 nested calls
    // could use up the stack.
    for (int i = 1; i < 200000; ++i) {
        std::shared_ptr<SFCItem> next = alternative();
        // Linking the new item forward makes its predecessor an owner, so the local pointer can
        // move on without losing the chain.
        last->setNext(next);
        next->setPrev(last);
        last = next;
    }
    const std::weak_ptr<SFCItem> end = last;
    // The test's last strong reference goes first, so resetting the chart releases the whole
    // chain. The weak pointers to both ends show that the release got all the way through.
    last.reset();
    m_chart.reset();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(end.expired());
}

} // namespace
