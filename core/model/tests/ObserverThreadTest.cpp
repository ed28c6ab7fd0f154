#include "SentByHand.h"
#include "orvogen/observer/DataRole.h"

#include <array>
#include <atomic>
#include <barrier>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
using ObservableBase = util::observer::Observable<DataRole, Variant>;
using ObserverBase = util::observer::Observer<DataRole, Variant>;

using Subject = model_testing::SentByHand;

class Counter : public ObserverBase {
public:
    ~Counter() override { detachFromObservables(); }
    void on_notify(const DataRole&, ObservableBase*, const Variant&) override { ++calls; }
    std::atomic<int> calls = 0;
};

// Runs its hook at every call.
class Hooked : public ObserverBase {
public:
    explicit Hooked(std::function<void()> hook) : m_hook(std::move(hook)) {}
    ~Hooked() override { detachFromObservables(); }
    void on_notify(const DataRole&, ObservableBase*, const Variant&) override { m_hook(); }

private:
    std::function<void()> m_hook;
};

class BlockingObserver;

// What an observer destroyed during a delivery saw; it outlives the observer.
struct Probe {
    std::latch entered{1};
    std::latch destroying{1};
    std::atomic<bool> detached = false;
    std::atomic<bool> detachedDuringDelivery = true;
    std::atomic<int> calls = 0;
    std::unique_ptr<BlockingObserver> owner;
};

class BlockingObserver : public ObserverBase {
public:
    explicit BlockingObserver(Probe& probe) : m_probe(probe) {}
    ~BlockingObserver() override {
        m_probe.destroying.count_down();
        detachFromObservables();
        m_probe.detached = true;
    }

    // Holds a ValueChanged delivery until the observer's destruction has
    // begun; a call of any other role destroys the observer, once a
    // ValueChanged call is in progress.
    void on_notify(const DataRole& role, ObservableBase*, const Variant&) override {
        if (role != DataRole::ValueChanged) {
            m_probe.entered.wait();
            m_probe.owner.reset();
            return;
        }
        ++m_probe.calls;
        m_probe.entered.count_down();
        m_probe.destroying.wait();
        m_probe.detachedDuringDelivery = m_probe.detached.load();
    }

private:
    Probe& m_probe;
};

TEST(ObserverThreadTest, DestructionOnAnotherThreadWaitsForTheDeliveryInProgress) {
    Subject subject;
    Probe probe;
    auto observer = std::make_unique<BlockingObserver>(probe);
    subject.registerObserver(DataRole::ValueChanged, observer.get());

    std::thread worker([&subject] { subject.send(); });
    probe.entered.wait();
    std::thread destroyer([&observer] { observer.reset(); });
    worker.join();
    destroyer.join();

    EXPECT_FALSE(probe.detachedDuringDelivery);
    EXPECT_TRUE(probe.detached);
    subject.send();
    EXPECT_EQ(probe.calls, 1);
}

// The observer is destroyed by its own call from one observable while a call
// from another observable is in progress on a second thread: it waits for
// that call, not for its own.
TEST(ObserverThreadTest, DestructionDuringItsOwnCallWaitsOnlyForCallsOnOtherThreads) {
    Subject subject;
    Subject other;
    Probe probe;
    probe.owner = std::make_unique<BlockingObserver>(probe);
    subject.registerObserver(DataRole::ValueChanged, probe.owner.get());
    other.registerObserver(DataRole::TypeChanged, probe.owner.get());

    std::thread worker([&subject] { subject.send(); });
    other.send(DataRole::TypeChanged);
    worker.join();

    EXPECT_FALSE(probe.owner);
    EXPECT_FALSE(probe.detachedDuringDelivery);
    EXPECT_TRUE(probe.detached);
}

// A worker notifies a block whose observer then subscribes to the block's
// program, while the GUI thread notifies the program, whose observer
// subscribes to the block. Both deliveries are in progress at once, and
// neither may wait for the other.
TEST(ObserverThreadTest, DeliveriesOnTwoThreadsThatSubscribeAcrossParentAndChildBothEnd) {
    Subject program;
    Subject block;
    block.addAsChildObservable(&program);
    std::barrier bothDelivering(2);
    std::atomic<int> lateCalls = 0;
    Hooked late([&lateCalls] { ++lateCalls; });
    Hooked ofBlock([&] {
        bothDelivering.arrive_and_wait();
        program.registerObserver(DataRole::TypeChanged, &late);
    });
    Hooked ofProgram([&] {
        bothDelivering.arrive_and_wait();
        block.registerObserver(DataRole::NameChanged, &late);
    });
    block.registerObserver(DataRole::StepEntered, &ofBlock);
    program.registerObserverWithoutChildren(DataRole::StepLeft, &ofProgram);

    std::thread worker([&block] { block.send(DataRole::StepEntered); });
    program.send(DataRole::StepLeft);
    worker.join();

    block.send(DataRole::TypeChanged);
    block.send(DataRole::NameChanged);
    EXPECT_EQ(lateCalls, 2);
}

// While a delivery waits in its first observer, another thread changes the
// subscription of the second; the delivery in progress must not call it.
struct SubscriptionChange {
    const char* name;
    bool subscribedBefore;
    std::function<void(Subject&, std::unique_ptr<Hooked>&)> change;
};

class SubscriptionChangedOnAnotherThread : public ::testing::TestWithParam<SubscriptionChange> {};

TEST_P(SubscriptionChangedOnAnotherThread, IsNotSeenByTheDeliveryInProgress) {
    Subject subject;
    std::latch entered(1);
    std::latch changed(1);
    std::atomic<int> secondCalls = 0;
    Hooked first([&] {
        entered.count_down();
        changed.wait();
    });
    auto second = std::make_unique<Hooked>([&secondCalls] { ++secondCalls; });
    subject.registerObserver(DataRole::ValueChanged, &first);
    if (GetParam().subscribedBefore)
        subject.registerObserver(DataRole::ValueChanged, second.get());

    std::thread worker([&subject] { subject.send(); });
    entered.wait();
    GetParam().change(subject, second);
    changed.count_down();
    worker.join();

    EXPECT_EQ(secondCalls, 0);
}

const SubscriptionChange subscriptionChanges[] = {
    {"Registered", false,
     [](Subject& subject, std::unique_ptr<Hooked>& second) {
         subject.registerObserver(DataRole::ValueChanged, second.get());
     }},
    // The subject has no all-role or own subscriptions before: their lists
    // come into being while the delivery is in progress.
    {"RegisteredForAllRoles", false,
     [](Subject& subject, std::unique_ptr<Hooked>& second) { subject.registerObserver(second.get()); }},
    {"RegisteredWithoutChildren", false,
     [](Subject& subject, std::unique_ptr<Hooked>& second) {
         subject.registerObserverWithoutChildren(DataRole::ValueChanged, second.get());
     }},
    {"Deregistered", true,
     [](Subject& subject, std::unique_ptr<Hooked>& second) {
         subject.deregisterObserver(DataRole::ValueChanged, second.get());
     }},
    {"Destroyed", true, [](Subject&, std::unique_ptr<Hooked>& second) { second.reset(); }},
};

INSTANTIATE_TEST_SUITE_P(ObserverThreadTest, SubscriptionChangedOnAnotherThread,
                         ::testing::ValuesIn(subscriptionChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Observables and their observers destroyed at the same time on two threads,
// which lock in opposite directions: neither may hang or reach freed memory.
TEST(ObserverThreadTest, ObservablesAndObserversDestroyedTogetherOnTwoThreads) {
    constexpr int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        auto parent = std::make_unique<Subject>();
        auto child = std::make_unique<Subject>();
        auto first = std::make_unique<Counter>();
        auto second = std::make_unique<Counter>();
        parent->addChildObservable(child.get());
        parent->registerObserver(first.get());
        parent->registerObserver(DataRole::ValueChanged, second.get());
        child->registerObserver(DataRole::TypeChanged, first.get());

        std::barrier start(2);
        std::thread observables([&] {
            start.arrive_and_wait();
            (round % 2 ? parent : child).reset();
            (round % 2 ? child : parent).reset();
        });
        std::thread observers([&] {
            start.arrive_and_wait();
            first.reset();
            second.reset();
        });
        observables.join();
        observers.join();
    }
    SUCCEED();
}

// The observers of the eldest of three generations reach the younger two
// through it. Whichever member goes first, or the middle one leaves the
// eldest, while the observers go on another thread, no member may call or
// record an observer that is gone (AddressSanitizer sees it).
TEST(ObserverThreadTest, ThreeGenerationsAndTheEldestsObserversDestroyedTogetherOnTwoThreads) {
    // The members by generation in the order they go; leaves: the middle one
    // leaves the eldest first.
    constexpr int leaves = -1;
    const std::vector<std::vector<int>> orders = {
        {1, 0, 2}, {1, 2, 0}, {0, 1, 2}, {2, 1, 0}, {leaves, 1, 0, 2}};
    constexpr int rounds = 100;
    for (const std::vector<int>& order : orders) {
        for (int round = 0; round < rounds; ++round) {
            std::array<std::unique_ptr<Subject>, 3> family;
            for (auto& member : family)
                member = std::make_unique<Subject>();
            family[0]->addChildObservable(family[1].get());
            family[1]->addChildObservable(family[2].get());
            auto first = std::make_unique<Counter>();
            auto second = std::make_unique<Counter>();
            family[0]->registerObserver(first.get());
            family[0]->registerObserver(DataRole::ValueChanged, second.get());

            std::barrier start(2);
            std::thread observables([&] {
                start.arrive_and_wait();
                for (const int member : order) {
                    if (member == leaves) {
                        family[0]->removeChildObservable(family[1].get());
                        continue;
                    }
                    family[member].reset();
                    for (const auto& other : family) {
                        if (other)
                            other->send();
                    }
                }
            });
            std::thread observers([&] {
                start.arrive_and_wait();
                (round % 2 ? first : second).reset();
                (round % 2 ? second : first).reset();
            });
            observables.join();
            observers.join();
        }
    }
    SUCCEED();
}

TEST(ObserverThreadTest, DeliveriesOnAWorkerWhileAnotherThreadChangesSubscriptions) {
    constexpr int notifications = 2000;
    Subject subject;
    Counter steady;
    Counter coming;
    subject.registerObserver(&steady);

    std::thread worker([&subject] {
        for (int i = 0; i < notifications; ++i)
            subject.send();
    });
    for (int i = 0; i < notifications; ++i) {
        subject.registerObserver(DataRole::ValueChanged, &coming);
        subject.deregisterObserver(DataRole::ValueChanged, &coming);
    }
    worker.join();

    EXPECT_EQ(steady.calls, notifications);
    EXPECT_LE(coming.calls, notifications);
}

} // namespace
