#pragma once

namespace blocks::frame {

// The present in microseconds, on a count that never goes back: where a block
// that measures time takes its time steps from.
class Clock {
public:
    virtual ~Clock() = default;
    virtual unsigned long long now() const = 0;
};

// The part of a block that measures time which its host may set: the block
// reads the plug-in stopwatch unless the host gives it a clock of its own (a
// test moves one by hand, so that every time step is known).
class Timed {
public:
    virtual ~Timed() = default;

    // `clock` outlives the block; null goes back to the stopwatch.
    void setClock(const Clock* clock) { m_clock = clock; }

protected:
    const Clock* clock() const { return m_clock; }

private:
    const Clock* m_clock = nullptr;
};

} // namespace blocks::frame
