#pragma once

// Host-side views of the plug-in objects for the tests: a block delegate whose
// callback the test may switch, as the host's delegates do, and objects that
// expose their protected operations.

#include "plugin/simulation/DummyDevice.h"
#include "plugin/simulation/DummyUnit.h"

namespace probe {

class UnitDelegate : public plugin::simulation::UnitDelegate {
public:
    using plugin::simulation::UnitDelegate::setSimCallback;
    using plugin::simulation::UnitDelegate::UnitDelegate;
};

class Unit : public plugin::simulation::DummyUnit {
public:
    using DummyUnit::DummyUnit;
    DataCallback& data() { return *this; }
    using DummyUnit::getDeviceCallback;
    using DummyUnit::getVariantName;
    using DummyUnit::isGuiVisible;
    using DummyUnit::peekStopwatch;
    using DummyUnit::resetStopwatch;
    using DummyUnit::startStopwatch;
};

class Device : public plugin::simulation::DummyDevice {
public:
    using DummyDevice::DummyDevice;
    DataCallback& data() { return *this; }
    using DummyDevice::connect;
    using DummyDevice::connected;
    using DummyDevice::disconnect;
    using DummyDevice::disconnected;
    using DummyDevice::getActorVariantGlobalUseCount;
    using DummyDevice::getActorVariants;
    using DummyDevice::getInputs;
    using DummyDevice::getOutputs;
    using DummyDevice::hasActorVariant;
    using DummyDevice::hasInput;
    using DummyDevice::hasOutput;
    using DummyDevice::postMessage;
};

} // namespace probe
