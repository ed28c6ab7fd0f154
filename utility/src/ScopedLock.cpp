#include "util/ScopedLock.h"

namespace util {

ScopedLock::ScopedLock(Semaphore& semaphore, unsigned int n) : m_semaphore(semaphore), m_units(n) {
    m_semaphore.acquire(m_units);
}

ScopedLock::ScopedLock(Semaphore& semaphore) : ScopedLock(semaphore, semaphore.getMax()) {}

ScopedLock::~ScopedLock() { m_semaphore.release(m_units); }

} // namespace util
