/*
 * Loads the test plug-in through its exported factory and checks the debugger it makes, then
 * checks that the plain interface class makes none. fakeLibrary opens the shared library, looks up
 * the factory and lets it fill in the interface pointer. The first test follows that path to its
 * end: an unknown name, a known one, the stack and one variable read. The library is never closed,
 * so the code behind the interface and its debuggers stays loaded while they are in use.
 */
#include "plugin/debug/Debugger.h"
#include "plugin/debug/Interface.h"
#include "plugin/plugin/Factory.h"
#include "testing/BuildTree.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The interface object of the test plug-in, reached as a host reaches it.
plugin::debug::Interface* fakeLibrary() {
    void* handle = dlopen((testing_support::testPluginDir() / "plugdebug_test_plugin.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    // A null handle must not reach dlsym, which on Linux would search the global scope instead. A
    // failed load thus ends in a null interface, on which the test's ASSERT_NE stops.
    const auto factory = reinterpret_cast<plugin::plugin::Factory<plugin::debug::Interface>>(
        handle ? dlsym(handle, "plugdebugInterface") : nullptr);
    plugin::debug::Interface* interface = nullptr;
    if (factory) {
        factory(&interface);
    }
    return interface;
}

} // namespace

TEST(DebuggerPlugin, LibraryMakesItsDebuggersByName) {
    plugin::debug::Interface* library = fakeLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->loadDebugger("Other", nullptr, 8), nullptr);

    // The caller owns the debugger, so the unique_ptr deletes it at the end of the test.
    std::unique_ptr<plugin::debug::Debugger> debugger(library->loadDebugger("Fake", nullptr, 8));
    ASSERT_NE(debugger, nullptr);
    EXPECT_EQ(debugger->getStackSize(), 8u);
    EXPECT_EQ(debugger->getWidget(), nullptr);

    // The engine reads as many stack entries as the stack size says.
    std::vector<std::uint16_t> stack(debugger->getStackSize(), 0);
    ASSERT_TRUE(debugger->getStack(stack, debugger->getStackSize()));
    EXPECT_EQ(stack, (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6, 7, 8}));

    plugin::service::Service& service = *debugger;
    double value = 0;
    // Goes through the Service base to reach the override; the address 7 has no influence on the
    // answer.
    EXPECT_TRUE(service.readDouble(7, value));
    EXPECT_EQ(value, 42.0);
}

TEST(DebuggerPlugin, BaseInterfaceHasNoDebuggers) {
    const plugin::debug::Interface library(plugin::plugin::PluginInfo("Tests", "none", "", 1, 0, 0, 0));
    EXPECT_EQ(library.loadDebugger("Fake", nullptr, 8), nullptr);
}
