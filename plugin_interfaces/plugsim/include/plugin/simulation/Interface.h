#pragma once

#include "plugin/plugin/Interface.h"
#include "plugin/simulation/Device.h"
#include "plugin/simulation/Unit.h"

namespace plugin::simulation {

// The single interface object of a simulation plug-in library (Factory.h). A
// library derives it and overrides what it serves: it returns a new object on
// the given delegate for a type identifier it implements, null otherwise. The
// host gives every object back with `remove`.
class Interface : public ::plugin::plugin::Interface {
public:
    explicit Interface(const ::plugin::plugin::PluginInfo& info);
    Interface(const Interface&) = default;
    Interface& operator=(const Interface&) = default;
    ~Interface() override;

    virtual Unit* loadUnit(const char* type, UnitDelegate& delegate) const;
    virtual Device* loadDevice(const char* type, DeviceDelegate& delegate, Device* parent) const;
};

} // namespace plugin::simulation
