#pragma once

// The program the simulation benchmarks run: 1,000 arithmetic and controller
// blocks in a ring of control loops, and the floor, a plain loop over a
// vector of structs doing the blocks' arithmetic in the engine's schedule
// order, against which the engine and the generated C are measured.

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace control_ring {

using orvogen::sdf::Actor;

constexpr int cells = 100;
constexpr int cellBlocks = 10;
constexpr int blocks = cells * cellBlocks;
// Periods run before timing, after which the engine (or the generated code)
// and the floor must agree on every block's output.
constexpr int checkedPeriods = 100;
constexpr unsigned periodMilliseconds = 10;
// The floor is timed over as many periods as what it is compared with,
// repeated until its time is long enough to measure.
constexpr double floorMinimumSeconds = 0.05;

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
// floor keeps the inputs in this order.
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
std::vector<Blueprint> blueprints();

// The value's text with every digit a double holds.
std::string number(double value);

std::string projectText(const std::vector<Blueprint>& plan);

// The floor: the same arithmetic as the block types, each block's inputs
// taken from the outputs of the blocks before it in schedule order, an input
// behind a delay keeping its initial value for as many periods.
class Floor {
public:
    // `order` holds the block numbers of `plan` in schedule order.
    Floor(const std::vector<Blueprint>& plan, const std::vector<int>& order) {
        std::vector<int> position(plan.size());
        for (std::size_t at = 0; at < order.size(); ++at)
            position[static_cast<std::size_t>(order[at])] = static_cast<int>(at);
        for (const int block : order) {
            const Blueprint& blueprint = plan[static_cast<std::size_t>(block)];
            Block& made = m_blocks.emplace_back(Block{blueprint.kind});
            for (const Setting& setting : blueprint.settings)
                made.inputs[static_cast<std::size_t>(setting.input)].value = setting.value;
            for (const Link& link : blueprint.links)
                made.inputs[static_cast<std::size_t>(link.input)] = {
                    position[static_cast<std::size_t>(link.from)], link.delay, 0.0};
        }
    }

    void period() {
        const float dt = m_periods++ == 0
                             ? 0.0f
                             : static_cast<float>(static_cast<double>(periodMilliseconds * 1000) / 1e6);
        for (Block& block : m_blocks) {
            for (Input& input : block.inputs) {
                if (input.source < 0)
                    continue;
                if (input.delay > 0)
                    --input.delay;
                else
                    input.value = m_blocks[static_cast<std::size_t>(input.source)].output;
            }
            fire(block, dt);
        }
    }

    double output(std::size_t position) const { return m_blocks[position].output; }
    const void* data() const { return m_blocks.data(); }

private:
    struct Input {
        int source = -1;
        unsigned delay = 0;
        double value = 0.0;
    };

    struct Block {
        Kind kind;
        std::array<Input, 5> inputs{};
        double output = 0.0;
        float previous = 0.0f;
        float beforePrevious = 0.0f;
        float sum = 0.0f;
    };

    static void fire(Block& block, float dt) {
        const auto in = [&block](std::size_t input) { return block.inputs[input].value; };
        const auto single = [&in](std::size_t input) { return static_cast<float>(in(input)); };
        switch (block.kind) {
        case Kind::Addition:
            block.output = 0.0 + in(0) + in(1) + in(2);
            break;
        case Kind::Subtraction:
            block.output = in(0) - in(1) - in(2);
            break;
        case Kind::Multiplication:
            block.output = in(0) * in(1);
            break;
        case Kind::Narrow:
            block.output = single(0);
            break;
        case Kind::Widen:
            block.output = in(0);
            break;
        case Kind::Linear: {
            const float slope = (single(3) - single(1)) / (single(4) - single(2));
            const float offset = single(1) - slope * single(2);
            block.output = offset + slope * single(0);
            break;
        }
        case Kind::PI: {
            const float e = single(0);
            block.sum += e;
            block.output = static_cast<float>(static_cast<double>(block.sum) * single(2) * dt +
                                              static_cast<double>(single(1)) * e);
            break;
        }
        case Kind::UpperLimit:
            block.output = single(0) >= single(1) ? single(1) : single(0);
            break;
        case Kind::LowerLimit:
            block.output = single(0) <= single(1) ? single(1) : single(0);
            break;
        case Kind::Smoothen: {
            const float signal = single(0);
            block.output = static_cast<float>(
                (static_cast<double>(block.previous) + signal + block.beforePrevious) / 3.0);
            block.beforePrevious = block.previous;
            block.previous = signal;
            break;
        }
        case Kind::DeadZone: {
            const double amplification = in(0), upper = in(1), value = in(2), lower = in(3);
            block.output = lower > value   ? (lower - value) * amplification
                           : value > upper ? (upper - value) * amplification
                                           : 0.0;
            break;
        }
        }
    }

    std::vector<Block> m_blocks;
    int m_periods = 0;
};

// The program loaded from its project text once per process, with its block
// numbers in schedule order; `fault` says why there is none.
struct Loaded {
    std::vector<Blueprint> plan = blueprints();
    std::shared_ptr<orvogen::model::Project> project;
    std::shared_ptr<orvogen::sdf::Model> program;
    std::vector<std::shared_ptr<Actor>> firings;
    std::vector<int> order;
    std::string fault;

    Loaded();
};

// The program, loaded once per process.
const Loaded& loadedProgram();

// The CPU time of this thread, the time the benchmark library measures.
double threadSeconds();

// The floor's seconds per period, timed over `periods` periods at a time
// until the time is long enough to measure.
double floorSecondsPerPeriod(Floor& floor, long long periods);

} // namespace control_ring
