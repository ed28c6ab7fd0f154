#pragma once

#include "util/Semaphore.h"

namespace util {

// Holds units of a semaphore for its own lifetime.
class ScopedLock {
public:
    ScopedLock(Semaphore& semaphore, unsigned int n);
    // Takes all units: an exclusive lock.
    explicit ScopedLock(Semaphore& semaphore);
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock();

private:
    Semaphore& m_semaphore;
    const unsigned int m_units;
};

} // namespace util
