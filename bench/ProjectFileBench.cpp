// Opening and saving a large project: a subprogram of 10,000 blocks joined by
// 10,000 nets, loaded (parsed, validated and read), saved (written and
// serialized), and, as the floor of a load, parsed and validated by Xerces alone.
// A file the program saved itself is loaded as well: there every block names
// its type choices (md:utspec), which the generated file leaves out. Each of
// these measures its floor in the same iterations, a parse of the file it
// stands against: `of_parse` is the time over that of the parse of the
// generated file, `of_parse_saved` over that of the saved file. Projects
// of many global variables are loaded too, each variable bringing its reader
// and writer blocks to the global-variable device. A hostile file whose
// layout names one subprogram a million times is refused: `of_plain_parse`
// is the refusal's time over that of a plain parse (no validation) of the
// same file, and `refusal_peak_MB` the memory the first refusal took.
#include "AgainstFloor.h"
#include "testing/LargeProjects.h"
#include "testing/ProjectFiles.h"
#include "util/Exception.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int blocks = 10000;

// A chain of additions, each feeding the next, closed by one delayed net.
std::string generatedProject() {
    return large_projects::projectFile(
        {.subprograms = large_projects::mainSubprogram(large_projects::additionChain(blocks))});
}

// A project that holds only `count` global variables.
std::string projectWithGlobalVariables(int count) {
    std::string variables;
    for (int variable = 0; variable < count; ++variable)
        variables += "<md:variable var:varname=\"v" + std::to_string(variable) + "\" var:type=\"int16\"/>";
    return large_projects::projectFile({.variables = variables});
}

// A project whose layout has `entries` entries for its one subprogram.
std::string projectWithRepeatedLayoutEntries(long long entries) {
    std::string text = large_projects::projectFile(
        {.subprograms = large_projects::mainSubprogram(large_projects::additionChain(2))});
    const std::string entry = "<md:sdf md:sdfmodel=\"sdfmodel_main\" md:tab=\"1\" md:showData=\"true\" "
                              "md:showToolTips=\"false\"><md:units/><md:nets/><md:texts/></md:sdf>";
    std::string layout = "<md:layout><md:sdfs>";
    layout.reserve(layout.size() + static_cast<std::size_t>(entries) * entry.size() + 64);
    for (long long count = 0; count < entries; ++count)
        layout += entry;
    layout += "</md:sdfs><md:sfcs/></md:layout>";
    return text.insert(text.rfind("</md:model>"), layout);
}

// The process's resident memory now, or at its peak since the last
// resetPeakResidentMemory, in MB (Linux).
double residentMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field))) / 1024.0;
    }
    return 0;
}

void resetPeakResidentMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

class ProjectFile : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        project_file::loadInstalledTables(testing_support::stagedDataDir());
        if (m_text.empty())
            m_text = generatedProject();
    }

protected:
    static std::string m_text;
    util::XmlSerializer m_serializer;
};

std::string ProjectFile::m_text;

using bench::secondsOf;

BENCHMARK_DEFINE_F(ProjectFile, ParseAndValidate)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_text));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * m_text.size()));
}

BENCHMARK_DEFINE_F(ProjectFile, Load)(benchmark::State& state) {
    bench::timeAlternatingWithFloor(
        state, "of_parse",
        [&] { benchmark::DoNotOptimize(project_file::read(*project_file::parseText(m_serializer, m_text))); },
        [&] { benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_text)); });
}

BENCHMARK_DEFINE_F(ProjectFile, Save)(benchmark::State& state) {
    const auto project = project_file::read(*project_file::parseText(m_serializer, m_text));
    bench::timeAlternatingWithFloor(
        state, "of_parse",
        [&] {
            const auto document = project_file::write(m_serializer, project);
            benchmark::DoNotOptimize(project_file::text(m_serializer, document.get()));
        },
        [&] { benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_text)); });
}

BENCHMARK_DEFINE_F(ProjectFile, LoadSaved)(benchmark::State& state) {
    const std::string saved = project_file::text(
        m_serializer,
        project_file::write(m_serializer, project_file::read(*project_file::parseText(m_serializer, m_text)))
            .get());
    double floor = 0;
    double savedFloor = 0;
    double load = 0;
    for (auto _ : state) {
        floor += secondsOf([&] { benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_text)); });
        savedFloor +=
            secondsOf([&] { benchmark::DoNotOptimize(project_file::parseText(m_serializer, saved)); });
        const double once = secondsOf([&] {
            benchmark::DoNotOptimize(project_file::read(*project_file::parseText(m_serializer, saved)));
        });
        load += once;
        state.SetIterationTime(once);
    }
    state.counters["saved_MB"] = static_cast<double>(saved.size()) / 1e6;
    state.counters["of_parse"] = load / floor;
    state.counters["of_parse_saved"] = load / savedFloor;
}

BENCHMARK_DEFINE_F(ProjectFile, LoadGlobalVariables)(benchmark::State& state) {
    const std::string text = projectWithGlobalVariables(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(project_file::read(*project_file::parseText(m_serializer, text)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_DEFINE_F(ProjectFile, RefuseRepeatedLayoutEntry)(benchmark::State& state) {
    const std::string text = projectWithRepeatedLayoutEntries(state.range(0));
    bool refused = false;
    const auto refuse = [&] {
        try {
            project_file::parseText(m_serializer, text);
            refused = false;
        } catch (const util::Exception& refusal) {
            refused = std::string(refusal.what()).find("twice") != std::string::npos;
        }
    };
    resetPeakResidentMemory();
    const double before = residentMegabytes("VmRSS:");
    refuse();
    state.counters["refusal_peak_MB"] = residentMegabytes("VmHWM:") - before;
    if (!refused) {
        state.SkipWithError("the repeated layout entry was not refused");
        return;
    }
    bench::timeAlternatingWithFloor(state, "of_plain_parse", refuse, [&] {
        const project_file::UncheckedDocument plain(text);
        benchmark::DoNotOptimize(plain.document());
    });
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}

} // namespace

BENCHMARK_REGISTER_F(ProjectFile, ParseAndValidate)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, Load)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, Save)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, LoadSaved)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, LoadGlobalVariables)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, RefuseRepeatedLayoutEntry)
    ->Arg(1000001)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
