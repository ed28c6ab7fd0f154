#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <exception>
#include <memory>

namespace orvogen::sdf::sim::session {
class ActorExecutionSession;
class ExecutionSession;
} // namespace orvogen::sdf::sim::session

namespace orvogen::sdf::sim {

// Calls one hook of every actor session of a program once, in the order the
// actors were added to the graph, also of actors the schedule never fires.
// Applies the program's queued graph edits first and marks the program
// running or stopped after the walk.
class SimulationHookGenerator : public orvoutil::gen::Generator, public orvogen::sdf::gen::SDFVisitor {
public:
    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

protected:
    using Hook = void (session::ActorExecutionSession::*)();

    SimulationHookGenerator(const std::shared_ptr<session::ExecutionSession>& session, Hook hook);
    // The program's running mark after the walk.
    virtual bool runningAfter() const = 0;

    std::shared_ptr<session::ExecutionSession> m_session;

private:
    Hook m_hook;
};

// Starts every block of a program when it begins to run.
class SimulationStartGenerator : public SimulationHookGenerator {
public:
    explicit SimulationStartGenerator(const std::shared_ptr<session::ExecutionSession>& session);

protected:
    bool runningAfter() const override { return true; }
};

// Stops every block of a program when it stops. A block whose stop throws
// does not keep the others running: all are stopped, then the first
// exception passes on.
class SimulationStopGenerator : public SimulationHookGenerator {
public:
    explicit SimulationStopGenerator(const std::shared_ptr<session::ExecutionSession>& session);
    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;

protected:
    bool runningAfter() const override { return false; }

private:
    std::exception_ptr m_failure;
};

} // namespace orvogen::sdf::sim
