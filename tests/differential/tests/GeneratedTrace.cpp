#include "GeneratedTrace.h"

#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/Type.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/ExternalCommand.h"
#include "testing/ReportSections.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace differential {

namespace fs = std::filesystem;

namespace {

struct Buffer {
    std::string name;
    std::string cType;
    std::size_t producer;
};

// The buffers of the subprogram's edges, each once, in the order of the port
// mapping, with the output (its index in outputsOf) that fills each.
std::vector<Buffer> edgeBuffers(orvogen::gen::session::CodegenSession& session,
                                const orvogen::sdf::Model& model, const Graph& graph) {
    std::map<const orvogen::sdf::Connector*, std::size_t> producers;
    const auto outputs = outputConnectors(model, graph);
    for (std::size_t index = 0; index < outputs.size(); ++index)
        producers[outputs[index].get()] = index;
    std::vector<Buffer> buffers;
    std::set<const orvogen::sdf::Port*> seen;
    for (const auto& [edge, entry] : *session.getPortMappingSession()) {
        const auto producer = producers.find(entry.connector.get());
        if (edge == 0 || producer == producers.end() || !seen.insert(entry.port.get()).second)
            continue;
        buffers.push_back(
            {session.getPrefix() + entry.port->getIdentifier(*session.getSerializationIdSession()),
             entry.port->getType()->getCIdentifier(), producer->second});
    }
    return buffers;
}

bool isReal(const Buffer& buffer) {
    return buffer.cType == "float" || buffer.cType == "double";
}

bool isString(const Buffer& buffer) {
    return buffer.cType == "const char*";
}

// The statement that prints the buffer's value after a blank, in the text valueText gives.
std::string printStatement(const Buffer& buffer) {
    if (isReal(buffer))
        return "print_real((double)" + buffer.name + ");";
    if (isString(buffer))
        return "print_string(" + buffer.name + ");";
    if (buffer.cType.starts_with("int"))
        return "printf(\" %lld\", (long long)" + buffer.name + ");";
    if (buffer.cType.starts_with("uint"))
        return "printf(\" %llu\", (unsigned long long)" + buffer.name + ");";
    throw std::runtime_error("no way to print the buffer " + buffer.name + " of C type " + buffer.cType);
}

// A program that starts the subprogram, runs its periods and prints all
// buffers after each, one line per period, with the test's extension.
std::string harnessSource(const std::string& header, const std::string& start, const std::string& step,
                          const std::string& stop, const std::vector<Buffer>& buffers, unsigned periods,
                          const HarnessExtension& extension) {
    std::ostringstream source;
    source << "#include <math.h>\n#include <stdio.h>\n#include \"" << header << "\"\n\n"
           << extension.declarations;
    if (std::any_of(buffers.begin(), buffers.end(), isReal))
        source << "static void print_real(double value) {\n"
               << "\tif (isnan(value))\n\t\tprintf(\" nan\");\n"
               << "\telse\n\t\tprintf(\" %.17g\", value);\n}\n\n";
    if (std::any_of(buffers.begin(), buffers.end(), isString))
        source << "static void print_string(const char *text) {\n\tprintf(\" s\");\n"
               << "\tfor (; *text; ++text)\n\t\tprintf(\"%02x\", (unsigned)(unsigned char)*text);\n}\n\n";
    source << "int main(void) {\n\tunsigned period;\n"
           << extension.beforeStart << "\t" << start << "(10000);\n"
           << extension.afterStart << "\tfor (period = 0; period < " << periods << "u; ++period) {\n\t\t"
           << step << "();\n"
           << extension.afterStep;
    for (const Buffer& buffer : buffers)
        source << "\t\t" << printStatement(buffer) << "\n";
    source << extension.afterPeriod << "\t\tprintf(\"\\n\");\n\t}\n\t" << stop << "();\n\treturn 0;\n}\n";
    return source.str();
}

// One translation unit of all C sources the generator wrote for the
// subprograms and block types: a probe writes hundreds of small files, and
// starting the compiler for each would cost more than all the rest of the
// comparison. (The image builds compile the generated files one by one.)
fs::path generatedSourcesAsOne(const fs::path& directory) {
    const fs::path all = directory / "all_generated.c";
    std::ofstream source(all);
    for (const char* part : {"sdf", "units"}) {
        // A graph of blocks without state and code of their own has no units.
        if (!fs::exists(directory / part))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(directory / part))
            if (entry.path().extension() == ".c")
                source << "#include \"" << entry.path().string() << "\"\n";
    }
    return all;
}

Trace parseRows(const std::string& output, std::size_t columns) {
    Trace rows;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;)
            row.push_back(word);
        if (row.size() != columns)
            throw std::runtime_error("the program printed \"" + line + "\" for " + std::to_string(columns) +
                                     " buffers");
        rows.push_back(std::move(row));
    }
    return rows;
}

// The options that find the generated headers and the runtime's.
std::vector<std::string> buildOptions(const fs::path& directory) {
    return {"-I", directory.string(), "-I", (testing_support::sourceDir() / "firmware/include").string()};
}

// The options that build for the runtime's host build: its fake registers.
std::vector<std::string> hostBoardOptions() {
    const fs::path firmware = testing_support::sourceDir() / "firmware";
    return {"-DVN_HOST_REGISTERS", "-I", (firmware / "host/include").string(), "-I",
            (firmware / "modbus/include").string()};
}

// The runtime's host build as an archive, built once per test program with
// the options of the generated code.
const fs::path& hostRuntimeArchive() {
    static const fs::path archive = [] {
        const fs::path firmware = testing_support::sourceDir() / "firmware";
        // The shards of the test program run side by side: each builds its own.
        const char* shard = std::getenv("GTEST_SHARD_INDEX");
        const fs::path directory = testing_support::testOutputDir() / "differential" /
                                   ("host-runtime-" + std::string(shard ? shard : "all"));
        fs::remove_all(directory);
        fs::create_directories(directory);
        std::vector<std::string> options = buildOptions(directory);
        const std::vector<std::string> host = hostBoardOptions();
        options.insert(options.end(), host.begin(), host.end());
        options.push_back("-c");
        std::vector<std::string> objects;
        for (const char* part : {"src", "host", "modbus/src"})
            for (const auto& entry : fs::directory_iterator(firmware / part)) {
                if (entry.path().extension() != ".c")
                    continue;
                // The runtime's file names are distinct across its parts.
                const fs::path object = directory / (entry.path().stem().string() + ".o");
                const auto built = testing_support::compileC("gcc", {entry.path()}, object, options);
                if (!built.finished || built.exitCode != 0)
                    throw std::runtime_error("the runtime's host build fails:\n" + built.errors);
                objects.push_back(object.string());
            }
        const fs::path library = directory / "libruntime.a";
        std::vector<std::string> arguments{"rcs", library.string()};
        arguments.insert(arguments.end(), objects.begin(), objects.end());
        const auto archived = testing_support::runProcess("ar", arguments);
        if (!archived.finished || archived.exitCode != 0)
            throw std::runtime_error("ar fails:\n" + archived.errors);
        return library;
    }();
    return archive;
}

} // namespace

BufferTrace runGenerated(const std::shared_ptr<orvogen::model::Project>& project, const Graph& graph,
                         const fs::path& directory, const std::string& prefix, unsigned periods,
                         const HarnessExtension& extension) {
    fs::remove_all(directory);
    orvogen::gen::StandardGenerator generator(directory, orvogen::gen::ServiceLevel::none, 2,
                                              testing_support::allReportSections(), prefix);
    generator.visitProject(project);

    auto& session = *generator.session();
    const auto& model = subprogramOf(*project);
    const std::string subprogram = model->getIdentifier(*session.getSerializationIdSession());
    const std::vector<Buffer> buffers = edgeBuffers(session, *model, graph);
    const fs::path harness = directory / "harness.c";
    std::ofstream(harness) << harnessSource("sdf/" + subprogram + "/" + prefix + "sdf.h",
                                            prefix + "start_" + subprogram, prefix + "step_" + subprogram,
                                            prefix + "stop_" + subprogram, buffers, periods, extension);

    std::vector<fs::path> sources{generatedSourcesAsOne(directory), harness};
    sources.insert(sources.end(), extension.sources.begin(), extension.sources.end());
    // The runtime's archive follows the sources that call it.
    sources.push_back(extension.boardRuntime
                          ? hostRuntimeArchive()
                          : testing_support::sourceDir() / "tests/differential/host/runtime.c");
    const fs::path program = directory / "harness";
    std::vector<std::string> options = buildOptions(directory);
    if (extension.boardRuntime) {
        const std::vector<std::string> host = hostBoardOptions();
        options.insert(options.end(), host.begin(), host.end());
    }
    // Block code may call the C library's math functions; the library comes
    // before the sources, so the linker must keep it although nothing needs
    // it yet. What C leaves undefined (a signed overflow, a shift by the
    // width or more, a real out of an integer's range) may happen to give
    // the simulation's result on the PC, so the sanitizer ends such a run.
    options.insert(options.end(), {"-Wl,--no-as-needed", "-lm", "-fsanitize=undefined,float-cast-overflow",
                                   "-fno-sanitize-recover=all"});
    const auto built = testing_support::compileC("gcc", sources, program, options);
    if (!built.finished || built.exitCode != 0)
        throw std::runtime_error("the generated code does not build:\n" + built.errors);
    const auto ran = testing_support::runProcess(program.string(), {}, 20000);
    if (!ran.finished || ran.exitCode != 0)
        throw std::runtime_error("the generated program failed:\n" + ran.errors);

    BufferTrace trace;
    for (const Buffer& buffer : buffers) {
        trace.names.push_back(buffer.name);
        trace.producers.push_back(buffer.producer);
    }
    for (std::vector<std::string>& row : parseRows(ran.output, buffers.size() + extension.columns)) {
        const auto extensionStart = row.begin() + static_cast<std::ptrdiff_t>(buffers.size());
        trace.extensionValues.emplace_back(extensionStart, row.end());
        row.erase(extensionStart, row.end());
        trace.values.push_back(std::move(row));
    }
    return trace;
}

std::string boardCompileErrors(const fs::path& directory) {
    std::vector<std::string> options = buildOptions(directory);
    options.insert(options.end(), {"-mcpu=cortex-m3", "-mthumb", "-c"});
    const auto built = testing_support::compileC("arm-none-eabi-gcc", {generatedSourcesAsOne(directory)},
                                                 directory / "board.o", options);
    if (!built.finished || built.exitCode != 0)
        return built.errors.empty() ? "the compiler did not finish" : built.errors;
    return "";
}

} // namespace differential
