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
};

// The board's runtime built for the PC against its fake registers
// (VN_HOST_REGISTERS), linked in place of the stand-ins of
// tests/differential/host, and the fake hardware around the program: C
// definitions (and includes) at file scope of the harness, and statements it
// runs before the subprogram starts, after the start and after every
// period's step; these may end the program with a non-zero exit code and a
// message on standard error.
struct HostBoard {
    std::string definitions;
    std::string beforeStart;
    std::string afterStart;
    std::string afterStep;
};

// Generates the project (whose subprogram "Main" holds `graph`) below
// `directory` with the name prefix `prefix`, builds and runs it for
// `periods` periods, on the host board when one is given. Throws
// std::runtime_error, with the compiler's or the program's words, when the
// code does not build or run.
BufferTrace runGenerated(const std::shared_ptr<orvogen::model::Project>& project, const Graph& graph,
                         const std::filesystem::path& directory, const std::string& prefix, unsigned periods,
                         const HostBoard* board = nullptr);

// The compiler's words on the generated C sources below `directory`, each
// compiled for the board with arm-none-eabi-gcc; empty when all compile.
std::string boardCompileErrors(const std::filesystem::path& directory);

} // namespace differential
