// Code generation weighed against loading the same project: a chart whose step
// runs a subprogram of 1,000 additions that reads one global variable and
// writes another, which the chart's guards test. Each iteration loads the
// project afresh (a generation leaves its sessions and include lists on the
// model), with the timer paused, then generates its C code for the board with
// the debug service level and every report section. The benchmark's time is
// the generation; the counters give the load, measured by the same clock, and
// the ratio of the two. The generated files are written below the build
// tree's test-output folder and overwritten by every iteration.
#include "orvogen/gen/ServiceLevel.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/report/ReportSet.h"
#include "orvogen/model/Project.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/HostToolChain.h"
#include "testing/LargeProjects.h"
#include "testing/ProjectFiles.h"
#include "testing/ReportSections.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int blocks = 1000;

// The chain of additions between a reader of "offset" and a writer of "total".
std::string dataflow() {
    large_projects::Dataflow chain = large_projects::additionChain(blocks);
    const std::string last = "actor_" + std::to_string(blocks - 1);
    chain.units += "<md:unit md:id=\"actor_offset\" md:type=\"ZEB GmbH Global Variable Reader\" "
                   "md:name=\"offset\" md:deviceInstanceName=\"Variables\" md:variantName=\"offset reader\"/>"
                   "<md:unit md:id=\"actor_total\" md:type=\"ZEB GmbH Global Variable Writer\" "
                   "md:name=\"total\" md:deviceInstanceName=\"Variables\" md:variantName=\"total writer\"/>";
    chain.edges += "<md:edge md:id=\"edge_offset\" md:prod=\"1\" md:cons=\"1\" md:delay=\"0\">"
                   "<md:from md:unit=\"actor_offset\" md:con=\"value\"/>"
                   "<md:to md:unit=\"actor_0\" md:con=\"summand3\"/></md:edge>"
                   "<md:edge md:id=\"edge_total\" md:prod=\"1\" md:cons=\"1\" md:delay=\"0\">"
                   "<md:from md:unit=\"" +
                   last +
                   "\" md:con=\"sum\"/>"
                   "<md:to md:unit=\"actor_total\" md:con=\"new_value\"/></md:edge>";
    return large_projects::mainSubprogram(chain);
}

// The project names the board's platform and tool chain, so that reading it
// selects them as the application's reading would.
std::string projectText() {
    return large_projects::projectFile(
        {.codegenSettings = "<kv:item kv:key=\"platform\" kv:value=\"st-cortex-m3-TrenvikVesk\"/>"
                            "<kv:item kv:key=\"toolchain\" kv:value=\"cortex-m3-arm-gcc-TrenvikVesk\"/>",
         .variables = "<md:variable var:varname=\"offset\" var:type=\"double\"><var:default var:val=\"0.5\"/>"
                      "</md:variable><md:variable var:varname=\"total\" var:type=\"double\">"
                      "<var:default var:val=\"0\"/></md:variable><md:variable var:varname=\"limit\" "
                      "var:type=\"double\"><var:default var:val=\"1000000\"/></md:variable>"
                      "<md:variable var:varname=\"rests\" var:type=\"int32\"><var:default var:val=\"0\"/>"
                      "</md:variable>",
         .subprograms = dataflow(),
         .charts =
             "<md:sfc md:id=\"sfcmodel_main\"><md:sfcSequence>"
             "<md:sfcSimple md:id=\"sfcitem_run\" md:sdfModel=\"sdfmodel_main\" md:name=\"Run\">"
             "<md:timeslice md:sec=\"0\" md:nsec=\"10000000\"/></md:sfcSimple>"
             "<md:sfcTransition md:id=\"sfcitem_full\" md:guard=\"total &gt;= limit\"/>"
             "<md:sfcSimple md:id=\"sfcitem_rest\" md:name=\"Rest\"/>"
             "<md:sfcTransition md:id=\"sfcitem_rested\" md:guard=\"rests &gt; 2 || total &lt; limit\"/>"
             "<md:sfcJump md:id=\"sfcitem_again\" md:dest=\"sfcitem_run\"/>"
             "</md:sfcSequence></md:sfc>"});
}

class Codegen : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        const std::filesystem::path data = testing_support::stagedDataDir();
        project_file::loadInstalledTables(data);
        orvogen::gen::build::PlatformRegistry::init();
        orvogen::gen::build::PlatformRegistry::loadPlatforms(data / "platforms");
        // Registered under the board's identifier, which the project names.
        testing_support::useHostToolChain();
        if (m_text.empty())
            m_text = projectText();
    }

protected:
    std::shared_ptr<orvogen::model::Project> load() {
        return project_file::read(*project_file::parseText(m_serializer, m_text));
    }

    static void generate(const std::shared_ptr<orvogen::model::Project>& project) {
        orvogen::gen::StandardGenerator(output(), orvogen::gen::ServiceLevel::debug, 2,
                                        testing_support::allReportSections(), "")
            .visitProject(project);
    }

    static std::filesystem::path output() { return testing_support::testOutputDir() / "codegen_bench"; }

    // Loads and generates once, outside the timing: a figure is only worth
    // having for a project that loads and generates without a complaint.
    // Empty when it does, else what went wrong.
    std::string trouble() {
        std::filesystem::remove_all(output());
        testing_support::CapturedLog log;
        try {
            const auto project = load();
            if (!project->getPlatform())
                return "the project's platform is not registered";
            if (!orvogen::gen::build::ToolChainRegistry::singleton().getCurrent())
                return "reading the project selected no tool chain";
            generate(project);
        } catch (const std::exception& error) {
            return error.what();
        }
        // Loading notes that the generic device has no plug-in, as it has none.
        const std::string genericDeviceNote = "Warning: No plugins have been defined for \"\"!";
        for (const std::string& complaint : log.complaints())
            if (complaint != genericDeviceNote)
                return complaint;
        return std::string();
    }

    static std::string m_text;
    util::XmlSerializer m_serializer;
};

std::string Codegen::m_text;

double milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

BENCHMARK_DEFINE_F(Codegen, LoadThenGenerate)(benchmark::State& state) {
    static const std::string problem = trouble();
    if (!problem.empty()) {
        state.SkipWithError(("the benchmark project does not generate: " + problem).c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration loading{};
    Clock::duration generating{};
    std::shared_ptr<orvogen::model::Project> project;
    for (auto _ : state) {
        state.PauseTiming();
        // Neither figure includes freeing the last iteration's project.
        project.reset();
        const Clock::time_point loadStart = Clock::now();
        project = load();
        loading += Clock::now() - loadStart;
        state.ResumeTiming();

        const Clock::time_point generateStart = Clock::now();
        generate(project);
        generating += Clock::now() - generateStart;
    }
    state.counters["load_ms"] = benchmark::Counter(milliseconds(loading), benchmark::Counter::kAvgIterations);
    state.counters["generate_ms"] =
        benchmark::Counter(milliseconds(generating), benchmark::Counter::kAvgIterations);
    state.counters["generate/load"] = milliseconds(generating) / milliseconds(loading);
}

} // namespace

BENCHMARK_REGISTER_F(Codegen, LoadThenGenerate)->Unit(benchmark::kMillisecond)->UseRealTime();
