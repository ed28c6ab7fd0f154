#include "util/observer/CallsInProgress.h"

#include <condition_variable>
#include <mutex>

namespace util::observer {

namespace {

// Waiting is rare (an observer destroyed while another thread calls it), so
// every waiter in the process shares one condition.
std::mutex endedLock;
std::condition_variable ended;

} // namespace

void CallsInProgress::releaseOwnAndWaitForOthers() {
    int own = 0;
    for (Call* call = s_innermost; call; call = call->m_outer) {
        if (call->m_calls == this) {
            call->m_calls = nullptr;
            ++own;
        }
    }
    if (m_count != own) {
        ++s_waiting;
        {
            std::unique_lock lock(endedLock);
            ended.wait(lock, [this, own] { return m_count == own; });
        }
        --s_waiting;
    }
    m_count -= own;
}

void CallsInProgress::wakeWaiting() {
    // Taking the lock orders the end of the call before a waiter's check or
    // after its wait began, so no wake-up is lost.
    { const std::lock_guard lock(endedLock); }
    ended.notify_all();
}

} // namespace util::observer
