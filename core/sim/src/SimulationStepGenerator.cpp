#include "orvogen/sdf/sim/SimulationStepGenerator.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/sim/DeviceSimulators.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sdf/sim/UnschedulableProgram.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sdf/sim/session/PortExecutionSession.h"
#include "orvogen/sdf/sim/session/ProjectSession.h"
#include "orvogen/sdf/sim/session/TokenChange.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/session/VariableSession.h"
#include "util/RecursiveSpinLock.h"

#include <algorithm>
#include <mutex>

namespace orvogen::sdf::sim {

using zeb::core::variant::Variant;

namespace {

// How many firings ahead a period asks for a firing's memory.
constexpr std::uint32_t lookAhead = 2;

// The period in whole microseconds, the resolution of the run's clock.
unsigned long long microseconds(const util::XTime& period) {
    const auto seconds = static_cast<long long>(period.getSec());
    const auto nanoseconds = static_cast<long long>(period.getNanoSec());
    return static_cast<unsigned long long>(std::max(0LL, seconds * 1'000'000 + nanoseconds / 1'000));
}

// The run-time session of the global variable that the block bears the name
// of; empty when the project has no such variable.
std::shared_ptr<orvogen::sim::session::VariableSession>
globalVariableSession(const Actor& actor, session::ProjectSession& owner) {
    const auto variable = actor.getModel()->getProject()->globalVariableByName(actor.getName().toStdString());
    return variable ? owner.getGlobalVariableSession(*variable) : nullptr;
}

} // namespace

SimulationStepGenerator::SimulationStepGenerator(const std::shared_ptr<session::ExecutionSession>& session,
                                                 const util::XTime& period)
    : m_session(session), m_period(period) {}

void SimulationStepGenerator::step(const std::shared_ptr<Model>& model, bool readInputs, bool writeOutputs) {
    // Before the program's lock: a program added takes its own.
    m_session->getProjectSession()->applyProgramChanges();
    orvogen::model::Program::ScopedLock lock;
    model->getSharedLock(lock, 1);
    // An edit during the run may have left the program without a schedule.
    UnschedulableProgram::check(*model);
    m_session->applyGraphChanges();
    orvogen::sim::RunClock& clock = m_session->getProjectSession()->clock();
    const unsigned long long deadline = clock.now() + microseconds(m_period);
    if (readInputs)
        visitDevices(*model, false);
    if (const std::shared_ptr<SDFScheduleNode> schedule = model->getSchedule()) {
        std::lock_guard values(*m_session->getValueLock());
        run(m_session->getFiringPlan(schedule), 0);
    }
    if (writeOutputs)
        visitDevices(*model, true);
    clock.sleepUntil(deadline);
}

void SimulationStepGenerator::visitDevices(const Model& model, bool write) {
    const std::shared_ptr<session::ProjectSession> owner = m_session->getProjectSession()->sharedSession();
    orvogen::device::sim::ReadSimulator reader(owner);
    orvogen::device::sim::WriteSimulator writer(owner);
    orvoutil::gen::Generator& simulator = write ? static_cast<orvoutil::gen::Generator&>(writer) : reader;
    for (const auto& device : model.getProject()->deviceInstances())
        device->acceptGenerator(simulator);
}

void SimulationStepGenerator::visitModel(std::shared_ptr<Model> model) {
    step(model, true, true);
}

void SimulationStepGenerator::visitSDFGraph(std::shared_ptr<SDFGraph>) {}

void SimulationStepGenerator::visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization>) {}

void SimulationStepGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) {
    std::lock_guard values(*m_session->getValueLock());
    run(m_session->getFiringPlan(node), 0);
}

void SimulationStepGenerator::run(const session::FiringPlan& plan, std::uint32_t number) {
    const session::FiringPlan::Node& node = plan.node(number);
    const std::uint32_t* const children = plan.children(node);
    for (std::uint64_t repetition = 0; repetition < node.count; ++repetition) {
        if (node.leaf) {
            if (node.firing)
                fire(*node.firing);
            letWaitersIn();
            continue;
        }
        for (std::uint32_t child = 0; child < node.childCount; ++child) {
            if (child + lookAhead < node.childCount) {
                const session::FiringPlan::Node& ahead = plan.node(children[child + lookAhead]);
                if (ahead.leaf && ahead.firing)
                    prefetch(*ahead.firing);
            }
            run(plan, children[child]);
        }
    }
}

void SimulationStepGenerator::prefetch(const session::ActorFiring& firing) {
    // Only addresses the firing's record holds: following a pointer would
    // wait for the very memory asked for.
    constexpr std::size_t line = 64;
    const auto lines = [](const void* begin, std::size_t size) {
        for (std::size_t at = 0; at < size; at += line)
            __builtin_prefetch(static_cast<const char*>(begin) + at);
    };
    // What a firing reads of the session lies in its first cache lines.
    lines(firing.session, 3 * line);
    lines(firing.variables.data(), firing.variables.size_bytes());
    __builtin_prefetch(firing.block);
    for (const session::ActorFiring::Input& input : firing.inputs) {
        __builtin_prefetch(input.port);
        if (input.delay)
            __builtin_prefetch(input.delay);
    }
    for (const session::ActorFiring::Output& output : firing.outputs)
        for (session::PortExecutionSession* const port : output.ports)
            __builtin_prefetch(port);
}

void SimulationStepGenerator::letWaitersIn() {
    util::RecursiveSpinLock& values = *m_session->getValueLock();
    if (!values.othersWaiting())
        return;
    values.unlock();
    values.lock();
}

void SimulationStepGenerator::visitActor(std::shared_ptr<Actor> actor) {
    // Outside a period nothing holds the program yet.
    orvogen::model::Program::ScopedLock lock;
    actor->getSharedLock(lock, 1);
    if (const session::ActorFiring* const firing = m_session->getFiring(*actor))
        fire(*firing);
}

void SimulationStepGenerator::fire(const session::ActorFiring& firing) {
    session::ActorExecutionSession& actorSession = *firing.session;
    // Noted before isStepNeeded clears it: a forced firing pushes every output.
    const bool forced = actorSession.isValueChanged();
    if (!actorSession.isStepNeeded(firing))
        return;
    takeInputs(firing);
    compute(actorSession);
    pushOutputs(firing, forced);
}

void SimulationStepGenerator::takeInputs(const session::ActorFiring& firing) {
    for (const session::ActorFiring::Input& input : firing.inputs) {
        if (input.delay && input.delay->remaining > 0) {
            --input.delay->remaining;
            continue;
        }
        input.value->write(input.port->front());
    }
}

// The actor is read only for a global variable: a block's firing touches
// nothing of its session beyond the lines a period asks for ahead.
void SimulationStepGenerator::compute(session::ActorExecutionSession& actorSession) {
    const session::ActorExecutionSession::Kind kind = actorSession.getKind();
    if (kind == session::ActorExecutionSession::Kind::Block) {
        actorSession.step();
        return;
    }
    const Actor& actor = *actorSession.getActor();
    if (kind == session::ActorExecutionSession::Kind::GlobalVariableReader) {
        const auto variable = globalVariableSession(actor, *m_session->getProjectSession());
        if (variable && actor.getNumOutConnectors() != 0)
            m_session->write(*Actor::connectorFromIterator(actor.getOutConnectorsSortedBegin()),
                             variable->read());
        return;
    }
    if (kind == session::ActorExecutionSession::Kind::GlobalVariableWriter) {
        const auto variable = globalVariableSession(actor, *m_session->getProjectSession());
        if (!variable || actor.getNumInConnectors() == 0)
            return;
        auto input = actor.getInConnectorsSortedBegin();
        const std::shared_ptr<Connector>& value = Actor::connectorFromIterator(input);
        // A writer with a condition input writes only while the program's
        // value of it is true; one without writes on every firing.
        if (++input != actor.getInConnectorsSortedEnd() &&
            !Actor::connectorFromIterator(input)->read().toBool())
            return;
        Variant newValue;
        if (m_session->read(*value, newValue))
            variable->write(newValue);
    }
}

void SimulationStepGenerator::pushOutputs(const session::ActorFiring& firing, bool forced) {
    for (const session::ActorFiring::Output& output : firing.outputs) {
        // One value for all the edges of a firing, read once.
        const Variant current = output.value->read();
        for (session::PortExecutionSession* const port : output.ports) {
            if (forced || session::replacesToken(port->front(), current)) {
                port->pop();
                port->push(current);
            }
        }
    }
}

} // namespace orvogen::sdf::sim
