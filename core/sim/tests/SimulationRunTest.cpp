#include "ProgramSessionTestSupport.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "orvogen/sim/Simulation.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "plugin/simulation/PluginException.h"
#include "testing/CapturedLog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using namespace program_testing;
using orvogen::sim::ExecutionState;
using testing_support::CapturedLog;
using StepTrace = std::vector<std::string>;

// The run's clock: time moves only when a period sleeps, at the end of every
// period, where the test looks at the running values.
class PeriodClock : public orvogen::sim::RunClock {
public:
    unsigned long long now() const override { return m_now.load(); }
    void sleepUntil(unsigned long long deadline) override {
        m_now.store(std::max(m_now.load(), deadline));
        if (atPeriodEnd)
            atPeriodEnd();
    }
    // Time that passes outside the periods.
    void pass(std::chrono::microseconds time) { m_now += static_cast<unsigned long long>(time.count()); }

    // Set before the run; called on the worker.
    std::function<void()> atPeriodEnd;

private:
    std::atomic<unsigned long long> m_now{0};
};

// Runs projects headless on the worker thread. Every notification of the run
// (but the state changes, which the controlling thread makes too) and, at the
// end of every period, the outputs of the two blocks of the program that ran
// go into one trace, all written on the worker.
class SimulationRun : public ProgramFixture, public util::observer::Observer<DataRole, Variant> {
protected:
    ~SimulationRun() override { detachFromObservables(); }

    void SetUp() override {
        ProgramFixture::SetUp();
        // The project offers a reader block of every global variable.
        testBlock("ZEB GmbH Global Variable Reader", {}, {{"value", int16}});
        project->addGlobalVariable("n", int16);
        clock->atPeriodEnd = [this] { periodEnded(); };
    }

    // A program "count" -> "next" (input "x") of the project.
    std::shared_ptr<orvogen::sdf::Model> program(const char* name,
                                                 const std::shared_ptr<orvogen::sdf::BasicActorType>& next) {
        const auto made = orvogen::sdf::Model::create(project.get(), name);
        const auto madeGraph = made->getSDFGraph();
        const auto first =
            madeGraph->addVertex(counter->getId(), "count", &device, variantOf(counter, "variant")->getId());
        const auto second =
            madeGraph->addVertex(next->getId(), "next", &device, variantOf(next, "variant")->getId());
        madeGraph->addEdge(first, second, first->getOutConnector("y"), second->getInConnector("x"), 1, 1, 0);
        project->addSDFModel(made);
        m_blocks[made.get()] = {first, second};
        return made;
    }

    // The two blocks of a program made by `program`.
    std::pair<std::shared_ptr<Actor>, std::shared_ptr<Actor>> blocksOf(orvogen::sdf::Model& made) const {
        return m_blocks.at(&made);
    }

    std::shared_ptr<orvogen::sfc::SFCItem> step(const char* name,
                                                const std::shared_ptr<orvogen::sdf::Model>& runs) {
        const auto item = orvogen::sfc::SFCSimple::create(chart.get(), util::XTime(10u));
        auto& made = static_cast<orvogen::sfc::SFCSimple&>(*item);
        made.setName(util::XmlString(name));
        made.setSDFModel(runs);
        return item;
    }
    std::shared_ptr<orvogen::sfc::SFCItem> transition(const char* guard) {
        const auto item = orvogen::sfc::SFCTransition::create(chart.get());
        static_cast<orvogen::sfc::SFCTransition&>(*item).setExprStr(util::XmlString(guard));
        return item;
    }

    // Starts the run, which ends by itself or at the end of period
    // `terminateAfter`, and waits for its end.
    void run(const std::shared_ptr<orvogen::model::Program>& main, int terminateAfter = 0) {
        m_terminateAfter = terminateAfter;
        orvogen::sim::SimulationThread thread(project, main, util::XTime(0.01), clock);
        m_simulation = &thread.getSim();
        m_simulation->registerObserver(this);
        // Started before the first meeting: a start after it could come after a
        // run that ended itself at once, and would set the state back to running.
        m_simulation->start();
        m_simulation->sync();
        m_simulation->sync();
        EXPECT_EQ(m_simulation->getExecutionState(), ExecutionState::Terminated);
    }

    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        switch (role) {
        case DataRole::ExecutionSessionChanged: {
            const auto session = value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>();
            if (auto* runSession = dynamic_cast<orvogen::sim::session::ExecutionSession*>(session.get()))
                m_session = runSession;
            trace.push_back(session ? "session" : "no session");
            break;
        }
        case DataRole::StepEntered:
        case DataRole::StepLeft: {
            const auto step = value.get<std::shared_ptr<orvogen::model::ProgramRef>>();
            auto& entered = dynamic_cast<orvogen::sfc::SFCSimple&>(*step);
            trace.push_back((role == DataRole::StepEntered ? "enter " : "leave ") +
                            entered.getName().toStdString());
            if (role == DataRole::StepEntered)
                m_running = entered.getSDFModel().get();
            break;
        }
        case DataRole::ProgramStarted:
        case DataRole::ProgramStopped: {
            const auto started = value.get<std::shared_ptr<orvogen::model::Program>>();
            auto* dataflow = dynamic_cast<orvogen::sdf::Model*>(started.get());
            trace.push_back((role == DataRole::ProgramStarted ? "start " : "stop ") +
                            (dataflow ? dataflow->getName().toStdString() : std::string("chart")));
            if (role == DataRole::ProgramStarted && dataflow && !m_running)
                m_running = dataflow;
            break;
        }
        default:
            break;
        }
    }

    // Records the outputs of the program that ran, counts the period in "n"
    // and terminates the run after the chosen period.
    void periodEnded() {
        ++m_periods;
        if (const auto blocks = m_blocks.find(m_running); blocks != m_blocks.end()) {
            std::string row = blocks->first->getName().toStdString();
            for (const auto& block : {blocks->second.first, blocks->second.second}) {
                Variant value;
                m_session->read(block->getOutConnector("y").get(), value, nullptr);
                row += " " + std::to_string(value.toInt32());
            }
            trace.push_back(row);
        }
        m_session->getGlobalVariableSession(*project->globalVariableByName("n"))
            ->write(Variant(static_cast<std::int16_t>(m_periods)));
        if (m_periods == m_terminateAfter)
            m_simulation->terminate();
    }

    std::shared_ptr<PeriodClock> clock = std::make_shared<PeriodClock>();
    const std::shared_ptr<orvogen::sfc::Model> chart = orvogen::sfc::Model::create(project.get());
    StepTrace trace;

    // The run under way.
    orvogen::sim::Simulation& simulation() const { return *m_simulation; }

private:
    std::map<orvogen::sdf::Model*, std::pair<std::shared_ptr<Actor>, std::shared_ptr<Actor>>> m_blocks;
    orvogen::sim::Simulation* m_simulation = nullptr;
    orvogen::sim::session::ExecutionSession* m_session = nullptr;
    orvogen::sdf::Model* m_running = nullptr;
    int m_periods = 0;
    int m_terminateAfter = 0;
};

// A counts up and totals the count, B counts up and passes the count on;
// both leave after the period count "n" reaches their guard, and each entry
// starts the step's blocks afresh.
TEST_F(SimulationRun, AChartRunsItsStepsProgramsPeriodByPeriod) {
    const auto a = step("A", program("a", total));
    const auto b = step("B", program("b", pass));
    a->insertAfter(transition("n >= 3"));
    a->getNext()->insertAfter(b);
    b->insertAfter(transition("n >= 5"));
    b->getNext()->insertAfter(orvogen::sfc::SFCJump::create(chart.get(), a));
    chart->setRootItem(a);

    run(chart, 7);
    EXPECT_EQ(trace, (StepTrace{"session", "start chart", "session",   "enter A", "start a", "a 0 0",   "a 1 1",
                            "a 2 3",   "stop a",      "leave A",   "session", "enter B", "start b", "b 0 0",
                            "b 1 1",   "stop b",      "leave B",   "session", "enter A", "start a", "a 0 0",
                            "stop a",  "leave A",     "session",   "enter B", "start b", "b 0 0",   "stop b",
                            "leave B", "stop chart",  "no session"}));
    EXPECT_EQ(clock->now(), 7 * 10'000ULL);
}

TEST_F(SimulationRun, ADataflowMainProgramIsStartedOnceAndStoppedAtTheEnd) {
    run(program("a", total), 3);
    EXPECT_EQ(trace, (StepTrace{"session", "start a", "a 0 0", "a 1 1", "a 2 3", "stop a", "no session"}));
    collect();
    EXPECT_EQ(count("ZEB GmbH Test Counter start"), 1U);
    EXPECT_EQ(count("ZEB GmbH Test Counter stop"), 1U);
    EXPECT_EQ(clock->now(), 3 * 10'000ULL);
}

TEST_F(SimulationRun, WithoutProgramTheRunEndsByItself) {
    run(nullptr);
    EXPECT_EQ(trace, (StepTrace{"session", "no session"}));
}

TEST_F(SimulationRun, ABlockThatCannotBeLoadedEndsTheRunBeforeAnythingStarts) {
    const CapturedLog log;
    const auto missing =
        testBlock("ZEB GmbH Test Missing", {{"x", int16}}, {{"y", int16}}, {}, "no_such_library");
    run(program("a", missing));
    EXPECT_EQ(trace, (StepTrace{"no session", "no session"}));
    collect();
    EXPECT_EQ(count("ZEB GmbH Test Counter start"), 0U);
    const auto failed = std::find_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.starts_with("Error: Failed to start simulation: ");
    });
    EXPECT_NE(failed, log.lines().end());
}

// Nothing of the run starts, no block is even made, and the message names the
// subprogram and the reason.
TEST_F(SimulationRun, AProgramThatCannotBeScheduledKeepsTheRunFromStarting) {
    const CapturedLog log;
    const auto main = program("a", pass);
    // "count" feeds both inputs of a sum at rates that no schedule balances.
    const auto source = blocksOf(*main).first;
    const auto madeGraph = main->getSDFGraph();
    const auto adder = madeGraph->addVertex(sum->getId(), "sum", &device, variantOf(sum, "variant")->getId());
    madeGraph->addEdge(source, adder, source->getOutConnector("y"), adder->getInConnector("a"), 1, 1, 0);
    madeGraph->addEdge(source, adder, source->getOutConnector("y"), adder->getInConnector("b"), 2, 1, 0);
    const std::string reason = main->getUnschedulableReason();
    ASSERT_FALSE(reason.empty());

    // Ended after three periods should it run at all.
    run(main, 3);
    EXPECT_EQ(trace, (StepTrace{"no session", "no session"}));
    collect();
    EXPECT_EQ(count("ZEB GmbH Test Counter made"), 0U);
    const std::string refused =
        "Error: Failed to start simulation: Subprogram \"a\" cannot be scheduled: " + reason;
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), refused), log.lines().end());
}

// The editing thread only announces a program it adds during the run: its
// blocks are made on the worker, and a library that does not load is told in
// the run's log, never to the editing call, while the run goes on.
TEST_F(SimulationRun, AProgramAddedDuringTheRunGetsItsBlocksOnTheWorker) {
    const CapturedLog log;
    const auto missing =
        testBlock("ZEB GmbH Test Missing", {{"x", int16}}, {{"y", int16}}, {}, "no_such_library");
    const auto main = program("a", total);
    std::thread::id worker;
    bool editFailed = false;
    int periods = 0;
    clock->atPeriodEnd = [&] {
        periodEnded();
        if (++periods != 1)
            return;
        worker = std::this_thread::get_id();
        std::thread editor([&] {
            try {
                program("b", pass);
                program("c", missing);
            } catch (...) {
                editFailed = true;
            }
        });
        editor.join();
    };
    run(main, 3);

    EXPECT_FALSE(editFailed);
    EXPECT_EQ(trace, (StepTrace{"session", "start a", "a 0 0", "a 1 1", "a 2 3", "stop a", "no session"}));
    std::vector<std::thread::id> makers;
    for (const TestBlockProbe::Event& event : probe().take())
        if (event.text == "ZEB GmbH Test Pass made")
            makers.push_back(event.thread);
    EXPECT_EQ(makers, std::vector<std::thread::id>{worker});
    const std::string reported =
        "Error: Subprogram \"c\" added during the run cannot take part in it: No plugins "
        "have been defined for \"ZEB GmbH Test Missing\"!";
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), reported), log.lines().end());
}

// Removing the running program from the project leaves it running: the blocks
// it started are the ones stopped at the end, and no others are made.
TEST_F(SimulationRun, TheMainProgramRemovedDuringTheRunStopsTheBlocksItStarted) {
    const auto main = program("a", total);
    int periods = 0;
    clock->atPeriodEnd = [&] {
        periodEnded();
        if (++periods != 1)
            return;
        std::thread editor([&] { project->removeSDFModel(main); });
        editor.join();
    };
    run(main, 3);
    collect();
    EXPECT_EQ(count("ZEB GmbH Test Total made"), 1U);
    EXPECT_EQ(count("ZEB GmbH Test Total start"), 1U);
    EXPECT_EQ(count("ZEB GmbH Test Total stop"), 1U);
}

// A timed block takes the length of every period and never the time the run
// spent suspended: the first step after the resume counts one period.
TEST_F(SimulationRun, TimeSpentSuspendedDoesNotPassForTheBlocks) {
    const auto lap = testBlock("ZEB GmbH Test Lap", {{"x", int16}}, {{"y", int16}});
    std::thread resumer;
    int periods = 0;
    clock->atPeriodEnd = [&] {
        periodEnded();
        if (++periods != 2)
            return;
        // Suspended for ten seconds after the second period.
        simulation().suspend();
        resumer = std::thread([this] {
            clock->pass(std::chrono::seconds(10));
            simulation().start();
        });
    };
    run(program("a", lap), 4);
    resumer.join();
    EXPECT_EQ(trace, (StepTrace{"session", "start a", "a 0 0", "a 1 10000", "a 2 10000", "a 3 10000", "stop a",
                            "no session"}));
}

// Every failure of a period ends the run by itself, and the blocks are stopped
// all the same.
TEST_F(SimulationRun, AFailingPeriodIsLoggedAndTheProgramStillStopped) {
    struct Failure {
        const char* what;
        std::function<void()> raise;
        std::string logged;
    };
    const std::vector<Failure> failures{
        {"plug-in fault", [] { throw plugin::simulation::PluginException("Test block failed!"); },
         "Error: Simulation plugin failed with the following error: Test block failed!"},
        {"other fault", [] { throw std::runtime_error("clock broke"); },
         "Error: Simulation failed with the following generic error: clock broke"},
    };
    const auto main = program("a", total);
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        const CapturedLog log;
        trace.clear();
        clock->atPeriodEnd = failure.raise;
        run(main);
        EXPECT_EQ(trace, (StepTrace{"session", "start a", "stop a", "no session"}));
        EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), failure.logged), log.lines().end());
    }
    collect();
    EXPECT_EQ(count("ZEB GmbH Test Total start"), failures.size());
    EXPECT_EQ(count("ZEB GmbH Test Total stop"), failures.size());
}

} // namespace
