#include "DeviceTestSupport.h"
#include "RunSessionStandIn.h"
#include "orvogen/device/connection/Connection.h"
#include "orvogen/device/sim/DeviceSimulators.h"
#include "orvogen/device/sim/session/DeviceSimulationSession.h"
#include "plugin/TestDeviceProbe.h"
#include "testing/BuildTree.h"
#include "util/Exception.h"
#include "testing/HeardNotifications.h"

#include <dlfcn.h>
#include <functional>

namespace {

using namespace device_testing;
using orvogen::device::connection::Connection;
using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceType;
using orvogen::device::sim::session::DeviceExecutionSession;
using orvogen::device::sim::session::DeviceSimulationSession;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

std::vector<std::string>& deviceEvents() {
    static std::vector<std::string>* events = [] {
        const std::string library = (testing_support::testPluginDir() / "device_test_plugin.so").string();
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        return &reinterpret_cast<TestDeviceProbe* (*)()>(dlsym(handle, "testDeviceProbe"))()->events;
    }();
    return *events;
}

class DeviceSessionTest : public DeviceTest {
protected:
    // The test board of the test device library: input "count", output
    // "level", state variables "echo" and "ticks", configuration "rate".
    std::shared_ptr<DeviceInstance> board(const std::string& library = "device_test_plugin") {
        const auto type = DeviceType::create("Test Board", {}, {});
        type->setTopLevel(true);
        type->addInput("count", this->type("int32"));
        type->addOutput("level", this->type("int32"));
        type->addStateVar("echo", this->type("int32"));
        type->addStateVar("ticks", this->type("int32"));
        type->addConfigVar("rate", this->type("int32"));
        const auto info = util::PluginInfo::create("/devices/test", nullptr, "dev", {});
        info->setPluginLibraryName("simulation", util::XmlString(library));
        type->setPluginInfo(info);
        return m_host.add(type, "Board");
    }

    CapturedLog m_quiet;
    TestHost m_host;
};

TEST_F(DeviceSessionTest, ARunReadsAndWritesThroughItsSessionsAndLeavesTheModelAlone) {
    const auto device = board();
    device->getInput("count")->write(Variant(4));
    {
        const auto session = DeviceExecutionSession::create(device.get());
        EXPECT_EQ(session->readInput("count").toInt32(), 4);
        session->writeInput("count", Variant(5));
        session->writeStateVariable("ticks", Variant(9));
        EXPECT_EQ(session->readInput("count").toInt32(), 5);
        EXPECT_EQ(session->readStateVariable("ticks").toInt32(), 9);
        EXPECT_EQ(device->getInput("count")->read().toInt32(), 4);

        Variant value;
        EXPECT_TRUE(session->read(*device->getStateVar("ticks"), value));
        EXPECT_EQ(value.toInt32(), 9);
        EXPECT_TRUE(session->write(*device->getOutput("level"), Variant(3)));
        EXPECT_EQ(session->readOutput("level").toInt32(), 3);

        // Configuration goes to the model itself.
        session->writeConfigVariable("rate", Variant(11));
        EXPECT_EQ(device->getConfigVar("rate")->read().toInt32(), 11);
    }
    EXPECT_EQ(device->getInput("count")->read().toInt32(), 4);
    EXPECT_EQ(device->getStateVar("ticks")->read().toInt32(), 0);
}

TEST_F(DeviceSessionTest, NamesTheSessionDoesNotHoldAreReportedByKind) {
    const auto device = board();
    const auto session = DeviceExecutionSession::create(device.get());
    DeviceExecutionSession& s = *session;
    const Variant one(1);
    const struct {
        std::function<Variant()> call;
        const char* warning;
    } cases[] = {
        {[&] { return s.readInput("level"); }, "Attempt to read from nonexistent input connector \"level\""},
        {[&] {
             s.writeInput("x", one);
             return Variant();
         },
         "Attempt to write to nonexistent input connector \"x\""},
        {[&] { return s.getInputProperty("x", "debug"); },
         "Attempt to retrieve property \"debug\" of nonexistent input connector \"x\""},
        {[&] { return Variant(s.setInputProperty("x", "debug", one)); },
         "Attempt to set property \"debug\" of nonexistent input connector \"x\""},
        {[&] { return s.readOutput("count"); },
         "Attempt to read from nonexistent output connector \"count\""},
        {[&] {
             s.writeOutput("x", one);
             return Variant();
         },
         "Attempt to write to nonexistent output connector \"x\""},
        {[&] { return s.getOutputProperty("x", "type"); },
         "Attempt to retrieve property \"type\" of nonexistent output connector \"x\""},
        {[&] { return Variant(s.setOutputProperty("x", "debug", one)); },
         "Attempt to set property \"debug\" of nonexistent output connector \"x\""},
        {[&] { return s.readStateVariable("rate"); },
         "Attempt to read from nonexistent state variable \"rate\""},
        {[&] {
             s.writeStateVariable("x", one);
             return Variant();
         },
         "Attempt to write to nonexistent state variable \"x\""},
        {[&] { return s.getStateVariableProperty("x", "debug"); },
         "Attempt to retrieve property \"debug\" of nonexistent state variable \"x\""},
        {[&] { return Variant(s.setStateVariableProperty("x", "debug", one)); },
         "Attempt to set property \"debug\" of nonexistent state variable \"x\""},
    };
    for (const auto& testCase : cases) {
        CapturedLog log;
        const Variant result = testCase.call();
        EXPECT_TRUE(result.isEmpty() || !result.toBool()) << testCase.warning;
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("Warning: ") + testCase.warning +
                                                        " of device \"Board\"!"});
    }
}

TEST_F(DeviceSessionTest, AVariableIsFoundByNameInputsFirst) {
    const auto device = board();
    device->addDynamicVariable("ticks", "int32", DeviceInstance::Input);
    const auto session = DeviceExecutionSession::create(device.get());
    EXPECT_EQ(session->getVariableSession(*device->getStateVar("ticks")),
              session->getVariableSession(*device->getInput("ticks")));
    const auto stranger =
        orvogen::model::Variable::create(orvogen::model::VariableType::create(type("int32"), "stranger"),
                                         type("int32"), orvogen::model::VariableType::ReadWrite);
    Variant value(1);
    EXPECT_FALSE(session->read(*stranger, value));
    EXPECT_EQ(value.toInt32(), 1);
    EXPECT_FALSE(session->write(*stranger, value));
}

TEST_F(DeviceSessionTest, ADebuggingSessionKeepsTheConnectionToItself) {
    const auto device = board();
    testing_support::HeardNotifications notifications;
    device->registerObserver(&notifications);
    const auto session = DeviceExecutionSession::create(device.get());
    EXPECT_TRUE(session->connect());
    EXPECT_TRUE(session->disconnect());
    session->connected();
    session->postMessage(5, Variant(1));
    EXPECT_TRUE(notifications.roles.empty());
    EXPECT_EQ(session->getParent(), nullptr);
}

TEST_F(DeviceSessionTest, ASimulationDrivesThePluginThroughTheSessionAndGivesItBack) {
    const auto device = board();
    device->getInput("count")->write(Variant(1));
    device->getOutput("level")->write(Variant(0));
    testing_support::HeardNotifications notifications;
    device->registerObserver(&notifications);
    auto run = std::make_shared<RunSessionStandIn>();
    const auto session = DeviceSimulationSession::create(device->connection().get());
    run->add(device, session);
    const std::size_t seen = deviceEvents().size();

    orvogen::device::sim::StartSimulator(run).visitDeviceInstance(device);
    orvogen::device::sim::ReadSimulator(run).visitDeviceInstance(device);
    session->writeOutput("level", Variant(6));
    orvogen::device::sim::WriteSimulator(run).visitDeviceInstance(device);
    orvogen::device::sim::StopSimulator(run).visitDeviceInstance(device);
    EXPECT_EQ(
        std::vector<std::string>(deviceEvents().begin() + static_cast<long>(seen), deviceEvents().end()),
        (std::vector<std::string>{"start", "read", "write", "stop"}));
    EXPECT_EQ(session->readInput("count").toInt32(), 2);
    EXPECT_EQ(session->readStateVariable("echo").toInt32(), 6);
    EXPECT_EQ(device->getInput("count")->read().toInt32(), 1);
    EXPECT_EQ(device->getStateVar("echo")->read().toInt32(), 0);

    EXPECT_TRUE(session->connect());
    device->simulationDirectExec(Variant(std::string("post")), Variant(3));
    EXPECT_EQ(notifications.roles,
              (std::vector<DataRole>{DataRole::DeviceConnected, DataRole::DeviceMessagePosted}));

    // Devices without a session in the run are passed by.
    const auto other = board("no_such_plugin");
    const std::size_t before = deviceEvents().size();
    orvogen::device::sim::StartSimulator(run).visitDeviceInstance(other);
    EXPECT_EQ(deviceEvents().size(), before);
}

TEST_F(DeviceSessionTest, AfterTheRunThePluginTalksToTheInstanceAgain) {
    const auto device = board();
    {
        const auto session = DeviceSimulationSession::create(device->connection().get());
        session->readDevice();
        EXPECT_EQ(session->readInput("count").toInt32(), 1);
    }
    CapturedLog log;
    device->connection()->device()->read();
    EXPECT_EQ(linesWith(log, "Warning: Cannot read device input when in modeling mode.").size(), 1u);
}

TEST_F(DeviceSessionTest, AConnectionWithoutDeviceObjectCannotRun) {
    const auto type = DeviceType::create("No Object", {}, {});
    type->setTopLevel(true);
    const auto info = util::PluginInfo::create();
    info->setPluginLibraryName("simulation", "device_test_plugin");
    type->setPluginInfo(info);
    const auto instance = type->createDeviceInstance(&m_host, "N");
    const auto connection = Connection::create(instance.get());
    try {
        DeviceSimulationSession::create(connection.get());
        ADD_FAILURE() << "no exception";
    } catch (const util::Exception& refusal) {
        EXPECT_STREQ(refusal.what(), "Device's connection plugin is not available!");
    }
}

TEST_F(DeviceSessionTest, APollAnnouncesTheHistoriesOnTheModelVariables) {
    const auto device = board();
    testing_support::HeardNotifications notifications;
    device->getOutput("level")->registerObserver(DataRole::VariableHistoryUpdated, &notifications);
    const auto session = DeviceExecutionSession::create(device.get());
    session->pollHistory();
    session->writeOutput("level", Variant(2));
    session->pollHistory();
    EXPECT_EQ(notifications.roles.size(), 2u);
    EXPECT_STREQ(session->basePath(), "/devices/test");
}

} // namespace
