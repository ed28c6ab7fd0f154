// What the generated program of the benchmark project (CodegenBenchProject.h)
// costs on the board. The tree generated without service level is compiled
// with the board's compiler and the flags of its tool chain and linked into
// one relocatable object, without the runtime and the program skeleton; the
// time is that compilation. The counters give the object's text, data and bss
// in bytes, as arm-none-eabi-size reads them, and the RAM of the port buffers
// as arm-none-eabi-nm reads their symbols, against what buffers holding the
// schedule's peak token counts would take (port/peak). Argument 1 gives the
// chain alternating rates, so that every net carries two tokens at its peak.
#include "CodegenBenchProject.h"
#include "orvogen/gen/ServiceLevel.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/gen/PortAllocationGenerator.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "testing/BuildTree.h"
#include "testing/ExternalCommand.h"
#include "testing/ReportSections.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const boardCompiler = "arm-none-eabi-gcc";

// The byte count of the buffers that would hold every port's peak token count.
double peakTokenBytes(const orvogen::model::Project& project) {
    const auto subprogram = *project.findSDFModel(util::XmlString("Main"));
    const auto mapping = orvogen::sdf::gen::session::PortMappingSession::create();
    orvogen::sdf::gen::PortAllocationGenerator allocation(mapping, 0);
    subprogram->acceptGenerator(allocation);
    std::set<const orvogen::sdf::Port*> counted;
    double bytes = 0;
    for (const auto& [edge, entry] : *mapping) {
        if (!counted.insert(entry.port.get()).second)
            continue;
        // A type template answers with the primitive type it stands for.
        const auto type = std::dynamic_pointer_cast<orvogen::model::PrimitiveType>(
            orvogen::model::TypeRegistry::singleton().getType(entry.port->getType()->getXmlId(false)));
        bytes += static_cast<double>(entry.port->getCount()) * (type->getWidth() / 8);
    }
    return bytes;
}

// Compiles every C source of the tree and links the objects into `program`;
// empty when that worked, else the compiler's complaint.
std::string compileTree(const fs::path& tree, const fs::path& program) {
    const fs::path objects = tree / "objects";
    fs::remove_all(objects);
    fs::create_directories(objects);
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(tree))
        if (entry.path().extension() == ".c")
            sources.push_back(entry.path());
    std::vector<std::string> link = {"-r", "-nostdlib", "-o", program.string()};
    for (std::size_t index = 0; index < sources.size(); ++index) {
        const fs::path object = objects / (std::to_string(index) + ".o");
        const auto compiled = testing_support::runProcess(
            boardCompiler, {"-std=c11", "-mcpu=cortex-m3", "-mthumb", "-Os", "-c", "-I", tree.string(), "-I",
                            (testing_support::sourceDir() / "firmware/include").string(),
                            sources[index].string(), "-o", object.string()});
        if (!compiled.finished || compiled.exitCode != 0)
            return sources[index].string() + ": " + compiled.errors;
        link.push_back(object.string());
    }
    const auto linked = testing_support::runProcess(boardCompiler, link);
    return linked.finished && linked.exitCode == 0 ? std::string() : "linking: " + linked.errors;
}

struct Sizes {
    double text = 0;
    double data = 0;
    double bss = 0;
    double ports = 0;
};

// The object's sections in Berkeley format, and the sizes of its port symbols.
Sizes measure(const fs::path& program) {
    Sizes sizes;
    std::istringstream berkeley(testing_support::runProcess("arm-none-eabi-size", {program.string()}).output);
    std::string header;
    std::getline(berkeley, header);
    berkeley >> sizes.text >> sizes.data >> sizes.bss;
    std::istringstream symbols(
        testing_support::runProcess("arm-none-eabi-nm", {"-S", program.string()}).output);
    for (std::string line; std::getline(symbols, line);) {
        std::istringstream fields(line);
        std::string address, size, kind, name;
        if (fields >> address >> size >> kind >> name && name.starts_with("port_"))
            sizes.ports += static_cast<double>(std::stoul(size, nullptr, 16));
    }
    return sizes;
}

void BoardImage(benchmark::State& state) {
    if (!testing_support::programInstalled(boardCompiler)) {
        state.SkipWithError("arm-none-eabi-gcc is not installed");
        return;
    }
    codegen_bench::loadInstallation();
    util::XmlSerializer serializer;
    const auto project = project_file::read(
        *project_file::parseText(serializer, codegen_bench::projectText(state.range(0) == 1)));
    const fs::path tree =
        testing_support::testOutputDir() / "board_image_bench" / std::to_string(state.range(0));
    fs::remove_all(tree);
    const double peakBytes = peakTokenBytes(*project);
    orvogen::gen::StandardGenerator(tree, orvogen::gen::ServiceLevel::none, 2,
                                    testing_support::allReportSections(), "")
        .visitProject(project);
    const fs::path program = tree / "program.o";
    for (auto _ : state) {
        if (const std::string problem = compileTree(tree, program); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    const Sizes sizes = measure(program);
    state.counters["text"] = sizes.text;
    state.counters["data"] = sizes.data;
    state.counters["bss"] = sizes.bss;
    state.counters["port_bytes"] = sizes.ports;
    state.counters["peak_bytes"] = peakBytes;
    state.counters["port/peak"] = sizes.ports / peakBytes;
}

} // namespace

BENCHMARK(BoardImage)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
