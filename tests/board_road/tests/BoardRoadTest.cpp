// The board road end to end: a demonstration generated as a debug build,
// built for the board, booted under QEMU, and followed by the engine's
// debugging run through the board's debugger plug-in on the USB bridge, whose
// line the uploader's module detection lends it. The steps the board's chart
// enters are the steps the simulation of the same project enters.

#include "GeneratedImageFixture.h"
#include "orvocom/com/USBXpress.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "orvogen/sim/Debugging.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/Simulation.h"
#include "testing/CapturedLog.h"
#include "testing/Installation.h"
#include "testing/PeriodClock.h"

#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
using Steps = std::vector<std::string>;
using namespace std::chrono_literals;

// Carries the bytes between the simulated bridge's board end and QEMU's
// terminal for the board's USART1.
class QemuBridgeRelay {
public:
    QemuBridgeRelay(std::shared_ptr<orvocom::com::USBXpressPtyBoard> board, const std::string& terminal)
        : m_board(std::move(board)), m_terminal(::open(terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        termios settings{};
        ::tcgetattr(m_terminal, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(m_terminal, TCSANOW, &settings);
        m_thread = std::thread([this] { relay(); });
    }
    ~QemuBridgeRelay() {
        m_stop = true;
        m_thread.join();
        ::close(m_terminal);
    }
    QemuBridgeRelay(const QemuBridgeRelay&) = delete;
    QemuBridgeRelay& operator=(const QemuBridgeRelay&) = delete;

private:
    void relay() {
        while (!m_stop) {
            if (const auto request = m_board->receive(512, 1ms); !request.empty())
                (void)!::write(m_terminal, request.data(), request.size());
            pollfd ready{m_terminal, POLLIN, 0};
            if (::poll(&ready, 1, 1) > 0 && (ready.revents & POLLIN)) {
                std::uint8_t reply[512];
                if (const ssize_t got = ::read(m_terminal, reply, sizeof reply); got > 0)
                    m_board->send({reply, reply + got});
            }
        }
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> m_board;
    const int m_terminal;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The names of the chart steps a run enters, in order.
class StepTrace : public util::observer::Observer<DataRole, Variant> {
public:
    ~StepTrace() override { detachFromObservables(); }

    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        if (role != DataRole::StepEntered)
            return;
        const auto reference = value.get<std::shared_ptr<orvogen::model::ProgramRef>>();
        if (const auto* step = dynamic_cast<const orvogen::sfc::SFCSimple*>(reference.get())) {
            const std::lock_guard lock(m_mutex);
            m_steps.push_back(step->getName().toStdString());
        }
    }
    Steps steps() const {
        const std::lock_guard lock(m_mutex);
        return m_steps;
    }

private:
    mutable std::mutex m_mutex;
    Steps m_steps;
};

class BoardRoad : public firmware_testing::GeneratedImageFixture {
protected:
    static void SetUpTestSuite() {
        testing_support::startInstallation();
        orvogen::sim::DebuggerRegistry::loadDebuggers(testing_support::installed("debuggersdir"));
    }
    static void TearDownTestSuite() { orvogen::singletons_done(); }

    // The steps the simulation of `project`'s chart enters in `periods`
    // periods of 10 ms.
    static Steps simulatedSteps(const std::shared_ptr<orvogen::model::Project>& project, int periods) {
        StepTrace trace;
        const auto clock = std::make_shared<testing_support::PeriodClock>();
        orvogen::sim::Simulation* simulation = nullptr;
        clock->atPeriodEnd = [&] {
            if (--periods == 0)
                simulation->terminate();
        };
        const auto chart = orvogen::model::Project::sfcModelFromIterator(project->getSFCModelsBegin());
        orvogen::sim::SimulationThread thread(project, chart, util::XTime(0.01), clock);
        simulation = &thread.getSim();
        simulation->registerObserver(&trace);
        simulation->start();
        simulation->sync();
        simulation->sync();
        return trace.steps();
    }
};

struct Demonstration {
    const char* file;
    const char* directory;
    // Steps the simulation enters in 20 periods, at least.
    std::size_t steps;
};

class BoardRoadOfADemonstration : public BoardRoad, public ::testing::WithParamInterface<Demonstration> {};

TEST_P(BoardRoadOfADemonstration, TheBoardEntersTheStepsTheSimulationEnters) {
    std::shared_ptr<orvogen::model::Project> project;
    const auto qemu =
        bootDemonstration(GetParam().file, GetParam().directory, orvogen::gen::ServiceLevel::debug, &project);
    ASSERT_TRUE(qemu);
    const Steps expected = simulatedSteps(project, 20);
    ASSERT_GE(expected.size(), GetParam().steps);

    const auto backend = std::make_shared<orvocom::com::USBXpressPtyBackend>();
    const auto board = backend->addBoard("Trenvik Vesk");
    orvocom::com::USBXpressProxy::init(backend);
    {
        const QemuBridgeRelay relay(board, qemu->device());
        project->settings()->setValue(orvogen::model::ProjectSettings::DEBUGGER, "modbus-vesk");
        project->settings()->setValue(orvogen::model::ProjectSettings::UPLOADER, "trenvik-vesk");
        StepTrace trace;
        const testing_support::CapturedLog log;
        {
            orvogen::sim::DebuggingThread thread(project, std::make_shared<orvogen::sim::SteadyClock>(),
                                                 [](const std::string& identifier) {
                                                     const auto holder =
                                                         orvogen::gen::build::UploaderRegistry::singleton()
                                                             .getUploader(util::XmlString(identifier));
                                                     return holder ? holder->getUploader() : nullptr;
                                                 });
            auto& debugging = thread.getDebugging();
            debugging.registerObserver(&trace);
            debugging.start();
            // Met once the debugging session is made (connected, program
            // checked, target started) or has failed.
            debugging.sync();
            const auto deadline = std::chrono::steady_clock::now() + 30s;
            while (trace.steps().size() < expected.size() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(10ms);
            debugging.terminate();
            debugging.sync();
        }
        Steps seen = trace.steps();
        ASSERT_GE(seen.size(), expected.size()) << ::testing::PrintToString(log.lines());
        seen.resize(expected.size());
        EXPECT_EQ(seen, expected);
    }
    orvocom::com::USBXpressProxy::done();
}

INSTANTIATE_TEST_SUITE_P(Demonstrations, BoardRoadOfADemonstration,
                         ::testing::Values(Demonstration{"Blink.xml", "blink", 8},
                                           Demonstration{"PIControl.xml", "picontrol", 1}),
                         [](const ::testing::TestParamInfo<Demonstration>& info) {
                             return std::string(info.param.directory);
                         });

} // namespace
