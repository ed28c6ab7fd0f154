#pragma once

// Timing work against its floor within one benchmark, which
// prints the ratio as the counter `name`.

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

namespace bench {

template <class Work> double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Work and floor on alternate turns of the loop, so that both see the same
// state of the machine: for work of milliseconds and more. The work's time
// is the benchmark's (register it with UseManualTime).
template <class Work, class Floor>
void timeAlternatingWithFloor(benchmark::State& state, const char* name, Work&& work, Floor&& floor) {
    double workSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        floorSeconds += secondsOf(floor);
        const double once = secondsOf(work);
        workSeconds += once;
        state.SetIterationTime(once);
    }
    state.counters[name] = workSeconds / floorSeconds;
}

// The work on every turn of the loop, then the floor as many times: for work
// too short to time turn by turn, and for a floor that runs in a warm cache
// as the work does.
template <class Work, class Floor>
void timeThenFloor(benchmark::State& state, const char* name, Work&& work, Floor&& floor) {
    const double workSeconds = secondsOf([&] {
        for (auto _ : state)
            work();
    });
    const double floorSeconds = secondsOf([&] {
        for (benchmark::IterationCount turn = 0; turn < state.iterations(); ++turn)
            floor();
    });
    state.counters[name] = workSeconds / floorSeconds;
}

// The memory-bandwidth floor of work that reads and writes `bytes` in all: a
// memcpy of half as many. Source and target lie half a page apart in their
// pages: at equal offsets every load would wait for the store of the same
// page offset before it (4K aliasing), and the copy took ten times as long.
class MemcpyFloor {
public:
    explicit MemcpyFloor(std::size_t bytes)
        : m_bytes(bytes / 2), m_targetOffset((m_bytes + page - 1) / page * page + page / 2),
          m_buffer(m_targetOffset + m_bytes, 1) {}
    void operator()() {
        unsigned char* target = m_buffer.data() + m_targetOffset;
        std::memcpy(target, m_buffer.data(), m_bytes);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }

private:
    static constexpr std::size_t page = 4096;
    std::size_t m_bytes;
    std::size_t m_targetOffset;
    std::vector<unsigned char> m_buffer;
};

} // namespace bench
