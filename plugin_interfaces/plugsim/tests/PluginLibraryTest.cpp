/*
 * Loads the test plug-in library with dlopen, fetches its interface through the exported factory,
 * and checks the objects made through it. Each test gets two fake callbacks with different input
 * values and one delegate that starts on the first, so the result of a step shows which callback
 * the block worked on. Units and devices made by the library go back to it through remove() when
 * their holder leaves scope. The last test needs no library and checks the base interface alone.
 */
#include "FakeCallbacks.h"
#include "Probes.h"
#include "plugin/simulation/Factory.h"
#include "plugin/simulation/PluginException.h"
#include "testing/BuildTree.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

using plugin::simulation::Interface;
using plugin::simulation::Unit;
using zeb::core::variant::Variant;

namespace {

// Gives an object back to the library that made it.
struct Remove {
    // Destruction goes through the object's own remove() instead of a delete here, so memory is
    // released by the side that allocated it. unique_ptr skips the deleter when it holds null, so
    // a refused load needs no special case.
    void operator()(plugin::plugin::Plugin* object) const { object->remove(); }
};
template <class T> using Held = std::unique_ptr<T, Remove>;

class SimulationPluginLibrary : public ::testing::Test {
protected:
    // Failures are reported with EXPECT and a null return because gtest's ASSERT macros work only
    // in functions that return void. SetUp() then turns the null into a fatal failure.
    static Interface* interface() {
        // The library stays loaded until the process ends.
        void* handle = dlopen((testing_support::testPluginDir() / "plugsim_test_plugin.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        if (!handle)
            return nullptr;
        auto factory = reinterpret_cast<plugin::plugin::Factory<Interface>>(
            dlsym(handle, plugin::simulation::factorySymbol));
        EXPECT_NE(factory, nullptr) << dlerror();
        if (!factory)
            return nullptr;
        // The factory delivers its result through this pointer. Starting from null means that a
        // factory that writes nothing is caught by the caller's null check.
        Interface* result = nullptr;
        factory(&result);
        return result;
    }

    void SetUp() override {
        m_interface = interface();
        ASSERT_NE(m_interface, nullptr);
        // The two callbacks give different quotients, 6 / 3 = 2 and 10 / 4 = 2.5, so a value
        // written to the wrong callback is noticed.
        define(m_editing, 6.0, 3.0);
        define(m_session, 10.0, 4.0);
    }

    static void define(fake::UnitCallback& callback, double dividend, double divisor) {
        callback.define(fake::Input, "dividend", Variant(dividend));
        callback.define(fake::Input, "divisor", Variant(divisor));
        // The output starts as an empty variant, which lets a test tell "not written" from a
        // written number.
        callback.define(fake::Output, "quotient", Variant());
    }

    Interface* m_interface = nullptr;
    fake::UnitCallback m_editing;
    fake::UnitCallback m_session;
    // Declared after the callbacks because it holds a pointer to one of them, and members are
    // destroyed in reverse order.
    probe::UnitDelegate m_delegate{&m_editing};
};

TEST_F(SimulationPluginLibrary, FactoryHandsOutOneInterface) {
    // Opening the same library again yields the copy already loaded, so a second factory call has
    // to return the pointer that SetUp() stored.
    EXPECT_EQ(interface(), m_interface);
    EXPECT_EQ(m_interface->info().name(), "plugsim_test_plugin");
}

TEST_F(SimulationPluginLibrary, MakesOnlyTheTypesItImplements) {
    EXPECT_EQ(m_interface->loadUnit("test.unknown", m_delegate), nullptr);
    Held<Unit> unit(m_interface->loadUnit("test.division", m_delegate));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->behavior(), plugin::simulation::SkipWhenInputsUnchanged);

    fake::DeviceCallback board;
    plugin::simulation::DeviceDelegate deviceDelegate(&board);
    probe::Device parent(deviceDelegate, nullptr);
    // "test.division" is a valid type, but for a unit. Asking for it as a device has to give null,
    // so the two kinds of names are kept apart.
    EXPECT_EQ(m_interface->loadDevice("test.division", deviceDelegate, nullptr), nullptr);
    Held<plugin::simulation::Device> device(m_interface->loadDevice("test.device", deviceDelegate, &parent));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getParent(), &parent);
}

TEST_F(SimulationPluginLibrary, BlockReadsAndWritesFollowTheCallbackSwitch) {
    Held<Unit> unit(m_interface->loadUnit("test.division", m_delegate));
    ASSERT_NE(unit, nullptr);

    unit->step();
    EXPECT_DOUBLE_EQ(m_editing.value(fake::Output, "quotient").toDouble(), 2.0);
    EXPECT_TRUE(m_session.calls().empty());

    m_delegate.setSimCallback(&m_session);
    // Forgets the calls of the first step, so that the check for an empty list further down covers
    // only the second one.
    m_editing.calls().clear();
    unit->step();
    EXPECT_DOUBLE_EQ(m_session.value(fake::Output, "quotient").toDouble(), 2.5);
    // The order is part of the expectation: the block reads the divisor first because it tests it
    // for zero before it needs the dividend.
    EXPECT_EQ(m_session.calls(), (std::vector<std::string>{"readInput divisor", "readInput dividend",
                                                           "writeOutput quotient 2.5"}));
    EXPECT_TRUE(m_editing.calls().empty());
    EXPECT_DOUBLE_EQ(m_editing.value(fake::Output, "quotient").toDouble(), 2.0);

    m_delegate.setSimCallback(&m_editing);
    // Only the dividend changes. The divisor is still 3, so the next quotient is 9 / 3 = 3.
    m_editing.define(fake::Input, "dividend", Variant(9.0));
    unit->step();
    EXPECT_DOUBLE_EQ(m_editing.value(fake::Output, "quotient").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(m_session.value(fake::Output, "quotient").toDouble(), 2.5);
}

TEST_F(SimulationPluginLibrary, BlockFaultReachesTheHostAsPluginException) {
    Held<Unit> unit(m_interface->loadUnit("test.division", m_delegate));
    ASSERT_NE(unit, nullptr);
    m_editing.define(fake::Input, "divisor", Variant(0.0));
    try {
        unit->step();
        ADD_FAILURE() << "nothing thrown";
    } catch (const plugin::simulation::PluginException& e) {
        EXPECT_STREQ(e.what(), "Division by zero!");
    }
    // The block throws before it writes, so the output is still the empty variant from SetUp().
    EXPECT_TRUE(m_editing.value(fake::Output, "quotient").isEmpty());
}

TEST(SimulationInterface, BaseMakesNothing) {
    const Interface base(plugin::plugin::PluginInfo("Tests", "base", "not specified", -1, -1, -1, -1));
    fake::UnitCallback callback;
    probe::UnitDelegate unitDelegate(&callback);
    fake::DeviceCallback deviceCallback;
    plugin::simulation::DeviceDelegate deviceDelegate(&deviceCallback);
    // Includes the two names the test library does know, to show that they come from its overrides
    // and not from the base class.
    for (const char* type : {"", "test.division", "test.device"}) {
        EXPECT_EQ(base.loadUnit(type, unitDelegate), nullptr) << type;
        EXPECT_EQ(base.loadDevice(type, deviceDelegate, nullptr), nullptr) << type;
    }
}

} // namespace
