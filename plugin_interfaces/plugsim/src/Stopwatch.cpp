/*
 * Measures intervals in microseconds as differences between readings of one steady clock, which
 * changes to the system time do not disturb. With a mark of 1000 and a reading of 1500, peek and
 * reset both return 500, but reset also moves the mark to 1500.
 */
#include "plugin/simulation/PluginException.h"
#include "plugin/simulation/Unit.h"

namespace plugin::simulation {

// Set when the library is loaded; every block of the process shares it.
const std::chrono::steady_clock::time_point Unit::_stopwatchOffset = std::chrono::steady_clock::now();

unsigned long long Unit::startStopwatch() {
    // The cast drops fractions: 2.9 microseconds count as 2.
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - _stopwatchOffset);
    return static_cast<unsigned long long>(elapsed.count());
}

unsigned long long Unit::peekStopwatch(unsigned long long* mark) {
    if (!mark)
        throw PluginException("Invalid stopwatch buffer passed to peekStopwatch()!");
    return startStopwatch() - *mark;
}

unsigned long long Unit::resetStopwatch(unsigned long long* mark) {
    if (!mark)
        throw PluginException("Invalid stopwatch buffer passed to resetStopwatch()!");
    const unsigned long long previous = *mark;
    *mark = startStopwatch();
    // Uses the stored reading, so consecutive intervals join without a gap.
    return *mark - previous;
}

} // namespace plugin::simulation
