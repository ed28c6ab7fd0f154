#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace orvogen::sim {

// A meeting point for a fixed number of threads, usable again as soon as all
// of them have met: each meeting is one generation.
class Barrier {
public:
    explicit Barrier(unsigned parties);
    Barrier(const Barrier&) = delete;
    Barrier& operator=(const Barrier&) = delete;

    // Returns once every party has arrived at this generation's meeting.
    void wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_met;
    const unsigned m_parties;
    unsigned m_expected;
    std::uint64_t m_generation = 0;
};

} // namespace orvogen::sim
