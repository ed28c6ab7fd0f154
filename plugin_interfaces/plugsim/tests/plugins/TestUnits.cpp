// A simulation plug-in library for the tests: a block that divides its inputs,
// and a device without behaviour.

#include "plugin/simulation/DummyDevice.h"
#include "plugin/simulation/Factory.h"
#include "plugin/simulation/PluginException.h"

#include <cstring>

namespace {

using plugin::simulation::Device;
using plugin::simulation::DeviceDelegate;
using plugin::simulation::Unit;
using plugin::simulation::UnitDelegate;

// "quotient" = "dividend" / "divisor".
class Division : public Unit {
public:
    // The quotient depends on nothing but the two inputs, so skipping a step while they are
    // unchanged loses no result.
    explicit Division(UnitDelegate& delegate) : Unit(delegate, plugin::simulation::SkipWhenInputsUnchanged) {}

    // The zero test comes before the dividend is read and before the output is written, so a
    // failed step leaves the previous quotient in place. Inputs of 6 and 3 write 2.
    void step() override {
        const double divisor = readInput("divisor").toDouble();
        if (divisor == 0.0)
            throw plugin::simulation::PluginException("Division by zero!");
        writeOutput("quotient", zeb::core::variant::Variant(readInput("dividend").toDouble() / divisor));
    }
};

class PlugsimInterface : public plugin::simulation::Interface {
public:
    PlugsimInterface()
        : Interface(
              plugin::plugin::PluginInfo("Tests", "plugsim_test_plugin", "not specified", -1, -1, -1, -1)) {}

    // The caller owns the new unit. An unknown name gives null, not an exception. The type must be
    // a valid string because strcmp() reads it unchecked.
    Unit* loadUnit(const char* type, UnitDelegate& delegate) const override {
        return std::strcmp(type, "test.division") == 0 ? new Division(delegate) : nullptr;
    }

    Device* loadDevice(const char* type, DeviceDelegate& delegate, Device* parent) const override {
        return std::strcmp(type, "test.device") == 0 ? new plugin::simulation::DummyDevice(delegate, parent)
                                                     : nullptr;
    }
};

} // namespace

// Stands outside the unnamed namespace because names declared in there have internal linkage, and
// the library's entry point is looked up by name with dlsym().
PLUGSIM_DEFINE_INTERFACE(PlugsimInterface)
