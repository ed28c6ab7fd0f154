/*
 * Binds the block and device parts to their delegates. UnitInterface holds a reference, so its
 * delegate must outlive it.
 */
#include "plugin/simulation/DeviceInterface.h"
#include "plugin/simulation/UnitInterface.h"

namespace plugin::simulation {

UnitInterface::UnitInterface(UnitDelegate& delegate) : m_delegate(delegate) {}
UnitInterface::~UnitInterface() = default;

DeviceInterface::DeviceInterface(DeviceDelegate& delegate) : m_delegate(delegate) {}
DeviceInterface::~DeviceInterface() = default;

} // namespace plugin::simulation
