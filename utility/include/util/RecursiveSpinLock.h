#pragma once

#include <atomic>
#include <thread>

namespace util {

// A recursive lock for critical sections of a few instructions that one thread
// enters millions of times a second while other threads enter them now and
// then, as the values and tokens of a running program. Uncontended, taking it
// is one compare-and-swap and giving it back one store, where a recursive
// mutex costs two library calls. A thread that finds it held by another
// yields the processor until it is free, so it must only guard short work.
class RecursiveSpinLock {
public:
    RecursiveSpinLock() = default;
    RecursiveSpinLock(const RecursiveSpinLock&) = delete;
    RecursiveSpinLock& operator=(const RecursiveSpinLock&) = delete;

    void lock() {
        const std::thread::id self = std::this_thread::get_id();
        // Only this thread can have stored its own id.
        if (m_owner.load(std::memory_order_relaxed) == self) {
            ++m_depth;
            return;
        }
        std::thread::id free;
        while (!m_owner.compare_exchange_weak(free, self, std::memory_order_acquire,
                                              std::memory_order_relaxed)) {
            free = std::thread::id();
            std::this_thread::yield();
        }
        m_depth = 1;
    }

    void unlock() {
        if (--m_depth == 0)
            m_owner.store(std::thread::id(), std::memory_order_release);
    }

private:
    std::atomic<std::thread::id> m_owner{};
    // Written by the owner only.
    unsigned m_depth = 0;
};

} // namespace util
