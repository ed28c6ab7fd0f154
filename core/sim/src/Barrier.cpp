/*
 * Holds each thread until the set number has arrived; waiters watch a round number, so early
 * re-entry cannot trap them.
 */
#include "orvogen/sim/Barrier.h"

namespace orvogen::sim {

Barrier::Barrier(unsigned parties) : m_parties(parties), m_expected(parties) {}

void Barrier::wait() {
    std::unique_lock lock(m_mutex);
    const std::uint64_t generation = m_generation;
    if (--m_expected == 0) {
        ++m_generation;
        m_expected = m_parties;
        m_met.notify_all();
        return;
    }
    m_met.wait(lock, [this, generation] { return m_generation != generation; });
}

} // namespace orvogen::sim
