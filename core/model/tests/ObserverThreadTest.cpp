#include "orvogen/observer/DataRole.h"

#include <atomic>
#include <barrier>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <thread>

namespace {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
using ObservableBase = util::observer::Observable<DataRole, Variant>;
using ObserverBase = util::observer::Observer<DataRole, Variant>;

class Subject : public ObservableBase {
public:
    using ObservableBase::addChildObservable;

    void send() { notify(DataRole::ValueChanged, this, Variant()); }
};

class Counter : public ObserverBase {
public:
    ~Counter() override { detachFromObservables(); }
    void on_notify(const DataRole&, ObservableBase*, const Variant&) override { ++calls; }
    std::atomic<int> calls = 0;
};

// What an observer destroyed during a delivery saw; it outlives the observer.
struct Probe {
    std::latch entered{1};
    std::latch destroying{1};
    std::atomic<bool> detached = false;
    std::atomic<bool> detachedDuringDelivery = true;
    std::atomic<int> calls = 0;
};

class BlockingObserver : public ObserverBase {
public:
    explicit BlockingObserver(Probe& probe) : m_probe(probe) {}
    ~BlockingObserver() override {
        m_probe.destroying.count_down();
        detachFromObservables();
        m_probe.detached = true;
    }

    // Holds the delivery until the observer's destruction has begun.
    void on_notify(const DataRole&, ObservableBase*, const Variant&) override {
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
