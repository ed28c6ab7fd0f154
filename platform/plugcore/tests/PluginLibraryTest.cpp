/*
 * Loads the test plug-in at run time and uses it as a host would: look up the factory by name, get
 * the interface, create objects and give them back. The fixture repeats the loading for each test,
 * but the library and its counters stay alive between tests.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QMetaType>

#include "counter_plugin/CounterInterface.h"
#include "plugin/plugin/DataRole.h"
#include "plugin/plugin/Factory.h"
#include "testing/BuildTree.h"

namespace {

class PluginLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves undefined symbols here, so a missing function fails the load instead
        // of a later call.
        m_handle = dlopen((testing_support::testPluginDir() / "plugcore_test_plugin.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
        // The lookup by plain name works because the factory has C linkage, which keeps its name
        // unmangled.
        m_factory = reinterpret_cast<plugin::plugin::Factory<CounterInterface>>(dlsym(m_handle, "counterInterface"));
        ASSERT_NE(m_factory, nullptr) << dlerror();
    }
    // Plug-in libraries stay loaded until the process ends.

    CounterInterface* interface() {
        CounterInterface* result = nullptr;
        m_factory(&result);
        return result;
    }

    void* m_handle = nullptr;
    plugin::plugin::Factory<CounterInterface> m_factory = nullptr;
};

TEST_F(PluginLibraryTest, FactoryHandsOutOneInterfaceForTheWholeProcess) {
    CounterInterface* first = interface();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, interface());
    EXPECT_EQ(first->info().name(), "counter");
    EXPECT_EQ(first->info().vendor(), "Tests");
}

TEST_F(PluginLibraryTest, InitAndDeinitReachTheLibrary) {
    CounterInterface* library = interface();
    // Compare with the starting counts, since an earlier test in the same process may already have
    // raised them.
    int inits = library->initCount();
    int deinits = library->deinitCount();
    library->init();
    EXPECT_EQ(library->initCount(), inits + 1);
    library->deinit();
    EXPECT_EQ(library->deinitCount(), deinits + 1);
}

TEST_F(PluginLibraryTest, ObjectsAreMadeByTypeAndDestroyedByRemove) {
    CounterInterface* library = interface();
    EXPECT_EQ(library->load("no such type"), nullptr);

    CounterObject* counter = library->load("counter");
    ASSERT_NE(counter, nullptr);
    // This absolute count holds only if every counter made earlier has been removed.
    EXPECT_EQ(library->liveObjects(), 1);
    EXPECT_EQ(counter->next(), 1);
    EXPECT_EQ(counter->next(), 2);
    counter->remove();
    EXPECT_EQ(library->liveObjects(), 0);
}

TEST(DataRole, TravelsAsNamedMetaType) {
    plugin::plugin::registerMetaTypes();
    QMetaType type = QMetaType::fromName("plugin::plugin::DataRole");
    ASSERT_TRUE(type.isValid());
    // DataRole is an alias of int, so the registered name resolves to int's id.
    EXPECT_EQ(type.id(), QMetaType::fromType<plugin::plugin::DataRole>().id());
}

} // namespace
