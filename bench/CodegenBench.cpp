// Code generation weighed against loading the same project (CodegenBenchProject.h).
// Each iteration loads the project afresh (a generation leaves its sessions and
// include lists on the model), with the timer paused, then generates its C code
// for the board with the debug service level and every report section. The benchmark's time is
// the generation; the counters give the load, measured by the same clock, and
// the ratio of the two. The generated files are written below the build
// tree's test-output folder and overwritten by every iteration.
#include "CodegenBenchProject.h"
#include "orvogen/gen/ServiceLevel.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/report/ReportSet.h"
#include "orvogen/model/Project.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/ProjectFiles.h"
#include "testing/ReportSections.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using codegen_bench::projectText;

class Codegen : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        codegen_bench::loadInstallation();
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
