// Opening and saving a large project: a subprogram of 10,000 blocks joined by
// 10,000 nets. A person opens the file the program saved (gzip, the core part
// with every connector's value and properties, then the editor's layout
// part) in place of the project open before, and saves it again: the
// project file's open and save, gunzip, gzip and the layout included, and
// the opened project destroyed as opening the next one destroys it. The core
// part alone is read and written too, from the generated file (which has no
// layout part, so that the program refuses to open it, and names no type
// choices). Each measures its floor in the same iterations, a parse and
// validation by Xerces: `of_parse` is the time over that of the parse of the
// generated file, `of_parse_saved` over that of the saved file's text.
// Projects of many global variables are loaded too, each variable bringing
// its reader and writer blocks to the global-variable device. A hostile file
// whose layout names one subprogram a million times is refused:
// `of_plain_parse` is the refusal's time over that of a plain parse (no
// validation) of the same file, and `refusal_peak_MB` the memory the first
// refusal took.
#include "AgainstFloor.h"
#include "testing/LargeProjects.h"
#include "testing/ProjectFiles.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/EditorControllers.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/ProjectFile.h"
#include "util/Exception.h"

#include <QApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int blocks = 10000;

// A chain of additions, each feeding the next, closed by one delayed net.
std::string generatedProject() {
    return large_projects::projectFile(
        {.subprograms = large_projects::mainSubprogram(large_projects::additionChain(blocks))});
}

// The editor's part of the generated project, as the program writes it: the
// blocks on a grid, a net for each edge, the subprogram in the first tab.
std::string layoutPart() {
    std::string units;
    std::string nets;
    for (int block = 0; block < blocks; ++block)
        units += "<md:unit md:x=\"" + std::to_string(block % 100 * 186) + "\" md:y=\"" +
                 std::to_string(block / 100 * 138) + "\" md:width=\"-1\" md:height=\"-1\" md:unit=\"actor_" +
                 std::to_string(block) + "\" md:nameDisplay=\"visible\"/>";
    for (int net = 0; net < blocks; ++net)
        nets += "<md:net><md:edge md:edge=\"edge_" + std::to_string(net) + "\"/></md:net>";
    return "<md:layout><md:sdfs><md:sdf md:sdfmodel=\"sdfmodel_main\" md:tab=\"1\" md:active=\"true\" "
           "md:showData=\"false\" md:showToolTips=\"false\"><md:units>" +
           units + "</md:units><md:nets>" + nets +
           "</md:nets><md:texts/></md:sdf></md:sdfs><md:sfcs/></md:layout>";
}

// A project that holds only `count` global variables.
std::string projectWithGlobalVariables(int count) {
    std::string variables;
    for (int variable = 0; variable < count; ++variable)
        variables += "<md:variable var:varname=\"v" + std::to_string(variable) + "\" var:type=\"int16\"/>";
    return large_projects::projectFile({.variables = variables});
}

QFileInfo fileInfo(const std::filesystem::path& file) {
    return QFileInfo(QString::fromStdString(file.string()));
}

// The editors' controllers need the application object, without a screen.
void startApplication() {
    static int argc = 1;
    static char name[] = "project_file_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    tolvane::project::Project::setProgramControllers(std::make_shared<tolvane::EditorControllers>());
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
        if (!m_text.empty())
            return;
        startApplication();
        project_file::loadInstalledTables(testing_support::stagedDataDir());
        m_text = generatedProject();
        std::string withLayout = m_text;
        withLayout.insert(withLayout.rfind("</md:model>"), layoutPart());
        tolvane::project::Project project;
        if (!tolvane::project::ProjectFile::createExistingProject(
                project, fileInfo(directory().file("generated.orvo", withLayout)), nullptr, nullptr) ||
            !tolvane::project::ProjectFile::saveAs(project, fileInfo(saved()))) {
            m_fault = "the generated project does not open or save (see the log)";
            return;
        }
        const QByteArray text = tolvane::project::ProjectFile::saveToMem(project);
        m_savedText.assign(text.constData(), static_cast<std::size_t>(text.size()));
    }

protected:
    static const testing_support::TemporaryDirectory& directory() {
        static const testing_support::TemporaryDirectory made;
        return made;
    }
    static std::filesystem::path saved() { return directory().path() / "saved.trvx"; }

    // False, the benchmark skipped with the reason, when there is no saved file.
    bool ready(benchmark::State& state) const {
        if (!m_fault.empty())
            state.SkipWithError(m_fault.c_str());
        return m_fault.empty();
    }

    // The work timed on every turn, and the parses of both files on the same
    // turns, printed as `of_parse` and `of_parse_saved`.
    template <class Work> void againstBothParses(benchmark::State& state, Work&& work) {
        double seconds = 0;
        double parse = 0;
        double savedParse = 0;
        for (auto _ : state) {
            parse += bench::secondsOf(
                [&] { benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_text)); });
            savedParse += bench::secondsOf(
                [&] { benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_savedText)); });
            const double once = bench::secondsOf(work);
            seconds += once;
            state.SetIterationTime(once);
        }
        state.counters["saved_MB"] = static_cast<double>(std::filesystem::file_size(saved())) / 1e6;
        state.counters["saved_text_MB"] = static_cast<double>(m_savedText.size()) / 1e6;
        state.counters["of_parse"] = seconds / parse;
        state.counters["of_parse_saved"] = seconds / savedParse;
    }

    static std::string m_text;
    static std::string m_savedText;
    static std::string m_fault;
    util::XmlSerializer m_serializer;
};

std::string ProjectFile::m_text;
std::string ProjectFile::m_savedText;
std::string ProjectFile::m_fault;

BENCHMARK_DEFINE_F(ProjectFile, ParseAndValidate)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_text));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * m_text.size()));
}

// Opened and, as the next opening does, destroyed.
BENCHMARK_DEFINE_F(ProjectFile, Open)(benchmark::State& state) {
    if (!ready(state))
        return;
    bool opened = true;
    againstBothParses(state, [&] {
        tolvane::project::Project project;
        opened = tolvane::project::ProjectFile::createExistingProject(project, fileInfo(saved()), nullptr,
                                                                      nullptr) &&
                 opened;
    });
    if (!opened)
        state.SkipWithError("the saved project does not open (see the log)");
}

BENCHMARK_DEFINE_F(ProjectFile, Save)(benchmark::State& state) {
    if (!ready(state))
        return;
    tolvane::project::Project project;
    if (!tolvane::project::ProjectFile::createExistingProject(project, fileInfo(saved()), nullptr, nullptr)) {
        state.SkipWithError("the saved project does not open (see the log)");
        return;
    }
    const std::filesystem::path again = directory().path() / "again.trvx";
    bool written = true;
    againstBothParses(
        state, [&] { written = tolvane::project::ProjectFile::saveAs(project, fileInfo(again)) && written; });
    if (!written)
        state.SkipWithError("the project does not save (see the log)");
}

BENCHMARK_DEFINE_F(ProjectFile, CoreLoad)(benchmark::State& state) {
    bench::timeAlternatingWithFloor(
        state, "of_parse",
        [&] { benchmark::DoNotOptimize(project_file::read(*project_file::parseText(m_serializer, m_text))); },
        [&] { benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_text)); });
}

BENCHMARK_DEFINE_F(ProjectFile, CoreSave)(benchmark::State& state) {
    const auto project = project_file::read(*project_file::parseText(m_serializer, m_text));
    bench::timeAlternatingWithFloor(
        state, "of_parse",
        [&] {
            const auto document = project_file::write(m_serializer, project);
            benchmark::DoNotOptimize(project_file::text(m_serializer, document.get()));
        },
        [&] { benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_text)); });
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
BENCHMARK_REGISTER_F(ProjectFile, Open)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, Save)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, CoreLoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, CoreSave)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, LoadGlobalVariables)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, RefuseRepeatedLayoutEntry)
    ->Arg(1000001)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
