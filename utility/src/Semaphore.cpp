#include "util/Semaphore.h"

#include <algorithm>

namespace util {

Semaphore::Semaphore(unsigned int units) : m_max(units), m_avail(units) {}

Semaphore::~Semaphore() = default;

void Semaphore::acquire(unsigned int n) {
    std::unique_lock lock(m_mutex);
    take(lock, n);
}

void Semaphore::release(unsigned int n) {
    std::lock_guard lock(m_mutex);
    give(n);
}

void Semaphore::acquireAll() {
    acquire(m_max);
}

void Semaphore::releaseAll() {
    release(m_max);
}

unsigned int Semaphore::getMax() const {
    std::lock_guard lock(m_mutex);
    return m_max;
}

unsigned int Semaphore::getAvail() const {
    std::lock_guard lock(m_mutex);
    return m_avail;
}

void Semaphore::take(std::unique_lock<std::mutex>& lock, unsigned int n) {
    m_condition.wait(lock, [this, n] { return m_avail >= n; });
    m_avail -= n;
}

void Semaphore::give(unsigned int n) {
    m_avail += n;
    m_condition.notify_all();
}

RecursiveSemaphore::RecursiveSemaphore(unsigned int units) : Semaphore(units) {}

void RecursiveSemaphore::acquire(unsigned int n) {
    std::unique_lock lock(m_mutex);
    const std::thread::id self = std::this_thread::get_id();
    const auto holder = holderOf(self);
    if (holder != m_holders.end()) {
        ++holder->depth;
        return;
    }
    m_holders.reserve(m_holders.size() + 1);
    take(lock, n);
    m_holders.push_back({self, 1});
}

void RecursiveSemaphore::release(unsigned int n) {
    std::lock_guard lock(m_mutex);
    const auto holder = holderOf(std::this_thread::get_id());
    if (holder != m_holders.end() && holder->depth > 1) {
        --holder->depth;
        return;
    }
    if (holder != m_holders.end()) {
        *holder = m_holders.back();
        m_holders.pop_back();
    }
    give(n);
}

std::vector<RecursiveSemaphore::Holder>::iterator RecursiveSemaphore::holderOf(std::thread::id thread) {
    return std::find_if(m_holders.begin(), m_holders.end(),
                        [thread](const Holder& holder) { return holder.thread == thread; });
}

} // namespace util
