#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/observer/DataRole.h"
#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvogen/sim/ExecutionState.h"
#include "orvogen/sim/session/DebuggingSession.h"
#include "orvoutil/gen/Generator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvogen::model {
class Program;
class ProgramRef;
class Variable;
} // namespace orvogen::model

namespace orvogen::sdf {
class Connector;
}

namespace orvogen::gen::session {
class RemoteSession;
}

namespace plugin::debug {
class Debugger;
}

namespace plugin::service {
struct ObjectExtent;
}

namespace orvogen::sim {

// The target value access of a debugging run: each visit of the project is one
// pass over the board. It reads the board's stack of active program states and
// announces programs entered and left (StepEntered and ProgramStarted,
// StepLeft and ProgramStopped), sends the variables written in the GUI since
// the last pass (a variable the board refuses announces ValueNotWritten), reads every variable marked "debug"
// into the run's sessions (HistoryUpdated at the end), passes run and suspend on to the board and checks the
// run's state. Everything runs in the debugging worker.
class Debugger : public orvoutil::gen::Generator,
                 public orvogen::gen::ProjectVisitor,
                 public orvogen::sdf::gen::SDFVisitor,
                 public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    Debugger(ExecutionState& state, std::shared_ptr<session::DebuggingSession> session);
    ~Debugger() override;

    // One pass, which first follows the programs added to or removed from the
    // project since the last. Throws util::Exception without a remote session
    // or debugger object, and ExecutionTerminatedException when the run was
    // terminated or the board program has ended; every active level has been
    // left then.
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

    // One dataflow program: its blocks' marked values, then its poll.
    void visitModel(std::shared_ptr<orvogen::sdf::Model> model) override;
    void visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph> graph) override;
    void visitActor(std::shared_ptr<orvogen::sdf::Actor> actor) override;
    void visitActorTypeSpecialization(
        std::shared_ptr<orvogen::sdf::ActorTypeSpecialization> specialization) override;
    void visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode> node) override;

private:
    // One active level of the board's program.
    struct StackEntry {
        std::uint16_t state;
        std::shared_ptr<orvogen::model::ProgramRef> reference;
        std::shared_ptr<orvogen::model::Program> program;
        bool operator==(const StackEntry&) const = default;
    };
    using Stack = std::vector<StackEntry>;
    using ProgramSession = session::DebuggingSession::ProgramSession;

    // The levels the board reports, as far as they are known. `ended` tells
    // whether the board runs no program.
    Stack walkStack(const std::shared_ptr<orvogen::model::Project>& project,
                    const std::vector<std::uint16_t>& board, bool& ended);
    // Visits the dataflow program of each level, having told the board's
    // debugger every object the visits read.
    void readPrograms(const Stack& levels);
    // The objects the visit of the program reads, which readsOutput and
    // visitActor decide alike.
    void collectReads(const std::shared_ptr<orvogen::sdf::Model>& model,
                      std::vector<::plugin::service::ObjectExtent>& objects);
    bool readsOutput(const orvogen::sdf::SDFGraph& graph, const ProgramSession& program,
                     const std::shared_ptr<orvogen::sdf::Connector>& output) const;
    void reconcile(const Stack& levels);
    void enterProgram(const StackEntry& entry);
    // Leaves the innermost level. `running` holds the levels the board runs
    // now; null when the run ends. A dataflow program left for good starts
    // afresh: its values are the model's again.
    void leaveProgram(const Stack* running);
    static bool leavesForGood(const StackEntry& left, const Stack* running);
    void leaveAll();
    void sendWrittenVariables();
    zeb::core::variant::Variant readValue(const std::shared_ptr<orvogen::model::Variable>& variable);
    void writeValue(const std::shared_ptr<orvogen::model::Variable>& variable);
    // The value the run holds for the variable, which the GUI wrote.
    zeb::core::variant::Variant localValue(const std::shared_ptr<orvogen::model::Variable>& variable) const;
    void passStateOn();

    ExecutionState& m_state;
    ExecutionState::State_t m_lastState;
    std::shared_ptr<session::DebuggingSession> m_session;
    Stack m_stack;
    // Held during a pass only.
    std::shared_ptr<orvogen::gen::session::RemoteSession> m_remote;
    ::plugin::debug::Debugger* m_target = nullptr;
    session::DebuggingSession::WrittenVariables m_written;
};

} // namespace orvogen::sim
