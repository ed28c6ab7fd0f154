/*
 * Tests how device instances get, use and give up the device objects of a plug-in library. The
 * test library keeps counters and a list of events in a probe, which these tests read through
 * their own handle to the library. The probe lives as long as the process and is shared by the
 * tests, so they compare it with a snapshot or look only at events that are new since the last
 * look.
 */
#include "orvogen/device/connection/Connection.h"

#include "DeviceTestSupport.h"
#include "plugin/TestDeviceProbe.h"
#include "testing/BuildTree.h"
#include "util/Exception.h"

#include <dlfcn.h>

namespace {

using namespace device_testing;
using orvogen::device::connection::Connection;
using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceType;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

// The counters of the test device library, which the connections load.
TestDeviceProbe& probe() {
    // Looked up once and never closed. The open handle keeps the library loaded when the
    // connections let go of it, so the probe stays valid and keeps its counts between tests.
    static TestDeviceProbe* found = [] {
        const std::string library = (testing_support::testPluginDir() / "device_test_plugin.so").string();
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto* function = reinterpret_cast<TestDeviceProbe* (*)()>(dlsym(handle, "testDeviceProbe"));
        return function();
    }();
    return *found;
}

// Records notifications in the order they arrive; a role and its value have the same index in the
// two vectors.
class Messages : public util::observer::Observer<DataRole, Variant> {
public:
    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        roles.push_back(role);
        values.push_back(value);
    }
    std::vector<DataRole> roles;
    std::vector<Variant> values;
};

class ConnectionTest : public DeviceTest {
protected:
    // A top-level type whose "simulation" plug-in is `library`.
    static std::shared_ptr<DeviceType> pluginType(const std::string& id, const std::string& library) {
        const auto type = DeviceType::create(util::XmlString(id), "/devices/test", "test.xml");
        type->setTopLevel(true);
        type->addInput("count", orvogen::model::TypeRegistry::singleton().getType("int32"));
        const auto info = util::PluginInfo::create();
        // The name is given without a file extension; the log lines expected for a missing library
        // show that ".so" is added on loading.
        info->setPluginLibraryName("simulation", util::XmlString(library));
        type->setPluginInfo(info);
        return type;
    }

    // Returns the events since the previous call and marks them as seen. With 3 of 5 events seen,
    // it returns the last two and sets m_seen to 5. A call that drops the result just skips what
    // has happened so far.
    std::vector<std::string> newEvents() {
        std::vector<std::string> events(probe().events.begin() + static_cast<long>(m_seen),
                                        probe().events.end());
        m_seen = probe().events.size();
        return events;
    }

    // Events of earlier tests in the same process count as seen.
    void SetUp() override { m_seen = probe().events.size(); }

    TestHost m_host;
    std::size_t m_seen = 0;
};

TEST_F(ConnectionTest, EachConnectionLoadsItsDeviceFromTheOneInterfaceOfTheLibrary) {
    // A copy, not a reference, so it keeps the counts from before the test.
    const TestDeviceProbe before = probe();
    {
        // The inner scope ends the life of this host, the type and both instances, so that the
        // counts after it show the release. The fixture's m_host would outlive the checks.
        TestHost host;
        const auto type = pluginType("Test Board", "device_test_plugin");
        const auto first = host.add(type, "First");
        const auto second = type->createDeviceInstance(&host, "Second");
        ASSERT_TRUE(first->connection() && second->connection());
        EXPECT_NE(first->connection()->device(), second->connection()->device());
        EXPECT_EQ(probe().loads - before.loads, 2);
        EXPECT_EQ(probe().inits - before.inits, 2);
        // Nothing is released as long as the connections exist.
        EXPECT_EQ(probe().deinits, before.deinits);
        // Only the instance added to the project was initialised.
        EXPECT_EQ(newEvents(), std::vector<std::string>{"init"});
    }
    EXPECT_EQ(probe().deinits - before.deinits, 2);
    EXPECT_EQ(probe().removes - before.removes, 2);
}

TEST_F(ConnectionTest, TheInstanceForwardsToItsDeviceObject) {
    const auto board = m_host.add(pluginType("Test Board", "device_test_plugin"), "Board");
    Messages messages;
    board->registerObserver(&messages);
    EXPECT_FALSE(board->isConnected());
    EXPECT_TRUE(board->connect());
    EXPECT_TRUE(board->isConnected());
    EXPECT_TRUE(board->disconnect());
    // The call returns its argument and also makes the device object post a message. That message
    // is the third notification, hence the index 2 below.
    EXPECT_EQ(board->simulationDirectExec(Variant(std::string("post")), Variant(7)).toInt32(), 7);
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(newEvents(), (std::vector<std::string>{"init", "open", "close"}));
    EXPECT_EQ(messages.roles, (std::vector<DataRole>{DataRole::DeviceConnected, DataRole::DeviceDisconnected,
                                                     DataRole::DeviceMessagePosted}));
    using Message = std::pair<int, Variant>;
    // The alias serves the same end: written out, the pair type would bring a comma into the
    // macro.
    EXPECT_EQ(messages.values[2].get<Message>().second.toInt32(), 7);
}

TEST_F(ConnectionTest, AnAutoConnectingTypeIsConnectedWhenAdded) {
    const auto type = pluginType("Test Board", "device_test_plugin");
    // The flag has to be set before the instance is added, since it is read during the addition.
    // The "open" event then comes without a call of connect() in the test.
    type->setAutoConnect(true);
    const auto board = m_host.add(type, "Board");
    EXPECT_EQ(newEvents(), (std::vector<std::string>{"init", "open"}));
}

TEST_F(ConnectionTest, WhatFailsLeavesTheInstanceWithoutConnection) {
    // Three ways to end up without a connection: a library that cannot be located gives an error
    // and then the warning, an empty library name gives only the warning, and a library that loads
    // but yields no object for the type's ID gives an error of its own.
    const struct {
        const char* id;
        const char* library;
        std::vector<std::string> lines;
    } cases[] = {
        {"Test Board",
         "no_such_plugin",
         {"Error: Unable to locate shared library \"no_such_plugin.so\"!",
          "Warning: No plugins have been defined for \"Test Board\"!"}},
        {"Test Board", "", {"Warning: No plugins have been defined for \"Test Board\"!"}},
        {"No Object", "device_test_plugin", {"Error: Failed to create plugin for \"No Object\"!"}},
    };
    for (const auto& testCase : cases) {
        // Snapshot and log are taken afresh for each case, so the lines and counts of one do not
        // run into the next.
        const TestDeviceProbe before = probe();
        CapturedLog log;
        const auto instance = pluginType(testCase.id, testCase.library)->createDeviceInstance(&m_host, "D");
        EXPECT_FALSE(instance->connection()) << testCase.library;
        EXPECT_EQ(log.complaints(), testCase.lines) << testCase.library;
        // A library that gave no device object is let go of at once.
        EXPECT_EQ(probe().inits - before.inits, probe().deinits - before.deinits);
    }
}

TEST_F(ConnectionTest, OnlyTopLevelDevicesAreConnected) {
    // The library is a working one, so the missing top-level flag is the only thing that can keep
    // the connection away.
    const auto type = pluginType("Test Board", "device_test_plugin");
    type->setTopLevel(false);
    const auto instance = type->createDeviceInstance(&m_host, "Module");
    EXPECT_FALSE(instance->connection());
    // Creating the instance passes over the connection silently, whereas asking for one directly
    // throws. The text is compared exactly, so it has to match the thrown message letter by
    // letter.
    try {
        Connection::create(instance.get());
        ADD_FAILURE() << "no exception";
    } catch (const util::Exception& refusal) {
        EXPECT_STREQ(refusal.what(), "Connection may be established for top-devel devices only!");
    }
}

TEST_F(ConnectionTest, ChangesOfDynamicInputsOutputsAndVariantsReachTheDeviceObject) {
    const auto board = m_host.add(pluginType("Test Board", "device_test_plugin"), "Board");
    // Drops the "init" event of the addition above, so that only the changes below are compared.
    newEvents();
    board->addDynamicVariable("x", "bool", DeviceInstance::Input);
    std::shared_ptr<orvogen::model::Variable> removed;
    std::shared_ptr<orvogen::model::Variable> renamed;
    board->renameDynamicVariable("x", "y", DeviceInstance::Input, &removed, &renamed);
    // The input is removed under its new name, as "x" is no longer known after the rename.
    board->removeDynamicVariable("y", DeviceInstance::Input);
    board->addDynamicVariable("o", "float", DeviceInstance::Output);
    board->addDynamicActorVariant("v", "ZEB GmbH Addition", {}, {}, nullptr, false, true, {}, {}, 0, nullptr);
    board->setDynamicActorVariantDisplayName("v", "Vee", nullptr);
    board->removeDynamicActorVariant("v");
    // Each of the seven changes gives exactly one event, in the order of the calls. The events
    // carry the names in force at the time, so the rename shows both "x" and "y".
    EXPECT_EQ(newEvents(), (std::vector<std::string>{
                               "on_inputAdded x bool", "on_inputRenamed x y", "on_inputRemoved y",
                               "on_outputAdded o float", "on_actorVariantAdded v ZEB GmbH Addition",
                               "on_actorVariantDisplayNameChanged v Vee", "on_actorVariantRemoved v"}));
}

} // namespace
