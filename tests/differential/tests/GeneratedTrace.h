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

// What a test adds to the generated program, in the order it runs: C text at
// file scope of the harness (definitions, includes), statements before the
// subprogram starts, after the start, after every period's step (before its
// buffers are printed), and after the buffers, which print `columns` more
// words, each after a blank. Statements may end the program with a non-zero
// exit code and a message on standard error. `sources` are built with it;
// with `boardRuntime`, the board's runtime built for the PC against its fake
// registers (VN_HOST_REGISTERS) is linked in place of the stand-ins of
// tests/differential/host.
struct HarnessExtension {
    std::string declarations;
    std::string beforeStart;
    std::string afterStart;
    std::string afterStep;
    std::string afterPeriod;
    std::size_t columns = 0;
    std::vector<std::filesystem::path> sources = {};
    bool boardRuntime = false;
};

// Generates the project (whose subprogram "Main" holds `graph`) below
// `directory` with the name prefix `prefix`, builds and runs it for
// `periods` periods, extended as `extension` says. Throws
// std::runtime_error, with the compiler's or the program's words, when the
// code does not build or run.
BufferTrace runGenerated(const std::shared_ptr<orvogen::model::Project>& project, const Graph& graph,
                         const std::filesystem::path& directory, const std::string& prefix, unsigned periods,
                         const HarnessExtension& extension = {});

// The compiler's words on the generated C sources below `directory`, each
// compiled for the board with arm-none-eabi-gcc; empty when all compile.
std::string boardCompileErrors(const std::filesystem::path& directory);

} // namespace differential
