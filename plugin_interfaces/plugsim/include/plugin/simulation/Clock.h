#pragma once

namespace plugin::simulation {

// The present in microseconds, on a count that never goes back: where the
// engine and every block that measures time take their time from during a
// run. Defined out of line in plugsim, so that a block made by one library
// and a clock made by another agree on the type.
class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = default;
    Clock& operator=(const Clock&) = default;
    virtual ~Clock();

    virtual unsigned long long now() const = 0;
};

// The part of a block that measures time which its host may set: the block
// reads the plug-in stopwatch unless the host gives it a clock (the engine
// gives every block its run's clock, a test one it moves by hand).
class Timed {
public:
    Timed() = default;
    Timed(const Timed&) = default;
    Timed& operator=(const Timed&) = default;
    virtual ~Timed();

    // `clock` outlives the block; null goes back to the stopwatch.
    void setClock(const Clock* clock) { m_clock = clock; }

protected:
    const Clock* clock() const { return m_clock; }

private:
    const Clock* m_clock = nullptr;
};

} // namespace plugin::simulation
