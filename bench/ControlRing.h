#pragma once

// The program the simulation benchmarks run: arithmetic and controller blocks
// in a ring of control loops, 1,000 or 10,000 of them, loaded once per size.
// The floors that compute the same graph are in ControlRingFloors.h.

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace control_ring {

using orvogen::sdf::Actor;

constexpr int cellBlocks = 10;
// The blocks of a cell, as blueprints() numbers them from the cell's first.
enum CellOffset : int { toggle, echo, deviation, narrow, scale, controller, limiter, smooth, widen, out };
// The sizes the benchmarks run, in blocks; a multiple of two cells.
constexpr int smallProgram = 1000;
constexpr int largeProgram = 10000;
// Periods run before timing, after which the engine (or the generated code)
// and the floors must agree on every block's output.
constexpr int checkedPeriods = 100;
constexpr unsigned periodMilliseconds = 10;

enum class Kind {
    Addition,
    Subtraction,
    Multiplication,
    Narrow,
    Widen,
    Linear,
    PI,
    UpperLimit,
    LowerLimit,
    Smoothen,
    DeadZone
};

// A block type, the type specialization its blocks name (the reader sets the
// inputs' values only of a block that names one) and its connectors; the
// floors number the inputs in this order.
struct TypeInfo {
    const char* type;
    const char* specialization;
    const char* output;
    std::array<const char*, 5> inputs;
};

constexpr std::array<TypeInfo, 11> types{{
    {"ZEB GmbH Addition", "no_templates", "sum", {"summand1", "summand2", "summand3"}},
    {"ZEB GmbH Subtraction", "no_templates", "difference", {"subtrahend", "minuend1", "minuend2"}},
    {"ZEB GmbH Multiplication", "no_templates", "product", {"factor1", "factor2"}},
    {"ZEB GmbH Type Cast", "double_to_float", "destination", {"source"}},
    {"ZEB GmbH Type Cast", "float_to_double", "destination", {"source"}},
    {"PXR Simple Linear Transformation",
     "no_templates",
     "result",
     {"value", "a_soll", "a_ist", "b_soll", "b_ist"}},
    {"PXR Discrete Proportional Integral Controller",
     "no_templates",
     "result",
     {"deviation", "pcoefficient", "icoefficient"}},
    {"PXR Upper Signal Limiter", "no_templates", "Signal_out", {"Signal_in", "Limit"}},
    {"PXR Lower Signal Limiter", "no_templates", "Signal_out", {"Signal_in", "Limit"}},
    {"PXR Smoothen", "no_templates", "result", {"signal"}},
    {"PXR Dead Zone Controller", "no_templates", "result", {"amplification", "upper", "value", "lower"}},
}};

const TypeInfo& typeOf(Kind kind);

// Input `input` fed by the output of block `from`.
struct Link {
    int input;
    int from;
    unsigned delay;
};

// Input `input` fixed to `value`.
struct Setting {
    int input;
    double value;
};

struct Blueprint {
    Kind kind;
    std::vector<Link> links;
    std::vector<Setting> settings;
};

// The program: a ring of cells, each a control loop whose setpoint is the
// output of the cell before it (the first cell's comes one period late from
// the last). In each cell a pair of blocks toggles a value between its
// amplitude and 0 every period, which keeps every loop moving. The deviation
// goes to single precision for the controller, whose output is limited (from
// above in even cells, from below in odd ones), smoothed, brought back to
// double precision and fed back one period late. An even cell's output is a
// dead zone of it, an odd cell's its sum with the toggled value. All
// constants are exact in binary, so that their text reads the same in any
// precision.
// `blocks` blocks: a multiple of two cells.
std::vector<Blueprint> blueprints(int blocks);

// The value's text with every digit a double holds.
std::string number(double value);

std::string projectText(const std::vector<Blueprint>& plan);

// The program loaded from its project text, with its block numbers in
// schedule order; `fault` says why there is none.
struct Loaded {
    std::vector<Blueprint> plan;
    std::shared_ptr<orvogen::model::Project> project;
    std::shared_ptr<orvogen::sdf::Model> program;
    std::vector<std::shared_ptr<Actor>> firings;
    std::vector<int> order;
    std::string fault;

    explicit Loaded(int blocks);
    int blocks() const { return static_cast<int>(plan.size()); }
};

// The program of `blocks` blocks, loaded once per process.
const Loaded& loadedProgram(int blocks);

// The CPU time of this thread, the time the benchmark library measures.
double threadSeconds();

} // namespace control_ring
