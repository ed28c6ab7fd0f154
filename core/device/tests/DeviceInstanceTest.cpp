#include "DeviceTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/device/gen/DeviceInstanceVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <functional>

namespace {

using namespace device_testing;
using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceType;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

// The notifications one observable sends, role and value.
class Recorder : public util::observer::Observer<DataRole, Variant> {
public:
    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        roles.push_back(role);
        values.push_back(value);
    }
    std::vector<DataRole> roles;
    std::vector<Variant> values;
};

class DeviceInstanceTest : public DeviceTest {
protected:
    // A board without plug-in: inputs b and a (declared in this order), an
    // output, a state and a configuration variable.
    std::shared_ptr<DeviceType> boardType(const std::string& id = "Board") {
        const auto board = DeviceType::create(util::XmlString(id), "/devices/board", "board.xml");
        board->setTopLevel(true);
        board->addInput("b", type("bool"));
        board->addInput("a", type("bool"));
        board->addOutput("level", type("float"));
        board->addStateVar("ticks", type("int32"))->setDefaultValue(type("int32"), "5");
        board->addConfigVar("rate", type("float"));
        board->setPluginInfo(util::PluginInfo::create());
        return board;
    }

    TestHost m_host;
};

TEST_F(DeviceInstanceTest, NamesAreUniqueInTheProject) {
    CapturedLog quiet;
    const auto type = boardType();
    const auto first = m_host.add(type, "Board");
    const auto second = m_host.add(type, "Board");
    const auto third = m_host.add(type, "Board");
    EXPECT_EQ(first->instanceName().toStdString(), "Board");
    EXPECT_EQ(second->instanceName().toStdString(), "Board (2)");
    EXPECT_EQ(third->instanceName().toStdString(), "Board (3)");

    const auto other = m_host.add(type, "Other");
    Recorder renames;
    other->registerObserver(DataRole::DeviceInstanceRenamed, &renames);
    other->setInstanceName("Board");
    EXPECT_EQ(other->instanceName().toStdString(), "Board (4)");
    EXPECT_EQ(renames.roles.size(), 1u);
}

TEST_F(DeviceInstanceTest, ProjectDevicesAddAnInstanceOnceAndAnnounceIt) {
    CapturedLog quiet;
    Recorder added;
    m_host.project()->registerObserver(DataRole::DeviceInstanceAdded, &added);
    const auto instance = boardType()->createDeviceInstance(&m_host, "Board");
    m_host.devices().addDeviceInstance(instance);
    m_host.devices().addDeviceInstance(instance);
    EXPECT_EQ(m_host.devices().deviceInstances().size(), 1u);
    ASSERT_EQ(added.values.size(), 1u);
    EXPECT_EQ(added.values[0].get<std::shared_ptr<DeviceInstance>>(), instance);
}

TEST_F(DeviceInstanceTest, VariablesFollowTheDeclarationsInOrderAndByName) {
    CapturedLog quiet;
    const auto board = m_host.add(boardType(), "Board");
    std::vector<std::string> declared;
    for (auto entry = board->inputs().beginInOrder(); entry != board->inputs().endInOrder(); ++entry)
        declared.push_back((*entry)->first);
    std::vector<std::string> sorted;
    for (const auto& [name, variable] : board->inputs())
        sorted.push_back(name);
    EXPECT_EQ(declared, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(board->getStateVar("ticks")->read().toInt32(), 5);
    EXPECT_EQ(board->getStateVar("ticks")->accessMode(), orvogen::model::VariableType::ReadWrite);

    char** names = nullptr;
    int count = -1;
    board->getInputs(&names, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, nullptr);
    EXPECT_FALSE(board->hasInput("a"));
}

TEST_F(DeviceInstanceTest, AnUnresolvedSubdeviceIsLeftOutWithAWarning) {
    const auto type = boardType("Parent");
    type->addSubdevice("Missing", nullptr, "m");
    CapturedLog log;
    const auto instance = m_host.add(type, "P");
    EXPECT_TRUE(instance->subdevices().empty());
    EXPECT_EQ(
        linesWith(log, "Warning: A subdevice below the device \"Parent\" could not be found and is hence not "
                       "included in the component library! See also previous error messages.")
            .size(),
        1u);
}

// While the project is edited, values of inputs and outputs are refused;
// unknown names are reported and answered with nothing.
TEST_F(DeviceInstanceTest, TheEditingCallbackWarnsAsItShould) {
    CapturedLog quiet;
    const auto board = m_host.add(boardType(), "Board");
    DeviceInstance& device = *board;
    const Variant one(1);
    const struct {
        std::function<Variant()> call;
        const char* warning;
    } cases[] = {
        {[&] { return device.readInput("a"); }, "Cannot read device input when in modeling mode."},
        {[&] {
             device.writeInput("a", one);
             return Variant();
         },
         "Cannot write device input when in modeling mode."},
        {[&] { return device.readOutput("level"); }, "Cannot read device output when in modeling mode."},
        {[&] {
             device.writeOutput("level", one);
             return Variant();
         },
         "Cannot write device output when in modeling mode."},
        {[&] { return device.getInputProperty("x", "debug"); },
         "Attempt to read property \"debug\" of nonexistent input \"x\" of device \"Board\"!"},
        {[&] { return Variant(device.setOutputProperty("x", "debug", one)); },
         "Attempt to write property \"debug\" of nonexistent output \"x\" of device \"Board\"!"},
        {[&] { return device.getStateVariableProperty("x", "type"); },
         "Attempt to read property \"type\" of nonexistent state variable \"x\" of device \"Board\"!"},
        {[&] { return Variant(device.setConfigVariableProperty("x", "debug", one)); },
         "Attempt to write property \"debug\" of nonexistent configuration variable \"x\" of device "
         "\"Board\"!"},
        {[&] { return device.readStateVariable("x"); },
         "Attempt to read from nonexistent state variable \"x\" of device \"Board\"!"},
        {[&] {
             device.writeStateVariable("x", one);
             return Variant();
         },
         "Attempt to write to nonexistent state variable \"x\" of device \"Board\"!"},
        {[&] { return device.readConfigVariable("x"); },
         "Attempt to read from nonexistent configuration variable \"x\" of device \"Board\"!"},
        {[&] {
             device.writeConfigVariable("x", one);
             return Variant();
         },
         "Attempt to write to nonexistent configuration variable \"x\" of device \"Board\"!"},
    };
    for (const auto& testCase : cases) {
        CapturedLog log;
        const Variant result = testCase.call();
        EXPECT_TRUE(result.isEmpty() || !result.toBool()) << testCase.warning;
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("Warning: ") + testCase.warning});
    }
}

TEST_F(DeviceInstanceTest, StateConfigurationAndPropertiesWorkOnTheModelVariables) {
    CapturedLog quiet;
    const auto board = m_host.add(boardType(), "Board");
    board->writeStateVariable("ticks", Variant(9));
    board->writeConfigVariable("rate", Variant(2.5f));
    EXPECT_EQ(board->readStateVariable("ticks").toInt32(), 9);
    EXPECT_EQ(board->getStateVar("ticks")->read().toInt32(), 9);
    EXPECT_EQ(board->readConfigVariable("rate").toFloat(), 2.5f);

    EXPECT_EQ(board->getInputProperty("a", "debug").toBool(),
              board->getInput("a")->getProperty("debug").toBool());
    EXPECT_TRUE(board->setInputProperty("a", "debug", Variant(false)));
    EXPECT_FALSE(board->getInput("a")->getProperty("debug").toBool());
    EXPECT_FALSE(board->hasInput("a"));
}

TEST_F(DeviceInstanceTest, WithoutAConnectionTheInstanceAnswersItself) {
    CapturedLog log;
    const auto board = m_host.add(boardType(), "Board");
    EXPECT_EQ(linesWith(log, "Warning: No plugins have been defined for \"Board\"!").size(), 1u);
    EXPECT_FALSE(board->connection());
    EXPECT_TRUE(board->isConnected());
    board->setConnected(false);
    EXPECT_FALSE(board->isConnected());
    EXPECT_FALSE(board->connect());
    EXPECT_TRUE(board->disconnect());
    EXPECT_TRUE(board->simulationDirectExec(Variant(1), Variant(2)).isEmpty());
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_STREQ(board->basePath(), "");
}

TEST_F(DeviceInstanceTest, NotificationsOfTheCallback) {
    CapturedLog quiet;
    const auto board = m_host.add(boardType(), "Board");
    Recorder recorder;
    board->registerObserver(&recorder);
    board->connected();
    board->disconnected();
    board->postMessage(5, Variant(std::string("hello")));
    EXPECT_EQ(recorder.roles, (std::vector<DataRole>{DataRole::DeviceConnected, DataRole::DeviceDisconnected,
                                                     DataRole::DeviceMessagePosted}));
    const auto message = recorder.values[2].get<std::pair<int, Variant>>();
    EXPECT_EQ(message.first, 5);
    EXPECT_EQ(message.second.toString(), "hello");
}

TEST_F(DeviceInstanceTest, TheGenericTypeHasNoPlugin) {
    CapturedLog log;
    const auto generic = boardType("Generic");
    generic->getPluginInfo()->setPluginLibraryName("simulation", "device_test_plugin");
    const auto instance = m_host.add(generic, "G");
    EXPECT_TRUE(DeviceInstance::getPluginId(instance.get()).isEmpty());
    EXPECT_FALSE(DeviceInstance::getPluginInfo(instance.get()));
    EXPECT_FALSE(instance->connection());
    EXPECT_EQ(linesWith(log, "Warning: No plugins have been defined for \"\"!").size(), 1u);
    EXPECT_TRUE(linesWith(log, "Loading symbol").empty());
}

TEST_F(DeviceInstanceTest, TheOwnerOfAVariantIsFoundDownTheTree) {
    CapturedLog quiet;
    const auto leaf = boardType("Leaf");
    leaf->setTopLevel(false);
    const auto middle = DeviceType::create("Middle", {}, {});
    middle->addSubdevice("Leaf", leaf, "leaf");
    const auto top = boardType("Top");
    top->addSubdevice("Middle", middle, "middle");
    const auto instance = m_host.add(top, "Top");
    const auto other = m_host.add(boardType("Other"), "Other");

    DeviceInstance* grandchild =
        instance->subdevices().find("middle")->second->subdevices().find("leaf")->second.get();
    EXPECT_EQ(grandchild->topLevelDeviceInstance(), instance.get());
    const auto variant = grandchild
                             ->addDynamicActorVariant("v", "ZEB GmbH Addition", {}, {}, nullptr, false, true,
                                                      {}, {}, 0, nullptr)
                             .first();
    EXPECT_EQ(instance->findActorVariantDeviceInstance(*variant), grandchild);
    EXPECT_EQ(other->findActorVariantDeviceInstance(*variant), nullptr);
}

struct InstanceVisitor : orvoutil::gen::Generator, orvogen::device::gen::DeviceInstanceVisitor {
    void visitDeviceInstance(const std::shared_ptr<DeviceInstance>& instance) override { visited = instance; }
    std::shared_ptr<DeviceInstance> visited;
};

TEST_F(DeviceInstanceTest, OnlyDeviceInstanceVisitorsAreAccepted) {
    CapturedLog quiet;
    const auto board = m_host.add(boardType(), "Board");
    InstanceVisitor visitor;
    board->acceptGenerator(visitor);
    EXPECT_EQ(visitor.visited, board);
    orvoutil::gen::Generator other;
    try {
        board->acceptGenerator(other);
        ADD_FAILURE() << "no exception";
    } catch (const orvogen::device::gen::NoDeviceInstanceVisitor& refusal) {
        EXPECT_STREQ(refusal.what(), "Generator is not a DeviceInstanceVisitor!");
    }
}

} // namespace
