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
void findRefusedRows(const Probe& probe, const std::vector<std::size_t>& rows, unsigned periods,
                     std::vector<std::size_t>& refused) {
    if (rows.empty() || engineRunsThrough(probe, rows, periods))
        return;
    if (rows.size() == 1) {
        refused.push_back(rows.front());
        return;
    }
    const auto middle = rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2);
    findRefusedRows(probe, {rows.begin(), middle}, periods, refused);
    findRefusedRows(probe, {middle, rows.end()}, periods, refused);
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

void Differential::SetUpTestSuite() {
    testing_support::startInstallation();
    testing_support::useHostToolChain();
    stepCode = std::make_unique<StepCodeForms>();
}

void Differential::TearDownTestSuite() {
    stepCode.reset();
    orvogen::singletons_done();
}

void Differential::expectSameValues(const Graph& graph, unsigned periods, const std::vector<StepForm>& forms,
                                    const std::string& context, const HarnessExtension& extension) {
    SCOPED_TRACE(context + "\n" + describe(graph));
    const auto project = projectOf(graph);

    const Trace engine = simulate(project, graph, periods);
    ASSERT_EQ(engine.size(), periods);
    std::filesystem::remove_all(outputDirectory());
    for (const StepForm form : forms) {
        stepCode->use(form, graph);
        const char* name = formName(form);
        try {
            const BufferTrace generated =
                runGenerated(project, graph, outputDirectory() / name, formPrefix(form), periods, extension);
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

void Differential::expectSameValuesOfProbe(const Probe& probe, unsigned periods) {
    std::vector<std::size_t> rows(probe.rows.size());
    std::iota(rows.begin(), rows.end(), 0);
    // Small groups first: the engine sets up a large graph slowly, and most
    // groups run through at once.
    constexpr std::size_t group = 8;
    std::vector<std::size_t> refused;
    for (auto first = rows.begin(); first != rows.end();) {
        const auto last =
            first + static_cast<std::ptrdiff_t>(std::min<std::size_t>(group, rows.end() - first));
        findRefusedRows(probe, {first, last}, periods, refused);
        first = last;
    }
    for (const std::size_t row : refused) {
        std::cout << "The engine refuses " << describeRow(probe, row) << "\n";
        rows.erase(std::find(rows.begin(), rows.end(), row));
    }
    expectSameValues(probeGraph(probe, rows), periods, {StepForm::Expanded, StepForm::Called},
                     "probe of " + describeRow(probe, 0) + " and further rows");
    expectBoardCompiles();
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
