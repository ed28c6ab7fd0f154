#pragma once

#include "plugin/plugin/Plugin.h"
#include "plugin/simulation/ForwardingDataCallback.h"
#include "plugin/simulation/UnitBehavior.h"
#include "plugin/simulation/UnitInterface.h"

#include <chrono>

namespace plugin::simulation {

// Base of every block simulation object. The block reaches its variables only
// through the data operations below, which ask the delegate for its current
// callback at every call, so the host may switch between the model and a
// running session at any time between two calls.
class Unit : public ::plugin::plugin::Plugin, public UnitInterface, protected ForwardingDataCallback {
public:
    Unit(UnitDelegate& delegate, UnitBehavior_t behavior);
    // The copy works on the same delegate with the same behaviour.
    Unit(const Unit& other);
    ~Unit() override;

    virtual void start();
    virtual void stop();
    // The block's computation, once per firing.
    virtual void step() = 0;

    UnitBehavior_t behavior() const { return m_behavior; }

protected:
    virtual const char* getVariantName() const;
    virtual bool isGuiVisible() const;

    // The callback of the block's device; null for a block without one.
    DeviceCallback* getDeviceCallback() const;

    // Microsecond stopwatch for time steps. A reading is the time since the
    // library was loaded, on a monotonic clock, so that a change of the system
    // time never gives a block a wrong time step. `startStopwatch` gives the
    // reading to keep as a mark; `peekStopwatch` gives the time since the mark;
    // `resetStopwatch` does the same and moves the mark to now. A null mark
    // throws PluginException.
    static unsigned long long startStopwatch();
    static unsigned long long peekStopwatch(unsigned long long* mark);
    static unsigned long long resetStopwatch(unsigned long long* mark);

private:
    DataCallback* currentDataCallback() const override;

    // Hides the interface part's accessor from derived blocks: a block never
    // holds on to a callback.
    UnitCallback* getSimCallback() const { return UnitInterface::getSimCallback(); }

    static const std::chrono::steady_clock::time_point _stopwatchOffset;

    UnitBehavior_t m_behavior;
};

} // namespace plugin::simulation
