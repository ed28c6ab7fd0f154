/*
 * Base of a block: start and stop do nothing by default, and queries go to the callback the
 * delegate holds at that moment.
 */
#include "plugin/simulation/Unit.h"

namespace plugin::simulation {

using zeb::core::variant::Variant;

Unit::Unit(UnitDelegate& delegate, UnitBehavior_t behavior) : UnitInterface(delegate), m_behavior(behavior) {}

// The Plugin base starts fresh; delegate and behavior are taken over from the original.
Unit::Unit(const Unit& other)
    : ::plugin::plugin::Plugin(), UnitInterface(other), ForwardingDataCallback(other),
      m_behavior(other.m_behavior) {}

Unit::~Unit() = default;

void Unit::start() {}
void Unit::stop() {}

const char* Unit::getVariantName() const {
    return getSimCallback()->getVariantName();
}
bool Unit::isGuiVisible() const {
    return getSimCallback()->isGuiVisible();
}
DeviceCallback* Unit::getDeviceCallback() const {
    return getSimCallback()->getDeviceCallback();
}

// Directs the inherited data operations to the block's current callback.
DataCallback* Unit::currentDataCallback() const {
    return getSimCallback();
}

} // namespace plugin::simulation
