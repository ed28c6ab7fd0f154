/*
 * Checks single chart items: how steps are named, how transition guards are parsed and checked,
 * and how a jump reacts when its destination is renamed, replaced or removed. A guard is plain
 * text until getExpr() parses it against the project's global variables; the result is kept until
 * the text or the globals change, which the transition announces as GuardChanged. Where notices
 * are compared, take() hands over what has gathered since the last call, so each comparison covers
 * just the steps in between.
 */
#include "ChartTestSupport.h"
#include "orvogen/model/GlobalVariable.h"

#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace chart_testing;
using orvogen::sfc::SFCJump;
using orvogen::sfc::SFCSimple;
using orvogen::sfc::SFCTransition;

class ChartSteps : public ChartFixture {
protected:
    // The cast is unchecked, here and in the two helpers below; an item of another kind would be
    // undefined behaviour, so the caller must know how the item was made.
    static SFCSimple& asStep(const std::shared_ptr<SFCItem>& item) { return static_cast<SFCSimple&>(*item); }
    static SFCTransition& asTransition(const std::shared_ptr<SFCItem>& item) {
        return static_cast<SFCTransition&>(*item);
    }
    static SFCJump& asJump(const std::shared_ptr<SFCItem>& item) { return static_cast<SFCJump&>(*item); }

    // Returns the project's own variable, so that a test can rename it later. Each call changes
    // the globals and therefore makes transitions in use announce GuardChanged.
    std::shared_ptr<orvogen::model::GlobalVariable> global(const std::string& name,
                                                           const std::string& typeName) {
        m_project->addGlobalVariable(name, type(typeName));
        return m_project->globalVariableByName(name);
    }

    Recorder m_recorder;
};

TEST_F(ChartSteps, NewStepsAreNamedByTheNumberOfStepsMadeUnique) {
    const auto a = step("A");
    const auto b = step("B");
    const auto s = step("Step3");
    m_chart->setRootItem(a);
    chain({a, b, s});
    // Three steps in the chart suggest "Step3"; that name is taken, so a 2 is appended. The new
    // step is not yet linked into the chart.
    const auto fresh = SFCSimple::create(m_chart.get(), util::XTime(20u));
    EXPECT_EQ(asStep(fresh).getName().toStdString(), "Step32");
    EXPECT_EQ(asStep(fresh).getTimeSlice(), util::XTime(20u));
    EXPECT_EQ(asStep(fresh).getSDFModel(), nullptr);
    EXPECT_EQ(asStep(fresh).getSDFName().toStdString(), "");
}

TEST_F(ChartSteps, RenamingToTheOwnNameCountsItAsTakenAndAnnounces) {
    const auto s = step("X");
    m_chart->setRootItem(s);
    m_recorder.watch(s.get(), "X");
    // The name is compared with those of all steps in the chart, this one included. Code that
    // wants to leave a name as it is must not set it again.
    asStep(s).setName(util::XmlString("X"));
    EXPECT_EQ(asStep(s).getName().toStdString(), "X2");
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::NameChanged, "X", "X2"}}));
}

TEST_F(ChartSteps, ANewTransitionIsGuardedByFalseAndRefreshAnnouncesTheSameText) {
    const auto t = orvogen::sfc::SFCTransition::create(m_chart.get());
    EXPECT_EQ(asTransition(t).getExprStr().toStdString(), "false");
    m_recorder.watch(t.get(), "t");
    // The text stays "false", so a listener cannot take GuardChanged as proof of a new text.
    asTransition(t).refresh();
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::GuardChanged, "t", ""}}));
}

TEST_F(ChartSteps, TheGuardIsParsedOnceAndAnewAfterEveryChangeOfTheGlobals) {
    const auto level = global("level", "int32");
    const auto s = step("S");
    const auto t = transition("level > 3");
    m_chart->setRootItem(s);
    s->insertAfter(t);
    const auto first = asTransition(t).getExpr();
    ASSERT_TRUE(first);
    EXPECT_EQ(asTransition(t).getExpr(), first);

    m_recorder.watch(t.get(), "t");
    // The guard does not use this variable. Any change of the globals invalidates it; no track is
    // kept of which variables a guard names.
    global("other", "bool");
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::GuardChanged, "t", ""}}));
    const auto second = asTransition(t).getExpr();
    ASSERT_TRUE(second);
    // `first` still holds the old expression, so the new one cannot have been given the same
    // address.
    EXPECT_NE(second, first);

    // Renaming a variable does not rewrite guards: "level > 3" now names an unknown variable and
    // yields no expression until the text is set anew.
    level->setVarName("height");
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::GuardChanged, "t", ""}}));
    EXPECT_EQ(asTransition(t).getExpr(), nullptr);
    asTransition(t).setExprStr(util::XmlString("height > 3"));
    EXPECT_TRUE(asTransition(t).getExpr());
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::GuardChanged, "t", ""}}));

    m_project->removeGlobalVariable("other");
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::GuardChanged, "t", ""}}));
}

TEST_F(ChartSteps, TheRunAndTheEditorParsingTheGuardAtOnceKeepOneParsedGuard) {
    global("level", "int32");
    // A long guard, so that both threads are parsing at the same time.
    std::string text = "level > 0";
    // This gives 200 comparisons joined by 199 "&&", below the 500 levels at which a condition is
    // refused.
    for (int term = 1; term < 200; ++term)
        text += " && level > " + std::to_string(term);
    const auto s = step("S");
    const auto t = transition(text);
    m_chart->setRootItem(s);
    s->insertAfter(t);
    for (int round = 0; round < 5; ++round) {
        // This runs before the worker starts, so it cannot overlap with either of the two
        // getExpr() calls.
        asTransition(t).refresh();
        std::latch bothReady(2);
        std::shared_ptr<orvogen::expr::model::BooleanExpression> runs;
        std::thread worker([&] {
            // As the chart interpreter does while it visits the transition.
            orvogen::model::Program::ScopedLock lock;
            m_chart->getSharedLock(lock, 1);
            // Neither thread passes the latch before the other has arrived, which brings the two
            // calls close together. The worker already holds its shared lock by then.
            bothReady.arrive_and_wait();
            runs = asTransition(t).getExpr();
        });
        bothReady.arrive_and_wait();
        const auto edits = asTransition(t).getExpr();
        // The join makes `runs` readable here. It must also precede the ASSERT, which may leave
        // the test: destroying a thread that is still joinable ends the program.
        worker.join();
        ASSERT_TRUE(edits);
        EXPECT_EQ(runs.get(), edits.get());
        EXPECT_EQ(asTransition(t).getExpr().get(), edits.get());
    }
}

TEST_F(ChartSteps, ATransitionAfterNothingHasNoGuardAndSaysNothing) {
    const auto t = transition("true");
    m_chart->setRootItem(t);
    const CapturedLog log;
    EXPECT_EQ(asTransition(t).getExpr(), nullptr);
    EXPECT_EQ(asTransition(t).checkExpr(), "");
    const auto a = alternative();
    const auto opening = transition("true");
    const auto s = step("S");
    t->insertAfter(s);
    // With the construct as root, the opening transition has no item before it, neither in its
    // branch nor in front of the construct.
    m_chart->setRootItem(a);
    a->appendBranch(opening);
    EXPECT_EQ(asTransition(opening).getExpr(), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ChartSteps, AGuardOverUnknownVariablesIsReportedByTheCheck) {
    global("level", "int32");
    const auto s = step("S");
    const auto good = transition("level > 3");
    // The misspelling is intended: it stands for a variable that does not exist.
    const auto bad = transition("levle > 3");
    const auto broken = transition("level >");
    const auto s2 = step("S2");
    m_chart->setRootItem(s);
    chain({s, good, s2, bad, broken});
    EXPECT_EQ(asTransition(good).checkExpr(), "");
    const CapturedLog log;
    // The check goes on after the first bad guard and reports both in chart order.
    EXPECT_FALSE(m_chart->checkGuards());
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            "Error: Invalid transition condition \"levle > 3\": The variable \"levle\", which was used as "
            "part of a transition condition, could not be resolved.",
            "Error: Invalid transition condition \"level >\": Syntax error at the end of the condition."}));
    asTransition(bad).setExprStr(util::XmlString("level < 3"));
    asTransition(broken).setExprStr(util::XmlString("true"));
    EXPECT_TRUE(m_chart->checkGuards());
}

TEST_F(ChartSteps, TheCheckQuotesOnlyTheStartOfALongGuard) {
    global("level", "int32");
    std::string sum = "level";
    // The sum has 600 operands and 599 operators, each a further level, which passes the limit of
    // 500.
    for (int term = 1; term < 600; ++term)
        sum += " + level";
    const auto s = step("S");
    const auto t = transition(sum + " > 0");
    m_chart->setRootItem(s);
    s->insertAfter(t);
    const CapturedLog log;
    EXPECT_FALSE(m_chart->checkGuards());
    // The count covers the whole guard: 5 + 599 * 8 = 4797 characters of sum and 4 for " > 0" make
    // 4801.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Error: Invalid transition condition \"" + sum.substr(0, 100) +
                                       "[... cut, " + std::to_string(sum.size() + 4) +
                                       " characters in all]\": The condition is nested too "
                                       "deeply: it has more than 500 levels of operators or "
                                       "parentheses."});
}

TEST_F(ChartSteps, AJumpTurnsToTheRootStepWhenItsDestinationIsRemoved) {
    const auto s0 = step("S0");
    const auto p = parallel();
    const auto s1 = step("S1");
    const auto t1 = transition();
    const auto s2 = step("S2");
    const auto j = jump(s2);
    const auto outer = jump(s0);
    m_chart->setRootItem(s0);
    chain({s0, p, outer});
    p->appendBranch(s1);
    chain({s1, t1, s2, j});
    m_recorder.watch(j.get(), "j");
    m_recorder.name(s1.get(), "S1");
    // The jump sits in a parallel branch, so it turns to S1, the step that opens this branch, and
    // not to S0, which lies outside it.
    m_chart->removeItem(s2);
    EXPECT_EQ(asJump(j).getJumpDestination(), s1);
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::JumpDestinationChanged, "j", "S1"}}));
    // Outside parallel branches: the chart's initial step, or none.
    const auto t0 = transition("start");
    s0->insertBefore(t0);
    m_chart->setRootItem(t0);
    // What remains at the top level is a transition, the construct and the jump. S1 inside the
    // branch does not count as an initial step, so the jump is left without a destination.
    m_chart->removeItem(s0);
    EXPECT_EQ(asJump(outer).getJumpDestination(), nullptr);
}

// A chart may start with a transition; the jump then takes the first step,
// and the chart stays one that a project file holds.
TEST_F(ChartSteps, AJumpWhoseDestinationIsRemovedKeepsTheChartWellFormed) {
    m_chart->setRootItem(build("T(true) A T(a) B T(b) J>B"));
    const auto b = m_chart->findSFCSimple("B");
    // T(b) goes first, while B still links to it. If it stayed, it would follow T(a) without a
    // step between them, which is a fault.
    m_chart->removeItem(b->getNext());
    m_chart->removeItem(b);
    EXPECT_EQ(structure(m_chart->getRootItem()), "T(true) A T(a) J>A");
    EXPECT_EQ(m_chart->structureFault(), "");
}

TEST_F(ChartSteps, AJumpPassesTheNewNameOfItsDestinationOn) {
    const auto s0 = step("S0");
    const auto j = jump(s0);
    const auto s1 = step("S1");
    m_chart->setRootItem(s0);
    chain({s0, j});
    m_recorder.watch(j.get(), "j");
    asStep(s0).setName(util::XmlString("Start"));
    // The step was renamed, but the notice comes from the jump, so a view of the jump need not
    // watch its destination.
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::NameChanged, "j", "Start"}}));
    EXPECT_TRUE(asJump(j).isValidJumpDestination("Start"));
    EXPECT_FALSE(asJump(j).isValidJumpDestination("S0"));
    // A new destination: the old step is no longer followed.
    asJump(j).setJumpDestination(s1);
    // Discards the notice of the new destination, so that the check below sees only what the
    // renaming causes.
    m_recorder.take();
    asStep(s0).setName(util::XmlString("Again"));
    EXPECT_TRUE(m_recorder.take().empty());
}

} // namespace
