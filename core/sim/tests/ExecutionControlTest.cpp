#include "orvogen/Exceptions.h"
#include "orvogen/model/Project.h"
#include "orvogen/sim/Execution.h"
#include "orvogen/sim/ExecutionThread.h"
#include "testing/CapturedLog.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace {

using orvogen::observer::DataRole;
using orvogen::sim::Execution;
using orvogen::sim::ExecutionState;
using orvogen::sim::ExecutionTerminatedException;
using orvogen::sim::ExecutionThread;
using State = ExecutionState::State_t;
using zeb::core::variant::Variant;
using Observer = util::observer::Observer<DataRole, Variant>;

// Turns a deadlock into a failure instead of a hanging test.
constexpr std::chrono::seconds deadlockGuard(30);

// A worker that performs one step per permit the test gives, checking the state
// before each, and ends like every run: terminate, then the second meeting.
class GatedRun : public Execution {
public:
    GatedRun() : Execution(orvogen::model::Project::create()) {}

    void permitStep() { m_permits.release(); }
    // The worker took a permit and is about to check the state.
    bool awaitCheck() { return m_checking.try_acquire_for(deadlockGuard); }
    bool awaitStep() { return m_stepped.try_acquire_for(deadlockGuard); }
    // The worker has left its step loop and is about to meet the controller.
    bool awaitEnding() { return m_ending.try_acquire_for(deadlockGuard); }
    int steps() const { return m_steps; }
    bool ended() const { return m_ended; }

    void run() override {
        sync();
        try {
            for (;;) {
                m_permits.acquire();
                m_checking.release();
                getState().checkState();
                ++m_steps;
                m_stepped.release();
            }
        } catch (const ExecutionTerminatedException&) {
        }
        terminate();
        m_ending.release();
        sync();
        m_ended = true;
    }

private:
    std::counting_semaphore<> m_permits{0};
    std::counting_semaphore<> m_checking{0};
    std::counting_semaphore<> m_stepped{0};
    std::binary_semaphore m_ending{0};
    std::atomic<int> m_steps{0};
    std::atomic<bool> m_ended{false};
};

// Records the state announcements of an execution, from whichever thread.
class StateRecorder : public Observer {
public:
    void on_notify(const DataRole&, Observer::ObservableType* sender, const Variant& value) override {
        std::lock_guard lock(m_mutex);
        m_states.push_back(value.get<State>());
        m_senders.push_back(sender);
    }

    std::vector<State> states() {
        std::lock_guard lock(m_mutex);
        return m_states;
    }
    std::vector<const Observer::ObservableType*> senders() {
        std::lock_guard lock(m_mutex);
        return m_senders;
    }

private:
    std::mutex m_mutex;
    std::vector<State> m_states;
    std::vector<const Observer::ObservableType*> m_senders;
};

// A started worker past the first meeting, observed from the controlling side.
class ExecutionControl : public ::testing::Test {
protected:
    void SetUp() override {
        m_run->registerObserver(DataRole::ExecutionStateChanged, &m_recorder);
        m_thread = std::make_unique<ExecutionThread>(m_run);
        m_run->sync();
    }
    void TearDown() override {
        if (m_thread)
            end();
    }

    // The controller's end of a run: terminate, meet, join.
    void end() {
        m_run->terminate();
        m_run->permitStep();
        m_run->sync();
        m_thread.reset();
    }

    // The worker's state check after one step has been performed.
    void stepOnce() {
        m_run->permitStep();
        ASSERT_TRUE(m_run->awaitStep());
    }

    testing_support::CapturedLog m_log;
    StateRecorder m_recorder;
    std::shared_ptr<GatedRun> m_run = std::make_shared<GatedRun>();
    std::unique_ptr<ExecutionThread> m_thread;
};

TEST_F(ExecutionControl, EveryStateChangeIsAnnouncedOnTheExecutionAndLoggedOnce) {
    m_run->start();
    m_run->suspend();
    m_run->start();
    m_run->terminate();
    m_run->terminate();
    end();

    EXPECT_EQ(m_recorder.states(), (std::vector<State>{ExecutionState::Running, ExecutionState::Suspended,
                                                       ExecutionState::Running, ExecutionState::Terminated}));
    const Observer::ObservableType* execution = m_run.get();
    for (const Observer::ObservableType* sender : m_recorder.senders())
        EXPECT_EQ(sender, execution);
    EXPECT_EQ(m_log.lines(), (std::vector<std::string>{"Note: Execution state changed to \"running\"",
                                                       "Note: Execution state changed to \"suspended\"",
                                                       "Note: Execution state changed to \"running\"",
                                                       "Note: Execution state changed to \"terminated\""}));
}

TEST_F(ExecutionControl, ResumeWakesTheSuspendedWorker) {
    m_run->start();
    stepOnce();
    m_run->suspend();
    m_run->permitStep();
    ASSERT_TRUE(m_run->awaitCheck());
    m_run->start();
    ASSERT_TRUE(m_run->awaitStep());
    end();
    EXPECT_EQ(m_run->steps(), 2);
}

TEST_F(ExecutionControl, TerminateWhileSuspendedEndsTheRunWithoutAnotherStep) {
    m_run->start();
    stepOnce();
    m_run->suspend();
    m_run->permitStep();
    ASSERT_TRUE(m_run->awaitCheck());
    end();
    EXPECT_EQ(m_run->steps(), 1);
    EXPECT_TRUE(m_run->ended());
}

TEST_F(ExecutionControl, SuspendAndResumeBeforeTheWorkerChecksDoNotStopIt) {
    m_run->start();
    m_run->suspend();
    m_run->start();
    stepOnce();
    EXPECT_EQ(m_run->steps(), 1);
}

// Gives the worker the processor for a while; nothing is measured.
void letTheWorkerRun() {
    for (int i = 0; i < 1000; ++i)
        std::this_thread::yield();
}

// The worker is woken by the resume, but the run is suspended again before it
// runs: it must go on waiting rather than perform a step while suspended.
TEST_F(ExecutionControl, AWakeUpThatFindsTheRunSuspendedAgainKeepsTheWorkerWaiting) {
    class Resuspender : public Observer {
    public:
        explicit Resuspender(Execution& execution) : m_execution(execution) {}
        void on_notify(const DataRole&, Observer::ObservableType*, const Variant& value) override {
            if (value.get<State>() == ExecutionState::Running && !m_done.exchange(true))
                m_execution.suspend();
        }

    private:
        Execution& m_execution;
        std::atomic<bool> m_done{false};
    };

    m_run->start();
    stepOnce();
    m_run->suspend();
    m_run->permitStep();
    ASSERT_TRUE(m_run->awaitCheck());
    Resuspender resuspender(*m_run);
    m_run->registerObserver(DataRole::ExecutionStateChanged, &resuspender);
    letTheWorkerRun();
    m_run->start();
    EXPECT_EQ(m_run->getExecutionState(), ExecutionState::Suspended);
    letTheWorkerRun();
    end();
    EXPECT_EQ(m_run->steps(), 1);
}

TEST_F(ExecutionControl, TheSecondMeetingHoldsTheWorkerUntilTheControllerArrives) {
    m_run->start();
    m_run->terminate();
    m_run->permitStep();
    ASSERT_TRUE(m_run->awaitEnding());
    EXPECT_FALSE(m_run->ended());
    m_run->sync();
    m_thread.reset();
    EXPECT_TRUE(m_run->ended());
}

// A run that fails at once: the worker terminates itself between its two
// meetings while the controller, seeing the run end, terminates as well.
class FailingRun : public Execution {
public:
    FailingRun() : Execution(orvogen::model::Project::create()) {}
    void run() override {
        sync();
        terminate();
        sync();
    }
};

TEST(ExecutionControlFailure, ARunThatEndsItselfStillMeetsTheControllerTwice) {
    const testing_support::CapturedLog log;
    const auto run = std::make_shared<FailingRun>();
    auto thread = std::make_unique<ExecutionThread>(run);
    run->sync();
    run->terminate();
    run->sync();
    thread.reset();
    EXPECT_EQ(run->getExecutionState(), ExecutionState::Terminated);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Note: Execution state changed to \"terminated\""});
}

TEST(ExecutionStateCheck, ReturnsWhileRunningAndThrowsOnceTerminated) {
    ExecutionState state(ExecutionState::Running);
    EXPECT_NO_THROW(state.checkState());
    state.setState(ExecutionState::Terminated);
    try {
        state.checkState();
        FAIL() << "no ExecutionTerminatedException";
    } catch (const ExecutionTerminatedException& exception) {
        EXPECT_STREQ(exception.what(), "Simulation terminated");
    }
    EXPECT_FALSE(state.terminate());
}

} // namespace
