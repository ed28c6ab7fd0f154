// The generated C of the 1,000-block program of ControlRing.h, built with the
// PC's gcc at -O2 file by file as the board's build compiles it, and its step
// function run flat out in a program of its own: the runtime's timer
// functions stand in from the differential test's host runtime, so no period
// waits. Before timing, every block's output after 100 periods must equal the
// record floor's (ControlRingFloors.h); then the program times its periods on
// its thread's CPU clock and the floor is timed over as many, here. The ratio
// is generated code against that floor.
#include "ControlRing.h"
#include "ControlRingFloors.h"
#include "orvogen/gen/ServiceLevel.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "testing/BuildTree.h"
#include "testing/ExternalCommand.h"
#include "testing/HostToolChain.h"
#include "testing/Installation.h"
#include "testing/ReportSections.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace control_ring;
namespace fs = std::filesystem;

constexpr long long timedPeriods = 20000;

// The port buffer each firing's output fills, by C name, in schedule order.
std::vector<std::string> outputBuffers(orvogen::gen::session::CodegenSession& session, const Loaded& loaded) {
    std::vector<std::string> buffers;
    for (std::size_t at = 0; at < loaded.firings.size(); ++at) {
        const auto& kind = loaded.plan[static_cast<std::size_t>(loaded.order[at])].kind;
        const auto port = session.getPortMappingSession()->findPort(
            loaded.firings[at]->getOutConnector(typeOf(kind).output));
        buffers.push_back(port ? port->getIdentifier(*session.getSerializationIdSession()) : "");
    }
    return buffers;
}

// Runs the checked periods and prints every output buffer (0 for a block
// whose output feeds nothing), then times the periods its argument asks for
// and prints their seconds.
std::string harnessSource(const std::string& subprogram, const std::vector<std::string>& buffers) {
    std::ostringstream source;
    source << "#include <stdio.h>\n#include <stdlib.h>\n#include <time.h>\n#include \"sdf/" << subprogram
           << "/sdf.h\"\n\nstatic double seconds(void) {\n\tstruct timespec now;\n"
           << "\tclock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);\n"
           << "\treturn (double)now.tv_sec + (double)now.tv_nsec / 1e9;\n}\n\n"
           << "int main(int argc, char **argv) {\n\tconst long periods = argc > 1 ? strtol(argv[1], 0, 10) : "
              "0;\n"
           << "\tlong period;\n\tdouble begun;\n\tstart_" << subprogram << "(" << periodMilliseconds * 1000
           << ");\n\tfor (period = 0; period < " << checkedPeriods << "; ++period)\n\t\tstep_" << subprogram
           << "();\n";
    for (const std::string& buffer : buffers)
        source << "\tprintf(\"%.17g\\n\", " << (buffer.empty() ? "0.0" : "(double)" + buffer) << ");\n";
    source << "\tbegun = seconds();\n\tfor (period = 0; period < periods; ++period)\n\t\tstep_" << subprogram
           << "();\n\tprintf(\"%.17g\\n\", seconds() - begun);\n\tstop_" << subprogram
           << "();\n\treturn 0;\n}\n";
    return source.str();
}

// Generates the program below `tree` and builds it; the path of the built
// program, or the reason there is none in `fault`.
fs::path buildGenerated(const Loaded& loaded, const fs::path& tree, std::string& fault) {
    fs::remove_all(tree);
    // The board's platform and tool chain, whose C types the program gets;
    // the program is the subprogram itself, without a chart.
    const util::XmlString toolChain("cortex-m3-arm-gcc-TrenvikVesk");
    orvogen::gen::build::ToolChainRegistry::setCurrent(toolChain);
    loaded.project->setPlatform(util::XmlString("st-cortex-m3-TrenvikVesk"));
    loaded.project->setToolChain(toolChain);
    loaded.project->setProgramRef(loaded.program);
    orvogen::gen::StandardGenerator generator(tree, orvogen::gen::ServiceLevel::none, 2,
                                              testing_support::allReportSections(), "");
    generator.visitProject(loaded.project);
    auto& session = *generator.session();
    const std::string subprogram = loaded.program->getIdentifier(*session.getSerializationIdSession());
    std::ofstream(tree / "harness.c") << harnessSource(subprogram, outputBuffers(session, loaded));

    std::vector<std::string> arguments{"-std=c11",
                                       "-O2",
                                       "-D_POSIX_C_SOURCE=199309L",
                                       "-I",
                                       tree.string(),
                                       "-I",
                                       (testing_support::sourceDir() / "firmware/include").string()};
    for (const auto& entry : fs::recursive_directory_iterator(tree))
        if (entry.path().extension() == ".c")
            arguments.push_back(entry.path().string());
    const fs::path program = tree / "harness";
    arguments.insert(arguments.end(),
                     {(testing_support::sourceDir() / "tests/differential/host/runtime.c").string(), "-lm",
                      "-o", program.string()});
    const auto built = testing_support::runProcess("gcc", arguments);
    if (!built.finished || built.exitCode != 0)
        fault = "the generated program does not build: " + built.errors;
    return program;
}

// The first block whose output after the checked periods differs between
// the program's lines and the floor, or "".
std::string firstDifference(const Loaded& loaded, const std::vector<std::string>& lines, const Floor& floor) {
    if (lines.size() != loaded.firings.size() + 1)
        return "the generated program printed " + std::to_string(lines.size()) + " lines";
    for (std::size_t at = 0; at < loaded.firings.size(); ++at) {
        const std::string expected = number(floor.output(loaded.order[at]));
        if (std::stod(lines[at]) != floor.output(loaded.order[at]))
            return "block b" + std::to_string(loaded.order[at]) + " differs after " +
                   std::to_string(checkedPeriods) + " periods: generated " + lines[at] + ", floor " +
                   expected;
    }
    return "";
}

void GeneratedStepAgainstFloor(benchmark::State& state) {
    static std::string fault;
    const Loaded& loaded = loadedProgram(smallProgram);
    fault = loaded.fault;
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    testing_support::loadInstalledPlatforms();
    testing_support::useHostToolChain();
    fs::path program;
    try {
        program = buildGenerated(loaded, testing_support::testOutputDir() / "generated_step_bench", fault);
    } catch (const std::exception& error) {
        fault = std::string("the program does not generate: ") + error.what();
    }
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }

    double generatedSeconds = 0;
    std::vector<std::string> lines;
    for (auto _ : state) {
        const auto ran = testing_support::runProcess(program.string(), {std::to_string(timedPeriods)});
        std::istringstream output(ran.output);
        lines.clear();
        for (std::string line; std::getline(output, line);)
            lines.push_back(line);
        if (!ran.finished || ran.exitCode != 0 || lines.empty()) {
            fault = "the generated program failed: " + ran.errors;
            state.SkipWithError(fault.c_str());
            return;
        }
        generatedSeconds = std::stod(lines.back());
        state.SetIterationTime(generatedSeconds);
    }
    const std::unique_ptr<Floor> floor = recordFloorOf(loaded);
    for (int period = 0; period < checkedPeriods; ++period)
        floor->period();
    fault = firstDifference(loaded, lines, *floor);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }

    const double floorSeconds = floorSecondsPerPeriod(*floor, timedPeriods);
    const double generatedNanoseconds =
        generatedSeconds * 1e9 / (static_cast<double>(timedPeriods) * smallProgram);
    const double floorNanoseconds = floorSeconds * 1e9 / smallProgram;
    state.counters["generated_ns/firing"] = generatedNanoseconds;
    state.counters["floor_ns/firing"] = floorNanoseconds;
    state.counters["ratio"] = generatedNanoseconds / floorNanoseconds;
}

} // namespace

BENCHMARK(GeneratedStepAgainstFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
