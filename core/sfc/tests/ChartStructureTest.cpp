#include "ChartTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace chart_testing;

class ChartStructure : public ChartFixture {
protected:
    // The fault of the chart written as `text`, which replaces the chart's
    // items: the steps of the chart before would bear the names first.
    std::string faultOf(const std::string& text) {
        while (const auto root = m_chart->getRootItem())
            m_chart->removeItem(root);
        m_chart->setRootItem(build(text));
        return m_chart->structureFault();
    }
};

TEST_F(ChartStructure, WellFormedChartsPass) {
    const char* const charts[] = {
        "S0 T(a) S1 T(b) J>S0",
        "S0 T(a) P[S1 T(c) S3|S2] T(b) J>S0",
        // A parallel branch may end with a transition; an alternative
        // construct whose branches end with steps stands as a step.
        "S0 T(a) P[S1 T(c)|S2] T(b) J>S0",
        "S0 A[T(a) S1|T(c) S2] T(d) J>S0",
        "S0 T(a) P[S1 A[T(c)|T(d)]|S2] T(b) J>S0",
        "S0 A[T(a) S1 T(b)|T(c)] S2 T(d) J>S2",
        "S0 T(a) P[S1 T(c) J>S1|S2|P[S4|S5] T(e) S6] T(b) J>S0",
        "S0 A[T(a) S1 T(b) J>S0|A[T(e)|T(f)]] S2",
        // A step or a jump directly after a step, a step after alternative
        // branches that end with steps: the chart runs on through it.
        "S0 S1 T(a) J>S0",
        "S0 T(a) S1 J>S0",
        // The first step of the top-level sequence is the initial one.
        "T(a) S0",
        "S0 A[T(a) S1|T(c) S2] S3 T(d) J>S0",
        "S0",
    };
    for (const char* chart : charts)
        EXPECT_EQ(faultOf(chart), "") << chart;
}

TEST_F(ChartStructure, AFaultIsNamedWithItsPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"S0 T(a) P[S1|S2] S3 T(false) T(b) J>S0",
         "step \"S3\" follows parallel construct without a transition between them in the top-level sequence"},
        {"S0 T(a) P[S1 T(c) T(d)|S2] T(b) J>S0",
         "transition \"d\" follows transition \"c\" without a step between them in branch 1 of the parallel "
         "construct after transition \"a\" in the top-level sequence"},
        {"S0 T(a) P[S1|T(c) S2] T(b) J>S0",
         "transition \"c\" opens a branch that must open with a step in branch 2 of the parallel construct "
         "after transition \"a\" in the top-level sequence"},
        {"S0 A[S1 T(a)|T(c)] S2",
         "step \"S1\" opens a branch that must open with a transition in branch 1 of the alternative construct "
         "after step \"S0\" in the top-level sequence"},
        {"S0 A[T(a) S1|T(c)] S2", "alternative construct in the top-level sequence has branches that end with a "
                                  "step and branches that end with a transition"},
        {"S0 T(a) S1 P[S2|S3] T(b) J>S0", "parallel construct follows step \"S1\" without a transition between "
                                          "them in the top-level sequence"},
        {"S0 A[T(a) J>S0|T(c) J>S0] S3", "step \"S3\" follows alternative construct, whose branches all end "
                                         "with jumps in the top-level sequence"},
        {"S0 T(a) J>S0 S1", "step \"S1\" follows jump to \"S0\", which ends its sequence in the top-level sequence"},
        {"S0 T(a) P[S1|S2] J>S0",
         "jump to \"S0\" follows parallel construct without a transition between them in the top-level sequence"},
        {"S0 T(a) T(b) S1", "transition \"b\" follows transition \"a\" without a step between them in the "
                            "top-level sequence"},
        {"S0 T(a) A[T(b)|T(c)] S1", "alternative construct follows transition \"a\" without a step between them "
                                    "in the top-level sequence"},
        {"S0 T(a) P[S1 T(c) J>S0|S2] T(b) J>S0",
         "jump to \"S0\" in branch 1 of the parallel construct after transition \"a\" in the top-level sequence "
         "leads to a step outside its own branch, in the top-level sequence"},
        {"S0 T(a) P[S1 T(c) J>S2|S2] T(b) J>S0",
         "jump to \"S2\" in branch 1 of the parallel construct after transition \"a\" in the top-level sequence "
         "leads to a step outside its own branch, in branch 2 of the parallel construct after transition \"a\" "
         "in the top-level sequence"},
    };
    for (const auto& [chart, fault] : cases)
        EXPECT_EQ(faultOf(chart), fault) << chart;
}

TEST_F(ChartStructure, AConstructNeedsTwoBranches) {
    const auto container = parallel();
    const auto first = build("S0 T(a)");
    container->appendBranch(step("S1"));
    first->getNext()->insertAfter(container);
    m_chart->setRootItem(first);
    EXPECT_EQ(m_chart->structureFault(),
              "parallel construct in the top-level sequence has fewer than two branches");
}

TEST_F(ChartStructure, AJumpLeadsToAStepOfTheChart) {
    const auto first = build("S0 T(a) S1 T(b) J>S1");
    m_chart->setRootItem(first);
    const auto jump = first->getNext()->getNext()->getNext()->getNext();
    const auto elsewhere = step("Gone");
    static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(elsewhere);
    EXPECT_EQ(m_chart->structureFault(), "jump to \"Gone\" in the top-level sequence leads to no step of the chart");
    static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(nullptr);
    EXPECT_EQ(m_chart->structureFault(), "");
}

TEST_F(ChartStructure, AJumpToAJumpIsNamedWithoutFollowingIt) {
    const auto first = build("S0 T(a) J>S0");
    m_chart->setRootItem(first);
    const auto jump = first->getNext()->getNext();
    static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(jump);
    EXPECT_EQ(m_chart->structureFault(),
              "jump to a jump in the top-level sequence leads to no step of the chart");
}

TEST_F(ChartStructure, AJumpInAParallelBranchCannotReturn) {
    const auto first = build("S0 T(a) P[S1 T(c) J>S1|S2] T(b) J>S0");
    m_chart->setRootItem(first);
    const auto container = std::static_pointer_cast<orvogen::sfc::SFCComplex>(first->getNext()->getNext());
    const auto jump = container->getStartItem(0)->getNext()->getNext();
    static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(nullptr);
    EXPECT_EQ(m_chart->structureFault(),
              "jump to \"RETURN\" in branch 1 of the parallel construct after transition \"a\" in the top-level "
              "sequence leaves its parallel branch");
}

} // namespace

namespace {

class ChartNesting : public ChartFixture {
protected:
    // "S0" and `levels` alternative constructs, each in the second branch of
    // the one before: A[T(a) S | T(b) S A[...]]. Built from the innermost out.
    // Steps are named after `prefix` and their level.
    std::shared_ptr<SFCItem> nested(int levels, const std::string& prefix) {
        std::shared_ptr<SFCItem> inner;
        for (int level = levels; level > 0; --level) {
            const auto container = alternative();
            const auto chosen = transition("a");
            container->appendBranch(chosen);
            chosen->insertAfter(step(prefix + "A" + std::to_string(level)));
            const auto other = transition("b");
            container->appendBranch(other);
            const auto last = step(prefix + "B" + std::to_string(level));
            other->insertAfter(last);
            if (inner)
                last->insertAfter(inner);
            inner = container;
        }
        const auto first = step(prefix + "S0");
        first->insertAfter(inner);
        return first;
    }
};

// The check stops where the nesting passes the limit, and walks no deeper
// whatever the depth: neither its time nor its stack grow with it.
TEST_F(ChartNesting, ChartsNestedPastTheLimitAreRefusedWithoutWalkingThem) {
    struct Case {
        int levels;
        std::string fault;
    };
    const auto tooDeep = [](int levels) {
        return "alternative construct in branch 2 of the alternative construct after step \"" +
               std::to_string(levels) +
               "B99\" ... makes 101 constructs nested in one another, more than the "
               "100 a chart may hold";
    };
    // Four times the limit: building a deeper chart through the items costs
    // the time, not the check.
    const Case cases[] = {{orvogen::sfc::Model::maximumNesting, ""},
                          {orvogen::sfc::Model::maximumNesting + 1, tooDeep(101)},
                          {400, tooDeep(400)}};
    for (const Case& c : cases) {
        m_chart->setRootItem(nested(c.levels, std::to_string(c.levels)));
        EXPECT_EQ(m_chart->structureFault(), c.fault) << c.levels;
    }
}

} // namespace
