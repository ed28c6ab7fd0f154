#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/Generator.h"
#include "util/XTime.h"

#include <cstdint>
#include <memory>

namespace orvogen::sdf::sim::session {
class ActorExecutionSession;
struct ActorFiring;
class ExecutionSession;
class FiringPlan;
} // namespace orvogen::sdf::sim::session

namespace orvogen::sdf::sim {

// One period of a dataflow program in real time: the devices read their
// inputs, the static schedule fires its actors, the devices take their
// outputs, and the worker sleeps until the period, counted from the step's
// start on the run's clock, is over (an overrun is not caught up). The
// program's shared lock is held throughout, so edits wait for the period's end.
// A firing within the period takes no lock of its own: an edit of a block
// takes its program's exclusive lock first, which the period holds shared,
// and the firings hold the lock of the program's values (another thread that
// reads or writes one waits for the end of a firing).
//
// A firing takes the tokens of the actor's connected inputs, computes, and
// pushes each output whose value changed (or every output when the actor was
// forced by a value set from outside) to the port of each of its edges.
// Combinational blocks whose inputs did not change are not fired.
// Exceptions of blocks and devices pass on at once; the period is abandoned.
// A program whose scheduling failed is refused (UnschedulableProgram) before
// the period does anything, so it never passes periods that fire nothing.
class SimulationStepGenerator : public orvoutil::gen::Generator, public orvogen::sdf::gen::SDFVisitor {
public:
    SimulationStepGenerator(const std::shared_ptr<session::ExecutionSession>& session,
                            const util::XTime& period);

    // One period; the flags say whether the devices read before and write
    // after the schedule.
    virtual void step(const std::shared_ptr<Model>& model, bool readInputs, bool writeOutputs);

    // One firing of the actor, under the actor's shared lock.
    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    // A period with both device flags set.
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    // An actor node fires its actor `count` times; a loop node runs its
    // children in order, `count` times.
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

private:
    // The schedule as the program session planned it, node `number` and
    // below, and the firing proper, without the visitor's double dispatch.
    void run(const session::FiringPlan& plan, std::uint32_t number);
    // Between two firings: gives the program's values to a thread that
    // waits for them and takes them back after it.
    void letWaitersIn();
    // Asks the processor for the memory a firing reads, some firings ahead.
    static void prefetch(const session::ActorFiring& firing);
    void fire(const session::ActorFiring& firing);
    static void takeInputs(const session::ActorFiring& firing);
    void compute(session::ActorExecutionSession& actorSession);
    static void pushOutputs(const session::ActorFiring& firing, bool forced);
    void visitDevices(const Model& model, bool write);

    std::shared_ptr<session::ExecutionSession> m_session;
    util::XTime m_period;
};

} // namespace orvogen::sdf::sim
