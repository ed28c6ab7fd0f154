// The engine runs the program of ControlRing.h flat out, at 1,000 and at
// 10,000 blocks: its step generator fires the static schedule one period per
// iteration, with a manual clock, so nothing sleeps. In the same run each
// floor of ControlRingFloors.h computes the same graph; before timing, all
// must agree with the engine on every block's output after 100 periods. A
// firing at 10,000 blocks is also measured against one at 1,000.
//
// The block plug-ins and the staged data are loaded from the build tree; the
// benchmark target depends on them.
#include "ControlRing.h"
#include "ControlRingFloors.h"
#include "orvogen/sdf/sim/SimulationHookGenerator.h"
#include "orvogen/sdf/sim/SimulationStepGenerator.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/SimulationSession.h"
#include "testing/ProjectSessionStandIn.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace control_ring;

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

// The first block whose output differs between engine and floor, or "".
std::string firstDifference(const Loaded& loaded, const EngineRun& engine, const Floor& floor) {
    for (std::size_t at = 0; at < loaded.firings.size(); ++at) {
        const int block = loaded.order[at];
        const double expected = floor.output(block);
        const double actual = engine.output(loaded.firings[at],
                                            typeOf(loaded.plan[static_cast<std::size_t>(block)].kind).output);
        if (actual != expected)
            return "block b" + std::to_string(block) + " differs after " + std::to_string(checkedPeriods) +
                   " periods: engine " + number(actual) + ", " + floor.name() + " floor " + number(expected);
    }
    return "";
}

// The engine's run of the program after the checked periods, or null with
// the reason in `fault`.
std::unique_ptr<EngineRun> checkedRun(const Loaded& loaded, std::string& fault) {
    fault = loaded.fault;
    if (!fault.empty())
        return nullptr;
    std::unique_ptr<EngineRun> engine;
    try {
        engine = std::make_unique<EngineRun>(loaded.program);
    } catch (const std::exception& error) {
        fault = std::string("the program does not start: ") + error.what();
        return nullptr;
    }
    for (int period = 0; period < checkedPeriods; ++period)
        engine->period();
    return engine;
}

// The seconds of `periods` periods of the engine.
double engineSeconds(EngineRun& engine, long long periods) {
    const double start = threadSeconds();
    for (long long period = 0; period < periods; ++period)
        engine.period();
    return threadSeconds() - start;
}

// The engine and every floor, each counter of a floor named after it:
// "<floor>_ns/block" and the engine's time over the floor's, "vs_<floor>".
void EngineAgainstFloors(benchmark::State& state) {
    static std::string fault;
    const Loaded& loaded = loadedProgram(static_cast<int>(state.range(0)));
    const std::unique_ptr<EngineRun> engine = checkedRun(loaded, fault);
    if (!engine) {
        state.SkipWithError(fault.c_str());
        return;
    }
    std::vector<std::unique_ptr<Floor>> floors = floorsOf(loaded);
    for (const std::unique_ptr<Floor>& floor : floors) {
        for (int period = 0; period < checkedPeriods; ++period)
            floor->period();
        fault = firstDifference(loaded, *engine, *floor);
        if (!fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
    }

    const double start = threadSeconds();
    for (auto _ : state)
        engine->period();
    const double seconds = threadSeconds() - start;

    const double blocks = loaded.blocks();
    const double nanoseconds = seconds * 1e9 / (static_cast<double>(state.iterations()) * blocks);
    state.counters["engine_firings/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blocks, benchmark::Counter::kIsRate);
    state.counters["engine_ns/firing"] = nanoseconds;
    for (const std::unique_ptr<Floor>& floor : floors) {
        // Timed by this function, not by the library: plain figures.
        const double floorNanoseconds = floorSecondsPerPeriod(*floor, state.iterations()) * 1e9 / blocks;
        state.counters[std::string(floor->name()) + "_ns/block"] = floorNanoseconds;
        state.counters[std::string("vs_") + floor->name()] = nanoseconds / floorNanoseconds;
    }
}

// A firing of the large program against one of the small program, the two
// timed in turns of as many firings, so that both meet the same load of the
// machine: "of_<small>_blocks". A turn is long enough that the program
// that comes in after the other has warmed its caches again in a negligible
// part of it.
void EngineAtScale(benchmark::State& state) {
    static std::string fault;
    const std::unique_ptr<EngineRun> large = checkedRun(loadedProgram(largeProgram), fault);
    const std::unique_ptr<EngineRun> small = large ? checkedRun(loadedProgram(smallProgram), fault) : nullptr;
    if (!small) {
        state.SkipWithError(fault.c_str());
        return;
    }
    constexpr long long largePeriods = 20;
    constexpr long long smallPeriods = largePeriods * (largeProgram / smallProgram);
    double largeSeconds = 0;
    double smallSeconds = 0;
    for (auto _ : state) {
        largeSeconds += engineSeconds(*large, largePeriods);
        smallSeconds += engineSeconds(*small, smallPeriods);
    }
    const double firings = static_cast<double>(state.iterations() * largePeriods) * largeProgram;
    const std::string smallBlocks = std::to_string(smallProgram);
    state.counters["engine_ns/firing_at_" + std::to_string(largeProgram)] = largeSeconds * 1e9 / firings;
    state.counters["engine_ns/firing_at_" + smallBlocks] = smallSeconds * 1e9 / firings;
    state.counters["of_" + smallBlocks + "_blocks"] = largeSeconds / smallSeconds;
}

} // namespace

BENCHMARK(EngineAgainstFloors)->Arg(smallProgram)->Arg(largeProgram)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineAtScale)->MinTime(2.0)->Unit(benchmark::kMillisecond);
