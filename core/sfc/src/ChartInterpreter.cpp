/*
 * Interprets a chart item by item: visitModel loops over executeCurrentItem, which hands the
 * current item to its visit method, and that method leaves the item to run next in m_nextItem.
 * Steps start and advance their subprograms, transitions and alternatives evaluate guards and
 * leave steps, and an empty next item ends the run. m_activeSteps holds the steps entered at the
 * present nesting level. Entering a parallel item saves that map on m_savedActiveSteps and pushes
 * a record onto m_parallelStack; the transition that fires after the item undoes both, as does an
 * error inside a branch.
 */
#include "orvogen/Exceptions.h"
#include "orvogen/expr/sim/Simulator.h"
#include "orvogen/expr/sim/session/ExprSession.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/sim/SimulationHookGenerator.h"
#include "orvogen/sdf/sim/SimulationStepGenerator.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sdf/sim/session/SimulationSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "orvogen/sfc/sim/Simulator.h"
#include "orvogen/sim/ExecutionState.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "orvoutil/Log.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace orvogen::sfc::sim {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

namespace {

// What a visit of a step without subprogram lasts, in microseconds.
constexpr unsigned long long emptyStepWait = 5'000;

} // namespace

Simulator::Simulator(orvogen::sim::ExecutionState* state,
                     std::shared_ptr<orvogen::sim::session::ExecutionSession> session)
    : m_state(state), m_session(std::move(session)) {}

// visitModel and on_notify register this object with the chart and its transitions, so those
// registrations must end before the object does.
Simulator::~Simulator() {
    detachFromObservables();
}

void Simulator::visitModel(std::shared_ptr<Model> chart) {
    m_currentItem = chart->getInitialState();
    if (!m_currentItem) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << "Unable to determine initial SFC state!"
                                   << '\n';
        return;
    }
    // A malformed chart is logged and not run: the method returns before it registers an observer
    // or enters a step.
    if (const std::string fault = chart->structureFault(); !fault.empty()) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << "The main program is malformed: " << fault << "."
                                   << '\n';
        return;
    }
    chart->checkGuards();
    chart->registerObserver(DataRole::ItemInserted, this);
    chart->forEachTransition(
        [this](SFCTransition& transition) { transition.registerObserver(DataRole::GuardChanged, this); });
    m_activeSteps.clear();
    m_parallelStack.clear();
    try {
        while (m_currentItem) {
            {
                // The lock covers one item and is released before the state check and the yield,
                // so that an editing thread can get in between two items.
                orvogen::model::Program::ScopedLock lock;
                m_currentItem->getSFCParentProgram()->getSharedLock(lock, 1);
                executeCurrentItem();
            }
            m_state->checkState();
            std::this_thread::yield();
        }
    } catch (...) {
        // The error that ended the run is the one reported; a step that fails
        // to stop on the way out changes nothing about that.
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    // Reached when the chart has run off its end. An error while leaving the steps passes on from
    // here in place of the termination exception.
    finish();
    throw orvogen::sim::ExecutionTerminatedException();
}

// The visit sets m_nextItem. A parallel item calls this method again for its branch item, which
// overwrites both fields, so it must set m_nextItem itself before it returns.
void Simulator::executeCurrentItem() {
    m_currentItem->acceptGenerator(*this);
    m_currentItem = m_nextItem;
}

void Simulator::on_notify(const DataRole& role, util::observer::Observable<DataRole, Variant>* sender,
                          const Variant& value) {
    if (role == DataRole::GuardChanged) {
        if (auto* transition = dynamic_cast<SFCTransition*>(sender))
            Model::checkGuard(*transition);
    } else if (role == DataRole::ItemInserted) {
        if (const auto transition =
                std::dynamic_pointer_cast<SFCTransition>(value.get<std::shared_ptr<SFCItem>>()))
            transition->registerObserver(DataRole::GuardChanged, this);
    }
}

std::shared_ptr<orvogen::sdf::sim::session::ExecutionSession>
Simulator::programSession(const std::shared_ptr<orvogen::sdf::Model>& program) {
    // A subprogram the project does not hold has no session yet; it gets one
    // here rather than leaving the step without any.
    return m_session->addSDFSession(program);
}

void Simulator::visitSFCSimple(std::shared_ptr<SFCSimple> step) {
    const std::shared_ptr<orvogen::sdf::Model> program = step->getSDFModel();
    const auto active = m_activeSteps.find(step);
    // A step already active with the same subprogram goes on without a new start. When an edit has
    // exchanged the subprogram, the step is left with the old one and entered again with the new
    // one.
    if (active == m_activeSteps.end() || active->second != program) {
        if (active != m_activeSteps.end()) {
            const std::shared_ptr<orvogen::sdf::Model> previous = active->second;
            // The entry goes before the step is left, so that an error while stopping does not
            // make finish leave the same step a second time. The subprogram is copied first
            // because erasing invalidates the iterator.
            m_activeSteps.erase(active);
            leaveStep(step, previous);
        }
        const std::shared_ptr<orvogen::sdf::plugin::RunSession> session = m_session;
        notify(DataRole::ExecutionSessionChanged, this, Variant(session));
        enterStep(step, program);
        m_activeSteps[step] = program;
    }
    if (program) {
        m_programSession = programSession(program);
        orvogen::sdf::sim::SimulationStepGenerator generator(m_programSession, step->getTimeSlice());
        program->acceptStepGenerator(generator, m_readInputs, m_writeOutputs);
    } else {
        orvogen::sim::RunClock& clock = m_session->clock();
        // With the clock at 20,000 the visit lasts until 25,000; without the wait, a chart
        // standing on an empty step would spin through its guards.
        clock.sleepUntil(clock.now() + emptyStepWait);
    }
    // Empty when nothing follows: inside a parallel branch this marks the branch's end, in the
    // main loop it ends the run.
    m_nextItem = step->getNext();
}

void Simulator::enterStep(const std::shared_ptr<SFCSimple>& step,
                          const std::shared_ptr<orvogen::sdf::Model>& program) {
    const std::shared_ptr<orvogen::model::ProgramRef> entered = step;
    notify(DataRole::StepEntered, this, Variant(entered));
    if (!program) {
        m_programSession = orvogen::sdf::sim::session::SimulationSession::create(nullptr, m_session.get());
        return;
    }
    m_programSession = programSession(program);
    orvogen::sdf::sim::SimulationStartGenerator start(m_programSession);
    program->acceptGenerator(start);
    const std::shared_ptr<orvogen::model::Program> started = program;
    notify(DataRole::ProgramStarted, this, Variant(started));
}

void Simulator::leaveStep(const std::shared_ptr<SFCSimple>& step,
                          const std::shared_ptr<orvogen::sdf::Model>& program) {
    std::exception_ptr failure;
    if (program) {
        m_programSession = programSession(program);
        // A block that fails to stop still leaves its step: the next entry
        // starts afresh and observers see the step end.
        try {
            orvogen::sdf::sim::SimulationStopGenerator stop(m_programSession);
            program->acceptGenerator(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        m_programSession->reset();
        const std::shared_ptr<orvogen::model::Program> stopped = program;
        notify(DataRole::ProgramStopped, this, Variant(stopped));
    }
    const std::shared_ptr<orvogen::model::ProgramRef> left = step;
    notify(DataRole::StepLeft, this, Variant(left));
    if (failure)
        std::rethrow_exception(failure);
}

// Does nothing for a step that is not active. The subprogram to stop comes from the map and not
// from the step, which may have been given another one since it was entered.
void Simulator::leaveActiveStep(const std::shared_ptr<SFCSimple>& step) {
    const auto active = m_activeSteps.find(step);
    if (active == m_activeSteps.end())
        return;
    const std::shared_ptr<orvogen::sdf::Model> program = active->second;
    m_activeSteps.erase(active);
    leaveStep(step, program);
}

void Simulator::leaveAllSteps() {
    ActiveSteps leaving;
    // Emptying the map first means that a later call, such as the one in finish, does not leave
    // these steps again. If the second and third of three steps fail, all three are still left and
    // the second's error is the one rethrown.
    leaving.swap(m_activeSteps);
    std::exception_ptr failure;
    for (const auto& [step, program] : leaving) {
        try {
            leaveStep(step, program);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Replaces the active steps, so those of the inner level must have been left before; otherwise
// they would be forgotten with their subprograms still running.
void Simulator::restoreSavedSteps() {
    if (m_savedActiveSteps.empty())
        return;
    m_activeSteps = std::move(m_savedActiveSteps.back());
    m_savedActiveSteps.pop_back();
}

void Simulator::popParallel() {
    if (!m_parallelStack.empty())
        m_parallelStack.pop_back();
}

bool Simulator::evaluateGuard(const std::shared_ptr<SFCTransition>& transition) {
    const std::shared_ptr<orvogen::expr::model::BooleanExpression> guard = transition->getExpr();
    // A transition without a usable guard does not fire, so the chart stays where it is until an
    // edit gives it one.
    if (!guard)
        return false;
    const auto exprSession = orvogen::expr::sim::session::ExprSession::create();
    orvogen::expr::sim::Simulator evaluator(exprSession, m_session.get());
    guard->acceptGenerator(evaluator);
    return exprSession->boolStack().back().toBool();
}

// For a transition that ends a branch of an alternative followed by step S, the transition has no
// next item, so the walk goes up to the alternative and returns S. An empty result ends the run,
// or the branch when inside a parallel item.
std::shared_ptr<SFCItem> Simulator::nextItemAfter(const std::shared_ptr<SFCItem>& item) {
    if (std::shared_ptr<SFCItem> next = item->getNext())
        return next;
    // The walk stops at a parallel item: a transition that ends one of its
    // branches ends that branch, and what follows the parallel item is its
    // synchronising transition, which only the parallel item leads to.
    for (const SFCItem* container = item->getParent();
         container && !dynamic_cast<const SFCParallel*>(container); container = container->getParent()) {
        if (std::shared_ptr<SFCItem> next = container->getNext())
            return next;
    }
    return nullptr;
}

void Simulator::leavePrevious(const std::shared_ptr<SFCItem>& previous) {
    if (const auto step = std::dynamic_pointer_cast<SFCSimple>(previous)) {
        leaveActiveStep(step);
        return;
    }
    // Reaches only the steps of the present nesting level; those outside a running parallel item
    // wait in m_savedActiveSteps and stay active.
    leaveAllSteps();
}

void Simulator::visitSFCTransition(std::shared_ptr<SFCTransition> transition) {
    const std::shared_ptr<SFCItem> previous = transition->getPrev();
    if (!evaluateGuard(transition)) {
        // The item before runs again; a parallel item starts another cycle in
        // which every branch goes on from where it stands.
        m_nextItem = previous;
        if (std::dynamic_pointer_cast<SFCParallel>(previous) && !m_parallelStack.empty()) {
            CoSimulationInfo& info = *m_parallelStack.back().second;
            std::fill(info.branchDone.begin(), info.branchDone.end(), false);
            info.branchIndex = 0;
        }
        return;
    }
    m_nextItem = nextItemAfter(transition);
    leavePrevious(previous);
    // The order matters: leavePrevious has just left the branches' steps, and only then may the
    // outer level's steps come back and the record go.
    if (std::dynamic_pointer_cast<SFCParallel>(previous)) {
        restoreSavedSteps();
        popParallel();
    }
}

void Simulator::visitSFCJump(std::shared_ptr<SFCJump> jump) {
    m_nextItem = jump->getJumpDestination();
}

void Simulator::visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) {
    // The order of the transitions is their priority: when several guards hold, the first wins.
    // The winner is not visited itself, since its guard has just been evaluated; the run goes on
    // with what follows it.
    for (const std::shared_ptr<SFCTransition>& transition : alternative->getTransitions()) {
        if (evaluateGuard(transition)) {
            leavePrevious(alternative->getPrev());
            m_nextItem = nextItemAfter(transition);
            return;
        }
    }
    // No guard holds, so the item before runs again and the guards are tried anew after it.
    m_nextItem = alternative->getPrev();
}

// Each visit executes one item of one branch and then names the parallel item itself as next until
// all branches are done, so the main loop checks the state between any two branch items.
void Simulator::visitSFCParallel(std::shared_ptr<SFCParallel> parallel) {
    std::shared_ptr<CoSimulationInfo> info;
    for (auto entry = m_parallelStack.rbegin(); entry != m_parallelStack.rend(); ++entry) {
        if (entry->first == parallel) {
            info = entry->second;
            break;
        }
    }
    // The first visit of a run. The outer steps are set aside without being left, so that leaving
    // all steps inside the branches does not stop them.
    if (!info) {
        m_savedActiveSteps.push_back(m_activeSteps);
        m_activeSteps.clear();
        info = std::make_shared<CoSimulationInfo>();
        info->branchItems.assign(parallel->getStartItemsBegin(), parallel->getStartItemsEnd());
        info->branchDone.assign(info->branchItems.size(), false);
        m_parallelStack.emplace_back(parallel, info);
    }
    const int branches = static_cast<int>(info->branchItems.size());
    if (branches == 0) {
        m_nextItem = parallel->getNext();
        return;
    }
    const int branch = info->branchIndex;
    std::shared_ptr<SFCItem>& branchItem = info->branchItems[static_cast<std::size_t>(branch)];
    // The first step of a cycle reads the device inputs and its last step
    // writes the outputs; branches with nothing left to run take no part.
    const auto runsNothing = [](const std::shared_ptr<SFCItem>& item) { return !item; };
    // With three branches of which the first has nothing left, the second reads the inputs but
    // does not write, and the third writes the outputs but does not read.
    m_readInputs = std::all_of(info->branchItems.begin(), info->branchItems.begin() + branch, runsNothing);
    m_writeOutputs =
        std::all_of(info->branchItems.begin() + branch + 1, info->branchItems.end(), runsNothing);

    m_currentItem = branchItem;
    // Must be determined before the item runs, because executeCurrentItem replaces m_currentItem
    // with the branch's next item.
    const bool executedStep = std::dynamic_pointer_cast<SFCSimple>(m_currentItem) != nullptr;
    if (m_currentItem) {
        try {
            executeCurrentItem();
        } catch (...) {
            // Undoes this level only, then passes the error on; an enclosing parallel item does
            // the same for its own level. A second error while leaving the steps is dropped in
            // favour of the first.
            m_readInputs = true;
            m_writeOutputs = true;
            try {
                leaveAllSteps();
            } catch (...) {
            }
            restoreSavedSteps();
            popParallel();
            throw;
        }
    }

    bool complete = false;
    if (m_currentItem) {
        branchItem = m_currentItem;
    } else {
        // A branch with nothing left to run also comes here on its turn and is marked done again,
        // which a new cycle needs after the flags were cleared.
        info->branchDone[static_cast<std::size_t>(branch)] = true;
        // A branch that ends with its step runs that step again on each later
        // turn; one that ends with a transition or a jump has no step left.
        if (!executedStep)
            branchItem = nullptr;
    }
    // Tested only after the last branch's turn, so the parallel item is not left in the middle of
    // a cycle.
    if (branch == branches - 1)
        complete =
            std::all_of(info->branchDone.begin(), info->branchDone.end(), [](bool done) { return done; });
    // The turn passes on only after a step or when the branch has nothing left. A transition keeps
    // it: in branch 1 of 2, a firing transition leaves the index at 1, the step after it runs on
    // the next visit, and then (1 + 1) % 2 gives branch 0.
    if (executedStep || !branchItem)
        info->branchIndex = (branch + 1) % branches;
    m_nextItem = complete ? parallel->getNext() : std::static_pointer_cast<SFCItem>(parallel);
    m_readInputs = true;
    m_writeOutputs = true;
}

void Simulator::finish() {
    m_readInputs = true;
    m_writeOutputs = true;
    std::exception_ptr failure;
    // Works from the innermost level outwards: with two nested parallel items running, two maps
    // are saved and the loop leaves steps three times. An error at one level does not keep the
    // outer ones from being left.
    for (;;) {
        try {
            leaveAllSteps();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        if (m_savedActiveSteps.empty())
            break;
        restoreSavedSteps();
    }
    m_parallelStack.clear();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orvogen::sfc::sim
