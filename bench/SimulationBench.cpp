// The engine runs the 1,000-block program of ControlRing.h flat out: its step
// generator fires the static schedule one period per iteration, with a manual
// clock, so nothing sleeps. In the same run the floor computes the same
// graph; before timing, both must agree on every block's output after 100
// periods.
//
// The block plug-ins and the staged data are loaded from the build tree; the
// benchmark target depends on them.
#include "ControlRing.h"
#include "orvogen/sdf/sim/SimulationHookGenerator.h"
#include "orvogen/sdf/sim/SimulationStepGenerator.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/SimulationSession.h"
#include "testing/ProjectSessionStandIn.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <memory>
#include <string>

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
        const double expected = floor.output(at);
        const double actual = engine.output(loaded.firings[at],
                                            typeOf(loaded.plan[static_cast<std::size_t>(block)].kind).output);
        if (actual != expected)
            return "block b" + std::to_string(block) + " differs after " + std::to_string(checkedPeriods) +
                   " periods: engine " + number(actual) + ", floor " + number(expected);
    }
    return "";
}

void EngineAgainstFloor(benchmark::State& state) {
    const Loaded& loaded = loadedProgram();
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

    const double floorSeconds = floorSecondsPerPeriod(floor, state.iterations());
    const double engineNanoseconds = engineSeconds * 1e9 / (static_cast<double>(state.iterations()) * blocks);
    const double floorNanoseconds = floorSeconds * 1e9 / blocks;
    state.counters["engine_firings/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blocks, benchmark::Counter::kIsRate);
    state.counters["engine_ns/firing"] = engineNanoseconds;
    // Timed by this function, not by the library: a plain figure.
    state.counters["floor_firings/s"] = 1e9 / floorNanoseconds;
    state.counters["floor_ns/firing"] = floorNanoseconds;
    state.counters["ratio"] = engineNanoseconds / floorNanoseconds;
}

} // namespace

BENCHMARK(EngineAgainstFloor)->Unit(benchmark::kMicrosecond);
