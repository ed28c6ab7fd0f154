/*
 * Holds the out-of-line destructors of Clock and Timed, both defaulted.
 */
#include "plugin/simulation/Clock.h"

namespace plugin::simulation {

Clock::~Clock() = default;
Timed::~Timed() = default;

} // namespace plugin::simulation
