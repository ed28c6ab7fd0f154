/*
 * Tests debugging of a project against a board that the test debugger plug-in plays. One group of
 * tests makes single passes itself on the test's thread; the other starts the whole run on its
 * worker thread and steers it from a callback the board makes at getStack. Either way a test sets
 * the board's stack, values and failures, lets passes happen and compares three records: the calls
 * the board received, the notifications the observer heard and the captured log. Taking calls or
 * notifications empties the record, so a later comparison covers only what came after the previous
 * one.
 */
#include "DebuggerTestSupport.h"
#include "ProgramSessionTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/gen/session/StateSession.h"
#include "orvogen/gen/session/SubprogramSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sim/Debugger.h"
#include "orvogen/sim/Debugging.h"
#include "orvogen/sim/session/DebuggingSession.h"
#include "plugin/upload/Uploader.h"
#include "testing/CapturedLog.h"
#include "testing/HeardNotifications.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace program_testing;
using debugger_testing::RegisteredTestDebugger;
using orvogen::sim::ExecutionState;
using orvogen::sim::session::DebuggingSession;
using Lines = std::vector<std::string>;

// Run time that moves only when the run sleeps, each sleep costing a
// millisecond of real time, so that threads the run waits for get their turn.
class SleepingClock : public orvogen::sim::RunClock {
public:
    unsigned long long now() const override { return m_now.load(); }
    void sleepUntil(unsigned long long deadline) override {
        // Time never runs backwards: with m_now at 80, a deadline of 50 leaves it at 80, though
        // the call still costs its real millisecond.
        m_now.store(std::max(m_now.load(), deadline));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::atomic<unsigned long long> m_now{0};
};

// What the observers of a debugging run hear, as text.
class DebugTrace : public util::observer::Observer<DataRole, Variant> {
public:
    explicit DebugTrace(const orvogen::model::Project* project) : m_project(project) {}
    // Detaches while the object is still a whole DebugTrace, so an observable that outlives it has
    // nothing left to notify.
    ~DebugTrace() override { detachFromObservables(); }

    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        switch (role) {
        case DataRole::StepEntered:
        case DataRole::StepLeft:
            lines.push_back((role == DataRole::StepEntered ? "enter " : "leave ") +
                            nameOf(value.get<std::shared_ptr<orvogen::model::ProgramRef>>()));
            break;
        case DataRole::ProgramStarted:
        case DataRole::ProgramStopped: {
            const auto program = value.get<std::shared_ptr<orvogen::model::Program>>();
            // The fixture's programs are dataflow models except for the main one, so a failed cast
            // stands for the chart.
            const auto* dataflow = dynamic_cast<const orvogen::sdf::Model*>(program.get());
            lines.push_back((role == DataRole::ProgramStarted ? "start " : "stop ") +
                            (dataflow ? dataflow->getName().toStdString() : std::string("chart")));
            break;
        }
        case DataRole::HistoryUpdated:
            lines.emplace_back("history");
            break;
        case DataRole::ExecutionSessionChanged:
            // An empty pointer in the notification means that the run has given up its session.
            lines.emplace_back(value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>() ? "session"
                                                                                              : "no session");
            break;
        default:
            break;
        }
    }

    Lines take() { return std::exchange(lines, {}); }

    // Has no lock although a whole run fills it from the worker thread. Tests therefore read it
    // only after their own pass or after run() has returned.
    Lines lines;

private:
    std::string nameOf(const std::shared_ptr<orvogen::model::ProgramRef>& reference) const {
        // The project itself is the outermost level of the stack: it is the reference that runs
        // the chart, as a step is the one that runs P or Q.
        if (reference.get() == m_project)
            return "project";
        // The cast to a reference throws std::bad_cast for another kind of reference, so an
        // unexpected level cannot pass unnoticed as a wrong name.
        return dynamic_cast<const orvogen::sfc::SFCSimple&>(*reference).getName().toStdString();
    }

    const orvogen::model::Project* m_project;
};

// A project whose main program is a chart of the steps A and B, running the
// programs P and Q of a counter "count" feeding a pass block "next", as the
// last code generation numbered them: the project 1 at the top, A 1 and B 2
// in the chart. The board runs that program, in step A, and holds a value for
// each output and state variable.
class DebuggingProject : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Has to come before program(), which stores values on the board, and before a session
        // looks up "modbus-vesk" in the registry.
        m_debugger = std::make_unique<RegisteredTestDebugger>();
        testBlock("ZEB GmbH Global Variable Reader", {}, {{"value", int16}});
        first = program("P", 16);
        second = program("Q", 32);
        stepA = step("A", first);
        stepB = step("B", second);
        chart->setRootItem(stepA);
        project->addSFCModel(chart);

        const auto states = orvogen::gen::session::StateSession::create();
        // Identifiers are given out in the order they are first asked for, separately for each
        // subprogram, so the order of these calls matters. With A asked before B, the board's
        // stack {1, 1} means the project and then A, and {1, 2} the project and then B.
        states->getSubprogramSession(nullptr)->getStateId(project);
        const auto steps = states->getSubprogramSession(chart);
        steps->getStateId(stepA);
        steps->getStateId(stepB);
        remote->setStateSession(states);
        project->setRemoteSession(remote);
        project->settings()->setValue(orvogen::model::ProjectSettings::DEBUGGER, "modbus-vesk");
        // The run compares the board's program identifier with the one of the last generation, so
        // the two have to agree for passes to start.
        board().programId = remote->getProgramId();
        board().stack = {1, 1};
        log = std::make_unique<testing_support::CapturedLog>();
    }
    void TearDown() override {
        log.reset();
        // The registry is emptied and the plug-in directories are removed here, before the base
        // fixture takes down what it set up.
        m_debugger.reset();
        ProgramFixture::TearDown();
    }

    TestDebuggerBoard& board() const { return m_debugger->board(); }

    // Registers "count" output "y" under `ids`, "next" output "y" under
    // `ids` + 1 and "count" state "n" under `ids` + 2; the board holds
    // `ids`, `ids` + 1 and `ids` + 2 there.
    std::shared_ptr<orvogen::sdf::Model> program(const char* name, std::uint16_t ids) {
        const auto made = orvogen::sdf::Model::create(project.get(), name);
        const auto madeGraph = made->getSDFGraph();
        const auto count =
            madeGraph->addVertex(counter->getId(), "count", &device, variantOf(counter, "variant")->getId());
        const auto next =
            madeGraph->addVertex(pass->getId(), "next", &device, variantOf(pass, "variant")->getId());
        // The input "x" gets no identifier below. It belongs to the net of count's "y", so what is
        // read under `ids` is also what "x" shows.
        madeGraph->addEdge(count, next, count->getOutConnector("y"), next->getInConnector("x"), 1, 1, 0);
        project->addSDFModel(made);
        remote->registerVariable(count->getOutConnector("y"), ids);
        remote->registerVariable(next->getOutConnector("y"), static_cast<std::uint16_t>(ids + 1));
        remote->registerVariable(count->getStateVariable("n"), static_cast<std::uint16_t>(ids + 2));
        // Value equals identifier, so a value shown in a test names the variable it was read from:
        // 17 can only be next's "y" of P. The 16-bit type matches the readInt16 calls the tests
        // expect.
        for (std::uint16_t id = ids; id < ids + 3; ++id)
            board().values[id] = Variant(static_cast<std::int16_t>(id));
        return made;
    }

    std::shared_ptr<orvogen::sfc::SFCSimple> step(const char* name,
                                                  const std::shared_ptr<orvogen::sdf::Model>& runs) {
        const auto item = std::static_pointer_cast<orvogen::sfc::SFCSimple>(
            orvogen::sfc::SFCSimple::create(chart.get(), util::XTime(10u)));
        item->setName(util::XmlString(name));
        item->setSDFModel(runs);
        return item;
    }

    // Finds a block by its name in the program's graph. The result is null for an unknown name and
    // the tests use it unchecked, so pass only "count" or "next".
    std::shared_ptr<Actor> block(const std::shared_ptr<orvogen::sdf::Model>& program,
                                 const char* name) const {
        const auto& programGraph = program->getSDFGraph()->getGraph();
        const auto [begin, end] = boost::vertices(programGraph);
        for (auto vertex = begin; vertex != end; ++vertex)
            if (programGraph[*vertex].actor->getName() == util::XmlString(name))
                return programGraph[*vertex].actor;
        return nullptr;
    }

    const std::shared_ptr<orvogen::gen::session::RemoteSession> remote =
        orvogen::gen::session::RemoteSession::create(2);
    // Uses the project while the fixture is being constructed, as `trace` does below, so the base
    // fixture must have made the project before SetUp().
    const std::shared_ptr<orvogen::sfc::Model> chart = orvogen::sfc::Model::create(project.get());
    std::shared_ptr<orvogen::sdf::Model> first;
    std::shared_ptr<orvogen::sdf::Model> second;
    std::shared_ptr<orvogen::sfc::SFCSimple> stepA;
    std::shared_ptr<orvogen::sfc::SFCSimple> stepB;
    DebugTrace trace{project.get()};
    // From the end of the set-up.
    std::unique_ptr<testing_support::CapturedLog> log;

private:
    std::unique_ptr<RegisteredTestDebugger> m_debugger;
};

// Passes of the target value access made by the test itself, on a connected
// debugging session.
class DebuggingTargetAccess : public DebuggingProject {
protected:
    void SetUp() override {
        DebuggingProject::SetUp();
        // Made after the base set-up, because the remote session, the debugger setting and the
        // board have to be in place by then.
        session = DebuggingSession::create(project, std::make_shared<orvogen::sim::ManualClock>());
        debugger = std::make_unique<orvogen::sim::Debugger>(state, session);
        debugger->registerObserver(&trace);
        // Drops what setting up the session and the debugger sent to the board, so the first
        // comparison starts with the pass's own getStack.
        board().takeCalls();
    }
    void TearDown() override {
        // The debugger works on the session and the session on the board, so they are released in
        // that order, before the base removes the board.
        debugger.reset();
        session.reset();
        DebuggingProject::TearDown();
    }

    // The whole pass runs on the test's own thread, so an exception that ends the run arrives here
    // and can be expected.
    void onePass() { project->acceptGenerator(*debugger); }
    // The run-time value; -1 for an empty one.
    int value(const std::shared_ptr<orvogen::model::Variable>& variable) const {
        Variant read;
        // Reading succeeds for a variable without a run-time value too; what comes back is then an
        // empty variant. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(session->read(variable.get(), read, nullptr));
        return read.isEmpty() ? -1 : read.toInt32();
    }
    // Variables of the fixture are marked for debugging from the start, so a test has to take the
    // mark away to see one left out.
    static void unmark(const std::shared_ptr<orvogen::model::Variable>& variable) {
        variable->setProperty(orvogen::model::Variable::debugProperty, Variant(false));
    }

    ExecutionState state{ExecutionState::Running};
    std::shared_ptr<DebuggingSession> session;
    std::unique_ptr<orvogen::sim::Debugger> debugger;
};

TEST_F(DebuggingTargetAccess, FollowsTheBoardsStackThroughTheStepsAndReadsTheMarkedValues) {
    onePass();
    EXPECT_EQ(trace.take(), (Lines{"enter project", "start chart", "enter A", "start P", "history"}));
    // Reads go block by block, count's "y" (16) and "n" (18) before next's "y" (17), while the
    // announcement further down is sorted by identifier.
    EXPECT_EQ(board().takeCalls(), (Lines{"getStack", "readInt16 16", "readInt16 18", "readInt16 17"}));
    // Told first, in identifier order, and ended with the pass.
    EXPECT_EQ(board().takeAnnounced(), Lines{"16:2 17:2 18:2"});
    EXPECT_FALSE(board().passOpen);
    const auto count = block(first, "count");
    const auto next = block(first, "next");
    EXPECT_EQ(value(count->getOutConnector("y")), 16);
    // The input has no identifier of its own and shows the 16 read for the output that feeds it.
    EXPECT_EQ(value(next->getInConnector("x")), 16);
    EXPECT_EQ(value(next->getOutConnector("y")), 17);
    EXPECT_EQ(value(count->getStateVariable("n")), 18);

    board().stack = {1, 2};
    onePass();
    // Only the second level differs between {1, 1} and {1, 2}, so the project and the chart are
    // neither left nor entered again.
    EXPECT_EQ(trace.take(), (Lines{"leave A", "stop P", "enter B", "start Q", "history"}));
    EXPECT_EQ(board().takeCalls(), (Lines{"getStack", "readInt16 32", "readInt16 34", "readInt16 33"}));
    EXPECT_EQ(board().takeAnnounced(), Lines{"32:2 33:2 34:2"});

    // The board program has ended: every level is left, innermost first.
    board().stack = {};
    // The levels are left and the history is notified before the exception comes out of the pass,
    // as the trace below shows.
    EXPECT_THROW(onePass(), orvogen::sim::ExecutionTerminatedException);
    EXPECT_EQ(trace.take(), (Lines{"leave B", "stop Q", "leave project", "stop chart", "history"}));
    EXPECT_EQ(board().takeCalls(), Lines{"getStack"});
    EXPECT_TRUE(log->complaints().empty());
}

// The editing thread only announces a program it adds or removes; the next
// pass follows it.
TEST_F(DebuggingTargetAccess, FollowsTheProgramsAddedAndRemovedAtTheNextPass) {
    const auto added = orvogen::sdf::Model::create(project.get(), "R");
    project->addSDFModel(added);
    onePass();
    // The session and the debugger existed before R did, so finding a session for R means that
    // this pass picked it up.
    EXPECT_TRUE(session->getSDFSession(added));
    project->removeSDFModel(added);
    onePass();
    EXPECT_FALSE(session->getSDFSession(added));
}

TEST_F(DebuggingTargetAccess, ReadsANetOnceThroughItsOutputAndLeavesUnmarkedValuesEmpty) {
    const auto count = block(first, "count");
    const auto next = block(first, "next");
    unmark(count->getOutConnector("y"));
    unmark(next->getOutConnector("y"));
    unmark(count->getStateVariable("n"));
    onePass();
    // Only next's "x" is still marked. It is read through the output feeding it, hence identifier
    // 16, yet that output itself stays empty because it is not marked.
    EXPECT_EQ(board().takeCalls(), (Lines{"getStack", "readInt16 16"}));
    EXPECT_EQ(board().takeAnnounced(), Lines{"16:2"});
    EXPECT_EQ(value(count->getOutConnector("y")), -1);
    EXPECT_EQ(value(next->getInConnector("x")), 16);
    EXPECT_EQ(value(next->getOutConnector("y")), -1);
    EXPECT_EQ(value(count->getStateVariable("n")), -1);
}

TEST_F(DebuggingTargetAccess, SendsWhatTheGuiWroteAndShowsItWithoutAskingTheBoard) {
    const auto count = block(first, "count");
    const auto next = block(first, "next");
    // The model's own value, set apart from the run-time value: neither the -3 nor the board's 16
    // may show up after the 42 was written to the session.
    count->getOutConnector("y")->write(Variant(static_cast<std::int16_t>(-3)));
    ASSERT_TRUE(
        session->write(count->getOutConnector("y").get(), Variant(static_cast<std::int16_t>(42)), nullptr));
    onePass();
    // The write takes the place of the read of 16 in this pass; the other two variables are read
    // as usual.
    EXPECT_EQ(board().takeCalls(), (Lines{"getStack", "writeInt16 16 42", "readInt16 18", "readInt16 17"}));
    EXPECT_EQ(board().takeAnnounced(), Lines{"17:2 18:2"}) << "what was just sent is not read";
    EXPECT_EQ(value(next->getInConnector("x")), 42);

    // Sent once: the next pass reads the board again.
    onePass();
    EXPECT_EQ(board().takeCalls(), (Lines{"getStack", "readInt16 16", "readInt16 18", "readInt16 17"}));
    // This time 42 comes from the board, which held 16 at first and has kept what was sent.
    EXPECT_EQ(value(next->getInConnector("x")), 42);
}

// A value the board refuses is logged, and its variable tells whoever shows
// it which value was not written.
TEST_F(DebuggingTargetAccess, ReportsFailedReadsAndWritesWithTheObjectIdentifier) {
    const auto count = block(first, "count");
    // A missing value makes the read of 17 fail, and an entry in failingWrites makes the board
    // refuse the write to 18.
    board().values.erase(17);
    board().failingWrites.insert(18);
    testing_support::HeardNotifications refused;
    count->getStateVariable("n")->registerObserver(DataRole::ValueNotWritten, &refused);
    // Queuing the value succeeds; the refusal shows only when the pass sends it, through the log
    // and the notification.
    ASSERT_TRUE(
        session->write(count->getStateVariable("n").get(), Variant(static_cast<std::int16_t>(9)), nullptr));
    onePass();
    EXPECT_EQ(log->complaints(),
              (Lines{"Error: Error writing value while debugging (object identifier = 18, value = 9)!",
                     "Warning: Error reading value while debugging (object identifier = 17)!"}));
    // A failed read leaves the variable empty, which value() turns into -1, instead of showing
    // some older or default number.
    EXPECT_EQ(value(block(first, "next")->getOutConnector("y")), -1);
    ASSERT_EQ(refused.values.size(), 1u);
    EXPECT_EQ(refused.values[0].toString(), "9");
    EXPECT_EQ(refused.senders[0], count->getStateVariable("n").get());
}

TEST_F(DebuggingTargetAccess, NeitherReadsNorWritesWithoutTheStackAndKeepsTheWritesForLater) {
    const auto count = block(first, "count");
    board().stackFails = true;
    ASSERT_TRUE(
        session->write(count->getOutConnector("y").get(), Variant(static_cast<std::int16_t>(5)), nullptr));
    onePass();
    // Without a stack it is unknown which program is running, so the pass stops after this one
    // call and sends nothing.
    EXPECT_EQ(board().takeCalls(), Lines{"getStack"});
    EXPECT_EQ(log->complaints(), Lines{"Warning: Error retrieving stack."});
    // The history is notified even for a pass that learned nothing, but no level is entered.
    EXPECT_EQ(trace.take(), Lines{"history"});

    board().stackFails = false;
    onePass();
    // The 5 queued before the failed pass was neither lost nor sent early: it goes out with the
    // first pass that knows the stack.
    EXPECT_EQ(board().takeCalls(), (Lines{"getStack", "writeInt16 16 5", "readInt16 18", "readInt16 17"}));
}

// A step the board left starts afresh when it runs again, as the chart
// interpreter resets the subprogram of a step it leaves: until then its values
// are the model's, as the simulation shows them. A step that the chart leaves
// running (another step follows it, no transition) stays active, though the
// board leaves its level after each period: it keeps what the board last held.
TEST_F(DebuggingTargetAccess, ALeftStepShowsItsModelValuesAndAStepLeftRunningItsLast) {
    const auto count = block(first, "count");
    const auto next = block(first, "next");
    const auto modelValue = [](const std::shared_ptr<orvogen::model::Variable>& variable, std::int16_t held) {
        variable->write(Variant(held));
    };
    // Negative values cannot be mistaken for the board's 16 to 18, so each check below tells
    // whether the model or the board supplied the value.
    modelValue(count->getOutConnector("y"), -3);
    modelValue(next->getInConnector("x"), -4);
    modelValue(next->getOutConnector("y"), -5);
    modelValue(count->getStateVariable("n"), -6);
    onePass();
    ASSERT_EQ(value(count->getOutConnector("y")), 16);
    board().stack = {1, 2};
    onePass();
    EXPECT_EQ(value(count->getOutConnector("y")), -3);
    EXPECT_EQ(value(next->getInConnector("x")), -4);
    EXPECT_EQ(value(next->getOutConnector("y")), -5);
    EXPECT_EQ(value(count->getStateVariable("n")), -6);

    // With B following A directly and no transition between them, the chart does not stop A when
    // it goes on to B.
    stepA->insertAfter(stepB);
    ASSERT_TRUE(stepA->isLeftRunning());
    // Enters A once more, since its values went back to the model's when it was left. They have to
    // be read afresh before the next change of step can show that they are kept.
    board().stack = {1, 1};
    onePass();
    board().stack = {1, 2};
    onePass();
    EXPECT_EQ(value(count->getOutConnector("y")), 16);
    EXPECT_EQ(value(count->getStateVariable("n")), 18);
}

TEST_F(DebuggingTargetAccess, LeavesEveryLevelWhenTheRunIsTerminated) {
    onePass();
    trace.take();
    board().takeCalls();
    state.terminate();
    EXPECT_THROW(onePass(), orvogen::sim::ExecutionTerminatedException);
    // The stack still names A, so it is the run's state and not the board that closes the levels.
    // The pass finishes its reads and its history first, which is why "history" leads here but
    // comes last when the board's program ends.
    EXPECT_EQ(trace.take(), (Lines{"history", "leave A", "stop P", "leave project", "stop chart"}));
    EXPECT_EQ(board().takeCalls(), (Lines{"getStack", "readInt16 16", "readInt16 18", "readInt16 17"}));
}

TEST_F(DebuggingTargetAccess, IgnoresTheLevelsBelowAStateTheGenerationDidNotNumber) {
    // Level 1 is the project, but the chart numbered only 1 and 2, so 5 is unknown. The 3 below it
    // cannot be looked up without knowing 5 and must add no second error.
    board().stack = {1, 5, 3};
    onePass();
    EXPECT_EQ(trace.take(), (Lines{"enter project", "start chart", "history"}));
    EXPECT_EQ(log->complaints(), Lines{"Error: Invalid stack returned from target (subprogram not found)!"});
}

TEST_F(DebuggingTargetAccess, ReportsAResumeTheBoardRefusedAndTriesItAgain) {
    // The debugger has to be made while the state is suspended; only then is the later Running a
    // change that it has to pass on to the board.
    state.setState(ExecutionState::Suspended);
    orvogen::sim::Debugger resuming(state, session);
    state.setState(ExecutionState::Running);
    const auto runs = [this] {
        const Lines calls = board().takeCalls();
        // Taking the calls empties the record, so each count covers just the pass before it.
        return std::count(calls.begin(), calls.end(), "runTarget");
    };
    board().runSucceeds = false;
    project->acceptGenerator(resuming);
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(log->complaints(), Lines{"Error: Error running target"});
    board().runSucceeds = true;
    project->acceptGenerator(resuming);
    // The refused resume was remembered and sent again without a new change of state. Once the
    // board accepted it, the third pass sends none.
    EXPECT_EQ(runs(), 1);
    project->acceptGenerator(resuming);
    EXPECT_EQ(runs(), 0);
}

// Whole debugging runs on the worker thread, controlled as the front end does.
class DebuggingRun : public DebuggingProject {
protected:
    void run(orvogen::sim::Debugging::UploaderLookup findUploader = {}) {
        orvogen::sim::DebuggingThread thread(project, clock, std::move(findUploader));
        // Set before start(), because board callbacks use it from the worker thread. It points
        // into `thread`, so it must not be used once run() has returned.
        execution = &thread.getDebugging();
        execution->registerObserver(&trace);
        execution->start();
        execution->sync();
        execution->sync();
        // A test has to arrange the end of its run beforehand, by terminate(), an emptied stack or
        // a failure, as it gets control back only after this check.
        EXPECT_EQ(execution->getExecutionState(), ExecutionState::Terminated);
    }
    // Calls `act` at the board's `pass`-th getStack.
    void atPass(int pass, std::function<void()> act) {
        // Runs on the thread that calls getStack, the worker during a run. The count starts at 1
        // and `act` happens once; a second atPass() would replace the first, as the board holds a
        // single callback.
        board().atStack = [this, pass, act = std::move(act)] {
            if (++m_passes == pass)
                act();
        };
    }

    // The log without the state changes, which the controlling thread logs too.
    Lines runLines() const {
        Lines lines;
        for (const std::string& line : log->lines())
            if (line.find("Execution state changed") == std::string::npos)
                lines.push_back(line);
        return lines;
    }

    std::shared_ptr<SleepingClock> clock = std::make_shared<SleepingClock>();
    orvogen::sim::Debugging* execution = nullptr;

private:
    int m_passes = 0;
};

TEST_F(DebuggingRun, ChecksTheProgramStartsItPassesAndEndsWhenTerminated) {
    atPass(3, [this] { execution->terminate(); });
    run();
    // Termination asked for during the third getStack does not cut that pass short: there are
    // three "history" lines, and only then are the levels left, innermost first.
    EXPECT_EQ(trace.take(),
              (Lines{"session", "enter project", "start chart", "enter A", "start P", "history", "history",
                     "history", "leave A", "stop P", "leave project", "stop chart", "no session"}));
    const Lines passCalls{"getStack", "readInt16 16", "readInt16 18", "readInt16 17"};
    // Connecting and checking the identifier come before the board is told to run, so a board with
    // another program would not be started.
    Lines expected{"connect", "getProgramId", "runTarget"};
    for (int pass = 0; pass < 3; ++pass)
        expected.insert(expected.end(), passCalls.begin(), passCalls.end());
    // The target is terminated while the connection still stands; disconnecting is the last call.
    expected.insert(expected.end(), {"terminateTarget", "disconnect"});
    EXPECT_EQ(board().takeCalls(), expected);
    EXPECT_EQ(
        runLines(),
        (Lines{"Note: Debugging thread ready",
               "Warning: Uploader to share communication channel with could not be found. Debugging anyway.",
               "Note: Debugging terminated"}));
}

TEST_F(DebuggingRun, EndsByItselfWhenTheBoardProgramEnds) {
    atPass(2, [this] {
        // The callback can take the board's lock itself, as the board does not hold it while
        // calling.
        const std::lock_guard<std::mutex> guard(board().lock);
        board().stack = {};
    });
    // An uploader lookup that knows none, asked for the absent setting.
    run([](const std::string&) -> plugin::upload::Uploader* { return nullptr; });
    // The emptied stack takes effect one pass later: the second getStack still answers with A and
    // gives the second "history", and the third finds no level and leaves all of them.
    EXPECT_EQ(trace.take(),
              (Lines{"session", "enter project", "start chart", "enter A", "start P", "history", "history",
                     "leave A", "stop P", "leave project", "stop chart", "history", "no session"}));
    EXPECT_EQ(
        log->complaints(),
        Lines{"Warning: Uploader to share communication channel with could not be found. Debugging anyway."});
    EXPECT_EQ(runLines().back(), "Note: Debugging terminated");
}

TEST_F(DebuggingRun, PassesSuspendAndResumeOnToTheBoardOnce) {
    std::atomic<bool> stopped{false};
    // A second thread has to resume the run, because the worker is blocked while suspended and
    // makes no callbacks. Seeing stopTarget first ensures that the suspension has reached the
    // board before start() is called.
    std::thread resumer([this, &stopped] {
        // The worker blocks in the state check after the board was stopped.
        for (;;) {
            {
                const std::lock_guard<std::mutex> guard(board().lock);
                if (std::find(board().calls.begin(), board().calls.end(), "stopTarget") !=
                    board().calls.end())
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stopped = true;
        // Already set here: run() assigns it before starting the worker, and stopTarget can only
        // come from a started run.
        execution->start();
    });
    int passes = 0;
    board().atStack = [this, &passes] {
        ++passes;
        // Suspends from within the second pass and terminates in the fourth, which is reached only
        // if the resume worked.
        if (passes == 2)
            execution->suspend();
        if (passes == 4)
            execution->terminate();
    };
    run();
    resumer.join();
    EXPECT_TRUE(stopped);
    Lines controls;
    for (const std::string& call : board().takeCalls())
        if (call == "stopTarget" || call == "runTarget" || call == "getStack")
            controls.push_back(call);
    // Traced by passes: runTarget starts the board, passes 1 and 2 ask for the stack, the
    // suspension sends one stopTarget, pass 3 still asks for the stack, the resume sends one
    // runTarget and pass 4 ends the run.
    EXPECT_EQ(controls, (Lines{"runTarget", "getStack", "getStack", "stopTarget", "getStack", "runTarget",
                               "getStack"}));
}

TEST_F(DebuggingRun, ABoardThatDoesNotAnswerEndsTheRunWithTheGenericError) {
    // More failures than the run makes attempts, so it never gets a connection.
    board().connectFailures = 1000;
    run();
    // No "session" comes before it: a session is announced only once the board was reached, while
    // the end is announced in either case.
    EXPECT_EQ(trace.take(), Lines{"no session"});
    EXPECT_EQ(
        log->complaints(),
        (Lines{"Warning: Uploader to share communication channel with could not be found. Debugging anyway.",
               "Error: Debugging failed with the following generic error: Unable to retrieve program "
               "identifier!"}));
}

// An uploader whose detection thread owns the board's line: it holds the
// channel mutex and checks the requested flag every millisecond; while the
// flag is set it lets go of the line and waits.
class SharingUploader : public plugin::upload::Uploader {
public:
    // Returns once the detection thread owns the line.
    explicit SharingUploader(bool releases) : Uploader(nullptr, nullptr), m_releases(releases) {
        // Started in the constructor's body, when all members that detect() uses exist.
        m_detection = std::thread([this] { detect(); });
        std::unique_lock<std::mutex> requested(m_requested);
        // Without this wait a run could find the channel free before the detection thread had
        // taken it, and nothing would have to be released.
        m_wait.wait(requested, [this] { return m_owned; });
    }
    ~SharingUploader() override {
        {
            const std::lock_guard<std::mutex> guard(m_requested);
            // Set under the mutex so that detect() cannot miss it between testing its condition
            // and going to sleep.
            m_stop = true;
        }
        m_wait.notify_all();
        m_detection.join();
    }
    SharingUploader(const SharingUploader&) = delete;
    SharingUploader& operator=(const SharingUploader&) = delete;

    bool uploadImage(const char*, const char*, plugin::upload::LogFormatter&) override { return false; }
    bool isCommChannelUsed() override { return true; }
    std::mutex* getCommChannelMutex() override { return &m_channel; }
    std::mutex* getCommChannelRequestedMutex() override { return &m_requested; }
    // Takes no lock, and neither does the setter: the caller has to hold the mutex from
    // getCommChannelRequestedMutex(), under which detect() reads the flag. flag() is the locking
    // variant for the test.
    bool getRequestedFlag() override { return m_flag; }
    void setRequestedFlag(bool requested) override { m_flag = requested; }
    // Whoever clears the flag has to notify this condition, as detect() sleeps on it while the
    // line is lent out.
    std::condition_variable* getConditionalWait() override { return &m_wait; }

    // Once the detection thread has resumed, when it released the line.
    Lines events() {
        std::unique_lock<std::mutex> requested(m_requested);
        // An empty list means that the line was never released, so there is nothing to wait for.
        // Otherwise "resumed" may still be on its way after the run has ended; the wait for
        // exactly two entries fits one loan per uploader.
        if (!m_events.empty())
            m_wait.wait(requested, [this] { return m_events.size() == 2; });
        return m_events;
    }
    bool flag() {
        const std::lock_guard<std::mutex> guard(m_requested);
        return m_flag;
    }

private:
    void detect() {
        // The channel is always locked before the request mutex, and it stays locked through the
        // loop except while the line is lent out.
        std::unique_lock<std::mutex> channel(m_channel);
        std::unique_lock<std::mutex> requested(m_requested);
        m_owned = true;
        m_wait.notify_all();
        while (!m_stop) {
            // With m_releases false the request is seen but ignored, and the channel stays taken
            // until the destructor stops the thread.
            if (m_flag && m_releases) {
                channel.unlock();
                m_events.emplace_back("released");
                // Gives up the request mutex while sleeping, so the borrower can clear the flag.
                // m_stop is tested as well, or the destructor could wait forever in join().
                m_wait.wait(requested, [this] { return !m_flag || m_stop; });
                m_events.emplace_back("resumed");
                // Wakes events(), which may be waiting for this second entry.
                m_wait.notify_all();
                // The borrower may still hold the channel after clearing the flag. Waiting for it
                // with the request mutex held could block both sides, so that mutex is let go
                // first and taken again in the usual order.
                requested.unlock();
                channel.lock();
                requested.lock();
                continue;
            }
            // Opens a gap of a millisecond in which another thread can take the mutex and set the
            // flag.
            requested.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            requested.lock();
        }
    }

    bool m_releases;
    std::mutex m_channel;
    std::mutex m_requested;
    std::condition_variable m_wait;
    // Guarded by m_requested, as are m_stop, m_owned and m_events.
    bool m_flag = false;
    bool m_stop = false;
    bool m_owned = false;
    Lines m_events;
    std::thread m_detection;
};

// Whether the uploader answered to "uploader" shares the line and releases it.
struct Sharing {
    const char* title;
    bool releases;
    bool boardAnswers;
    Lines events;
    Lines complaints;
};

class DebuggingRunSharing : public DebuggingRun, public ::testing::WithParamInterface<Sharing> {};

TEST_P(DebuggingRunSharing, BorrowsTheLineFromTheUploaderAndGivesItBack) {
    // The run hands this setting to the lookup below, which knows the uploader under just this
    // name.
    project->settings()->setValue(orvogen::model::ProjectSettings::UPLOADER, "vesk-uploader");
    // Declared before the run so that it outlives it; the worker uses its mutexes and its
    // condition to the end.
    SharingUploader uploader(GetParam().releases);
    bool flagDuringRun = false;
    atPass(1, [&] {
        flagDuringRun = uploader.flag();
        execution->terminate();
    });
    if (!GetParam().boardAnswers)
        board().connectFailures = 1000;
    run([&uploader](const std::string& id) { return id == "vesk-uploader" ? &uploader : nullptr; });
    // Stays false when the run fails before its first pass, as the callback is then not reached.
    // That is so for a silent board as well as for a line never released, so only "Released"
    // expects true.
    EXPECT_EQ(flagDuringRun, GetParam().boardAnswers && GetParam().releases);
    // The request has to be withdrawn however the run ended, or the uploader's detection would
    // stay off the line.
    EXPECT_FALSE(uploader.flag());
    EXPECT_EQ(uploader.events(), GetParam().events);
    EXPECT_EQ(log->complaints(), GetParam().complaints);
}

INSTANTIATE_TEST_SUITE_P(
    DebuggingRun, DebuggingRunSharing,
    ::testing::Values(Sharing{"Released", true, true, {"released", "resumed"}, {}},
                      Sharing{"BoardSilent",
                              true,
                              false,
                              {"released", "resumed"},
                              {"Error: Debugging failed with the following generic error: Unable to retrieve "
                               "program identifier!"}},
                      Sharing{
                          "NeverReleased",
                          false,
                          true,
                          {},
                          {"Error: Debugging failed with the following generic error: The uploader did not "
                           "release the communication channel!"}}),
    [](const ::testing::TestParamInfo<Sharing>& info) { return std::string(info.param.title); });

} // namespace
