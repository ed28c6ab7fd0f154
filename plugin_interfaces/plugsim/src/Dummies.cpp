#include "plugin/simulation/DummyDevice.h"
#include "plugin/simulation/DummyUnit.h"

namespace plugin::simulation {

DummyUnit::DummyUnit(UnitDelegate& delegate) : Unit(delegate, StepAlways) {}
void DummyUnit::step() {}

DummyDevice::DummyDevice(DeviceDelegate& delegate, Device* parent) : Device(delegate, parent) {}
void DummyDevice::open() {}
void DummyDevice::close() {}
void DummyDevice::start() {}
void DummyDevice::stop() {}
void DummyDevice::read() {}
void DummyDevice::write() {}

} // namespace plugin::simulation
