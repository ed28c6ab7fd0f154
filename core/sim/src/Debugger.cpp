/*
 * Mirrors a program that runs on a target into the local debugging session, one pass per call of
 * visitProject. A pass fetches the target's stack of states, sends the values written locally,
 * resolves the stack into programs and reads the marked variables of the dataflow programs. It
 * then brings m_stack in line, announcing what was entered and left, and finally passes a changed
 * run state on. Reading takes two walks: collectReads lists the objects for the target, then the
 * visitor methods fetch their values. m_remote, m_target and m_written are filled during a pass,
 * so the helpers that use them work only within one.
 */
#include "orvogen/sim/Debugger.h"

#include "DebuggerTypedAccess.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/gen/session/StateSession.h"
#include "orvogen/gen/session/SubprogramSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/Type.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sim/DebuggerHandle.h"
#include "orvoutil/Log.h"
#include "util/Exception.h"

#include <algorithm>

namespace orvogen::sim {

using orvogen::observer::DataRole;
using orvoutil::Log;
using zeb::core::variant::Variant;

namespace {

// The mark is asked for again on each call, so setting or clearing it takes effect while the
// program runs.
bool marked(orvogen::model::Variable& variable) {
    return variable.getProperty(orvogen::model::Variable::debugProperty).toBool();
}

// The name of the data type the variable has now, as the type table names it.
std::string typeName(const orvogen::model::Variable& variable) {
    // A type can change its specialization during a run, so the name is not kept. It is empty when
    // the variable has no type or the type no current specialization.
    const auto type = variable.getType();
    const auto current = type ? type->getCurrentSpecializationType() : nullptr;
    return current ? current->getXmlId(true).toStdString() : std::string();
}

// Clears what a pass holds, however the pass ends.
template <class Clear> class PassEnd {
public:
    explicit PassEnd(Clear clear) : m_clear(clear) {}
    PassEnd(const PassEnd&) = delete;
    PassEnd& operator=(const PassEnd&) = delete;
    // Also runs while an exception unwinds the pass, so the callable must not throw: that would
    // end the process.
    ~PassEnd() { m_clear(); }

private:
    Clear m_clear;
};

} // namespace

// The state at construction counts as already known to the target, so the first command goes out
// when the state differs from it.
Debugger::Debugger(ExecutionState& state, std::shared_ptr<session::DebuggingSession> session)
    : m_state(state), m_lastState(state.getState()), m_session(std::move(session)) {}

Debugger::~Debugger() = default;

void Debugger::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    // Set up before the first step that can throw, so an early exit clears the pass as well. The
    // target is null until the plug-in was found, hence the test.
    const PassEnd end([this] {
        if (m_target)
            m_target->endPass();
        m_written.clear();
        m_remote.reset();
        m_target = nullptr;
    });
    // Comes first, so that the sessions looked up later in the pass are those after the changes.
    m_session->applyProgramChanges();
    m_remote = project->remoteSession();
    if (!m_remote)
        throw util::Exception("Remote session not available.");
    const auto& handle = m_session->getDebuggerHandle();
    m_target = handle ? handle->getDebugger() : nullptr;
    if (!m_target)
        throw util::Exception("Debugger plugin not loaded.");

    // Filled with zeros, which walkStack takes as the end of the stack.
    const unsigned size = m_target->getStackSize();
    std::vector<std::uint16_t> board(size, 0);
    bool ended = false;
    // If the stack cannot be fetched, the pass neither sends nor reads values and m_stack keeps
    // its levels. The written variables are not taken from the session then, so they wait for a
    // later pass.
    if (m_target->getStack(board, size)) {
        sendWrittenVariables();
        const Stack levels = walkStack(project, board, ended);
        // The values are read before the stack is reconciled, so whoever hears that a program
        // started finds its values in the sessions.
        readPrograms(levels);
        reconcile(levels);
    } else {
        Log::singleton() << Log::Warning << "Error retrieving stack." << '\n';
    }
    m_written.clear();
    m_remote.reset();
    notify(DataRole::HistoryUpdated, this, Variant());

    passStateOn();
    try {
        m_state.checkState();
    } catch (const ExecutionTerminatedException&) {
        // The run is over, so the levels still on m_stack are left and announced before the
        // exception goes on to the caller.
        leaveAll();
        throw;
    }
    // An ended program gave an empty list of levels, so reconcile has left everything by now and
    // leaveAll is not needed.
    if (ended)
        throw ExecutionTerminatedException();
}

void Debugger::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings>) {}

// Turns the target's state numbers into levels, outermost first. For {3, 5, 0, 0} the first level
// is the project with state 3, the second the step that the project's program numbers 5, and the 0
// ends the walk with ended false. A 0 in the first place means that nothing runs: no levels, and
// ended is true.
Debugger::Stack Debugger::walkStack(const std::shared_ptr<orvogen::model::Project>& project,
                                    const std::vector<std::uint16_t>& board, bool& ended) {
    Stack levels;
    const auto& states = m_remote->getStateSession();
    // The numbering of the level above: a state number has a meaning only within the program that
    // contains the step.
    std::shared_ptr<orvogen::gen::session::SubprogramSession> numbering;
    for (std::size_t level = 0; level < board.size(); ++level) {
        const std::uint16_t state = board[level];
        if (state == 0) {
            ended = level == 0;
            break;
        }
        std::shared_ptr<orvogen::model::ProgramRef> reference = project;
        if (level > 0)
            reference = numbering ? numbering->getState(state) : nullptr;
        // A number that cannot be resolved ends the walk, but the levels found so far are returned
        // and used.
        if (!reference) {
            Log::singleton() << Log::Error << "Invalid stack returned from target (subprogram not found)!"
                             << '\n';
            break;
        }
        const auto program = reference->getProgramRef();
        numbering = states && program ? states->getSubprogramSession(program) : nullptr;
        // A level without a program is accepted. It leaves no numbering behind, so a further level
        // below it cannot be resolved.
        if (!numbering && program) {
            Log::singleton() << Log::Error << "Invalid stack returned from target (state session not found)!"
                             << '\n';
            break;
        }
        levels.push_back(StackEntry{state, reference, program});
    }
    return levels;
}

void Debugger::readPrograms(const Stack& levels) {
    std::vector<std::shared_ptr<orvogen::sdf::Model>> dataflows;
    for (const StackEntry& level : levels)
        if (auto dataflow = std::dynamic_pointer_cast<orvogen::sdf::Model>(level.program))
            dataflows.push_back(std::move(dataflow));
    // The target gets the complete list before the first value is fetched. The model locks are
    // taken per program and per walk, so none of those taken here is held during beginPass.
    std::vector<::plugin::service::ObjectExtent> objects;
    for (const auto& dataflow : dataflows) {
        orvogen::model::Program::ScopedLock lock;
        dataflow->getSharedLock(lock, 1);
        collectReads(dataflow, objects);
    }
    // Sorted first, because unique removes neighbours only. A program that runs on two levels
    // lists its objects twice: identifiers 7, 3, 7 become 3, 7.
    std::sort(objects.begin(), objects.end(),
              [](const auto& a, const auto& b) { return a.objectId < b.objectId; });
    objects.erase(std::unique(objects.begin(), objects.end(),
                              [](const auto& a, const auto& b) { return a.objectId == b.objectId; }),
                  objects.end());
    m_target->beginPass(objects);
    for (const auto& dataflow : dataflows) {
        orvogen::model::Program::ScopedLock lock;
        dataflow->getSharedLock(lock, 1);
        dataflow->acceptGenerator(*this);
    }
}

// Has to choose the same variables as visitActor reads, so a change to the conditions in one
// belongs in the other too.
void Debugger::collectReads(const std::shared_ptr<orvogen::sdf::Model>& model,
                            std::vector<::plugin::service::ObjectExtent>& objects) {
    const auto program = m_session->getSDFSession(model);
    if (!program)
        return;
    // The same tests as in readValue: identifier 0 means no object on the target, a type without
    // typed access cannot be read, and a variable sent in this pass is not asked back.
    const auto add = [this, &objects](const std::shared_ptr<orvogen::model::Variable>& variable) {
        const std::uint16_t objectId = m_remote->getObjectId(variable);
        const TypedAccess* access = objectId != 0 ? findTypedAccess(typeName(*variable)) : nullptr;
        if (access && m_written.count(variable) == 0)
            objects.push_back({objectId, access->size});
    };
    const auto& graph = *model->getSDFGraph();
    const auto [begin, end] = boost::vertices(graph.getGraph());
    for (auto vertex = begin; vertex != end; ++vertex) {
        const auto actor = graph.getActor(*vertex);
        if (!program->getActorSession(actor))
            continue;
        for (auto entry = actor->getOutConnectorsBegin(); entry != actor->getOutConnectorsEnd(); ++entry) {
            const auto& output = orvogen::sdf::Actor::connectorFromIterator(entry);
            if (readsOutput(graph, *program, output))
                add(output);
        }
        for (auto entry = actor->getStateVariablesBegin(); entry != actor->getStateVariablesEnd(); ++entry) {
            const auto& state = orvogen::sdf::Actor::stateVariableFromIterator(entry);
            if (marked(*state))
                add(state);
        }
    }
}

// A net's value is always read through its output's identifier: for the
// output itself or for a marked input it feeds.
bool Debugger::readsOutput(const orvogen::sdf::SDFGraph& graph, const ProgramSession& program,
                           const std::shared_ptr<orvogen::sdf::Connector>& output) const {
    if (marked(*output))
        return true;
    // A marked input counts only if its actor has a session, since there would be no place for the
    // value otherwise.
    for (auto edge = output->getConnectedEdgesBegin(); edge != output->getConnectedEdgesEnd(); ++edge) {
        const auto& input = graph.getEdgeInConnector(graph.getEdge(*edge));
        if (marked(*input) && program.getActorSession(input->getActor()))
            return true;
    }
    return false;
}

// Leaves levels from the innermost outwards until the rest is a prefix of the new stack, then
// enters what is missing. From A, B, C to A, D it leaves C and B, then enters D.
void Debugger::reconcile(const Stack& levels) {
    // The sizes are compared first: equal reads as many levels as m_stack has and would otherwise
    // run past the end of the shorter list.
    const auto agrees = [this, &levels] {
        return m_stack.size() <= levels.size() && std::equal(m_stack.begin(), m_stack.end(), levels.begin());
    };
    while (!m_stack.empty() && !agrees())
        leaveProgram(&levels);
    while (m_stack.size() < levels.size())
        enterProgram(levels[m_stack.size()]);
}

void Debugger::enterProgram(const StackEntry& entry) {
    orvogen::model::Program::ScopedLock lock;
    if (entry.program)
        entry.program->getSharedLock(lock, 1);
    // The entry is on the stack before anyone is told. The step is announced before its program,
    // and the program's shared lock is held throughout.
    m_stack.push_back(entry);
    notify(DataRole::StepEntered, this, Variant(entry.reference));
    if (entry.program)
        notify(DataRole::ProgramStarted, this, Variant(entry.program));
}

void Debugger::leaveProgram(const Stack* running) {
    // A copy, because pop_back destroys the entry that the rest of the method still needs.
    const StackEntry entry = m_stack.back();
    orvogen::model::Program::ScopedLock lock;
    if (entry.program)
        entry.program->getSharedLock(lock, 1);
    m_stack.pop_back();
    // Reset before the announcements, so that listeners find the values as they are after the run.
    // A program that stays active keeps its values.
    if (const auto dataflow = std::dynamic_pointer_cast<orvogen::sdf::Model>(entry.program);
        dataflow && leavesForGood(entry, running))
        if (const auto program = m_session->getSDFSession(dataflow))
            program->reset();
    notify(DataRole::StepLeft, this, Variant(entry.reference));
    if (entry.program)
        notify(DataRole::ProgramStopped, this, Variant(entry.program));
}

// The chart interpreter resets the subprogram of a step it leaves, whose
// values are then the model's until it runs again. A step that the chart
// leaves running stays active while the chart goes on, though the board
// leaves its level after each period; a program that another level runs is
// not left.
bool Debugger::leavesForGood(const StackEntry& left, const Stack* running) {
    // No stack to compare with means that the whole run ends.
    if (!running)
        return true;
    if (const auto* step = dynamic_cast<const orvogen::sfc::SFCSimple*>(left.reference.get());
        step && step->isLeftRunning())
        return false;
    // Compares programs, not steps: another step running the same program keeps it from being
    // reset.
    return std::none_of(running->begin(), running->end(),
                        [&left](const StackEntry& level) { return level.program == left.program; });
}

void Debugger::leaveAll() {
    while (!m_stack.empty())
        leaveProgram(nullptr);
}

void Debugger::visitModel(std::shared_ptr<orvogen::sdf::Model> model) {
    // The walk writes the new values into the sessions; the poll after it announces them, so the
    // order matters.
    model->getSDFGraph()->acceptGenerator(*this);
    if (const auto program = m_session->getSDFSession(model))
        program->pollHistory();
}

void Debugger::visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph> graph) {
    const auto [begin, end] = boost::vertices(graph->getGraph());
    for (auto vertex = begin; vertex != end; ++vertex)
        graph->getActor(*vertex)->acceptGenerator(*this);
}

// Writes the values of an actor's outputs, of the inputs they feed and of its state variables.
// Inputs are filled from the producing side, so one without an edge is not written here.
void Debugger::visitActor(std::shared_ptr<orvogen::sdf::Actor> actor) {
    orvogen::sdf::Model& model = *actor->getModel();
    const auto program = m_session->getSDFSession(model.getPtr());
    const auto own = program ? program->getActorSession(actor) : nullptr;
    if (!own)
        return;
    const auto& graph = *model.getSDFGraph();
    for (auto entry = actor->getOutConnectorsBegin(); entry != actor->getOutConnectorsEnd(); ++entry) {
        const auto& output = orvogen::sdf::Actor::connectorFromIterator(entry);
        // Fetched once for the output and the inputs it feeds. If an unmarked output feeds a
        // marked input u and an unmarked input v, the value is read, u gets it, and the output and
        // v get the empty value, which also replaces what an earlier mark left there.
        const Variant value = readsOutput(graph, *program, output) ? readValue(output) : Variant();
        own->writeOutput(output->getVarName().c_str(), marked(*output) ? value : Variant());
        for (auto edge = output->getConnectedEdgesBegin(); edge != output->getConnectedEdgesEnd(); ++edge) {
            const auto& input = graph.getEdgeInConnector(graph.getEdge(*edge));
            if (const auto consumer = program->getActorSession(input->getActor()))
                consumer->writeInput(input->getVarName().c_str(), marked(*input) ? value : Variant());
        }
    }
    for (auto entry = actor->getStateVariablesBegin(); entry != actor->getStateVariablesEnd(); ++entry) {
        const auto& state = orvogen::sdf::Actor::stateVariableFromIterator(entry);
        own->writeStateVariable(state->getVarName().c_str(), marked(*state) ? readValue(state) : Variant());
    }
}

void Debugger::visitActorTypeSpecialization(std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>) {}

void Debugger::visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode>) {}

void Debugger::sendWrittenVariables() {
    // m_written stays filled while the programs are read, so that collectReads and readValue can
    // leave out what was just sent.
    m_session->takeWrittenVariables(m_written);
    for (const auto& variable : m_written)
        writeValue(variable);
}

Variant Debugger::readValue(const std::shared_ptr<orvogen::model::Variable>& variable) {
    // Just sent to the board: not asked back.
    if (m_written.count(variable) != 0)
        return localValue(variable);
    const std::uint16_t objectId = m_remote->getObjectId(variable);
    const TypedAccess* access = objectId != 0 ? findTypedAccess(typeName(*variable)) : nullptr;
    // A variable without an object or typed access gives the empty value silently; a read that
    // fails gives it with a warning.
    if (!access)
        return Variant();
    Variant value;
    if (access->read(*m_target, objectId, value))
        return value;
    Log::singleton() << Log::Warning
                     << "Error reading value while debugging (object identifier = " << objectId << ")!"
                     << '\n';
    return Variant();
}

void Debugger::writeValue(const std::shared_ptr<orvogen::model::Variable>& variable) {
    const std::uint16_t objectId = m_remote->getObjectId(variable);
    const TypedAccess* access = objectId != 0 ? findTypedAccess(typeName(*variable)) : nullptr;
    if (!access)
        return;
    // Passed to the access along with the value; its text serves the log message and the
    // notification when the write fails.
    std::string sent;
    if (access->write(*m_target, objectId, localValue(variable), sent))
        return;
    Log::singleton() << Log::Error << "Error writing value while debugging (object identifier = " << objectId
                     << ", value = " << sent << ")!" << '\n';
    // The next pass reads the board's value: whoever shows it says that the
    // value written was not taken.
    variable->notify(DataRole::ValueNotWritten, variable.get(), Variant(sent));
}

// Prefers the value in the debugging session and falls back on the model variable when the session
// has none to give.
Variant Debugger::localValue(const std::shared_ptr<orvogen::model::Variable>& variable) const {
    Variant value;
    if (m_session->read(variable.get(), value, nullptr))
        return value;
    return variable->read();
}

// Acts on a change of state only. m_lastState moves on after the target obeyed, so a refused
// command leaves the difference in place for the next pass.
void Debugger::passStateOn() {
    const ExecutionState::State_t current = m_state.getState();
    if (current == m_lastState)
        return;
    if (current == ExecutionState::Running && !m_target->runTarget()) {
        // Tried again in the next pass.
        Log::singleton() << Log::Error << "Error running target" << '\n';
        return;
    }
    if (current == ExecutionState::Suspended && !m_target->stopTarget()) {
        Log::singleton() << Log::Error << "Error stopping target" << '\n';
        return;
    }
    // States other than Running and Suspended are recorded without a command to the target.
    m_lastState = current;
}

} // namespace orvogen::sim
