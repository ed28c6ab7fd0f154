#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "util/RecursiveSpinLock.h"
#include "util/ScopedLock.h"
#include "util/Semaphore.h"

namespace {

// Records what the threads did, in the order they did it. A thread that must
// wait is given a moment to overtake wrongly before the holder lets go; the
// recorded order shows whether it did.
class Events {
public:
    void add(const std::string& event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
    }
    std::vector<std::string> all() {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

void letOthersRun() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

using Sequence = std::vector<std::string>;

TEST(SemaphoreTest, ARequestWaitsUntilEnoughUnitsAreFree) {
    util::Semaphore semaphore(3);
    Events events;
    semaphore.acquire(2);
    std::thread second([&] {
        semaphore.acquire(2);
        events.add("second acquired");
        semaphore.release(2);
    });
    letOthersRun();
    events.add("first releases");
    semaphore.release(1);
    second.join();
    EXPECT_EQ(events.all(), (Sequence{"first releases", "second acquired"}));
    semaphore.release(1);
    EXPECT_EQ(semaphore.getAvail(), 3u);
}

// Units given back beyond the maximum were never taken: counted, they would
// let a further holder in beside an exclusive one. Debug builds stop at such
// a release; other builds keep the count at the maximum.
TEST(SemaphoreDeathTest, AReleaseBeyondTheMaximumIsMisuseAndAddsNoUnits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::Semaphore semaphore(2);
    EXPECT_DEBUG_DEATH(semaphore.release(1), "more units than it has");
    EXPECT_EQ(semaphore.getAvail(), 2u);
    {
        util::ScopedLock exclusive(semaphore);
        EXPECT_EQ(semaphore.getAvail(), 0u);
    }
    EXPECT_EQ(semaphore.getAvail(), 2u);
    EXPECT_EQ(semaphore.getMax(), 2u);
}

TEST(SemaphoreTest, ExclusiveScopedLockWaitsForASharedHolder) {
    util::Semaphore semaphore(4);
    Events events;
    std::latch sharedTaken(1);
    std::thread reader([&] {
        util::ScopedLock shared(semaphore, 1);
        sharedTaken.count_down();
        letOthersRun();
        events.add("reader done");
    });
    sharedTaken.wait();
    {
        util::ScopedLock exclusive(semaphore);
        events.add("writer in");
        EXPECT_EQ(semaphore.getAvail(), 0u);
    }
    reader.join();
    EXPECT_EQ(events.all(), (Sequence{"reader done", "writer in"}));
    EXPECT_EQ(semaphore.getAvail(), 4u);
}

TEST(RecursiveSemaphoreTest, AHolderGetsAllUnitsAtOnceWhileOthersHoldTheirs) {
    util::RecursiveSemaphore semaphore(2);
    std::latch otherHolds(1);
    std::latch done(1);
    std::thread other([&] {
        util::ScopedLock shared(semaphore, 1);
        otherHolds.count_down();
        done.wait();
    });
    otherHolds.wait();
    semaphore.acquire(1);
    EXPECT_EQ(semaphore.getAvail(), 0u);
    semaphore.acquireAll();
    EXPECT_EQ(semaphore.getAvail(), 0u);
    semaphore.releaseAll();
    semaphore.release(1);
    EXPECT_EQ(semaphore.getAvail(), 1u);
    done.count_down();
    other.join();
    EXPECT_EQ(semaphore.getAvail(), 2u);
}

TEST(RecursiveSemaphoreTest, UnitsReturnAtTheOutermostRelease) {
    util::RecursiveSemaphore semaphore(3);
    semaphore.acquire(2);
    semaphore.acquire(1);
    semaphore.acquire(3);
    EXPECT_EQ(semaphore.getAvail(), 1u);
    semaphore.release(3);
    semaphore.release(1);
    EXPECT_EQ(semaphore.getAvail(), 1u);
    semaphore.release(2);
    EXPECT_EQ(semaphore.getAvail(), 3u);
}

TEST(RecursiveSemaphoreTest, AnotherThreadCanReleaseWhileOneWaits) {
    util::RecursiveSemaphore semaphore(1);
    Events events;
    semaphore.acquire(1);
    std::thread waiter([&] {
        util::ScopedLock lock(semaphore);
        events.add("waiter in");
    });
    letOthersRun();
    {
        // Re-entering while the other thread waits must not block either.
        util::ScopedLock nested(semaphore);
        events.add("holder re-entered");
    }
    events.add("holder releases");
    semaphore.release(1);
    waiter.join();
    EXPECT_EQ(events.all(), (Sequence{"holder re-entered", "holder releases", "waiter in"}));
    EXPECT_EQ(semaphore.getAvail(), 1u);
}

TEST(RecursiveSemaphoreTest, ManyThreadsNestingKeepTheCountsRight) {
    util::RecursiveSemaphore semaphore(3);
    int inside = 0;
    std::mutex insideMutex;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 6; ++worker) {
        workers.emplace_back([&, worker] {
            for (int round = 0; round < 200; ++round) {
                const bool exclusive = (round + worker) % 5 == 0;
                util::ScopedLock outer = exclusive ? util::ScopedLock(semaphore) : util::ScopedLock(semaphore, 1);
                util::ScopedLock inner(semaphore);
                std::lock_guard lock(insideMutex);
                ++inside;
                EXPECT_LE(semaphore.getAvail(), exclusive ? 0u : 2u);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(inside, 1200);
    EXPECT_EQ(semaphore.getAvail(), 3u);
}

struct ReleaseMisuse {
    const char* name;
    std::function<void(util::RecursiveSemaphore&)> misuse;
    // What a debug build reports before it stops.
    const char* report;
};

// Units a thread gives back beyond what it took belong to other holders:
// returned, they would let a further thread in beside them. Debug builds stop
// at such a release; other builds give back only what the thread took.
TEST(RecursiveSemaphoreDeathTest, AReleaseOfUnitsTheThreadDidNotTakeIsMisuseAndGivesNothingAway) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<ReleaseMisuse> misuses = {
        {"a release by a thread that holds nothing", [](util::RecursiveSemaphore& s) { s.release(1); },
         "holds none"},
        {"an outermost release of more units than were taken",
         [](util::RecursiveSemaphore& s) {
             s.acquire(1);
             s.release(2);
         },
         "other units than it took"},
    };
    for (const ReleaseMisuse& misuse : misuses) {
        SCOPED_TRACE(misuse.name);
        util::RecursiveSemaphore semaphore(2);
        std::latch held(1);
        std::latch done(1);
        std::thread holder([&] {
            util::ScopedLock shared(semaphore, 1);
            held.count_down();
            done.wait();
        });
        held.wait();
        EXPECT_DEBUG_DEATH(misuse.misuse(semaphore), misuse.report);
        EXPECT_EQ(semaphore.getAvail(), 1u);
        done.count_down();
        holder.join();
        EXPECT_EQ(semaphore.getAvail(), 2u);
    }
}

TEST(RecursiveSpinLockTest, TheHolderReentersWhileAnotherThreadWaits) {
    util::RecursiveSpinLock lock;
    Events events;
    lock.lock();
    std::thread waiter([&] {
        std::lock_guard guard(lock);
        events.add("waiter in");
    });
    letOthersRun();
    lock.lock();
    events.add("holder re-entered");
    lock.unlock();
    letOthersRun();
    events.add("holder releases");
    lock.unlock();
    waiter.join();
    EXPECT_EQ(events.all(), (Sequence{"holder re-entered", "holder releases", "waiter in"}));
}

TEST(RecursiveSpinLockTest, NestedHoldsOnManyThreadsExcludeEachOther) {
    util::RecursiveSpinLock lock;
    int count = 0;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker)
        workers.emplace_back([&] {
            for (int round = 0; round < 20000; ++round) {
                std::lock_guard outer(lock);
                std::lock_guard inner(lock);
                ++count;
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(count, 80000);
}

// A thread that takes the lock again and again lets a waiting thread in
// first: the holder sees it wait, gives the lock back and asks again, and
// the waiter's turn comes before the holder's.
TEST(RecursiveSpinLockTest, AWaitingThreadComesBeforeTheHoldersNextTurn) {
    util::RecursiveSpinLock lock;
    Events events;
    lock.lock();
    EXPECT_FALSE(lock.othersWaiting());
    std::thread waiter([&] {
        std::lock_guard guard(lock);
        events.add("waiter in");
    });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!lock.othersWaiting() && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_TRUE(lock.othersWaiting());
    lock.unlock();
    lock.lock();
    events.add("holder in again");
    lock.unlock();
    waiter.join();
    EXPECT_EQ(events.all(), (Sequence{"waiter in", "holder in again"}));
    EXPECT_FALSE(lock.othersWaiting());
}

} // namespace
