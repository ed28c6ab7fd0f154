// The board road end to end: a project generated as a debug build, built for
// the board, booted under QEMU, and followed by the engine's debugging run
// through the board's debugger plug-in on the USB bridge, whose line the
// uploader's module detection lends it. The steps the board's chart enters
// are ones the simulation of the same project enters, in the simulation's
// order: the debugger looks between passes, so it may miss a step shorter
// than the time between two passes. The values it shows are compared at one
// period count: the run is suspended, which freezes the board between two
// chart steps; the board's step counters then tell how many periods it ran,
// and the values the next pass shows, of every marked variable, the running
// programs' and the others', are those of the simulation after as many
// periods.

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
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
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

    // Waits until the board has answered the debugger's stop command
    // `count` times; whether it has within the bound.
    bool awaitStopsAnswered(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_answered.wait_for(lock, boardWaitLimit, [this, count] { return m_stopsAnswered >= count; });
    }
    std::size_t stopsAnswered() {
        const std::lock_guard lock(m_mutex);
        return m_stopsAnswered;
    }

    // Sends `request` to the board past the bridge and returns the `length`
    // bytes of its answer, fewer when they did not come within a second. For
    // while the bridge's user is silent: the relay stands still meanwhile.
    std::vector<std::uint8_t> ask(const std::vector<std::uint8_t>& request, std::size_t length) {
        std::unique_lock lock(m_mutex);
        m_hold = true;
        m_answered.wait(lock, [this] { return m_held || m_stop; });
        (void)!::write(m_terminal, request.data(), request.size());
        std::vector<std::uint8_t> answer;
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        while (answer.size() < length && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{m_terminal, POLLIN, 0};
            if (::poll(&ready, 1, 10) > 0 && (ready.revents & POLLIN)) {
                std::uint8_t byte = 0;
                if (::read(m_terminal, &byte, 1) == 1)
                    answer.push_back(byte);
            }
        }
        m_hold = false;
        lock.unlock();
        m_answered.notify_all();
        return answer;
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
            holdWhileAsked();
            if (const auto request = m_board->receive(512, 1ms); !request.empty())
                (void)!::write(m_terminal, request.data(), request.size());
            pollfd ready{m_terminal, POLLIN, 0};
            if (::poll(&ready, 1, 1) > 0 && (ready.revents & POLLIN)) {
                std::uint8_t reply[512];
                if (const ssize_t got = ::read(m_terminal, reply, sizeof reply); got > 0) {
                    m_board->send({reply, reply + got});
                    countStopAnswers({reply, reply + got});
                }
            }
        }
    }

    void holdWhileAsked() {
        std::unique_lock lock(m_mutex);
        if (!m_hold)
            return;
        m_held = true;
        m_answered.notify_all();
        m_answered.wait(lock, [this] { return !m_hold || m_stop; });
        m_held = false;
    }

    // The board echoes the stop command (function 6 on the command register)
    // when it takes it; the echo may come in pieces.
    void countStopAnswers(const std::vector<std::uint8_t>& bytes) {
        const std::size_t before = m_replyTail.size();
        m_replyTail.insert(m_replyTail.end(), bytes.begin(), bytes.end());
        std::size_t found = 0;
        for (std::size_t at = before >= stopAnswer.size() ? before - stopAnswer.size() + 1 : 0;
             at + stopAnswer.size() <= m_replyTail.size(); ++at)
            if (std::equal(stopAnswer.begin(), stopAnswer.end(), m_replyTail.begin() + std::ptrdiff_t(at)))
                ++found;
        if (m_replyTail.size() > stopAnswer.size())
            m_replyTail.erase(m_replyTail.begin(), m_replyTail.end() - std::ptrdiff_t(stopAnswer.size() - 1));
        if (found == 0)
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_stopsAnswered += found;
        }
        m_answered.notify_all();
    }

    static constexpr std::array<std::uint8_t, 3> probeAnswer{0xF8, 0x01, 0x00};
    static constexpr std::array<std::uint8_t, 6> stopAnswer{0x01, 0x06, 0xFF, 0xFC, 0x02, 0xCC};

    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> m_board;
    const int m_terminal;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_boardAnswered = false;
    std::size_t m_stopsAnswered = 0;
    bool m_hold = false;
    bool m_held = false;
    std::vector<std::uint8_t> m_replyTail;
    std::thread m_thread;
};

// The Modbus CRC of the bytes, low byte first on the line.
std::uint16_t modbusCrc(const std::vector<std::uint8_t>& bytes) {
    std::uint16_t crc = 0xFFFF;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    }
    return crc;
}

// The board's step counters under the QEMU platform's watcher: input register
// 1 the chart steps ended, input register 2 those begun; nothing when the
// board did not answer in order.
std::optional<std::pair<unsigned, unsigned>> stepCounters(QemuBridgeRelay& relay) {
    std::vector<std::uint8_t> request{0x01, 0x04, 0x00, 0x00, 0x00, 0x02};
    const std::uint16_t crc = modbusCrc(request);
    request.push_back(std::uint8_t(crc & 0xFF));
    request.push_back(std::uint8_t(crc >> 8));
    const std::vector<std::uint8_t> answer = relay.ask(request, 9);
    if (answer.size() != 9 || answer[0] != 0x01 || answer[1] != 0x04 || answer[2] != 4 ||
        modbusCrc({answer.begin(), answer.end() - 2}) != (answer[7] | answer[8] << 8))
        return std::nullopt;
    return std::pair<unsigned, unsigned>(answer[3] << 8 | answer[4], answer[5] << 8 | answer[6]);
}

// A variable the test marks for debugging, with a name for messages.
struct MarkedVariable {
    std::shared_ptr<orvogen::model::Variable> variable;
    std::string name;
};
using Marked = std::vector<MarkedVariable>;

// The values of the marked variables at one moment, in their order; the
// empty text where the run has none.
using Values = std::vector<std::string>;

// What a run shows: the names of the chart steps it enters, in order, and,
// at each look (a simulated period's end, a debugging pass), the value of
// every marked variable whose program is running then. Of a simulation also
// every marked variable's value after each period, once the chart has left
// the steps that period's transitions leave; of a debugging run the values of
// every marked variable at the looks asked for.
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
        } else if (role == DataRole::StepLeft) {
            // The simulation has reset the left step's program.
            const std::lock_guard lock(m_mutex);
            if (!m_afterPeriods.empty())
                m_afterPeriods.back() = allValues();
        } else if (role == DataRole::HistoryUpdated && lookOnHistory) {
            look();
            const std::lock_guard lock(m_mutex);
            if (m_lookAsked) {
                m_lookAsked = false;
                m_askedLooks.push_back(allValues());
                m_changed.notify_all();
            }
        }
    }

    // The simulation's period has ended.
    void endPeriod() {
        look();
        const std::lock_guard lock(m_mutex);
        m_afterPeriods.push_back(allValues());
    }
    // After `periods` periods, as the simulation computed them; empty when
    // it ran fewer.
    Values afterPeriods(std::size_t periods) const {
        const std::lock_guard lock(m_mutex);
        return periods > 0 && periods <= m_afterPeriods.size() ? m_afterPeriods[periods - 1] : Values();
    }
    std::size_t periods() const {
        const std::lock_guard lock(m_mutex);
        return m_afterPeriods.size();
    }

    // Takes the values of every marked variable at the next debugging pass's
    // end and waits for them, at most until `deadline`; empty when none came.
    Values lookAtTheNextPass(const std::function<void()>& letThePassRun,
                             std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(m_mutex);
        const std::size_t looked = m_askedLooks.size();
        m_lookAsked = true;
        lock.unlock();
        letThePassRun();
        lock.lock();
        if (!m_changed.wait_until(lock, deadline, [&] { return m_askedLooks.size() > looked; }))
            return {};
        return m_askedLooks.back();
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
    // Under the lock.
    Values allValues() const {
        Values values;
        for (const MarkedVariable& variable : m_marked) {
            Variant value;
            values.push_back(m_session && m_session->read(variable.variable.get(), value, nullptr) &&
                                     !value.isEmpty()
                                 ? testing_support::valueText(value)
                                 : std::string());
        }
        return values;
    }

    const Marked& m_marked;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::shared_ptr<orvogen::sim::session::ExecutionSession> m_session;
    Steps m_steps;
    std::size_t m_looks = 0;
    std::vector<std::vector<std::string>> m_values;
    std::vector<Values> m_afterPeriods;
    bool m_lookAsked = false;
    std::vector<Values> m_askedLooks;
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

    // What the debugging run showed while the board stood frozen after a
    // number of periods.
    struct FrozenLook {
        unsigned periods;
        Values values;
    };

    // Suspends the debugging run, which freezes the board between two chart
    // steps, reads how many periods it ran, and takes what the next pass
    // shows, before the resume reaches the board; the failure, empty when
    // the look was taken.
    static std::string lookWhileFrozen(orvogen::sim::Debugging& debugging, QemuBridgeRelay& relay,
                                       RunTrace& seen, std::vector<FrozenLook>& frozen) {
        const std::size_t stops = relay.stopsAnswered();
        debugging.suspend();
        if (!relay.awaitStopsAnswered(stops + 1))
            return "the board never answered the stop command";
        // The debugger waits now. Between two steps both counters agree.
        const auto deadline = std::chrono::steady_clock::now() + boardWaitLimit;
        std::optional<std::pair<unsigned, unsigned>> counters;
        while ((!(counters = stepCounters(relay)) || counters->first != counters->second) &&
               std::chrono::steady_clock::now() < deadline) {
        }
        if (!counters || counters->first != counters->second)
            return "the board never stood between two steps";
        Values values = seen.lookAtTheNextPass([&debugging] { debugging.start(); },
                                               std::chrono::steady_clock::now() + boardWaitLimit);
        if (values.empty())
            return "no pass followed the resume";
        frozen.push_back({counters->first, std::move(values)});
        return {};
    }

    // Follows the board that QEMU runs on `terminal`, through the bridge, with
    // the engine's debugging run, once the board's program answers, until the
    // run has entered `steps` steps and made `passes` passes, or the bound has
    // gone; then takes `frozenLooks` looks while the board is frozen, a few
    // passes apart, into `frozen`. What the log said, for messages.
    static std::vector<std::string> debugBoard(const std::shared_ptr<orvogen::model::Project>& project,
                                               const SimulatedBridge& bridge, const std::string& terminal,
                                               std::size_t steps, std::size_t passes, RunTrace& seen,
                                               std::size_t frozenLooks = 0,
                                               std::vector<FrozenLook>* frozen = nullptr) {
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
        std::string failure;
        for (std::size_t look = 0; look < frozenLooks && failure.empty(); ++look) {
            // The board runs on for some passes between two looks.
            seen.awaitSteps(0, seen.looks() + 3, std::chrono::steady_clock::now() + boardWaitLimit);
            failure = lookWhileFrozen(debugging, relay, seen, *frozen);
        }
        debugging.terminate();
        debugging.sync();
        std::vector<std::string> lines = log.lines();
        if (!failure.empty())
            lines.push_back("Frozen look: " + failure);
        return lines;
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
            trace.endPeriod();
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

std::ostream& operator<<(std::ostream& out, const RoadProject& project) {
    return out << project.file;
}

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
    const std::size_t frozenLooks = GetParam().valuesFollow ? 6 : 0;
    std::vector<FrozenLook> frozen;
    const auto log =
        debugBoard(project, bridge, qemu->device(), GetParam().steps, passes, seen, frozenLooks, &frozen);
    const Steps steps = seen.steps();
    ASSERT_GE(steps.size(), GetParam().steps) << ::testing::PrintToString(log);
    EXPECT_TRUE(seenInOrder(enteredOnce(steps, GetParam().keptRunning), expected))
        << ::testing::PrintToString(steps) << " against " << ::testing::PrintToString(expected);
    const auto boardValues = seen.values();
    for (std::size_t i = 0; i < marked.size(); ++i)
        EXPECT_FALSE(boardValues[i].empty()) << marked[i].name << " was never read";
    ASSERT_EQ(frozen.size(), frozenLooks) << ::testing::PrintToString(log);
    for (const FrozenLook& look : frozen) {
        ASSERT_LE(look.periods, simulated.periods()) << "the board ran longer than the simulation";
        const Values computed = simulated.afterPeriods(look.periods);
        for (std::size_t i = 0; i < marked.size(); ++i)
            EXPECT_EQ(look.values[i], computed[i])
                << marked[i].name << " after " << look.periods << " periods";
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

// A project saved before the line had its one rate holds the Modbus device's
// old default rate; it is generated and built for the board as it is stored,
// and the log says at which rate its line runs.
TEST_F(BoardRoad, AProjectSavedWithTheOldDefaultLineRateIsBuiltAsStored) {
    const auto project = project_file::read(*project_file::parse(
        m_serializer, testing_support::sourceDir() / "tests/board_road/data/OldLineRate.xml"));
    const testing_support::CapturedLog log;
    EXPECT_EQ(
        generateAndBuild(testing_support::stagedDataDir() / "platforms/st-cortex-m3-TrenvikVesk/platform.xml",
                         projectOutput("old-line-rate"), project),
        "");
    EXPECT_NE(
        std::find(
            log.lines().begin(), log.lines().end(),
            "Note: The configuration variable \"baudRate\" of the device \"Modbus Communication\" holds "
            "\"38400\", the device's old default: the line between the board and the PC runs at 115200 "
            "baud."),
        log.lines().end())
        << ::testing::PrintToString(log.lines());
}

// The road's first step as docs/board.md writes it: its two command lines,
// with a generated tree and the installation put in, build the image that the
// build runner builds, with the flags of the tool chain description.
TEST_F(BoardRoad, TheDocumentedBuildIsTheBuildRunners) {
    const std::string page = contentOf(testing_support::sourceDir() / "docs/board.md");
    const std::string indent = "       ";
    const std::size_t begin = page.find(indent + "cmake -S <project>");
    const std::size_t makeAt = page.find(indent + "make -C <project>", begin);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(makeAt, std::string::npos);
    std::string commands = page.substr(begin, page.find('\n', makeAt) - begin);
    for (std::size_t at; (at = commands.find("\\\n")) != std::string::npos;)
        commands.replace(at, 2, " ");
    EXPECT_NE(commands.find("-DCMAKE_C_FLAGS=\"" + m_toolChain->getCompilerFlags().toStdString() + "\""),
              std::string::npos)
        << commands;
    EXPECT_EQ(commands.substr(commands.rfind('\n') + 1),
              indent + "make -C <project>/build " + m_toolChain->getMakeFlags().toStdString());

    const std::filesystem::path platform =
        testing_support::stagedDataDir() / "platforms/st-cortex-m3-TrenvikVesk/platform.xml";
    const std::filesystem::path demonstration = project_file::fixture("Blink.xml");
    const std::filesystem::path byRunner = projectOutput("documented-runner");
    const std::filesystem::path byHand = projectOutput("documented-commands");
    for (const auto& out : {byRunner, byHand})
        ASSERT_EQ(generateAndBuild(platform, out,
                                   project_file::read(*project_file::parse(m_serializer, demonstration))),
                  "");
    std::filesystem::remove_all(byHand / "build");
    const auto replaceAll = [&commands](const std::string& what, const std::string& with) {
        for (std::size_t at = 0; (at = commands.find(what, at)) != std::string::npos; at += with.size())
            commands.replace(at, what.size(), with);
    };
    replaceAll("<project>", byHand.string());
    replaceAll("build/bin/data/", testing_support::stagedDataDir().string() + "/");
    ASSERT_EQ(testing_support::runCommand(commands, 300), 0) << commands;
    for (const auto& out : {byRunner, byHand})
        ASSERT_EQ(testing_support::runProcess(
                      "arm-none-eabi-objcopy",
                      {"-O", "binary", (out / "build/image").string(), (out / "build/image.bin").string()})
                      .exitCode,
                  0);
    const std::string image = contentOf(byRunner / "build/image.bin");
    EXPECT_GT(image.size(), 1024U);
    EXPECT_TRUE(image == contentOf(byHand / "build/image.bin"))
        << "the runner's image has " << image.size() << " bytes, the documented build's "
        << contentOf(byHand / "build/image.bin").size();
}

} // namespace
