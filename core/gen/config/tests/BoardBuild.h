#pragma once

// Compiling the generated configuration and web page files as the board's
// build would: beside them, stand-ins for the files the other generators of a
// run write (the state types of the specialisations, each subprogram's
// header with its port buffers and instance arrays, the global header), and
// the board runtime's headers.

#include "ConfigTestSupport.h"
#include "testing/CCompiler.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace config_testing {

inline void writeHeader(const std::filesystem::path& file, const std::string& body) {
    std::filesystem::create_directories(file.parent_path());
    std::string guard = file.filename().string();
    for (char& c : guard)
        c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    std::ofstream(file) << "#ifndef STAND_IN_" << guard << "\n#define STAND_IN_" << guard
                        << "\n\n#include \"vn/stdtypes.h\"\n\n"
                        << body << "\n#endif\n";
}

// What the dataflow, actor type and global variable generators would have
// written for the project's subprograms.
inline void writeNeighbourFiles(CodegenSession& session, const Project& project,
                                const std::filesystem::path& directory) {
    auto& identifiers = *session.getSerializationIdSession();
    const std::string& prefix = session.getPrefix();
    writeHeader(directory / "sdf" / (prefix + "global.h"), "");
    std::string ports;
    std::set<const orvogen::sdf::Port*> declared;
    for (const auto& [edge, entry] : *session.getPortMappingSession())
        if (declared.insert(entry.port.get()).second)
            ports += "extern " + entry.port->getType()->getCIdentifier() + " " + prefix +
                     entry.port->getIdentifier(identifiers) + "[" + std::to_string(entry.port->getCount()) +
                     "];\n";
    for (auto entry = project.getSDFModelsBegin(); entry != project.getSDFModelsEnd(); ++entry) {
        const auto& model = Project::sdfModelFromIterator(entry);
        auto& specializations = *session.getActorTypeSpecializationSession(model.get());
        std::string declarations = ports;
        for (const auto& [specialization, kinds] : specializations) {
            const std::string id = prefix + specialization->getIdentifier(identifiers, nullptr);
            std::string members;
            const orvogen::sdf::Actor& first = ***specializations.getActors(specialization).beginInOrder();
            for (auto state = first.getStateVariablesBegin(); state != first.getStateVariablesEnd();
                 ++state) {
                const auto& variable = orvogen::sdf::Actor::stateVariableFromIterator(state);
                members +=
                    "\t" + variable->getType()->getCIdentifier() + " " + variable->getVarName() + ";\n";
            }
            if (members.empty()) {
                writeHeader(directory / "units/primitive" / (id + ".h"), "");
                continue;
            }
            const std::string stateType =
                prefix + "state_" + specialization->getIdentifier(identifiers, nullptr);
            writeHeader(directory / "units/primitive" / (id + ".h"),
                        "typedef struct {\n" + members + "} " + stateType + "_t;\n");
            declarations += "#include \"units/primitive/" + id + ".h\"\nextern " + stateType + "_t " +
                            prefix + "state_" + model->getIdentifier(identifiers) + "_instance_" +
                            specialization->getIdentifier(identifiers, nullptr) + "[" +
                            std::to_string(specializations.getInstanceCount(specialization)) + "];\n";
        }
        writeHeader(directory / "sdf" / model->getIdentifier(identifiers) / (prefix + "sdf.h"), declarations);
    }
}

// The generated tree, then the board runtime's headers.
inline std::vector<std::string> boardIncludes(const std::filesystem::path& generated) {
    return {"-I" + generated.string(), "-I" + (testing_support::sourceDir() / "firmware/include").string()};
}

struct Compiler {
    const char* program;
    std::vector<std::string> options;
};

inline const std::vector<Compiler>& boardCompilers() {
    static const std::vector<Compiler> compilers = {{"gcc", {}},
                                                    {"arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb"}}};
    return compilers;
}

// Compiles one generated source to an object with the strict C11 checks.
inline testing_support::ProcessResult compileGenerated(const Compiler& compiler,
                                                       const std::filesystem::path& generated,
                                                       const std::filesystem::path& source) {
    std::vector<std::string> options = boardIncludes(generated);
    options.insert(options.end(), compiler.options.begin(), compiler.options.end());
    options.push_back("-c");
    return testing_support::compileC(
        compiler.program, {source},
        source.parent_path() / (source.stem().string() + "." + compiler.program + ".o"), options);
}

} // namespace config_testing
