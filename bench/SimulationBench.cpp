// A dataflow program of 1,000 arithmetic and controller blocks run flat out:
// the engine's step generator fires the static schedule one period per
// iteration, with a manual clock, so nothing sleeps. In the same run the same
// graph is computed by the floor, a plain loop over a vector of structs in
// the engine's schedule order doing the blocks' arithmetic; before timing,
// both must agree on every block's output after 100 periods.
//
// The block plug-ins and the staged data are loaded from the build tree; the
// benchmark target depends on them.
#include "orvogen/Singletons.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sdf/sim/SimulationHookGenerator.h"
#include "orvogen/sdf/sim/SimulationStepGenerator.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/SimulationSession.h"
#include "testing/ProjectFiles.h"
#include "testing/ProjectSessionStandIn.h"
#include "util/PluginLoader.h"

#include <array>
#include <benchmark/benchmark.h>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvogen::sdf::Actor;

constexpr int cells = 100;
constexpr int cellBlocks = 10;
constexpr int blocks = cells * cellBlocks;
constexpr int checkedPeriods = 100;
constexpr unsigned periodMilliseconds = 10;
// The floor is timed over the engine's number of periods, repeated until its
// time is long enough to measure.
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

const TypeInfo& typeOf(Kind kind) {
    return types[static_cast<std::size_t>(kind)];
}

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
std::vector<Blueprint> blueprints() {
    enum Offset : int { toggle, echo, deviation, narrow, scale, controller, limiter, smooth, widen, out };
    std::vector<Blueprint> plan;
    for (int cell = 0; cell < cells; ++cell) {
        const int base = cell * cellBlocks;
        const bool first = cell == 0;
        const bool even = cell % 2 == 0;
        const double amplitude = 0.5 + 0.25 * (cell % 5);
        const double gain = 0.75 + 0.25 * (cell % 3);
        const double integral = 1.0 + cell % 4;
        plan.push_back({Kind::Subtraction, {{1, base + echo, 1}}, {{0, amplitude}}});
        plan.push_back({Kind::Multiplication, {{0, base + toggle, 0}}, {{1, 1.0}}});
        plan.push_back({Kind::Subtraction,
                        {{0, first ? blocks - 1 : base - 1, first ? 1u : 0u},
                         {1, base + widen, 1},
                         {2, base + toggle, 0}},
                        {}});
        plan.push_back({Kind::Narrow, {{0, base + deviation, 0}}, {}});
        plan.push_back({Kind::Linear, {{0, base + narrow, 0}}, {{1, 0.0}, {2, 0.0}, {3, gain}, {4, 1.0}}});
        plan.push_back({Kind::PI, {{0, base + scale, 0}}, {{1, 0.5}, {2, integral}}});
        plan.push_back({even ? Kind::UpperLimit : Kind::LowerLimit,
                        {{0, base + controller, 0}},
                        {{1, even ? 3.0 : -3.0}}});
        plan.push_back({Kind::Smoothen, {{0, base + limiter, 0}}, {}});
        plan.push_back({Kind::Widen, {{0, base + smooth, 0}}, {}});
        if (even)
            plan.push_back({Kind::DeadZone, {{2, base + widen, 0}}, {{0, 0.5}, {1, 0.25}, {3, -0.25}}});
        else
            plan.push_back({Kind::Addition, {{0, base + widen, 0}, {1, base + echo, 0}}, {}});
    }
    return plan;
}

std::string number(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

std::string projectText(const std::vector<Blueprint>& plan) {
    std::string text =
        project_file::openingWithGenericDevice() +
        "<md:utspecs><md:utspec md:id=\"no_templates\"/><md:utspec "
        "md:id=\"double_to_float\"><md:spec md:type=\"S\" md:curr=\"double\"/>"
        "<md:spec md:type=\"D\" md:curr=\"float\"/></md:utspec><md:utspec md:id=\"float_to_double\">"
        "<md:spec md:type=\"S\" md:curr=\"float\"/><md:spec md:type=\"D\" md:curr=\"double\"/></md:utspec>"
        "</md:utspecs><md:sdfs><md:sdf md:name=\"Main\" md:id=\"sdfmodel_main\"><md:units>";
    for (std::size_t block = 0; block < plan.size(); ++block) {
        const TypeInfo& type = typeOf(plan[block].kind);
        text += "<md:unit md:id=\"actor_" + std::to_string(block) + "\" md:type=\"" + type.type +
                "\" md:name=\"b" + std::to_string(block) +
                "\" md:deviceInstanceName=\"Generic\" md:variantName=\"" + type.type + "\" md:utspec=\"" +
                type.specialization + "\"><md:inVarExprs>";
        for (const Setting& setting : plan[block].settings)
            text += std::string("<md:varExpr md:varname=\"") + type.inputs[setting.input] + "\" md:value=\"" +
                    number(setting.value) + "\"/>";
        text += "</md:inVarExprs></md:unit>";
    }
    text += "</md:units><md:edges>";
    int edge = 0;
    for (std::size_t block = 0; block < plan.size(); ++block)
        for (const Link& link : plan[block].links)
            text += "<md:edge md:id=\"edge_" + std::to_string(edge++) +
                    "\" md:prod=\"1\" md:cons=\"1\" md:delay=\"" + std::to_string(link.delay) +
                    "\"><md:from md:unit=\"actor_" + std::to_string(link.from) + "\" md:con=\"" +
                    typeOf(plan[link.from].kind).output + "\"/><md:to md:unit=\"actor_" +
                    std::to_string(block) + "\" md:con=\"" + typeOf(plan[block].kind).inputs[link.input] +
                    "\"/></md:edge>";
    return text + "</md:edges></md:sdf></md:sdfs><md:sfcs/></md:model>";
}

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

// A started run of the program, stopped when it ends.
class EngineRun {
public:
    explicit EngineRun(const std::shared_ptr<orvogen::sdf::Model>& program)
        : m_program(program),
          m_session(orvogen::sdf::sim::session::SimulationSession::create(program, m_owner.get())),
          m_step(m_session, util::XTime(periodMilliseconds)) {
        m_owner->program = m_session.get();
        orvogen::sdf::sim::SimulationStartGenerator start(m_session);
        m_program->acceptGenerator(start);
    }
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;
    ~EngineRun() {
        orvogen::sdf::sim::SimulationStopGenerator stop(m_session);
        m_program->acceptGenerator(stop);
    }

    void period() { m_step.step(m_program, true, true); }

    double output(const std::shared_ptr<Actor>& actor, const char* name) const {
        return m_session->getActorSession(actor)->readOutput(name).toDouble();
    }

private:
    std::shared_ptr<orvogen::sdf::Model> m_program;
    std::shared_ptr<project_session::ProjectSessionStandIn> m_owner =
        std::make_shared<project_session::ProjectSessionStandIn>();
    std::shared_ptr<orvogen::sdf::sim::session::ExecutionSession> m_session;
    orvogen::sdf::sim::SimulationStepGenerator m_step;
};

// The actors in the order one period fires them.
void appendFirings(const orvogen::sdf::SDFScheduleNode& node, std::vector<std::shared_ptr<Actor>>& firings) {
    for (std::uint64_t repetition = 0; repetition < node.getCount(); ++repetition) {
        if (const std::shared_ptr<Actor> actor = node.getActor()) {
            firings.push_back(actor);
            continue;
        }
        for (const auto& child : node.getChildren())
            appendFirings(*child, firings);
    }
}

// The program loaded from its project text once per process, with its block
// numbers in schedule order; `fault` says why there is none.
struct Loaded {
    std::vector<Blueprint> plan = blueprints();
    std::shared_ptr<orvogen::model::Project> project;
    std::shared_ptr<orvogen::sdf::Model> program;
    std::vector<std::shared_ptr<Actor>> firings;
    std::vector<int> order;
    std::string fault;

    Loaded() {
        orvogen::singletons_init(nullptr, "UTF-8");
        util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
        project_file::loadInstalledTables(testing_support::stagedDataDir());
        util::XmlSerializer serializer;
        const auto document = project_file::parseText(serializer, projectText(plan));
        if (!document) {
            fault = "the generated project is not valid";
            return;
        }
        project = project_file::read(*document);
        program =
            orvogen::model::Project::sdfModelFromIterator(project->findSDFModel(util::XmlString("Main")));
        if (!program->getSchedule()) {
            fault = "the program has no schedule: " + program->getUnschedulableReason();
            return;
        }
        appendFirings(*program->getSchedule(), firings);
        std::vector<int> fired(plan.size());
        for (const auto& actor : firings) {
            const int block = std::stoi(actor->getName().toStdString().substr(1));
            ++fired[static_cast<std::size_t>(block)];
            order.push_back(block);
        }
        for (const int count : fired)
            if (count != 1)
                fault = "the schedule does not fire every block once per period";
    }
};

// The first block whose output differs between engine and floor, or "".
std::string firstDifference(const Loaded& loaded, const EngineRun& engine, const Floor& floor) {
    for (std::size_t at = 0; at < loaded.firings.size(); ++at) {
        const int block = loaded.order[at];
        const double expected = floor.output(at);
        const double actual = engine.output(loaded.firings[at],
                                            typeOf(loaded.plan[static_cast<std::size_t>(block)].kind).output);
        if (actual != expected)
            return "block b" + std::to_string(block) + " differs after " + std::to_string(checkedPeriods) +
                   " periods: engine " + number(actual) + ", floor " + number(expected);
    }
    return "";
}

// The CPU time of this thread, the time the benchmark library measures.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void EngineAgainstFloor(benchmark::State& state) {
    static const Loaded loaded;
    static std::string fault;
    fault = loaded.fault;
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    std::unique_ptr<EngineRun> engine;
    try {
        engine = std::make_unique<EngineRun>(loaded.program);
    } catch (const std::exception& error) {
        fault = std::string("the program does not start: ") + error.what();
        state.SkipWithError(fault.c_str());
        return;
    }
    Floor floor(loaded.plan, loaded.order);
    for (int period = 0; period < checkedPeriods; ++period) {
        engine->period();
        floor.period();
    }
    fault = firstDifference(loaded, *engine, floor);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }

    const double engineStart = threadSeconds();
    for (auto _ : state)
        engine->period();
    const double engineSeconds = threadSeconds() - engineStart;

    double floorPeriods = 0;
    double floorSeconds = 0;
    const double floorStart = threadSeconds();
    do {
        for (benchmark::IterationCount period = 0; period < state.iterations(); ++period) {
            floor.period();
            benchmark::DoNotOptimize(floor.data());
            benchmark::ClobberMemory();
        }
        floorPeriods += static_cast<double>(state.iterations());
        floorSeconds = threadSeconds() - floorStart;
    } while (floorSeconds < floorMinimumSeconds);

    const double engineFirings = static_cast<double>(state.iterations()) * blocks;
    const double floorFirings = floorPeriods * blocks;
    const double engineNanoseconds = engineSeconds * 1e9 / engineFirings;
    const double floorNanoseconds = floorSeconds * 1e9 / floorFirings;
    state.counters["engine_firings/s"] = benchmark::Counter(engineFirings, benchmark::Counter::kIsRate);
    state.counters["engine_ns/firing"] = engineNanoseconds;
    // Timed by this function, not by the library: a plain figure.
    state.counters["floor_firings/s"] = floorFirings / floorSeconds;
    state.counters["floor_ns/firing"] = floorNanoseconds;
    state.counters["ratio"] = engineNanoseconds / floorNanoseconds;
}

} // namespace

BENCHMARK(EngineAgainstFloor)->Unit(benchmark::kMicrosecond);
