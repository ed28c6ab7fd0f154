// The board's debugger as the core loads it: over the shared USB bridge, to a
// simulated board whose far end relays to libmodbus as the board's slave.

#include "ModbusVeskDebugger.h"

#include "DebuggerSettings.h"
#include "Frames.h"
#include "LibmodbusSlave.h"
#include "PlugdebugInterface.h"
#include "PtyLine.h"
#include "orvocom/com/USBXpress.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/gen/session/StateSession.h"
#include "orvogen/gen/session/SubprogramSession.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sim/Debugger.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/session/DebuggingSession.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/HeardNotifications.h"
#include "testing/ProjectFiles.h"
#include "util/PluginLoader.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using modbus_testing::LibmodbusSlave;
using modbus_testing::PtyPair;
using modbus_testing::withCrc;
using namespace std::chrono_literals;

// Carries bytes between the simulated board's far end and the device end of a
// pair whose controlling end libmodbus serves; greets with the board's 0x00
// once the bridge has opened.
class BoardRelay {
public:
    BoardRelay(orvocom::com::USBXpressPtyBoard& board, const PtyPair& pair)
        : m_thread([this, &board, &pair] { relay(board, pair); }) {}
    ~BoardRelay() {
        m_stop = true;
        m_thread.join();
    }
    BoardRelay(const BoardRelay&) = delete;
    BoardRelay& operator=(const BoardRelay&) = delete;

private:
    void relay(orvocom::com::USBXpressPtyBoard& board, const PtyPair& pair) {
        bool greeted = false;
        while (!m_stop) {
            if (!greeted && board.isOpen()) {
                board.send({0x00});
                greeted = true;
            }
            if (const auto request = board.receive(256, 10ms); !request.empty())
                pair.writeOnDevice(request);
            if (const auto reply = pair.readOnDevice(256, 10ms); !reply.empty())
                board.send(reply);
        }
    }

    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class VeskDebuggerOnBridge : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The bridge's worker wants an application object.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "debugger_modbus-vesk_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication application(argc, argv);
        }
    }

    VeskDebuggerOnBridge() { orvocom::com::USBXpressProxy::init(backend); }
    ~VeskDebuggerOnBridge() override { orvocom::com::USBXpressProxy::done(); }

    const std::shared_ptr<orvocom::com::USBXpressPtyBackend> backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
    PtyPair pair;
    LibmodbusSlave slave{pair, 1, {0, 0, 0x10000, 0}, false};
    DebuggerSettings settings;
};

TEST_F(VeskDebuggerOnBridge, ControlsTheProgramThroughTheBoardsBridge) {
    backend->addBoard("Other bridge");
    auto board = backend->addBoard("Trenvik Vesk 2");
    BoardRelay relay(*board, pair);
    slave.withTables([](modbus_mapping_t& tables) {
        tables.tab_registers[0xFFF1] = 0x0300;
        tables.tab_registers[0xFFFE] = 0x0000;
        tables.tab_registers[0xFFFF] = 0x1234;
    });
    ModbusVeskDebugger debugger(&settings, 4);
    ASSERT_TRUE(debugger.connect());
    EXPECT_EQ(board->line().baud, 115200U);
    unsigned identifier = 0;
    EXPECT_TRUE(debugger.getProgramId(identifier));
    EXPECT_EQ(identifier, 0x1234U);
    EXPECT_TRUE(debugger.runTarget());
    std::vector<std::uint16_t> stack;
    EXPECT_TRUE(debugger.getStack(stack, 1));
    EXPECT_EQ(stack, std::vector<std::uint16_t>{3});
    EXPECT_EQ(slave.requests().at(1), withCrc({0x01, 0x06, 0xFF, 0xFC, 0x01, 0xCC}));
    EXPECT_TRUE(debugger.disconnect());
    EXPECT_FALSE(board->isOpen());
    EXPECT_EQ(debugger.getWidget(), nullptr);
}

TEST_F(VeskDebuggerOnBridge, WithoutABoardConnectFails) {
    backend->addBoard("Other bridge");
    testing_support::CapturedLog log;
    ModbusVeskDebugger debugger(&settings, 4);
    EXPECT_FALSE(debugger.connect());
}

// The engine's debugging pass through the debugger the core loads, to a
// board that refuses the value the user wrote: the failure is logged and the
// variable tells whoever shows it that the value was not written.
TEST_F(VeskDebuggerOnBridge, AValueTheBoardRefusesIsLoggedAndAnnouncedOnItsVariable) {
    project_file::loadInstalledTables(testing_support::stagedDataDir());
    util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
    orvogen::sim::DebuggerRegistry::loadDebuggers(testing_support::stagedDataDir() / "debuggers");
    auto board = backend->addBoard("Trenvik Vesk 2");
    BoardRelay relay(*board, pair);

    const auto project = orvogen::model::Project::create();
    project->addGlobalVariable("speed",
                               orvogen::model::TypeRegistry::singleton().getType(util::XmlString("int16")));
    const auto speed = project->globalVariableByName("speed");
    const auto remote = orvogen::gen::session::RemoteSession::create(2);
    const auto states = orvogen::gen::session::StateSession::create();
    states->getSubprogramSession(nullptr)->getStateId(project);
    remote->setStateSession(states);
    remote->registerVariable(speed, 0x0020);
    project->setRemoteSession(remote);
    project->settings()->setValue(orvogen::model::ProjectSettings::DEBUGGER, "modbus-vesk");
    const std::uint32_t programId = remote->getProgramId();
    slave.withTables([programId](modbus_mapping_t& tables) {
        tables.tab_registers[0xFFF1] = 0x0100;
        tables.tab_registers[0xFFFE] = static_cast<std::uint16_t>(programId >> 16);
        tables.tab_registers[0xFFFF] = static_cast<std::uint16_t>(programId);
    });
    slave.refuseWritesTo(0x0020);

    testing_support::HeardNotifications refused;
    speed->registerObserver(orvogen::observer::ValueNotWritten, &refused);
    const testing_support::CapturedLog log;
    {
        const auto session = orvogen::sim::session::DebuggingSession::create(
            project, std::make_shared<orvogen::sim::SteadyClock>());
        orvogen::sim::ExecutionState state(orvogen::sim::ExecutionState::Running);
        orvogen::sim::Debugger debugger(state, session);
        EXPECT_TRUE(
            session->write(speed.get(), zeb::core::variant::Variant(static_cast<std::int16_t>(7)), nullptr));
        project->acceptGenerator(debugger);
    }
    orvogen::sim::DebuggerRegistry::singleton().init();

    const std::vector<std::string>& complaints = log.complaints();
    EXPECT_NE(std::find(complaints.begin(), complaints.end(),
                        "Error: Error writing value while debugging (object identifier = 32, value = 7)!"),
              complaints.end())
        << testing::PrintToString(complaints);
    ASSERT_EQ(refused.values.size(), 1u);
    EXPECT_EQ(refused.values[0].toString(), "7");
    const auto requests = slave.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const modbus_testing::Bytes& request) {
        return request.size() > 3 && request[1] == 0x06 && request[2] == 0x00 && request[3] == 0x20;
    }));
}

TEST(VeskDebuggerLoading, TheCoreFindsTheBoardsDebuggerThroughItsDescription) {
    util::XmlSerializer::addGlobalEntityResolverSearchPath(testing_support::stagedDataDir() / "schemas");
    util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
    testing_support::CapturedLog log;
    auto& registry = orvogen::sim::DebuggerRegistry::singleton();
    orvogen::sim::DebuggerRegistry::loadDebuggers(testing_support::stagedDataDir() / "debuggers");
    const auto handle = registry.getDebugger(util::XmlString("modbus-vesk"));
    ASSERT_TRUE(handle);
    EXPECT_TRUE(log.complaints().empty());
    EXPECT_NE(dynamic_cast<ModbusDebugger*>(handle->getDebugger()), nullptr);
    EXPECT_EQ(handle->getDebugger()->getStackSize(), 4U);
    registry.init();
}

TEST(VeskDebuggerLoading, OnlyTheExactNameMakesADebugger) {
    const PlugdebugInterface interface;
    DebuggerSettings settings;
    for (const char* name : {"Modbus-Vesk", "modbus-vesk ", "modbus", ""})
        EXPECT_EQ(interface.loadDebugger(name, &settings, 4), nullptr) << name;
    plugin::debug::Debugger* debugger = interface.loadDebugger("modbus-vesk", &settings, 4);
    ASSERT_NE(debugger, nullptr);
    EXPECT_EQ(interface.info().vendor(), "Modbus Vesk Debugger");
    EXPECT_EQ(interface.info().name(), "ModbusVeskDebugger");
    delete debugger;
}

} // namespace
