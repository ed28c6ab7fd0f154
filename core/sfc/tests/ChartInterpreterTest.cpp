/*
 * Small charts are run through the interpreter without real waiting, and the order in which steps
 * are entered, visited and left is compared with an expected trace. The fixture hands its clock to
 * the session, and each sleep on that clock calls a hook that logs the visit, writes its number
 * into "n" for the guards to read, and can end the run. The observer's notifications and the
 * hook's lines go into the same trace, so their relative order is part of what is checked. Hooks
 * and the termination visit have to be set before the run starts, while the session exists only
 * once the run has created it. The later fixtures add charts built from text and a simulated
 * device, whose reads and writes appear as further lines.
 */
#include "ChartTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/sim/session/DeviceExecutionSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/sim/Simulator.h"
#include "orvogen/sim/ExecutionState.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/session/SimulationSession.h"
#include "orvogen/sim/session/VariableSession.h"
#include "testing/BuildTree.h"
#include "util/PluginInfo.h"
#include "util/PluginLoader.h"

#include <algorithm>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using chart_testing::CapturedLog;
using chart_testing::ChartFixture;
using chart_testing::DataRole;
using chart_testing::Variant;
using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceType;
using orvogen::sfc::SFCItem;
using orvogen::sim::ExecutionState;
using Trace = std::vector<std::string>;

// The run's clock: time moves only when a period sleeps, and every sleep is
// one visit of a step, at which the test may change what the guards read.
class VisitClock : public orvogen::sim::RunClock {
public:
    unsigned long long now() const override { return m_now; }
    // Taking the larger value keeps time from running backwards when a deadline has already
    // passed. Such a sleep still counts as a visit, so the visit number does not depend on how far
    // the clock moved.
    void sleepUntil(unsigned long long deadline) override {
        m_now = std::max(m_now, deadline);
        ++m_visits;
        // Calling an empty std::function would throw, so a clock without a hook just counts.
        if (onVisit)
            onVisit(m_visits);
    }

    std::function<void(int visits)> onVisit;

private:
    unsigned long long m_now = 0;
    // Raised before the hook is called, so the first visit is number 1 and 0 can stand for "no
    // visit".
    int m_visits = 0;
};

// What the interpreter announces, one line per notification.
class TraceRecorder : public util::observer::Observer<DataRole, Variant> {
public:
    // Detaching here, in the most derived destructor, happens while the trace still exists, so no
    // notification can reach a half-destroyed recorder.
    ~TraceRecorder() override { detachFromObservables(); }

    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        switch (role) {
        case DataRole::ExecutionSessionChanged:
            trace.push_back(value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>() ? "session"
                                                                                           : "no session");
            break;
        case DataRole::StepEntered:
            trace.push_back("enter " + stepName(value));
            break;
        case DataRole::StepLeft:
            trace.push_back("leave " + stepName(value));
            break;
        case DataRole::ProgramStarted:
            trace.push_back("start " + programName(value));
            break;
        case DataRole::ProgramStopped:
            trace.push_back("stop " + programName(value));
            break;
        default:
            // A role without a case of its own is recorded by number instead of being dropped, so
            // an unexpected notification makes the comparison of traces fail.
            trace.push_back("role " + std::to_string(static_cast<int>(role)));
        }
    }

    Trace trace;

private:
    static std::string stepName(const Variant& value) {
        const auto step = value.get<std::shared_ptr<orvogen::model::ProgramRef>>();
        // The cast to a reference throws std::bad_cast when the announced item is no simple step,
        // so a wrong payload does not go unnoticed.
        return dynamic_cast<orvogen::sfc::SFCSimple&>(*step).getName().toStdString();
    }
    static std::string programName(const Variant& value) {
        const auto program = value.get<std::shared_ptr<orvogen::model::Program>>();
        return dynamic_cast<orvogen::sdf::Model&>(*program).getName().toStdString();
    }
};

// A chart over the global variable "n", which counts the step visits: each
// visit sets it to the number of visits so far, before the guard after the
// step is evaluated. The interpreter runs in the test's thread.
class ChartInterpreter : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        m_project->addGlobalVariable("n", chart_testing::type("int32"));
        // The hook looks up the session at each visit and not when it is installed, because
        // m_session is still null during SetUp. The visit line is pushed first, so it stands ahead
        // of everything the new value of "n" or a termination causes.
        m_clock->onVisit = [this](int visits) {
            m_recorder.trace.push_back("visit " + std::to_string(visits));
            const auto n = m_session->getGlobalVariableSession(*m_project->globalVariableByName("n"));
            n->write(Variant(static_cast<std::int32_t>(visits)));
            // Visits count from 1, so the default 0 never matches and the chart runs to its own
            // end.
            if (visits == m_terminateAt)
                m_state.terminate();
        };
    }

    // A step that runs a new, empty subprogram named after it in lower case.
    std::shared_ptr<SFCItem> programStep(const std::string& name) {
        auto item = step(name);
        std::string programName = name;
        // The lower-case name keeps the two kinds of line apart: step "A" gives "enter A", its
        // subprogram "start a".
        std::transform(programName.begin(), programName.end(), programName.begin(), ::tolower);
        const auto program = orvogen::sdf::Model::create(m_project.get(), util::XmlString(programName));
        m_project->addSDFModel(program);
        static_cast<orvogen::sfc::SFCSimple&>(*item).setSDFModel(program);
        return item;
    }

    // The trace without the session and subprogram lines: the steps entered
    // and left and the periods run. Steps left at once go in an order of no
    // meaning, so each run of them is sorted.
    Trace stepsAndVisits() const {
        const auto isLeave = [](const std::string& line) { return line.starts_with("leave "); };
        Trace trace;
        for (const std::string& line : m_recorder.trace) {
            // Filtering comes before sorting because a "stop" line can stand between two "leave"
            // lines. With "stop p", "leave P", "stop q", "leave Q" the two leaves become
            // neighbours only once the stops are gone. A "no session" line is kept and would show
            // up as a difference.
            if (line != "session" && !line.starts_with("start ") && !line.starts_with("stop "))
                trace.push_back(line);
        }
        // Each pass sorts one run of "leave" lines and then skips the line that ended it. On any
        // other line the run is empty, the sort does nothing and the loop moves on by one.
        for (auto leaves = trace.begin(); leaves != trace.end();) {
            const auto end = std::find_if_not(leaves, trace.end(), isLeave);
            std::sort(leaves, end);
            // When the run reaches the end of the trace there is no line to skip, and adding one
            // would step past the end.
            leaves = end == trace.end() ? end : end + 1;
        }
        return trace;
    }

    // Runs the chart whose top-level sequence starts with `first` until it ends.
    void run(const std::shared_ptr<SFCItem>& first) {
        // The session is kept in the fixture because the clock's hook needs it during the run,
        // whereas the interpreter lives only for this call. The recorder is registered before the
        // chart is accepted, so the first "session" line is caught.
        m_chart->setRootItem(first);
        m_session = orvogen::sim::session::SimulationSession::create(m_project, m_clock);
        orvogen::sfc::sim::Simulator interpreter(&m_state, m_session);
        interpreter.registerObserver(&m_recorder);
        // Both ways of ending arrive as this exception: the chart running past its last step, and
        // the hook terminating the state. Tests of charts that return without running call
        // acceptGenerator themselves.
        EXPECT_THROW(m_chart->acceptGenerator(interpreter), orvogen::sim::ExecutionTerminatedException);
    }

    std::shared_ptr<VisitClock> m_clock = std::make_shared<VisitClock>();
    std::shared_ptr<orvogen::sim::session::ExecutionSession> m_session;
    // The interpreter is given a pointer to this state, which is how a terminate or suspend from
    // the hook or from another thread reaches a run in progress.
    ExecutionState m_state{ExecutionState::Running};
    TraceRecorder m_recorder;
    int m_terminateAt = 0;
};

// The guard after A sees n = 1, 2 and 3 and fails, then holds at 4, so A has four visits and B the
// fifth. The jump does not reset "n"; what starts over is A itself, with a new session and a new
// start of its subprogram.
TEST_F(ChartInterpreter, AStepRunsUntilItsTransitionHoldsAndIsEnteredAfreshAfterAJump) {
    const auto a = programStep("A");
    const auto b = programStep("B");
    chain({a, transition("n >= 4"), b, transition("true"), jump(a)});
    // The chart is a loop without an end, so the run has to be stopped from outside; visit 6 is
    // the first one after the jump.
    m_terminateAt = 6;
    run(a);
    EXPECT_EQ(m_recorder.trace,
              (Trace{"session", "enter A", "start a", "visit 1", "visit 2", "visit 3", "visit 4",
                     "stop a",  "leave A", "session", "enter B", "start b", "visit 5", "stop b",
                     "leave B", "session", "enter A", "start a", "visit 6", "stop a",  "leave A"}));
}

TEST_F(ChartInterpreter, StepsWithoutSubprogramWaitAndTheChartEndsAfterItsLastStep) {
    const auto s = step("S");
    const auto e = step("E");
    chain({s, transition("n >= 2"), e});
    run(s);
    EXPECT_EQ(m_recorder.trace, (Trace{"session", "enter S", "visit 1", "visit 2", "leave S", "session",
                                       "enter E", "visit 3", "leave E"}));
    // Three visits took the clock from 0 to 15,000, which is 5,000 for each. A step without a
    // subprogram therefore still uses up its period.
    EXPECT_EQ(m_clock->now(), 3 * 5'000ULL);
}

// A guard that an edit during the run leaves no condition never holds: the
// error is logged at the edit, not only at the next start.
TEST_F(ChartInterpreter, AGuardEditedIntoNoConditionDuringTheRunIsReportedAtTheEdit) {
    const auto s = step("S");
    const auto guard = transition("n >= 9");
    chain({s, guard, step("E")});
    const CapturedLog log;
    std::vector<std::string> heardAtEdit;
    // The fixture's hook is copied before it is replaced, because the new hook calls it to log the
    // visit and set "n". Calling it through m_clock->onVisit would make the new hook call itself.
    const auto visits = m_clock->onVisit;
    m_clock->onVisit = [&](int visit) {
        visits(visit);
        // By visit 2 the valid guard has already been evaluated once, with n = 1. The log is
        // copied directly after the edit, so a message that came only with a later evaluation
        // would not be in the copy.
        if (visit == 2) {
            static_cast<orvogen::sfc::SFCTransition&>(*guard).setExprStr(util::XmlString("n >="));
            heardAtEdit = log.complaints();
        }
    };
    // The edited guard never holds, so S would be visited for ever without this limit.
    m_terminateAt = 3;
    run(s);
    // An assertion that ends the test on failure, since the next check reads element 0.
    ASSERT_EQ(heardAtEdit.size(), 1u);
    EXPECT_TRUE(heardAtEdit[0].starts_with("Error: Invalid transition condition \"n >=\": "))
        << heardAtEdit[0];
}

TEST_F(ChartInterpreter, AnAlternativeFollowsTheFirstBranchThatHoldsAndWaitsOtherwise) {
    const auto s = step("S");
    const auto choice = alternative();
    // Both guards turn true at the same visit, so only the order of the branches can decide. At n
    // = 1 neither holds and S is visited again; at n = 2 the chart goes on to X, and Y is never
    // entered.
    const auto first = transition("n >= 2");
    const auto second = transition("n >= 2");
    chain({s, choice});
    choice->appendBranch(first);
    // The step is attached after the branch has been added, because adding a branch cuts off
    // whatever already follows its item.
    first->insertAfter(step("X"));
    choice->appendBranch(second);
    second->insertAfter(step("Y"));
    run(s);
    EXPECT_EQ(m_recorder.trace, (Trace{"session", "enter S", "visit 1", "visit 2", "leave S", "session",
                                       "enter X", "visit 3", "leave X"}));
}

TEST_F(ChartInterpreter, ParallelBranchesTakeTurnsUntilEveryBranchHasReachedItsEnd) {
    const auto start = step("S");
    const auto branches = parallel();
    const auto p = step("P");
    const auto q = step("Q");
    chain({start, transition("true"), branches, transition("true"), step("E")});
    branches->appendBranch(p);
    branches->appendBranch(q);
    // P takes visit 2 and Q visit 3, then P has its second turn as visit 4 before Q is left for R.
    // P is already at the end of its branch and is repeated until R, the end of the other one, has
    // been visited too.
    chain({q, transition("n >= 3"), step("R")});
    run(start);
    // The two final steps are left together, in an order of no meaning.
    Trace& trace = m_recorder.trace;
    // The size is asserted first so that the iterators used for sorting stay inside the trace.
    // Indices 15 and 16 are the leaves of P and R that follow "visit 5".
    ASSERT_EQ(trace.size(), 21U);
    std::sort(trace.begin() + 15, trace.begin() + 17);
    EXPECT_EQ(trace, (Trace{"session", "enter S", "visit 1", "leave S", "session", "enter P", "visit 2",
                            "session", "enter Q", "visit 3", "visit 4", "leave Q", "session", "enter R",
                            "visit 5", "leave P", "leave R", "session", "enter E", "visit 6", "leave E"}));
}

// A chart with a parallel item, built from its text, and what its run
// announces up to its end, or up to the termination at a visit.
struct ParallelRun {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits only.
    const char* title;
    // Items are written in order: a bare name is a step, T(...) a transition with its guard,
    // P[...|...] a parallel item, A[...|...] an alternative and J>X a jump to step X.
    const char* chart;
    // The visit at which the run is terminated, or 0 to let the chart reach its end. The shape
    // whose branch jumps back to its own start needs a limit: that branch has no end, so the join
    // never leads on although its guard is "true".
    int terminateAt;
    // Written in the form stepsAndVisits returns: no session or subprogram lines, and steps that
    // are left together in alphabetical order.
    Trace trace;
};

class ParallelSection : public ChartInterpreter, public ::testing::WithParamInterface<ParallelRun> {};

// The guard after the parallel item, "n >= k", fails until the k-th period.
const ParallelRun parallelRuns[] = {
    {"BranchesEndingWithAStepRepeatItUntilTheJoinHolds",
     "S T(true) P[X|Y] T(n >= 5) E",
     0,
     {"enter S", "visit 1", "leave S", "enter X", "visit 2", "enter Y", "visit 3", "visit 4", "visit 5",
      "leave X", "leave Y", "enter E", "visit 6", "leave E"}},
    {"AFirstBranchEndingWithATransitionWaitsWithoutStep",
     "S T(true) P[X T(true)|Y] T(n >= 5) E",
     0,
     {"enter S", "visit 1", "leave S", "enter X", "visit 2", "enter Y", "visit 3", "leave X", "visit 4",
      "visit 5", "leave Y", "enter E", "visit 6", "leave E"}},
    {"ALastBranchEndingWithATransitionWaitsWithoutStep",
     "S T(true) P[X|Y T(true)] T(n >= 6) E",
     0,
     {"enter S", "visit 1", "leave S", "enter X", "visit 2", "enter Y", "visit 3", "visit 4", "leave Y",
      "visit 5", "visit 6", "leave X", "enter E", "visit 7", "leave E"}},
    {"ABranchEndingWithAnAlternativeOfTransitionsWaitsWithoutStep",
     "S T(true) P[X A[T(false)|T(true)]|Y] T(n >= 4) E",
     0,
     {"enter S", "visit 1", "leave S", "enter X", "visit 2", "enter Y", "visit 3", "leave X", "visit 4",
      "leave Y", "enter E", "visit 5", "leave E"}},
    {"BranchesThatAllEndWithATransitionLeadOnAtOnce",
     "S T(true) P[X T(true)|Y T(true)] T(true) E",
     0,
     {"enter S", "visit 1", "leave S", "enter X", "visit 2", "enter Y", "visit 3", "leave X", "leave Y",
      "enter E", "visit 4", "leave E"}},
    {"ABranchEndingWithAJumpLoopsAndTheJoinWaits",
     "S T(true) P[X T(n >= 3) J>X|Y] T(true) E",
     6,
     {"enter S", "visit 1", "leave S", "enter X", "visit 2", "enter Y", "visit 3", "leave X", "enter X",
      "visit 4", "visit 5", "leave X", "enter X", "visit 6", "leave X", "leave Y"}},
};

// In the first shape X and Y alternate: X takes visits 2 and 4, Y takes 3 and 5, and the join "n
// >= 5" holds after visit 5. A branch that ends with a transition instead leaves its step and
// drops out of the turns, so the later visits belong to the other branch alone.
TEST_P(ParallelSection, RunsTheBranchesInTurnsToTheirEndsAndThenTheItemAfter) {
    const ParallelRun& shape = GetParam();
    const auto first = build(shape.chart);
    // The built chart is turned back into text and compared first, so a mistake in reading the
    // shape is not taken for a mistake of the interpreter.
    ASSERT_EQ(chart_testing::structure(first), shape.chart);
    m_terminateAt = shape.terminateAt;
    run(first);
    EXPECT_EQ(stepsAndVisits(), shape.trace);
}

// The title names each case, so a failure points to the shape and not to an index.
INSTANTIATE_TEST_SUITE_P(BranchEnds, ParallelSection, ::testing::ValuesIn(parallelRuns),
                         [](const ::testing::TestParamInfo<ParallelRun>& info) { return info.param.title; });

// The test board of the device test library in the project: its plug-in
// counts the input "count" up on every read and copies the output "level"
// into the state variable "echo" on every write.
class DeviceCycle : public ChartInterpreter {
protected:
    // The base class goes first: it creates the visit hook that markDeviceTraffic later wraps.
    void SetUp() override {
        ChartInterpreter::SetUp();
        // The loader is a singleton shared by all tests of the process, so the initialiser of a
        // static local adds the search path only once, however many tests use this fixture.
        static const bool searched = [] {
            util::PluginLoader::singleton().addGlobalSearchPath(testing_support::testPluginDir());
            return true;
        }();
        (void)searched;
        const auto type = DeviceType::create(util::XmlString("Test Board"), {}, {});
        type->setTopLevel(true);
        // The plug-in works on these names, so they have to match it. The signed type matters for
        // "level" and "echo", which carry negative numbers in these tests.
        type->addInput("count", chart_testing::type("int32"));
        type->addOutput("level", chart_testing::type("int32"));
        type->addStateVar("echo", chart_testing::type("int32"));
        const auto info = util::PluginInfo::create("/devices/test", nullptr, "dev", {});
        info->setPluginLibraryName("simulation", util::XmlString("device_test_plugin"));
        type->setPluginInfo(info);
        m_board = type->createDeviceInstance(m_project.get(), util::XmlString("Board"));
        m_project->addDeviceInstance(m_board);
    }

    // Marks each period that read the board with "read" and each that wrote
    // it with "write", ahead of the period's visit: after every visit the
    // test sets "level" to a value no write has copied yet.
    void markDeviceTraffic() {
        // The init-capture copies the present hook before the assignment replaces it. This has to
        // be called before the run and after SetUp, or there would be no hook to wrap.
        m_clock->onVisit = [this, visit = m_clock->onVisit](int visits) {
            const auto board = m_session->getDeviceExecutionSession(m_board);
            // The count is compared with the one seen at the previous visit, so several reads
            // within one period still give a single line. Looking at it here does not raise it, as
            // visit 1 shows no "read".
            if (board->readInput("count").toInt32() != m_reads) {
                m_reads = board->readInput("count").toInt32();
                m_recorder.trace.push_back("read");
            }
            // Visit 2 leaves "level" at -3. If a write follows before visit 3, "echo" is -3 there,
            // equal to -visits, and is reported; without a write it still holds an older value.
            if (board->readStateVariable("echo").toInt32() == -visits)
                m_recorder.trace.push_back("write");
            board->writeOutput("level", Variant(-visits - 1));
            // The wrapped hook runs last, which puts "read" and "write" ahead of the "visit" line
            // they belong to.
            visit(visits);
        };
    }

    std::shared_ptr<DeviceInstance> m_board;
    // The value of "count" at the last visit; 0 stands for a board that nobody has read yet.
    std::int32_t m_reads = 0;
};

TEST_F(DeviceCycle, TheFirstStepOfAParallelCycleReadsTheDevicesAndItsLastStepWritesThem) {
    markDeviceTraffic();
    const auto start = step("S");
    const auto branches = parallel();
    const auto x = programStep("X");
    const auto y = programStep("Y");
    // S and E have no subprogram, and their visits 1 and 7 show no device traffic. X and Y have
    // one, so the traffic can be tied to their places in the cycle.
    chain({start, transition("true"), branches, transition("n >= 6"), step("E")});
    branches->appendBranch(x);
    branches->appendBranch(y);
    // Once Y's branch has ended, X's step is the cycle's first and last step.
    chain({y, transition("true")});
    run(start);
    // At visit 2 X only reads and at visit 3 Y only writes. At visit 4 X again only reads, because
    // Y's branch has not ended yet; from visit 5 on X is alone and does both.
    EXPECT_EQ(stepsAndVisits(),
              (Trace{"enter S", "visit 1", "leave S", "enter X", "read",    "visit 2", "enter Y", "write",
                     "visit 3", "read",    "visit 4", "leave Y", "read",    "write",   "visit 5", "read",
                     "write",   "visit 6", "leave X", "enter E", "visit 7", "leave E"}));
}

TEST_F(ChartInterpreter, TerminatingMidStepLeavesEveryActiveStepInEveryBranch) {
    const auto start = step("S");
    const auto branches = parallel();
    const auto p = programStep("P");
    const auto q = programStep("Q");
    chain({start, transition("true"), branches, transition("false")});
    branches->appendBranch(p);
    branches->appendBranch(q);
    // Visit 3 is Q's first, so the termination arrives while P is active but not having its turn.
    // P has to be stopped and left as well.
    m_terminateAt = 3;
    run(start);
    Trace& trace = m_recorder.trace;
    ASSERT_EQ(trace.size(), 16U);
    // Each subprogram stops before its step is left; the steps go in an order of no meaning.
    for (const auto& [stop, leave] : {std::pair{"stop p", "leave P"}, std::pair{"stop q", "leave Q"}})
        EXPECT_EQ(std::find(trace.begin(), trace.end(), stop) + 1,
                  std::find(trace.begin(), trace.end(), leave));
    std::sort(trace.begin() + 12, trace.end());
    EXPECT_EQ(trace,
              (Trace{"session", "enter S", "visit 1", "leave S", "session", "enter P", "start p", "visit 2",
                     "session", "enter Q", "start q", "visit 3", "leave P", "leave Q", "stop p", "stop q"}));
}

TEST_F(ChartInterpreter, ASuspendedRunRunsNoItemUntilItIsResumed) {
    const auto s = step("S");
    chain({s, transition("n >= 3"), step("E")});
    std::promise<void> suspended;
    m_clock->onVisit = [this, visit = m_clock->onVisit, &suspended](int visits) {
        // The state is tested before the wrapped hook runs, so a visit made during the suspension
        // would leave a line of its own in the trace.
        if (m_state.getState() == ExecutionState::Suspended)
            m_recorder.trace.push_back("visit while suspended");
        visit(visits);
        if (visits == 2) {
            // The state is set before the promise is fulfilled. The other way round, the test's
            // thread could resume first and the suspension would then come last, leaving the
            // worker waiting for ever.
            m_state.setState(ExecutionState::Suspended);
            suspended.set_value();
        }
    };
    // The run needs its own thread because a suspended run does not return, and somebody else has
    // to resume it.
    std::thread worker([&] { run(s); });
    suspended.get_future().wait();
    m_state.setState(ExecutionState::Running);
    // The worker fills the trace, so it is read only after the join. It looks like the trace of an
    // uninterrupted run: "n >= 3" holds after visit 3 and E has visit 4.
    worker.join();
    EXPECT_EQ(m_recorder.trace, (Trace{"session", "enter S", "visit 1", "visit 2", "visit 3", "leave S",
                                       "session", "enter E", "visit 4", "leave E"}));
}

TEST_F(ChartInterpreter, AChartWithoutInitialStepReturnsAtOnce) {
    const CapturedLog log;
    // A lone transition gives the interpreter no step to start from. The chart is accepted
    // directly because this case returns normally, where run() expects an exception.
    m_chart->setRootItem(transition("true"));
    m_session = orvogen::sim::session::SimulationSession::create(m_project, m_clock);
    orvogen::sfc::sim::Simulator interpreter(&m_state, m_session);
    interpreter.registerObserver(&m_recorder);
    m_chart->acceptGenerator(interpreter);
    // Not even a "session" line appears, so the run is given up before anything is announced.
    EXPECT_TRUE(m_recorder.trace.empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Error: Unable to determine initial SFC state!"});
}

TEST_F(ChartInterpreter, AMalformedChartRunsNoStepAndSaysWhy) {
    // Capturing starts before the chart is built, so the comparison below also proves that
    // building it logged nothing.
    const CapturedLog log;
    const auto s = programStep("S");
    chain({s, transition("true"), transition("false"), programStep("E")});
    m_chart->setRootItem(s);
    // A run would wait for "false" for ever: the first period ends it.
    m_terminateAt = 1;
    m_session = orvogen::sim::session::SimulationSession::create(m_project, m_clock);
    orvogen::sfc::sim::Simulator interpreter(&m_state, m_session);
    interpreter.registerObserver(&m_recorder);
    m_chart->acceptGenerator(interpreter);
    EXPECT_TRUE(m_recorder.trace.empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Error: The main program is malformed: transition \"false\" "
                                                    "follows transition \"true\" without a step between them in "
                                                    "the top-level sequence."});
}

} // namespace
