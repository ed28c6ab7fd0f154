#include "util/Semaphore.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace util {

Semaphore::Semaphore(unsigned int units) : m_max(units), m_avail(units) {}

Semaphore::~Semaphore() = default;

void Semaphore::acquire(unsigned int n) {
    take(n);
}

void Semaphore::release(unsigned int n) {
    give(n);
}

void Semaphore::acquireAll() {
    acquire(m_max);
}

void Semaphore::releaseAll() {
    release(m_max);
}

unsigned int Semaphore::getMax() const {
    return m_max;
}

unsigned int Semaphore::getAvail() const {
    return m_avail.load();
}

bool Semaphore::tryTake(unsigned int n) {
    unsigned int avail = m_avail.load();
    while (avail >= n)
        if (m_avail.compare_exchange_weak(avail, avail - n))
            return true;
    return false;
}

// The waiter counts itself before it looks at the units, and the giver adds
// its units before it looks for waiters (all sequentially consistent): either
// the waiter sees the units, or the giver sees the waiter and wakes it under
// the mutex, which the waiter holds until it waits.
void Semaphore::take(unsigned int n) {
    if (tryTake(n))
        return;
    std::unique_lock lock(m_mutex);
    ++m_waiting;
    m_condition.wait(lock, [this, n] { return tryTake(n); });
    --m_waiting;
}

// Units beyond the maximum were never taken: counted, they would let a
// further holder in beside an exclusive one. Only up to the maximum go back.
void Semaphore::give(unsigned int n) {
    unsigned int avail = m_avail.load();
    unsigned int raised = 0;
    do {
        assert(n <= m_max - avail && "a release gives the semaphore more units than it has");
        raised = avail + std::min(n, m_max - avail);
    } while (!m_avail.compare_exchange_weak(avail, raised));
    if (m_waiting.load() == 0)
        return;
    std::lock_guard lock(m_mutex);
    m_condition.notify_all();
}

namespace {

struct Hold {
    const RecursiveSemaphore* semaphore;
    unsigned int depth;
    // What the thread's outermost acquire took.
    unsigned int units;
};
using Holds = std::vector<Hold>;

// The recursive semaphores this thread holds units of, with its nesting depth
// in each: a handful, so a vector. Initial-exec: this library is loaded with
// the program, and a running program reaches the variable on every firing,
// which the general model would make a call each time.
[[gnu::tls_model("initial-exec")]] thread_local Holds t_holds;

Holds::iterator holdOf(Holds& holds, const RecursiveSemaphore* semaphore) {
    return std::find_if(holds.begin(), holds.end(),
                        [semaphore](const Hold& hold) { return hold.semaphore == semaphore; });
}

void forget(Holds& holds, Holds::iterator hold) {
    *hold = holds.back();
    holds.pop_back();
}

} // namespace

RecursiveSemaphore::RecursiveSemaphore(unsigned int units) : Semaphore(units) {}

RecursiveSemaphore::~RecursiveSemaphore() {
    Holds& holds = t_holds;
    if (const auto hold = holdOf(holds, this); hold != holds.end())
        forget(holds, hold);
}

void RecursiveSemaphore::acquire(unsigned int n) {
    Holds& holds = t_holds;
    if (const auto hold = holdOf(holds, this); hold != holds.end()) {
        ++hold->depth;
        return;
    }
    holds.reserve(holds.size() + 1);
    take(n);
    holds.push_back({this, 1, n});
}

// Units the thread did not take belong to other holders: given back, they
// would let a further thread in beside them. Only what the thread took goes.
void RecursiveSemaphore::release([[maybe_unused]] unsigned int n) {
    Holds& holds = t_holds;
    const auto hold = holdOf(holds, this);
    assert(hold != holds.end() && "a thread releases a recursive semaphore it holds none of");
    if (hold == holds.end())
        return;
    if (hold->depth > 1) {
        --hold->depth;
        return;
    }
    assert(n == hold->units && "a thread's outermost release gives back other units than it took");
    const unsigned int taken = hold->units;
    forget(holds, hold);
    give(taken);
}

} // namespace util
