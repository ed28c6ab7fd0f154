#pragma once

// What the generated C code of a graph computes: the project generated with
// the standard generator, its dataflow and block sources built with the PC's
// gcc into a program that runs the subprogram's periods and prints every port
// buffer after each.

#include "DifferentialGraph.h"
#include "EngineTrace.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvogen::model {
class Project;
}

namespace differential {

struct BufferTrace {
    // Per buffer, in the program's order: its C name and the output that
    // feeds it, as its index in outputsOf(graph).
    std::vector<std::string> names;
    std::vector<std::size_t> producers;
    // Per period, the text of each buffer's value (as valueText writes it).
    Trace values;
    // Per period, the words a HarnessExtension printed.
    Trace extensionValues;
};

// What a test adds to the generated program: sources built with it, C text
// before its main function, and statements that run after each period's
// buffers are printed and print `columns` more words, each after a blank.
struct HarnessExtension {
    std::vector<std::filesystem::path> sources;
    std::string declarations;
    std::string afterPeriod;
    std::size_t columns = 0;
};

// Generates the project (whose subprogram "Main" holds `graph`) below
// `directory` with the name prefix `prefix`, builds and runs it for
// `periods` periods. Throws std::runtime_error, with the compiler's or the
// program's words, when the code does not build or run.
BufferTrace runGenerated(const std::shared_ptr<orvogen::model::Project>& project, const Graph& graph,
                         const std::filesystem::path& directory, const std::string& prefix, unsigned periods,
                         const HarnessExtension& extension = {});

// The compiler's words on the generated C sources below `directory`, each
// compiled for the board with arm-none-eabi-gcc; empty when all compile.
std::string boardCompileErrors(const std::filesystem::path& directory);

} // namespace differential
