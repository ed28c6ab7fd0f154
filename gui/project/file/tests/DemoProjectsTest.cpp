// The demonstration projects the program ships: opened as the program opens
// them, with the program's services started, checked with gzip and xmllint, run by the run control for some
// periods against values computed here, and built for the board.

#include "../../../shell/startup/tests/StartedProgram.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/CMakeCompiler.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sim/Simulation.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "testing/BuildTree.h"
#include "testing/ExternalCommand.h"
#include "testing/PeriodClock.h"
#include "testing/QueuedSignalLog.h"
#include "testing/ReportSections.h"
#include "testing/TemporaryDirectory.h"
#include "testing/TestOutput.h"
#include "orvoutil/TextLog.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/Simulation.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/Model.h"
#include "util/PluginLoader.h"
#include "zeb_qt_testing/Application.h"

#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ObserverRole = orvogen::observer::DataRole;
using orvogen::sim::ExecutionState;
using tolvane::project::Project;
using zeb::core::variant::Variant;
using Trace = std::vector<std::string>;
using Probes = std::vector<std::pair<std::string, std::string>>;

// A value written into a variable (block, name) at the end of a period, for
// the periods after it.
struct Stimulus {
    int afterPeriod;
    std::string block;
    std::string name;
    Variant value;
};
using Stimuli = std::vector<Stimulus>;
using Frame = std::vector<std::uint8_t>;

// A pixel of the board's 64 x 48 display frame: each byte holds eight rows of
// one column, the lowest bit on top.
bool lit(const Frame& frame, int x, int y) {
    const auto index = static_cast<std::size_t>(y / 8 * 64 + x);
    return index < frame.size() && ((frame[index] >> (y % 8)) & 1) != 0;
}

const util::XmlString demoBoardPlatform("st-cortex-m3-TrenvikVesk");
const util::XmlString demoBoardToolChain("cortex-m3-arm-gcc-TrenvikVesk");

std::filesystem::path demoFile(const char* name) {
    return testing_support::stagedDataDir() / "examples/Trenvik Vesk" / name;
}

QFileInfo demoInfo(const std::filesystem::path& file) {
    return QFileInfo(QString::fromStdString(file.string()));
}

// At the end of each period of a running program: the step's name and the
// value of each probe (block, connector) of its program, until `periods`
// rows are taken; then the run is ended.
class PeriodTrace : public util::observer::Observer<ObserverRole, Variant> {
public:
    PeriodTrace(Probes probes, int periods, Stimuli stimuli)
        : m_probes(std::move(probes)), m_periods(periods), m_stimuli(std::move(stimuli)) {}
    ~PeriodTrace() override { detachFromObservables(); }

    void watch(orvogen::sim::Simulation& simulation, testing_support::PeriodClock& clock) {
        m_simulation = &simulation;
        simulation.registerObserver(this);
        clock.atPeriodEnd = [this] { periodEnded(); };
    }

    void on_notify(const ObserverRole& role, ObservableType*, const Variant& value) override {
        const std::lock_guard lock(m_mutex);
        if (role == ObserverRole::ExecutionSessionChanged) {
            m_session = value.isEmpty() ? nullptr
                                        : std::dynamic_pointer_cast<orvogen::sim::session::ExecutionSession>(
                                              value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>());
        } else if (role == ObserverRole::StepEntered) {
            const auto reference = value.get<std::shared_ptr<orvogen::model::ProgramRef>>();
            if (const auto* step = dynamic_cast<const orvogen::sfc::SFCSimple*>(reference.get())) {
                m_step = step->getName().toStdString();
                m_running = step->getSDFModel().get();
            }
        }
    }

    Trace rows() const {
        const std::lock_guard lock(m_mutex);
        return m_rows;
    }
    std::vector<Frame> frames() const {
        const std::lock_guard lock(m_mutex);
        return m_frames;
    }

private:
    // The run is ended outside the lock: its end is announced here at once.
    void periodEnded() {
        if (takeRow())
            m_simulation->terminate();
    }

    // True when the last row was taken.
    bool takeRow() {
        const std::lock_guard lock(m_mutex);
        if (!m_running || !m_session || static_cast<int>(m_rows.size()) >= m_periods)
            return false;
        std::ostringstream row;
        row << m_step;
        for (const auto& [block, name] : m_probes)
            row << ' ' << probe(block, name);
        for (const auto& stimulus : m_stimuli)
            if (stimulus.afterPeriod == static_cast<int>(m_rows.size()))
                m_session->write(variable(stimulus.block, stimulus.name), stimulus.value, nullptr);
        m_rows.push_back(row.str());
        return static_cast<int>(m_rows.size()) == m_periods;
    }

    // A variable's value as a number; a display block's frame ("current_buf")
    // is kept aside, and its row shows its size.
    double probe(const std::string& block, const std::string& name) {
        Variant read;
        m_session->read(variable(block, name), read, nullptr);
        if (name != "current_buf")
            return read.toDouble();
        const auto frame = read.toByteArray();
        m_frames.emplace_back(frame.data(), frame.data() + frame.size());
        return static_cast<double>(frame.size());
    }

    // An input, output or state variable of a block of the running program.
    orvogen::model::Variable* variable(const std::string& block, const std::string& name) const {
        const auto actor = m_running->getSDFGraph()->getActorByName(util::XmlString(block));
        if (const auto output = actor->getOutConnector(name))
            return output.get();
        if (const auto input = actor->getInConnector(name))
            return input.get();
        return actor->getStateVariable(name).get();
    }

    const Probes m_probes;
    const int m_periods;
    const Stimuli m_stimuli;
    mutable std::mutex m_mutex;
    orvogen::sim::Simulation* m_simulation = nullptr;
    std::shared_ptr<orvogen::sim::session::ExecutionSession> m_session;
    orvogen::sdf::Model* m_running = nullptr;
    std::string m_step;
    Trace m_rows;
    std::vector<Frame> m_frames;
};

// The run control's simulation on a clock that moves only between periods,
// so that every period is looked at.
class TracedSimulation : public tolvane::project::Simulation {
public:
    TracedSimulation(Project* project, PeriodTrace& trace) : Simulation(project, 40), m_trace(trace) {}

protected:
    std::unique_ptr<orvogen::sim::ExecutionThread>
    createThread(const std::shared_ptr<orvogen::model::Project>& project,
                 const std::shared_ptr<orvogen::model::Program>& program) override {
        auto thread =
            std::make_unique<orvogen::sim::SimulationThread>(project, program, util::XTime(0.01), m_clock);
        m_trace.watch(thread->getSim(), *m_clock);
        return thread;
    }

private:
    PeriodTrace& m_trace;
    std::shared_ptr<testing_support::PeriodClock> m_clock = std::make_shared<testing_support::PeriodClock>();
};

// The frame as the board shows it, four times enlarged, for a person to look at.
void saveFrame(const Frame& frame, const std::string& name) {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, lit(frame, x, y) ? qRgb(0, 255, 255) : qRgb(0, 0, 0));
    QLabel label;
    label.setPixmap(QPixmap::fromImage(image.scaled(256, 192)));
    label.resize(256, 192);
    zeb_qt_testing::saveScreenshot(label, name);
}

class DemoProjects : public ::testing::Test {
protected:
    // The program's services, with which the program opens its demonstrations:
    // the block pictures, the editors' controllers, the tool chains and the
    // platforms.
    static void SetUpTestSuite() {
        s_program = std::make_unique<startup_testing::StartedProgram>("en");
    }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    // The file opened as the program opens one; closed with the test.
    Project* open(const std::filesystem::path& file) {
        Project* project =
            tolvane::project::Manager::singleton().createProjectFromFile(demoInfo(file), nullptr, nullptr);
        if (project)
            m_opened.emplace_back(project);
        return project;
    }

    // The rows of `periods` periods of the main program run by the run control.
    static Trace simulate(Project& project, Probes probes, int periods, Stimuli stimuli = {},
                          std::vector<Frame>* frames = nullptr) {
        PeriodTrace trace(std::move(probes), periods, std::move(stimuli));
        TracedSimulation simulation(&project, trace);
        // Heard in this thread: the worker tells the end.
        testing_support::QueuedSignalLog<ExecutionState::State_t> states(
            &simulation, &tolvane::project::Execution::stateChanged);
        simulation.start(true);
        while (simulation.getState() != ExecutionState::Terminated || states.empty())
            if (!states.wait(std::chrono::seconds(60)))
                break;
        EXPECT_EQ(simulation.getState(), ExecutionState::Terminated);
        if (frames)
            *frames = trace.frames();
        return trace.rows();
    }

    // The project's C code generated and built with the board's installed
    // tool chain; the build's log when no image came out.
    static std::string buildForBoard(const std::shared_ptr<orvogen::model::Project>& project,
                                     const std::filesystem::path& out) {
        using namespace orvogen::gen::build;
        auto& toolChains = ToolChainRegistry::singleton();
        const auto toolChain = toolChains.getToolChain(demoBoardToolChain);
        if (!toolChain || !PlatformRegistry::singleton().getPlatform(demoBoardPlatform))
            return "the board's tool chain or platform is not installed";
        const auto previous = toolChains.getCurrent();
        ToolChainRegistry::setCurrent(demoBoardToolChain);
        std::filesystem::remove_all(out);
        orvogen::gen::StandardGenerator(out, orvogen::gen::ServiceLevel::none, 2,
                                        testing_support::allReportSections(), "")
            .visitProject(project);
        const auto compiler =
            CMakeCompiler::create(toolChain, out, QStandardPaths::findExecutable("cmake").toStdString());
        compiler->setTimeLimit(std::chrono::minutes(3));
        orvoutil::TextLog log;
        const bool built = compiler->generateMakefile(log) && compiler->compile(log, nullptr) &&
                           std::filesystem::exists(out / "build/image");
        ToolChainRegistry::setCurrent(previous ? previous->getId() : util::UniqueId<ToolChain>::nullId);
        if (built)
            return std::string();
        return log.text().empty() ? std::string("no image") : log.text();
    }

private:
    std::vector<std::unique_ptr<Project>> m_opened;
};

class DemoProjectFiles : public DemoProjects, public ::testing::WithParamInterface<const char*> {};

// Both forms of the file open; the stream is sound gzip and the document
// valid against the installed schema.
TEST_P(DemoProjectFiles, OpenInBothFormsAndHoldAValidDocument) {
    const auto packed = demoFile(GetParam());
    EXPECT_EQ(testing_support::runProcess("gzip", {"-t", packed.string()}).exitCode, 0);
    const testing_support::TemporaryDirectory directory;
    const auto plain =
        directory.file("demo.orvo", testing_support::runProcess("zcat", {packed.string()}).output);
    const std::string schema = (testing_support::stagedDataDir() / "schemas/model.xsd").string();
    const auto checked =
        testing_support::runProcess("xmllint", {"--noout", "--schema", schema, plain.string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.errors;

    for (const auto& file : {packed, plain}) {
        const Project* project = open(file);
        ASSERT_NE(project, nullptr) << file;
        EXPECT_FALSE(project->isModified());
        EXPECT_FALSE(project->sdfModels().isEmpty());
        EXPECT_TRUE(project->sfcModel());
    }
}

// The generated C builds for the board without errors.
TEST_P(DemoProjectFiles, BuildForTheBoard) {
    for (const char* program : {"cmake", "make", "arm-none-eabi-gcc"})
        ASSERT_TRUE(testing_support::programInstalled(program)) << program;
    const Project* project = open(demoFile(GetParam()));
    ASSERT_NE(project, nullptr);
    const auto out = testing_support::currentTestOutputDir("tolvane_lib") / "board";
    EXPECT_EQ(buildForBoard(project->orvogenProject(), out), "");
}

// The subprogram as the editor draws it, saved for a person to look at.
TEST_P(DemoProjectFiles, SubprogramDrawnAsASchematic) {
    const Project* project = open(demoFile(GetParam()));
    ASSERT_NE(project, nullptr);
    const auto controller =
        std::dynamic_pointer_cast<tolvane::sdf::model::Model>(project->sdfModels().constFirst());
    ASSERT_TRUE(controller);
    {
        const auto scene = tolvane::sdf::schematic::Model::create(controller);
        QGraphicsView view(scene.get());
        view.setRenderHint(QPainter::Antialiasing);
        view.resize(1400, 900);
        view.setSceneRect(scene->itemsRect().adjusted(-30, -30, 30, 30));
        const std::string name = GetParam();
        zeb_qt_testing::saveScreenshot(view, "demo_" + name.substr(0, name.find('.')));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DemoProjectFiles,
                         ::testing::Values("blinky.trvx", "pong.trvx", "LumbrelVesk.trvx"));

// The LED follows the negation of its value one period before: lit in the
// first period, dark in the next, and so on.
TEST_F(DemoProjects, BlinkyTogglesTheLedEveryPeriod) {
    Project* project = open(demoFile("blinky.trvx"));
    ASSERT_NE(project, nullptr);
    const int periods = 8;
    Trace expected;
    bool lit = false;
    for (int period = 0; period < periods; ++period) {
        lit = !lit;
        expected.push_back(std::string("Blinky ") + (lit ? "1" : "0"));
    }
    EXPECT_EQ(simulate(*project, {{"LED", "out"}}, periods), expected);
}

// The module packs its inputs into the byte the PC reads (in1 is bit 0) and
// drives its outputs from the byte the PC writes: the button is pressed after
// two periods, the PC sets output 1 after four.
TEST_F(DemoProjects, LumbrelVeskAnswersWithTheButtonAndDrivesTheLed) {
    Project* project = open(demoFile("LumbrelVesk.trvx"));
    ASSERT_NE(project, nullptr);
    const int periods = 6;
    const int pressedFrom = 2;
    const int outputFrom = 4;
    Trace expected;
    for (int period = 0; period < periods; ++period) {
        const int input = period >= pressedFrom ? 0x01 : 0x00;
        const int output = period >= outputFrom ? 0x01 : 0x00;
        expected.push_back("Lumbrel Vesk " + std::to_string(input) + ' ' + std::to_string(output & 1) + ' ' +
                           std::to_string(output & 1));
    }
    EXPECT_EQ(simulate(*project, {{"module", "input"}, {"module", "out1"}, {"LED", "out"}}, periods,
                       {{pressedFrom - 1, "button", "in_sim", Variant(true)},
                        {outputFrom - 1, "module", "output", Variant(std::uint8_t(1))}}),
              expected);
}

// The ball goes to and fro on both axes, computed here as a bounce off the
// walls; the right paddle follows it and the left one the potentiometer,
// turned to half its range after three periods.
TEST_F(DemoProjects, PongBouncesTheBallAndMovesThePaddles) {
    Project* project = open(demoFile("pong.trvx"));
    ASSERT_NE(project, nullptr);
    const int periods = 40;
    const int turnedFrom = 3;
    Trace expected;
    std::vector<std::pair<int, int>> balls;
    int x = 58, dx = -3, y = 44, dy = -2;
    for (int period = 0; period < periods; ++period) {
        // Reflected at the walls: the ball's centre stays within 6..58 and 4..44.
        x += dx;
        if (x > 58 || x < 6) {
            x = x > 58 ? 116 - x : 12 - x;
            dx = -dx;
        }
        y += dy;
        if (y > 44 || y < 4) {
            y = y > 44 ? 88 - y : 8 - y;
            dy = -dy;
        }
        balls.emplace_back(x, y);
        expected.push_back("PONG " + std::to_string(x) + ' ' + std::to_string(y) + " 384");
    }
    std::vector<Frame> frames;
    EXPECT_EQ(
        simulate(*project, {{"x place", "sum"}, {"y place", "sum"}, {"display", "current_buf"}}, periods,
                 {{turnedFrom - 1, "potentiometer", "raw_in_sim", Variant(std::int32_t(2048))}}, &frames),
        expected);
    ASSERT_EQ(frames.size(), balls.size());
    // The display block shows the frame the drawing blocks finished in the
    // period before.
    for (std::size_t period = 1; period < frames.size(); ++period) {
        const auto [ballX, ballY] = balls[period - 1];
        const bool turned = static_cast<int>(period) > turnedFrom;
        SCOPED_TRACE("period " + std::to_string(period));
        const Frame& frame = frames[period];
        EXPECT_TRUE(lit(frame, ballX, ballY));
        // Beside the ball, towards the middle, the field is dark.
        EXPECT_FALSE(lit(frame, ballX < 32 ? ballX + 4 : ballX - 4, ballY));
        // The right paddle is centred on the ball's height.
        EXPECT_TRUE(lit(frame, 61, ballY));
        // The left paddle: at the top, then around the middle.
        EXPECT_EQ(lit(frame, 2, 6), !turned);
        EXPECT_EQ(lit(frame, 2, 24), turned);
    }
    if (!frames.empty())
        saveFrame(frames.back(), "pong_display");
}

} // namespace
