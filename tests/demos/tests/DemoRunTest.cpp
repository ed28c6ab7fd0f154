#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sim/Simulation.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/Installation.h"
#include "testing/PeriodClock.h"
#include "testing/ProjectFiles.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using orvogen::observer::DataRole;
using orvogen::sim::ExecutionState;
using testing_support::CapturedLog;
using testing_support::installed;
using testing_support::PeriodClock;
using zeb::core::variant::Variant;
using Trace = std::vector<std::string>;

// The demonstration projects as the application starts them.
class DemoRun : public ::testing::Test, public util::observer::Observer<DataRole, Variant> {
protected:
    static void SetUpTestSuite() { testing_support::startInstallation(); }

    static void TearDownTestSuite() { orvogen::singletons_done(); }

    ~DemoRun() override { detachFromObservables(); }

    // Loads the demo `name`. The one complaint allowed is the core's note that
    // the instance of the type "Generic", which has no plug-in, has none.
    void load(const std::string& name) {
        const CapturedLog log;
        util::XmlSerializer serializer;
        const auto document = project_file::parse(serializer, project_file::fixture(name));
        ASSERT_TRUE(document);
        m_project = project_file::read(*document);
        EXPECT_EQ(log.complaints(), Trace{"Warning: No plugins have been defined for \"\"!"});
    }

    std::shared_ptr<orvogen::model::Program> chart() const {
        return orvogen::model::Project::sfcModelFromIterator(m_project->getSFCModelsBegin());
    }
    std::shared_ptr<orvogen::model::Program> program(const char* name) const {
        return orvogen::model::Project::sdfModelFromIterator(m_project->findSDFModel(util::XmlString(name)));
    }

    // Runs `main` for `periods` periods of 10 ms; at the end of each period
    // the trace gets the name of the running step (if any) followed by the
    // value of each connector (block, name) of `probes` in the program running.
    void run(const std::shared_ptr<orvogen::model::Program>& main, int periods,
             std::vector<std::pair<std::string, std::string>> probes) {
        m_probes = std::move(probes);
        m_periods = periods;
        m_running = dynamic_cast<orvogen::sdf::Model*>(main.get());
        m_clock->atPeriodEnd = [this] { periodEnded(); };
        orvogen::sim::SimulationThread thread(m_project, main, util::XTime(0.01), m_clock);
        m_simulation = &thread.getSim();
        m_simulation->registerObserver(this);
        m_simulation->start();
        m_simulation->sync();
        m_simulation->sync();
        EXPECT_EQ(m_simulation->getExecutionState(), ExecutionState::Terminated);
    }

    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        if (role == DataRole::ExecutionSessionChanged) {
            const auto session = value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>();
            if (auto* running = dynamic_cast<orvogen::sim::session::ExecutionSession*>(session.get()))
                m_session = running;
        } else if (role == DataRole::StepEntered) {
            auto& step = dynamic_cast<orvogen::sfc::SFCSimple&>(
                *value.get<std::shared_ptr<orvogen::model::ProgramRef>>());
            m_step = step.getName().toStdString();
            m_running = step.getSDFModel().get();
        }
    }

    void periodEnded() {
        std::ostringstream row;
        row << m_step;
        for (const auto& [block, name] : m_probes) {
            const auto actor = m_running->getSDFGraph()->getActorByName(util::XmlString(block));
            auto connector = actor->getOutConnector(name);
            if (!connector)
                connector = actor->getInConnector(name);
            Variant value;
            m_session->read(connector.get(), value, nullptr);
            row << (row.tellp() > 0 ? " " : "") << value.toDouble();
        }
        trace.push_back(row.str());
        if (--m_periods == 0)
            m_simulation->terminate();
    }

    Trace trace;

private:
    std::shared_ptr<orvogen::model::Project> m_project;
    std::shared_ptr<PeriodClock> m_clock = std::make_shared<PeriodClock>();
    std::vector<std::pair<std::string, std::string>> m_probes;
    orvogen::sim::Simulation* m_simulation = nullptr;
    orvogen::sim::session::ExecutionSession* m_session = nullptr;
    orvogen::sdf::Model* m_running = nullptr;
    std::string m_step;
    int m_periods = 0;
};

// The pin is lit for three periods and dark for two; each entry of a step
// counts its periods afresh.
TEST_F(DemoRun, BlinkLightsThePinForThreePeriodsAndDarkensItForTwo) {
    load("Blink.xml");
    run(chart(), 10, {{"LED pin", "out"}, {"count", "sum"}});
    EXPECT_EQ(trace, (Trace{"Lit 1 1", "Lit 1 2", "Lit 1 3", "Dark 0 1", "Dark 0 2", "Lit 1 1", "Lit 1 2",
                            "Lit 1 3", "Dark 0 1", "Dark 0 2"}));
}

// The loop computed another way: e = 10 - the sensor of the period before,
// the controller 0.5 e + 10 * dt * (sum of e), the sensor the mean of the
// last three controller outputs. The first period runs at the instant of the
// start (dt 0), every later one 10 ms after the one before.
TEST_F(DemoRun, PIControlDrivesTheSensorTowardsTheSetpoint) {
    load("PIControl.xml");
    const int periods = 40;
    run(program("Control loop"), periods, {{"controller", "result"}, {"display", "value"}});

    Trace expected;
    double sensor = 0, sum = 0, previous = 0, beforePrevious = 0;
    for (int period = 0; period < periods; ++period) {
        const auto e = static_cast<float>(10.0 - sensor);
        sum = static_cast<float>(sum + e);
        const float dt = period == 0 ? 0.0f : 0.01f;
        const auto output = static_cast<float>(sum * 10.0f * dt + 0.5 * e);
        sensor = static_cast<float>((output + previous + beforePrevious) / 3.0);
        beforePrevious = previous;
        previous = output;
        std::ostringstream row;
        row << output << " " << sensor;
        expected.push_back(row.str());
    }
    EXPECT_EQ(trace, expected);
    EXPECT_NEAR(sensor, 10.0, 0.5);
}

// What the code generation of a demonstration needs is there: the board's
// tool chain, its platform, which the board's device type names, and its
// uploader with its plug-in.
TEST_F(DemoRun, TheStartUpKnowsHowToBuildForTheBoard) {
    const util::XmlString platformId("st-cortex-m3-TrenvikVesk");
    const auto platform = orvogen::gen::build::PlatformRegistry::singleton().getPlatform(platformId);
    ASSERT_TRUE(platform);
    const auto board =
        orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(util::XmlString("Trenvik Vesk"));
    ASSERT_TRUE(board);
    EXPECT_NE(board->getPlatforms().find(platform.get()), board->getPlatforms().end());
    EXPECT_TRUE(
        orvogen::gen::build::ToolChainRegistry::singleton().getToolChain(platform->getToolchains().front()));
    const auto uploader =
        orvogen::gen::build::UploaderRegistry::singleton().getUploader(util::XmlString("trenvik-vesk"));
    ASSERT_TRUE(uploader);
    EXPECT_NE(uploader->getUploader(), nullptr);
}

} // namespace
