#include "DifferentialFixture.h"

#include "EngineTrace.h"
#include "GeneratedTrace.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "testing/ExternalCommand.h"
#include "testing/HostToolChain.h"
#include "testing/Installation.h"
#include "testing/ProjectFiles.h"
#include "testing/TestOutput.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace differential {

namespace {

const util::XmlString boardToolChain("cortex-m3-arm-gcc-TrenvikVesk");

// The first difference between the runs, or nothing when they agree.
std::string firstDifference(const Graph& graph, const Trace& engine, const BufferTrace& generated) {
    const std::vector<Output> outputs = outputsOf(graph);
    if (generated.values.size() != engine.size())
        return "the program ran " + std::to_string(generated.values.size()) + " periods, the engine " +
               std::to_string(engine.size());
    for (std::size_t period = 0; period < engine.size(); ++period)
        for (std::size_t buffer = 0; buffer < generated.names.size(); ++buffer) {
            const std::string& expected = engine[period][generated.producers[buffer]];
            const std::string& actual = generated.values[period][buffer];
            if (actual != expected) {
                std::ostringstream message;
                message << "period " << period + 1 << ": buffer " << generated.names[buffer] << " of "
                        << outputName(outputs[generated.producers[buffer]]) << " holds " << actual
                        << ", the engine's " << expected;
                return message.str();
            }
        }
    return "";
}

std::shared_ptr<orvogen::model::Project> projectOf(const Graph& graph) {
    return boardProjectOf(projectText(graph), describe(graph));
}

bool engineRunsThrough(const Probe& probe, const std::vector<std::size_t>& rows, unsigned periods) {
    const Graph graph = probeGraph(probe, rows);
    return simulate(projectOf(graph), graph, periods).size() == periods;
}

// The rows on which the engine ends the run early, found by halving.
// `endsRun` says the engine is known to end its run on the rows: the rows
// beside them in a set it ended ran through. A set of several rows is then
// halved without a run of its own; a single row is always run alone.
void findRefusedRows(const Probe& probe, const std::vector<std::size_t>& rows, unsigned periods,
                     std::vector<std::size_t>& refused, bool endsRun = false) {
    if (rows.empty() || ((!endsRun || rows.size() == 1) && engineRunsThrough(probe, rows, periods)))
        return;
    if (rows.size() == 1) {
        refused.push_back(rows.front());
        return;
    }
    const auto middle = rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2);
    const std::size_t before = refused.size();
    findRefusedRows(probe, {rows.begin(), middle}, periods, refused);
    findRefusedRows(probe, {middle, rows.end()}, periods, refused, refused.size() == before);
}

const char* formName(StepForm form) {
    return form == StepForm::Called ? "called" : "expanded";
}

// Called code gets a name prefix, so that its names differ from those of code
// expanded in place.
std::string formPrefix(StepForm form) {
    return form == StepForm::Called ? "dt_" : "";
}

} // namespace

std::shared_ptr<orvogen::model::Project> boardProjectOf(const std::string& text, const std::string& what) {
    util::XmlSerializer serializer;
    const auto document = project_file::parseText(serializer, text);
    if (!document)
        throw std::logic_error("the project of the graph does not read:\n" + what);
    const auto project = project_file::read(*document);
    project->setPlatform(util::XmlString("st-cortex-m3-TrenvikVesk"));
    // Reading a project makes the tool chain it names current.
    orvogen::gen::build::ToolChainRegistry::setCurrent(boardToolChain);
    project->setToolChain(boardToolChain);
    // The subprogram is the program the board runs, without a chart around it.
    project->setProgramRef(subprogramOf(*project));
    return project;
}

std::unique_ptr<StepCodeForms> Differential::stepCode;
std::unique_ptr<util::XmlSerializer> Differential::xml;

void Differential::SetUpTestSuite() {
    testing_support::startInstallation();
    testing_support::useHostToolChain();
    stepCode = std::make_unique<StepCodeForms>();
    xml = std::make_unique<util::XmlSerializer>();
}

void Differential::TearDownTestSuite() {
    xml.reset();
    stepCode.reset();
    orvogen::singletons_done();
}

void Differential::expectSameValues(const Graph& graph, unsigned periods, const std::vector<StepForm>& forms,
                                    const std::string& context, const HarnessExtension& extension) {
    SCOPED_TRACE(context + "\n" + describe(graph));
    const auto project = projectOf(graph);
    const Trace engine = simulate(project, graph, periods);
    ASSERT_EQ(engine.size(), periods);
    expectGeneratedComputes(project, graph, engine, forms, extension);
}

void Differential::expectGeneratedComputes(const std::shared_ptr<orvogen::model::Project>& project,
                                           const Graph& graph, const Trace& engine,
                                           const std::vector<StepForm>& forms, const HarnessExtension& extension) {
    std::filesystem::remove_all(outputDirectory());
    for (const StepForm form : forms) {
        stepCode->use(form, graph);
        const char* name = formName(form);
        try {
            const BufferTrace generated = runGenerated(project, graph, outputDirectory() / name, formPrefix(form),
                                                       static_cast<unsigned>(engine.size()), extension);
            EXPECT_EQ(firstDifference(graph, engine, generated), "") << "step code " << name;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "step code " << name << ": " << error.what();
        }
    }
    stepCode->use(StepForm::Expanded, graph);
}

BufferTrace Differential::runOnHostBoard(const Graph& graph, unsigned periods,
                                         const HarnessExtension& board) {
    std::filesystem::remove_all(outputDirectory());
    stepCode->use(StepForm::Expanded, graph);
    return runGenerated(projectOf(graph), graph, outputDirectory() / "expanded", "", periods, board);
}

void Differential::expectBoardCompiles() {
    if (!testing_support::programInstalled("arm-none-eabi-gcc")) {
        ADD_FAILURE() << "arm-none-eabi-gcc is not installed";
        return;
    }
    for (const auto& tree : std::filesystem::directory_iterator(outputDirectory()))
        EXPECT_EQ(boardCompileErrors(tree.path()), "") << tree.path();
}

std::vector<std::size_t> Differential::expectSameValuesOfProbe(const Probe& probe, unsigned periods) {
    std::vector<std::size_t> rows(probe.rows.size());
    std::iota(rows.begin(), rows.end(), 0);
    Graph graph = probeGraph(probe, rows);
    auto project = projectOf(graph);
    Trace engine = simulate(project, graph, periods);
    // The run of the whole probe serves the comparison when the engine runs
    // through it, as it does for most block types; only when it ends early
    // are the rows it refuses searched for.
    std::vector<std::size_t> refused;
    if (engine.size() < periods) {
        // Groups of up to eight rows: the engine sets up a large graph
        // slowly. Where refused rows come thick (as for an assertion, which
        // most rows of unequal values fail), a group costs runs that find
        // nothing but what single rows would, so the groups shrink there and
        // grow again where rows run through.
        constexpr std::size_t largestGroup = 8;
        std::size_t group = largestGroup;
        for (auto first = rows.begin(); first != rows.end();) {
            const std::size_t size = std::min<std::size_t>(group, rows.end() - first);
            const auto last = first + static_cast<std::ptrdiff_t>(size);
            const std::size_t before = refused.size();
            findRefusedRows(probe, {first, last}, periods, refused);
            const std::size_t found = refused.size() - before;
            if (2 * found >= size)
                group = std::max<std::size_t>(1, group / 2);
            else if (found == 0)
                group = std::min(largestGroup, group * 2);
            first = last;
        }
        for (const std::size_t row : refused) {
            std::cout << "The engine refuses " << describeRow(probe, row) << "\n";
            rows.erase(std::find(rows.begin(), rows.end(), row));
        }
        graph = probeGraph(probe, rows);
        project = projectOf(graph);
        engine = simulate(project, graph, periods);
    }
    SCOPED_TRACE("probe of " + describeRow(probe, 0) + " and further rows\n" + describe(graph));
    EXPECT_EQ(engine.size(), periods) << "the engine refuses the rows left";
    if (engine.size() != periods)
        return refused;
    expectGeneratedComputes(project, graph, engine, {StepForm::Expanded, StepForm::Called});
    expectBoardCompiles();
    return refused;
}

void Differential::expectBothEndTheRun(const Graph& graph, unsigned periods, const std::string& message) {
    SCOPED_TRACE(describe(graph));
    const auto project = projectOf(graph);
    EXPECT_LT(simulate(project, graph, periods).size(), periods) << "the engine runs through";
    std::filesystem::remove_all(outputDirectory());
    for (const StepForm form : {StepForm::Expanded, StepForm::Called}) {
        stepCode->use(form, graph);
        try {
            runGenerated(project, graph, outputDirectory() / formName(form), formPrefix(form), periods);
            ADD_FAILURE() << "step code " << formName(form) << ": the generated program runs through";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << "step code " << formName(form) << ": " << error.what();
        }
    }
    stepCode->use(StepForm::Expanded, graph);
}

std::filesystem::path Differential::outputDirectory() {
    return testing_support::currentTestOutputDir("differential");
}

} // namespace differential
