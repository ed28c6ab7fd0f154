#include "util/RecursiveSpinLock.h"

#include <thread>

namespace util {

void RecursiveSpinLock::waitForTurn(unsigned ticket) const {
    while (m_serving.load(std::memory_order_acquire) != ticket)
        std::this_thread::yield();
}

} // namespace util
