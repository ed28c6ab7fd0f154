/*
 * Writes the C source of a chart as functions for its items, whose start and step functions return
 * the item function to call next, plus sfc_step and sfc_stop, which drive them. visitModel walks
 * the items first: the visits append to m_items and record which steps can be stopped, which
 * support functions the conditions use and whether they need the math library. Then it writes the
 * file from these records, with the item functions last. A step writes the conditions that follow
 * it into its own step function, so transitions and alternatives get no function.
 */
#include "orvogen/sfc/gen/SFCImplementationGenerator.h"

#include "ChartStructure.h"
#include "SessionGuardScope.h"
#include "orvogen/expr/gen/CGenerator.h"
#include "orvogen/expr/model/Parser.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/gen/session/StateSession.h"
#include "orvogen/gen/session/SubprogramSession.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "orvogen/sfc/gen/ItemCallback.h"
#include "orvoutil/Log.h"
#include "orvoutil/gen/c/CInclude.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/IndentStream.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orvogen::sfc::gen {

namespace {

using orvoutil::gen::c::CInclude;

// The longest period the board counts: its alarms take the period in
// microseconds as a vn_alarm_tick_t, 32 bits wide.
constexpr std::uint64_t longestBoardPeriod = std::numeric_limits<std::uint32_t>::max();

// Whole seconds and, when there are any, the microseconds after the point.
std::string secondsText(std::uint64_t microseconds) {
    std::string text = std::to_string(microseconds / 1000000u);
    // Adding 1000000 keeps the leading zeros of the fraction: 2050000 microseconds leave 50000,
    // which becomes "1050000", then "050000" without its first digit, and the result is "2.05 s".
    // A fraction of zeros is left out, so the search for the last other digit always finds one.
    if (std::string fraction = std::to_string(1000000u + microseconds % 1000000u).substr(1);
        fraction != "000000") {
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text + " s";
}

// Names of what the chart keeps for the steps it leaves running; static, so
// they need no prefix.
const char* const runningDeadline = "running_deadline";
// The function exists in the generated file only if the chart leaves steps running, so each place
// that writes the call first checks m_runningSteps.
const char* const stopRunningStepsFunction = "sfc_stopRunningSteps";
const char* const stopRunningStepsCall = "sfc_stopRunningSteps();\n";

// What the subprogram's start function is given: the step's time slice in
// whole microseconds, the nanoseconds truncated. Refused, naming the step,
// when the board cannot count it: the board would wait only what is left
// above 2^32.
std::uint64_t timeSliceMicroseconds(const SFCSimple& step) {
    const util::XTime& timeSlice = step.getTimeSlice();
    // 1 s and 1999 ns give 1000001. The longest accepted slice is 4294967295 microseconds, shown
    // as "4294.967295 s"; a slice of 4295 s is refused.
    const std::uint64_t microseconds = timeSlice.getSec() * 1000000u + timeSlice.getNanoSec() / 1000u;
    if (microseconds > longestBoardPeriod)
        throw util::Exception("The time slice of the step " + util::inQuotes(step.getName().toStdString()) +
                              " (" + secondsText(microseconds) +
                              ") is longer than the board can count: at most " +
                              secondsText(longestBoardPeriod) + " (about 71.6 minutes).");
    return microseconds;
}

// The time slice as the comment shows it, in the largest whole unit.
std::string deadlineText(std::uint64_t microseconds) {
    // Fractions are cut off: 1500 gives "1ms" and 2500000 gives "2s". Only the generated comment
    // shows this text; the start call gets the exact number of microseconds.
    if (microseconds < 1000u)
        return std::to_string(microseconds) + "us";
    if (microseconds < 1000000u)
        return std::to_string(microseconds / 1000u) + "ms";
    return std::to_string(microseconds / 1000000u) + "s";
}

} // namespace

// The item functions are collected in m_items and not written to the file at once, because the
// text that must stand before them depends on what generating them brings to light.
SFCImplementationGenerator::SFCImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& source,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(source), m_session(std::move(session)),
      m_items(orvoutil::gen::GeneratedText::create()) {}

SFCImplementationGenerator::SFCImplementationGenerator(
    const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
    const std::filesystem::path& filename, std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(baseDir, subDir, filename), m_session(std::move(session)),
      m_items(orvoutil::gen::GeneratedText::create()) {}

void SFCImplementationGenerator::visitModel(std::shared_ptr<Model> model) {
    const std::shared_ptr<SFCSimple> initialState = model->getInitialState();
    // Without an initial state sfc_step would have nothing to start with, so an error is logged
    // and no chart code is written.
    if (!initialState) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << "Unable to determine initial SFC state!"
                                   << '\n';
        return;
    }
    const std::string& prefix = m_session->getPrefix();
    addInclude(std::filesystem::path("sdf") / (prefix + "global.h"));
    // Must be set before the items are visited: the functions of a step, the transitions and the
    // chart end all depend on which steps are left running.
    m_runningSteps = detail::stepsLeftRunning(*model);
    // Fills m_items, m_stoppableSteps, m_support and m_usesMathLibrary, which are complete only
    // after the whole walk and are read by the lines below.
    visitSequence(model->getRootItem());
    if (m_usesMathLibrary)
        sourceFile()->addInclude(CInclude::create("math.h", CInclude::AngleBracket));
    orvogen::expr::gen::writeCSupport(file(), m_support, prefix);
    writeRunningSteps();
    // A call with a null pointer runs the initial step's start function, which goes straight on to
    // its step function, so the first period runs within that call. Later calls are meant to get
    // the pointer that the call before returned. The item functions named here are defined further
    // down, so their declarations have to come from an included header.
    file() << "/* Execute one step of the SFC */\n"
           << "vn_sfc_itemCallback_t " << prefix << "sfc_step (vn_sfc_itemCallback_t current) {\n"
           << util::indent << "/* When the program starts, set the next\n"
           << " * function to call to the init state.\n"
           << " */\n"
           << "if (!current) {\n"
           << util::indent
           << "current = " << itemCallbackPointer(initialState, ItemFunction::start, *m_session) << ";\n"
           << util::rev_indent << "}\n"
           << "\n"
           << "return (vn_sfc_itemCallback_t)current();\n"
           << util::rev_indent << "}\n"
           << "\n";
    writeStopDispatcher();
    // The item functions come after the static flags and sfc_stopRunningSteps, which they use and
    // which C needs to see declared first.
    file() << m_items->content();
}

// A program that ends while a step runs (the debugger's terminate) stops
// that step as its transition would: the item the dispatcher would call next
// is then the step's own step function. The steps left running stop too, as
// the chart interpreter leaves every active step at the end of a run.
void SFCImplementationGenerator::writeStopDispatcher() {
    std::ostream& out = file();
    out << "/* Stop the step whose step() function is the current item, if any */\n"
        << "void " << m_session->getPrefix() << "sfc_stop (vn_sfc_itemCallback_t current) {\n"
        << util::indent;
    // Without a comparison below, the generated parameter would be unused, which C compilers may
    // warn about.
    if (m_stoppableSteps.empty())
        out << "(void)current;\n";
    for (const auto& step : m_stoppableSteps)
        out << "if (current == " << itemCallbackPointer(step, ItemFunction::step, *m_session) << ") {\n"
            << util::indent << itemCallbackReference(step, ItemFunction::stop, *m_session) << "();\n"
            << util::rev_indent << "}\n";
    if (!m_runningSteps.empty())
        out << stopRunningStepsCall;
    out << util::rev_indent << "}\n"
        << "\n";
}

// The steps left running share the board's one period handle with the other
// steps: each takes it again whenever it runs on and gives it back before
// the chart goes on, so that whichever item comes next can take it.
void SFCImplementationGenerator::writeRunningSteps() {
    if (m_runningSteps.empty())
        return;
    // Needed only with steps left running, whose functions name the board's alarm and period
    // handle directly.
    addInclude(std::filesystem::path("sdf") / (m_session->getPrefix() + "config.h"));
    addInclude("vn/timer/alarm_inst.h");
    addInclude("vn/timer/syncedexec.h");
    std::ostream& out = file();
    out << "/* Steps that no transition leaves run on while the chart goes on:\n"
        << " * each is started once and stopped when the chart ends.\n"
        << " */\n";
    // A static variable in C starts at 0, so a step counts as not started without an initializer.
    for (const auto& step : m_runningSteps)
        out << "static uint8_t " << runningFlag(*step) << ";\n";
    out << "\n"
        << "/* The period slot of such a step when it runs on */\n"
        << "static uint8_t " << runningDeadline << ";\n"
        << "\n"
        << "/* Stop the steps that are still running */\n"
        << "static void " << stopRunningStepsFunction << " (void) {\n"
        << util::indent;
    // The stop function called here clears the flag itself (writeStopFunction), so a second call
    // of sfc_stopRunningSteps does not stop a step twice.
    for (const auto& step : m_runningSteps)
        out << "if (" << runningFlag(*step) << ") {\n"
            << util::indent << itemCallbackReference(step, ItemFunction::stop, *m_session) << "();\n"
            << util::rev_indent << "}\n";
    out << util::rev_indent << "}\n"
        << "\n";
}

// Compares addresses, so it has to be given the chart's own step object and not a copy.
bool SFCImplementationGenerator::isLeftRunning(const SFCSimple& step) const {
    return std::any_of(m_runningSteps.begin(), m_runningSteps.end(),
                       [&step](const auto& running) { return running.get() == &step; });
}

std::string SFCImplementationGenerator::runningFlag(const SFCSimple& step) const {
    return "running_" + step.getIdentifier(*m_session->getSerializationIdSession());
}

// Ends the run from inside an item function: the steps left running are stopped before the return,
// since a null pointer names no further item function that could do it.
void SFCImplementationGenerator::writeChartEnd() {
    if (!m_runningSteps.empty())
        *m_items << stopRunningStepsCall;
    *m_items << "return 0;\n";
}

// Writes the start, stop and step functions in this order. A step without a subprogram gets no
// stop function, and so the places that write a call of it first check for a subprogram.
void SFCImplementationGenerator::visitSFCSimple(std::shared_ptr<SFCSimple> step) {
    const std::shared_ptr<orvogen::sdf::Model> program = step->getSDFModel();
    const unsigned state = stateNumber(step);
    std::ostream& out = *m_items;
    out << itemCallbackSignature(step, ItemFunction::start, *m_session) << " {\n" << util::indent;
    if (program) {
        if (m_session->isServiceLevelDebug()) {
            addInclude("vn/remote/debug.h");
            out << "vn_debug_enterState(" << state << ");\n"
                << "\n";
        }
        const std::uint64_t microseconds = timeSliceMicroseconds(*step);
        const bool running = isLeftRunning(*step);
        // The generated code tells a first visit from a later one by the flag. If a jump leads
        // back to a step that is still running, the flag is 1 and the step only takes the period
        // handle again; starting the subprogram anew would reset a run that is meant to go on.
        if (running)
            out << "if (" << runningFlag(*step) << ") {\n"
                << util::indent
                << "/* Still running since an earlier visit: its blocks go on, in its own period */\n"
                << "vn_syncedExec_init(&syncedExec_handle, &vn_alarm0, " << microseconds << ", &"
                << runningDeadline << ");\n"
                << util::rev_indent << "} else {\n"
                << util::indent;
        out << "/* Call the SDF's initialization procedure (deadline " << deadlineText(microseconds)
            << ") */\n"
            << m_session->getPrefix() << "start_"
            << program->getIdentifier(*m_session->getSerializationIdSession()) << "(" << microseconds
            << ");\n";
        // Closes the else branch opened above; both tests of `running` must agree, or the braces
        // and the indentation of the generated function no longer match.
        if (running)
            out << runningFlag(*step) << " = 1;\n" << util::rev_indent << "}\n";
        out << "\n";
    } else {
        out << "/* No subprogram assigned */\n"
            << "\n";
    }
    // The start function calls the step function itself, so the first period runs in the same
    // sfc_step call that enters the step.
    out << "/* Directly call the step() function */\n"
        << "return " << itemCallbackReference(step, ItemFunction::step, *m_session) << "();\n"
        << util::rev_indent << "}\n"
        << "\n";
    if (program) {
        writeStopFunction(step, state);
        // Steps left running are kept out of this list because sfc_stop reaches them through
        // sfc_stopRunningSteps and their flags; listed here as well, they could be stopped by the
        // pointer comparison without regard to the flag.
        if (!isLeftRunning(*step))
            m_stoppableSteps.push_back(step);
    }
    writeStepFunction(step);
}

void SFCImplementationGenerator::writeStopFunction(const std::shared_ptr<SFCSimple>& step, unsigned state) {
    const std::string& programId =
        step->getSDFModel()->getIdentifier(*m_session->getSerializationIdSession());
    std::ostream& out = *m_items;
    out << itemCallbackSignature(step, ItemFunction::stop, *m_session) << " {\n"
        << util::indent << "/* Call the SDF's finalization procedure */\n"
        << m_session->getPrefix() << "stop_" << programId << "();\n";
    // A step left running has left the debugger's view after each period
    // already.
    if (isLeftRunning(*step))
        out << runningFlag(*step) << " = 0;\n";
    else if (m_session->isServiceLevelDebug())
        out << "\n"
            << "vn_debug_leaveState(/*" << state << "*/);\n";
    out << util::rev_indent << "}\n"
        << "\n";
    // Each step with a subprogram comes through here, so this one place adds the header of each
    // subprogram the chart uses.
    addInclude(std::filesystem::path("sdf") / programId / (m_session->getPrefix() + "sdf.h"));
}

// Every step gets its step function, which runs one period of the subprogram
// and then decides by the conditions after the step, if any, what runs next.
void SFCImplementationGenerator::writeStepFunction(const std::shared_ptr<SFCSimple>& step) {
    const std::shared_ptr<orvogen::sdf::Model> program = step->getSDFModel();
    std::ostream& out = *m_items;
    out << itemCallbackSignature(step, ItemFunction::step, *m_session) << " {\n" << util::indent;
    if (program)
        out << "/* Call the SDF's step procedure */\n"
            << m_session->getPrefix() << "step_"
            << program->getIdentifier(*m_session->getSerializationIdSession()) << "();\n";
    else
        out << "/* None or empty subprogram, hence no step procedure to be called */\n";
    out << "\n";
    const std::shared_ptr<SFCItem> next = step->getNext();
    // With a condition after the step, the text written here ends inside an open if block, which
    // the common else part below closes. Branch number 0 stands for a plain transition outside an
    // alternative.
    if (const auto transition = std::dynamic_pointer_cast<SFCTransition>(next)) {
        writeTransition(step, transition, "if (" + condition(step, *transition, 0) + ") {");
    } else if (const auto alternative = std::dynamic_pointer_cast<SFCAlternative>(next)) {
        writeAlternative(step, alternative);
    } else {
        // Writes the rest of the function including its closing brace, so the else part below must
        // not follow.
        writeWithoutTransition(step);
        return;
    }
    // No condition held: the step function returns its own address, so the next sfc_step call runs
    // another period of the same step. The first brace closes the if block that writeTransition
    // left open.
    out << "} else {\n"
        << util::indent << "/* Return the address of the step() function */\n"
        << "return " << itemCallbackPointer(step, ItemFunction::step, *m_session) << ";\n"
        << util::rev_indent << "}\n"
        << util::rev_indent << "}\n"
        << "\n";
}

// Writes one if block up to, but without, its closing brace. The caller continues it either with
// the "} else if (" of the next branch or with the final else part.
void SFCImplementationGenerator::writeTransition(const std::shared_ptr<SFCSimple>& step,
                                                 const std::shared_ptr<SFCTransition>& transition,
                                                 const std::string& opening) {
    std::ostream& out = *m_items;
    out << opening << "\n"
        << util::indent << "/* Return the address of the next item's start() function */\n";
    if (step->getSDFModel())
        out << itemCallbackReference(step, ItemFunction::stop, *m_session) << "();\n";
    // The target may lie outside the branch: if the transition is the last item of an alternative
    // branch, the chart goes on with the item after the container.
    const std::shared_ptr<SFCItem> target = detail::itemAfter(*transition);
    // Without a target the chart ends here, so the steps left running are stopped as in
    // writeChartEnd. The return below then gets its "0" from the null case of itemCallbackPointer.
    if (!target && !m_runningSteps.empty())
        out << stopRunningStepsCall;
    out << "return " << itemCallbackPointer(target, ItemFunction::start, *m_session) << ";\n" << util::rev_indent;
}

void SFCImplementationGenerator::writeAlternative(const std::shared_ptr<SFCSimple>& step,
                                                  const std::shared_ptr<SFCAlternative>& alternative) {
    // A sound chart opens each of its at least two alternative branches with
    // the transition that chooses it.
    const unsigned branches = alternative->getNumBranches();
    // Counts from 1 because condition() takes 0 for a plain transition; branch 1 is therefore
    // start item 0. Two branches give "if (a) {", then "} else if (b) {", so when both conditions
    // hold, the earlier branch wins.
    for (unsigned branch = 1; branch <= branches; ++branch) {
        // The cast is not checked at run time and relies on each branch beginning with a
        // transition.
        const auto transition =
            std::static_pointer_cast<SFCTransition>(alternative->getStartItem(branch - 1));
        writeTransition(step, transition,
                        (branch == 1 ? "if (" : "} else if (") + condition(step, *transition, branch) +
                            ") {");
    }
}

// A step that no condition leaves runs one period and goes on with the next
// item; the chart interpreter leaves such a step active, and so it keeps
// running here (writeRunningSteps). At the end of the chart, or of an
// alternative branch, the run ends after that period.
void SFCImplementationGenerator::writeWithoutTransition(const std::shared_ptr<SFCSimple>& step) {
    std::ostream& out = *m_items;
    if (const std::shared_ptr<SFCItem> next = step->getNext()) {
        // Names the parallel container itself, so the message can tell which step stands before
        // it.
        if (std::dynamic_pointer_cast<SFCParallel>(next))
            detail::refuseParallelBranches(*next);
        out << "/* No transition follows: go on with the next item";
        // Steps without a subprogram are not among those left running, so they take the short
        // form: they hold no period handle to give back.
        if (isLeftRunning(*step)) {
            out << ", the step running on */\n";
            // The stop function of such a step leaves this call out, so it is written here, where
            // the chart moves on after the period.
            if (m_session->isServiceLevelDebug())
                out << "vn_debug_leaveState(/*" << stateNumber(step) << "*/);\n";
            out << "vn_syncedExec_done(&syncedExec_handle);\n";
        } else {
            out << " */\n";
        }
        out << "return " << itemCallbackPointer(next, ItemFunction::start, *m_session) << ";\n";
    } else {
        out << "/* No transition follows: the chart ends here */\n";
        // This step is stopped before those that are left running. Were it one of them, its stop
        // function would have cleared its flag, so writeChartEnd would not stop it again.
        if (step->getSDFModel())
            out << itemCallbackReference(step, ItemFunction::stop, *m_session) << "();\n";
        writeChartEnd();
    }
    out << util::rev_indent << "}\n"
        << "\n";
}

// Gives the transition's condition as C text for the step function of `step`. `branch` is 0 for a
// plain transition and the number from 1 for an alternative branch; it only chooses the words of
// the messages. Both an expression that cannot be parsed and one that cannot be written as C end
// in an exception, so no step function is completed without its condition.
std::string SFCImplementationGenerator::condition(const std::shared_ptr<SFCSimple>& step,
                                                  SFCTransition& transition, unsigned branch) {
    const std::string stepName = util::inQuotes(step->getName().toStdString());
    const auto expression = transition.getExpr(detail::SessionGuardScope(*m_session));
    if (!expression) {
        if (branch > 1)
            throw util::Exception(
                "Unable to parse Boolean expression of condition for alternative branch #" +
                std::to_string(branch) + " after SDF model " +
                util::inQuotes(step->getSDFModel() ? step->getSDFName().toStdString() : "(unknown)") + "!");
        throw util::Exception(std::string(branch == 1
                                              ? "Unable to parse Boolean expression of condition for "
                                                "alternative branch #1 after SFC item "
                                              : "Unable to parse Boolean expression of transition after SFC "
                                                "item ") +
                              stepName + "!");
    }
    // A new generator for each condition keeps its text apart from that of the others; what it
    // needs besides the text is merged into the members below.
    orvogen::expr::gen::CGenerator generator(m_session);
    try {
        expression->acceptGenerator(generator);
    } catch (const util::Exception& exception) {
        // The generator's message does not know the chart, so the place and an excerpt of the
        // condition are put in front of it before it is thrown on.
        const std::string which =
            branch ? "opening alternative branch #" + std::to_string(branch) + " after SFC item "
                   : "after SFC item ";
        throw util::Exception(
            "Unable to write the condition " +
            util::inQuotes(orvogen::expr::model::Parser::excerpt(transition.getExprStr().toStdString())) +
            " of the transition " + which + stepName + " as C: " + exception.what());
    }
    // Collected over all conditions, because visitModel writes the support functions once, ahead
    // of all item functions.
    m_support.insert(generator.getSupport().begin(), generator.getSupport().end());
    // Stays true once one condition has needed the math library, whatever the later ones need.
    m_usesMathLibrary = m_usesMathLibrary || generator.usesMathLibrary();
    return generator.generatedText();
}

// The step before the transition, or before the alternative branches it
// opens, writes the transition's condition into its step function.
void SFCImplementationGenerator::visitSFCTransition(std::shared_ptr<SFCTransition> transition) {
    const std::shared_ptr<SFCItem> previous = transition->getPrev();
    // A missing previous item fails both casts as well and is logged. The log does not stop the
    // generation.
    if (std::dynamic_pointer_cast<SFCSimple>(previous) || std::dynamic_pointer_cast<SFCAlternative>(previous))
        return;
    orvoutil::Log::singleton() << orvoutil::Log::Error
                               << "Code generation for SFCParallel items is currently not supported" << '\n';
}

// A jump gets a start function only. That function calls the target's start function directly and
// returns its result, so the jump itself takes no extra sfc_step call. A jump without a
// destination ends the chart.
void SFCImplementationGenerator::visitSFCJump(std::shared_ptr<SFCJump> jump) {
    std::ostream& out = *m_items;
    out << itemCallbackSignature(jump, ItemFunction::start, *m_session) << " {\n" << util::indent;
    if (const std::shared_ptr<SFCItem> destination = jump->getJumpDestination()) {
        out << "/* Directly call the jump target's SDF start() procedure */\n"
            << "return " << itemCallbackReference(destination, ItemFunction::start, *m_session) << "();\n";
    } else {
        out << "/* Terminate the application */\n";
        writeChartEnd();
    }
    out << util::rev_indent << "}\n";
}

// SFCGenerator refuses such charts before it gets this far; the exception here covers a model that
// is given to this generator directly.
void SFCImplementationGenerator::visitSFCParallel(std::shared_ptr<SFCParallel> parallel) {
    detail::refuseParallelBranches(*parallel);
}

void SFCImplementationGenerator::visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) {
    const std::shared_ptr<SFCItem> previous = alternative->getPrev();
    // The step before writes the conditions, and it looks only at the one item that follows it. An
    // alternative after another alternative would therefore have no step function to hold its
    // conditions.
    if (std::dynamic_pointer_cast<SFCAlternative>(previous))
        throw util::Exception("Two alternative branches in succession are not yet supported!");
    // A sound chart without parallel branches has a step before any other.
    if (!previous)
        throw util::Exception("Code generation needs a step before alternative branches: the alternative "
                              "branches at the start of the chart follow nothing!");
    // Only the items inside the branches produce code. Their opening transitions write nothing, as
    // the step before the alternative has already written the conditions.
    for (auto branch = alternative->getStartItemsBegin(); branch != alternative->getStartItemsEnd(); ++branch)
        visitSequence(*branch);
}

// Visits the items of one sequence in order. Nested branches come back here through
// visitSFCAlternative, so their functions are written before those of the items after the
// container. An empty sequence writes nothing.
void SFCImplementationGenerator::visitSequence(std::shared_ptr<SFCItem> item) {
    for (; item; item = item->getNext())
        item->acceptGenerator(*this);
}

// The number comes from the session of the chart the step belongs to, so entering and leaving a
// state in the debug calls refer to the same number.
unsigned SFCImplementationGenerator::stateNumber(const std::shared_ptr<SFCSimple>& step) {
    return m_session->getStateSession()->getSubprogramSession(step->getModel()->getPtr())->getStateId(step);
}

// For headers written in quotes; visitModel adds math.h on its own because that one needs angle
// brackets.
void SFCImplementationGenerator::addInclude(const std::filesystem::path& path) {
    sourceFile()->addInclude(CInclude::create(path, CInclude::Quoted));
}

} // namespace orvogen::sfc::gen
