#pragma once

#include <atomic>
#include <cstdint>

namespace util {

// A recursive lock for short critical sections that one thread enters
// millions of times a second while other threads enter them now and then, as
// the values of a running program and the subscriptions of the model's
// observables. Uncontended, taking it is one atomic increment and giving it
// back two stores, where a recursive mutex costs two library calls; taking it
// again on the holding thread is no atomic operation at all.
//
// Threads get the lock in the order they asked for it (a ticket lock), so a
// thread that takes it again and again cannot keep a waiting one out, and
// the holder can see that another thread waits (othersWaiting) and let it in
// between two pieces of its work. A waiting thread yields the processor until
// its turn comes.
class RecursiveSpinLock {
public:
    RecursiveSpinLock() = default;
    RecursiveSpinLock(const RecursiveSpinLock&) = delete;
    RecursiveSpinLock& operator=(const RecursiveSpinLock&) = delete;

    void lock() {
        const std::uintptr_t self = currentThread();
        // Only this thread can have stored its own id.
        if (m_owner.load(std::memory_order_relaxed) == self) {
            ++m_depth;
            return;
        }
        const unsigned ticket = m_nextTicket.fetch_add(1, std::memory_order_relaxed);
        if (m_serving.load(std::memory_order_acquire) != ticket)
            waitForTurn(ticket);
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }

    void unlock() {
        if (--m_depth != 0)
            return;
        m_owner.store(noThread, std::memory_order_relaxed);
        m_serving.store(m_serving.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }

    // For the holder: whether another thread waits for the lock.
    bool othersWaiting() const {
        return m_nextTicket.load(std::memory_order_relaxed) - m_serving.load(std::memory_order_relaxed) > 1;
    }

private:
    static constexpr std::uintptr_t noThread = 0;

    // The calling thread's control block, which no other running thread
    // shares: read from the thread register, where std::this_thread::get_id
    // is a library call, and the lock is taken a dozen times a block firing.
    static std::uintptr_t currentThread() {
        return reinterpret_cast<std::uintptr_t>(__builtin_thread_pointer());
    }
    // Out of line, so that taking the lock without waiting is inlined.
    void waitForTurn(unsigned ticket) const;

    // The ticket the next thread to ask takes, and the ticket whose thread
    // holds the lock or may take it now.
    std::atomic<unsigned> m_nextTicket{0};
    std::atomic<unsigned> m_serving{0};
    std::atomic<std::uintptr_t> m_owner{noThread};
    // Written by the owner only.
    unsigned m_depth = 0;
};

} // namespace util
