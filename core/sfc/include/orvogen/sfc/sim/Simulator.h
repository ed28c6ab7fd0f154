#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace orvogen::model {
class Program;
}

namespace orvogen::sdf {
class Model;
}

namespace orvogen::sdf::sim::session {
class ExecutionSession;
}

namespace orvogen::sim {
class ExecutionState;
}

namespace orvogen::sim::session {
class ExecutionSession;
}

namespace orvogen::sfc {
class SFCItem;
}

namespace orvogen::sfc::sim {

// Runs a chart main program during a simulation, on the run's worker thread,
// one chart item per pass under the shared lock of the item's lock program.
// Each visit of a step runs one period of its subprogram, a time slice long;
// a transition's guard is evaluated against the running values; an
// alternative follows the first branch whose opening transition holds; the
// branches of a parallel item take turns, one step each. Entering and leaving
// steps and starting and stopping their subprograms are announced here
// (StepEntered, StepLeft, ProgramStarted, ProgramStopped), and every step
// entry is preceded by ExecutionSessionChanged with the run's session.
//
// A run ends only by an exception: ExecutionTerminatedException when the
// state is terminated or the chart runs off its end, or the error that ended
// it. Either way every step entered is left first, its subprogram stopped.
//
// A guard that an edit during the run leaves no condition is reported at the
// edit, as the start reports such guards.
class Simulator : public orvoutil::gen::Generator,
                  public orvogen::sfc::gen::SFCVisitor,
                  public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                  public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    // The state is checked after every item; neither is owned.
    Simulator(orvogen::sim::ExecutionState* state,
              std::shared_ptr<orvogen::sim::session::ExecutionSession> session);
    ~Simulator() override;

    // Runs the chart; returns only when it has no initial step.
    void visitModel(std::shared_ptr<Model> chart) override;
    void visitSFCSimple(std::shared_ptr<SFCSimple> step) override;
    void visitSFCTransition(std::shared_ptr<SFCTransition> transition) override;
    void visitSFCJump(std::shared_ptr<SFCJump> jump) override;
    void visitSFCParallel(std::shared_ptr<SFCParallel> parallel) override;
    void visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) override;

    // GuardChanged of a transition of the running chart, in the editing
    // thread; ItemInserted of the chart, so that new transitions are heard too.
    void
    on_notify(const orvogen::observer::DataRole& role,
              util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>* sender,
              const zeb::core::variant::Variant& value) override;

private:
    // Where the branches of one running parallel item stand.
    struct CoSimulationInfo {
        // The branch whose turn it is.
        int branchIndex = 0;
        // What each branch executes on its next turn; empty once a branch
        // that ended without a final step has nothing left to run.
        std::vector<std::shared_ptr<SFCItem>> branchItems;
        // Whether each branch has reached its end.
        std::vector<bool> branchDone;
    };
    // Every step entered and not yet left, with the subprogram it was entered
    // with (empty for none).
    using ActiveSteps = std::map<std::shared_ptr<SFCSimple>, std::shared_ptr<orvogen::sdf::Model>>;

    void executeCurrentItem();
    void enterStep(const std::shared_ptr<SFCSimple>& step,
                   const std::shared_ptr<orvogen::sdf::Model>& program);
    void leaveStep(const std::shared_ptr<SFCSimple>& step,
                   const std::shared_ptr<orvogen::sdf::Model>& program);
    // Leaves the step when it is active.
    void leaveActiveStep(const std::shared_ptr<SFCSimple>& step);
    // Leaves every active step, all of them even when one fails; the first
    // failure then passes on.
    void leaveAllSteps();
    // The active steps outside the innermost running parallel item, back.
    void restoreSavedSteps();
    // Ends the innermost running parallel item's run.
    void popParallel();
    bool evaluateGuard(const std::shared_ptr<SFCTransition>& transition);
    // The item after `item`, or after its innermost container that has one.
    static std::shared_ptr<SFCItem> nextItemAfter(const std::shared_ptr<SFCItem>& item);
    // Leaves the item before a transition that fired: that step, or every
    // active step.
    void leavePrevious(const std::shared_ptr<SFCItem>& previous);
    // Every step at every nesting level left; the first failure passes on.
    void finish();
    std::shared_ptr<orvogen::sdf::sim::session::ExecutionSession>
    programSession(const std::shared_ptr<orvogen::sdf::Model>& program);

    orvogen::sim::ExecutionState* m_state;
    std::shared_ptr<SFCItem> m_currentItem;
    std::shared_ptr<SFCItem> m_nextItem;
    std::shared_ptr<orvogen::sim::session::ExecutionSession> m_session;
    // The session of the subprogram last entered, stepped or left.
    std::shared_ptr<orvogen::sdf::sim::session::ExecutionSession> m_programSession;
    // The active steps outside each running parallel item, innermost last.
    std::deque<ActiveSteps> m_savedActiveSteps;
    ActiveSteps m_activeSteps;
    // The running parallel items, innermost last.
    std::vector<std::pair<std::shared_ptr<SFCParallel>, std::shared_ptr<CoSimulationInfo>>> m_parallelStack;
    // Whether the next period reads device inputs first and writes device
    // outputs after: in a parallel cycle only its first step reads and its
    // last step writes.
    bool m_readInputs = true;
    bool m_writeOutputs = true;
};

} // namespace orvogen::sfc::sim
