#pragma once

#include <atomic>

namespace util::observer {

// The calls to one observer that are in progress. Observables call their
// observers without holding their own lock, so the observer's destruction
// waits here for the calls that other threads are still making to it. The
// calls that its own thread is making (the observer is destroyed from within
// one of them) are not waited for: they are released and then touch nothing
// of the observer when they end.
class CallsInProgress {
public:
    CallsInProgress() = default;
    CallsInProgress(const CallsInProgress&) = delete;
    CallsInProgress& operator=(const CallsInProgress&) = delete;

    // One call, counted from its start until it returns or throws. An
    // observable starts it under the lock that subscriptions are ended under,
    // so once an observer's subscriptions are ended no new call begins.
    class Call {
    public:
        explicit Call(CallsInProgress& calls) : m_calls(&calls), m_outer(s_innermost) {
            ++calls.m_count;
            s_innermost = this;
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        ~Call() {
            s_innermost = m_outer;
            if (!m_calls)
                return;
            // From the decrement on, the observer may be destroyed at once.
            --m_calls->m_count;
            if (s_waiting > 0)
                wakeWaiting();
        }

    private:
        friend class CallsInProgress;
        CallsInProgress* m_calls;
        Call* m_outer;
    };

    // Waits until no other thread is making a call, and releases the calls
    // that this thread is making. Called once the subscriptions are ended,
    // when no call begins any more.
    void waitForOtherThreads() {
        // Nearly always none is in progress either.
        if (m_count.load() != 0)
            releaseOwnAndWaitForOthers();
    }

private:
    void releaseOwnAndWaitForOthers();
    static void wakeWaiting();

    std::atomic<int> m_count = 0;
    // The calls that the current thread is making, innermost first.
    static inline thread_local constinit Call* s_innermost = nullptr;
    // How many threads wait for calls to end, in the whole process.
    static inline std::atomic<int> s_waiting = 0;
};

} // namespace util::observer
