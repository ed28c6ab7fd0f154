// The board road end to end: a project generated as a debug build, built for
// the board, booted under QEMU, and followed by the engine's debugging run
// through the board's debugger plug-in on the USB bridge, whose line the
// uploader's module detection lends it. The steps the board's chart enters
// and every value the debugger reads of a marked variable are ones the
// simulation of the same project enters and computes, in the simulation's
// order: the debugger looks between passes, so it may see a period twice and
// miss a step shorter than the time between two passes.

#include "GeneratedImageFixture.h"
#include "orvocom/com/USBXpress.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "orvogen/gen/build/Uploader.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "orvogen/sim/Debugging.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/Simulation.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "plugin/upload/LogFormatter.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/Installation.h"
#include "testing/PeriodClock.h"
#include "testing/ValueText.h"

#include <QApplication>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <fstream>
#include <iterator>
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

// The longest a test waits for the board under QEMU: a bound for a machine
// whose cores are all taken, not a measurement.
constexpr auto boardWaitLimit = 180s;

// Carries the bytes between the simulated bridge's board end and QEMU's
// terminal for the board's USART1, once the board's program answers: until
// then it asks the board itself (the module probe, which the program answers
// as soon as it runs), and the bridge's requests wait.
class QemuBridgeRelay {
public:
    QemuBridgeRelay(std::shared_ptr<orvocom::com::USBXpressPtyBoard> board, const std::string& terminal)
        : m_board(std::move(board)), m_terminal(::open(terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        termios settings{};
        ::tcgetattr(m_terminal, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(m_terminal, TCSANOW, &settings);
        m_thread = std::thread([this] {
            if (awaitBoard())
                relay();
        });
    }
    ~QemuBridgeRelay() {
        m_stop = true;
        m_thread.join();
        ::close(m_terminal);
    }
    QemuBridgeRelay(const QemuBridgeRelay&) = delete;
    QemuBridgeRelay& operator=(const QemuBridgeRelay&) = delete;

    // Whether the board's program answered within the bound.
    bool boardAnswers() {
        std::unique_lock lock(m_mutex);
        return m_answered.wait_for(lock, boardWaitLimit, [this] { return m_boardAnswered; });
    }

private:
    // Probes until the probe's whole answer (F8 01 00) has come.
    bool awaitBoard() {
        const std::uint8_t probe[] = {0xF8, 0x01, 0x03};
        const auto deadline = std::chrono::steady_clock::now() + boardWaitLimit;
        std::vector<std::uint8_t> heard;
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            (void)!::write(m_terminal, probe, sizeof probe);
            // The next probe goes out when a second brings no byte.
            pollfd ready{m_terminal, POLLIN, 0};
            while (::poll(&ready, 1, 1000) > 0 && (ready.revents & POLLIN)) {
                std::uint8_t byte = 0;
                if (::read(m_terminal, &byte, 1) != 1)
                    break;
                heard.push_back(byte);
                if (heard.size() >= 3 && std::equal(heard.end() - 3, heard.end(), probeAnswer.begin())) {
                    {
                        const std::lock_guard lock(m_mutex);
                        m_boardAnswered = true;
                    }
                    m_answered.notify_all();
                    return true;
                }
            }
        }
        return false;
    }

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

    static constexpr std::array<std::uint8_t, 3> probeAnswer{0xF8, 0x01, 0x00};

    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> m_board;
    const int m_terminal;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_boardAnswered = false;
    std::thread m_thread;
};

// A variable the test marks for debugging, with a name for messages.
struct MarkedVariable {
    std::shared_ptr<orvogen::model::Variable> variable;
    std::string name;
};
using Marked = std::vector<MarkedVariable>;

// What a run shows: the names of the chart steps it enters, in order, and,
// at each look (a simulated period's end, a debugging pass), the value of
// every marked variable whose program is running then.
class RunTrace : public util::observer::Observer<DataRole, Variant> {
public:
    explicit RunTrace(const Marked& marked) : m_marked(marked), m_values(marked.size()) {}
    ~RunTrace() override { detachFromObservables(); }

    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        if (role == DataRole::ExecutionSessionChanged) {
            const std::lock_guard lock(m_mutex);
            m_session = std::dynamic_pointer_cast<orvogen::sim::session::ExecutionSession>(
                value.isEmpty() ? nullptr : value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>());
        } else if (role == DataRole::StepEntered) {
            const auto reference = value.get<std::shared_ptr<orvogen::model::ProgramRef>>();
            if (const auto* step = dynamic_cast<const orvogen::sfc::SFCSimple*>(reference.get())) {
                {
                    const std::lock_guard lock(m_mutex);
                    m_steps.push_back(step->getName().toStdString());
                }
                m_changed.notify_all();
            }
        } else if (role == DataRole::HistoryUpdated && lookOnHistory) {
            look();
        }
    }

    // Takes the values of the marked variables the running programs hold.
    void look() {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_session)
                return;
            ++m_looks;
            for (std::size_t i = 0; i < m_marked.size(); ++i) {
                Variant value;
                if (m_session->read(m_marked[i].variable.get(), value, nullptr) && !value.isEmpty())
                    m_values[i].push_back(testing_support::valueText(value));
            }
        }
        m_changed.notify_all();
    }

    // Waits until `steps` steps were entered and `looks` looks taken, at most
    // until `deadline`; whether they were.
    bool awaitSteps(std::size_t steps, std::size_t looks, std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_until(lock, deadline,
                                    [&] { return m_steps.size() >= steps && m_looks >= looks; });
    }

    Steps steps() const {
        const std::lock_guard lock(m_mutex);
        return m_steps;
    }
    std::size_t looks() const {
        const std::lock_guard lock(m_mutex);
        return m_looks;
    }
    // By marked variable, the values in the order seen.
    std::vector<std::vector<std::string>> values() const {
        const std::lock_guard lock(m_mutex);
        return m_values;
    }

    // Whether a debugging pass's end is a look.
    bool lookOnHistory = false;

private:
    const Marked& m_marked;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::shared_ptr<orvogen::sim::session::ExecutionSession> m_session;
    Steps m_steps;
    std::size_t m_looks = 0;
    std::vector<std::vector<std::string>> m_values;
};

// Whether every entry of `seen` (steps or values) is one of `computed`, in
// the order `computed` has them: a pass may see a period's values more than
// once, or not at all.
bool seenInOrder(const std::vector<std::string>& seen, const std::vector<std::string>& computed) {
    std::size_t at = 0;
    for (const std::string& value : seen) {
        while (at < computed.size() && computed[at] != value)
            ++at;
        if (at == computed.size())
            return false;
    }
    return true;
}

// The steps without the entries after the first of the step `keptRunning`
// (none when null).
Steps enteredOnce(const Steps& steps, const char* keptRunning) {
    Steps once;
    bool entered = false;
    for (const std::string& step : steps) {
        if (keptRunning && step == keptRunning) {
            if (entered)
                continue;
            entered = true;
        }
        once.push_back(step);
    }
    return once;
}

// The board's USB bridge simulated on a pseudo-terminal, shared by the
// process's bridge users while the object lives.
struct SimulatedBridge {
    SimulatedBridge() { orvocom::com::USBXpressProxy::init(backend); }
    ~SimulatedBridge() { orvocom::com::USBXpressProxy::done(); }
    SimulatedBridge(const SimulatedBridge&) = delete;
    SimulatedBridge& operator=(const SimulatedBridge&) = delete;

    const std::shared_ptr<orvocom::com::USBXpressPtyBackend> backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> board = backend->addBoard("Trenvik Vesk");
};

class BoardRoad : public firmware_testing::GeneratedImageFixture {
protected:
    static void SetUpTestSuite() {
        // The uploader's process runner and its log view want the application object.
        static int argc = 1;
        static char name[] = "board_road_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            static QApplication application(argc, argv);
        testing_support::startInstallation();
        orvogen::sim::DebuggerRegistry::loadDebuggers(testing_support::installed("debuggersdir"));
    }
    static void TearDownTestSuite() { orvogen::singletons_done(); }

    // Follows the board that QEMU runs on `terminal`, through the bridge, with
    // the engine's debugging run, once the board's program answers, until the
    // run has entered `steps` steps and made `passes` passes, or the bound has
    // gone; what the log said, for messages.
    static std::vector<std::string> debugBoard(const std::shared_ptr<orvogen::model::Project>& project,
                                               const SimulatedBridge& bridge, const std::string& terminal,
                                               std::size_t steps, std::size_t passes, RunTrace& seen) {
        QemuBridgeRelay relay(bridge.board, terminal);
        if (!relay.boardAnswers())
            return {"The board under QEMU never answered the module probe."};
        project->settings()->setValue(orvogen::model::ProjectSettings::DEBUGGER, "modbus-vesk");
        project->settings()->setValue(orvogen::model::ProjectSettings::UPLOADER, "trenvik-vesk");
        seen.lookOnHistory = true;
        const testing_support::CapturedLog log;
        orvogen::sim::DebuggingThread thread(
            project, std::make_shared<orvogen::sim::SteadyClock>(), [](const std::string& identifier) {
                const auto holder = orvogen::gen::build::UploaderRegistry::singleton().getUploader(
                    util::XmlString(identifier));
                return holder ? holder->getUploader() : nullptr;
            });
        auto& debugging = thread.getDebugging();
        debugging.registerObserver(&seen);
        debugging.start();
        // Met once the debugging session is made (connected, program checked,
        // target started) or has failed.
        debugging.sync();
        seen.awaitSteps(steps, passes, std::chrono::steady_clock::now() + boardWaitLimit);
        debugging.terminate();
        debugging.sync();
        return log.lines();
    }

    // Marks every output of every block that the debug build gave an object
    // identifier.
    static Marked markOutputs(const orvogen::model::Project& project) {
        Marked marked;
        const auto remote = project.remoteSession();
        for (auto model = project.getSDFModelsBegin(); model != project.getSDFModelsEnd(); ++model) {
            const auto subprogram = orvogen::model::Project::sdfModelFromIterator(model);
            const auto& graph = *subprogram->getSDFGraph();
            const auto [begin, end] = boost::vertices(graph.getGraph());
            for (auto vertex = begin; vertex != end; ++vertex) {
                const auto actor = graph.getActor(*vertex);
                for (auto entry = actor->getOutConnectorsBegin(); entry != actor->getOutConnectorsEnd();
                     ++entry) {
                    const auto output = orvogen::sdf::Actor::connectorFromIterator(entry);
                    if (remote->getObjectId(output) == 0)
                        continue;
                    output->setProperty(orvogen::model::Variable::debugProperty, Variant(true));
                    marked.push_back({output, subprogram->getName().toStdString() + "/" +
                                                  actor->getName().toStdString() + "." +
                                                  output->getVarName()});
                }
            }
        }
        return marked;
    }

    // The simulation of `project`'s chart for `periods` periods of 10 ms.
    static void simulate(const std::shared_ptr<orvogen::model::Project>& project, int periods,
                         RunTrace& trace) {
        const auto clock = std::make_shared<testing_support::PeriodClock>();
        orvogen::sim::Simulation* simulation = nullptr;
        clock->atPeriodEnd = [&] {
            trace.look();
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
    }
};

struct RoadProject {
    const char* file;
    // A demonstration of the test data, or a project of this test's own.
    bool demonstration;
    const char* directory;
    // Steps the board must enter before the comparison.
    std::size_t steps;
    // Whether the board computes the simulation's values: not where a block
    // integrates over the time the board measures, which under QEMU is never
    // exactly the simulation's period.
    bool valuesFollow;
    // A step that no transition leaves, which the chart keeps running while
    // it goes on: the simulation enters it once, the board's debugger, which
    // follows one running step at a time, each time it runs a period.
    const char* keptRunning = nullptr;

    std::filesystem::path path() const {
        return demonstration ? project_file::fixture(file)
                             : testing_support::sourceDir() / "tests/board_road/data" / file;
    }
};

class BoardRoadOfAProject : public BoardRoad, public ::testing::WithParamInterface<RoadProject> {};

TEST_P(BoardRoadOfAProject, TheBoardFollowsTheSimulation) {
    constexpr int simulatedPeriods = 2000;
    // Passes enough for every program's values to show.
    constexpr std::size_t passes = 40;
    std::shared_ptr<orvogen::model::Project> project;
    const auto qemu =
        bootProject(GetParam().path(), GetParam().directory, orvogen::gen::ServiceLevel::debug, &project);
    ASSERT_TRUE(qemu);
    const Marked marked = markOutputs(*project);
    ASSERT_FALSE(marked.empty());
    RunTrace simulated(marked);
    {
        const testing_support::CapturedLog log;
        simulate(project, simulatedPeriods, simulated);
        ASSERT_GE(simulated.steps().size(), GetParam().steps)
            << ::testing::PrintToString(simulated.steps()) << ::testing::PrintToString(log.lines());
    }
    const Steps expected = simulated.steps();

    RunTrace seen(marked);
    const SimulatedBridge bridge;
    const auto log = debugBoard(project, bridge, qemu->device(), GetParam().steps, passes, seen);
    const Steps steps = seen.steps();
    ASSERT_GE(steps.size(), GetParam().steps) << ::testing::PrintToString(log);
    EXPECT_TRUE(seenInOrder(enteredOnce(steps, GetParam().keptRunning), expected))
        << ::testing::PrintToString(steps) << " against " << ::testing::PrintToString(expected);
    const auto boardValues = seen.values();
    const auto computed = simulated.values();
    for (std::size_t i = 0; i < marked.size(); ++i) {
        EXPECT_FALSE(boardValues[i].empty()) << marked[i].name << " was never read";
        if (GetParam().valuesFollow) {
            EXPECT_TRUE(seenInOrder(boardValues[i], computed[i]))
                << marked[i].name << ": the board showed " << ::testing::PrintToString(boardValues[i])
                << ", the simulation computed "
                << ::testing::PrintToString(
                       std::vector(computed[i].begin(),
                                   computed[i].begin() + std::min<std::size_t>(computed[i].size(), 40)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Projects, BoardRoadOfAProject,
    ::testing::Values(RoadProject{"Blink.xml", true, "blink", 8, true},
                      RoadProject{"PIControl.xml", true, "picontrol", 1, false},
                      RoadProject{"Rounds.xml", false, "rounds", 6, true},
                      RoadProject{"Succession.xml", false, "succession", 6, true, "Counting"}),
    [](const ::testing::TestParamInfo<RoadProject>& info) { return std::string(info.param.directory); });

} // namespace

namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The second road: the image goes through the board's uploader plug-in and
// the command-line uploader into a simulated board's flash, and QEMU boots
// what the flash then holds; the debugging run sees the simulation's steps.
TEST_F(BoardRoad, TheBoardRunsTheImageTheUploaderWrote) {
    const char* const directory = "upload";
    std::shared_ptr<orvogen::model::Project> project;
    ASSERT_EQ(buildProject(testing_support::sourceDir() / "tests/board_road/data/Rounds.xml", directory,
                           orvogen::gen::ServiceLevel::debug, project),
              "");
    const std::filesystem::path build = projectOutput(directory) / "build";
    const std::filesystem::path flash = build / "flash.bin";
    const SimulatedBridge bridge;
    {
        const auto holder =
            orvogen::gen::build::UploaderRegistry::singleton().getUploader(util::XmlString("trenvik-vesk"));
        ASSERT_TRUE(holder && holder->getUploader());
        util::Config config;
        holder->copyConfiguration(config);
        const std::string simulated =
            (testing_support::binDir() / "uploader_trenvik-vesk_cmd_simulated").string();
        config.setValue("TRENVIK-VESK-UPLOADER", simulated);
        config.setValue("TOOL", simulated);
        holder->getUploader()->setConfig(config);
        holder->setProject(project);
        QTextEdit view;
        ::setenv("SIMULATED_BOARD_FLASH", flash.c_str(), 1);
        bool uploaded = false;
        {
            plugin::upload::LogFormatter log(&view, "Upload");
            uploaded = holder->uploadImage((build / "image").c_str(), build.c_str(), log);
        }
        ::unsetenv("SIMULATED_BOARD_FLASH");
        holder->setProject(nullptr);
        ASSERT_TRUE(uploaded) << view.toPlainText().toStdString();
    }
    const std::string raw = contentOf(build / "image.bin");
    const std::string flashed = contentOf(flash);
    ASSERT_GT(raw.size(), 1024U);
    ASSERT_GE(flashed.size(), raw.size());
    EXPECT_EQ(flashed.substr(0, raw.size()), raw);
    EXPECT_EQ(flashed.find_first_not_of('\xFF', raw.size()), std::string::npos);

    const auto qemu = boot(flash);
    ASSERT_TRUE(qemu);
    const Marked marked = markOutputs(*project);
    RunTrace simulated(marked);
    simulate(project, 200, simulated);
    constexpr std::size_t stepsSeen = 4;
    RunTrace seen(marked);
    const auto log = debugBoard(project, bridge, qemu->device(), stepsSeen, 0, seen);
    const Steps steps = seen.steps();
    ASSERT_GE(steps.size(), stepsSeen) << ::testing::PrintToString(log);
    EXPECT_TRUE(seenInOrder(steps, simulated.steps())) << ::testing::PrintToString(steps);
}

} // namespace
