#include "util/Semaphore.h"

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

void Semaphore::acquireAll() { acquire(m_max); }

void Semaphore::releaseAll() { release(m_max); }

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
    const auto holder = m_holders.find(std::this_thread::get_id());
    if (holder != m_holders.end()) {
        ++holder->second;
        return;
    }
    take(lock, n);
    m_holders[std::this_thread::get_id()] = 1;
}

void RecursiveSemaphore::release(unsigned int n) {
    std::lock_guard lock(m_mutex);
    const auto holder = m_holders.find(std::this_thread::get_id());
    if (holder == m_holders.end() || holder->second == 1) {
        if (holder != m_holders.end())
            m_holders.erase(holder);
        give(n);
        return;
    }
    --holder->second;
}

} // namespace util
