#pragma once

// The contract of the test plug-in library: a counter object made by type name.

#include "plugin/plugin/Interface.h"
#include "plugin/plugin/Plugin.h"

class CounterObject : public plugin::plugin::Plugin {
public:
    virtual int next() = 0;

protected:
    ~CounterObject() override = default;
};

class CounterInterface : public plugin::plugin::Interface {
public:
    using Interface::Interface;
    // A new counter for type "counter"; null for any other type.
    virtual CounterObject* load(const char* type) const = 0;
    virtual int initCount() const = 0;
    virtual int deinitCount() const = 0;
    virtual int liveObjects() const = 0;
};
