#pragma once

#include "orvogen/expr/gen/CSupport.h"
#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/gen/GeneratedText.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sfc {
class SFCItem;
}

namespace orvogen::sfc::gen {

// Writes the chart source's body: the dispatcher, which starts at the chart's
// initial step, then the functions of every item in chart order, branches in
// branch order. Every step gets its start and step function (and its stop
// function when it runs a subprogram); the step function runs one period and
// holds the conditions of the transitions that leave the step. A step that no
// transition leaves but another item follows keeps running, as the chart
// interpreter keeps it active: started once, it runs on whenever the chart
// comes back to it and stops when the chart ends. A jump gets a start
// function. Helper functions that conditions call come first.
//
// It writes a chart that passes Model::structureFault only. Throws
// util::Exception for what the board's one sequence of item functions still
// cannot express, naming where it stands: parallel branches, alternative
// branches at the start of the chart or right after others, and a condition
// that does not parse or cannot be written as C.
class SFCImplementationGenerator : public orvoutil::gen::c::CSourceFileGenerator, public SFCVisitor {
public:
    SFCImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& source,
                               std::shared_ptr<orvogen::gen::session::CodegenSession> session);
    SFCImplementationGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                               const std::filesystem::path& filename,
                               std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    // Logs an error and writes nothing for a chart without a step on its
    // top-level sequence.
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSFCSimple(std::shared_ptr<SFCSimple> step) override;
    // The step before the transition writes its condition; a transition
    // that follows no step gets nothing, and an error is logged.
    void visitSFCTransition(std::shared_ptr<SFCTransition> transition) override;
    void visitSFCJump(std::shared_ptr<SFCJump> jump) override;
    void visitSFCParallel(std::shared_ptr<SFCParallel> parallel) override;
    void visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) override;

private:
    void visitSequence(std::shared_ptr<SFCItem> item);
    void writeStopFunction(const std::shared_ptr<SFCSimple>& step, unsigned state);
    void writeStepFunction(const std::shared_ptr<SFCSimple>& step);
    // The line that opens the branch taken when the transition's condition
    // holds, then the branch.
    void writeTransition(const std::shared_ptr<SFCSimple>& step,
                         const std::shared_ptr<SFCTransition>& transition, const std::string& opening);
    void writeAlternative(const std::shared_ptr<SFCSimple>& step,
                          const std::shared_ptr<SFCAlternative>& alternative);
    void writeWithoutTransition(const std::shared_ptr<SFCSimple>& step);
    // `sfc_stop`, which stops the step whose step function is the item given,
    // and the steps left running.
    void writeStopDispatcher();
    // What the steps left running need: their flags and how they stop.
    void writeRunningSteps();
    bool isLeftRunning(const SFCSimple& step) const;
    // The name of the flag that tells whether the step runs.
    std::string runningFlag(const SFCSimple& step) const;
    // Ends the run: the steps left running stop, then 0 is returned.
    void writeChartEnd();
    // The C text of the transition's condition; `branch` is the number of the
    // alternative branch it opens, 0 for none.
    std::string condition(const std::shared_ptr<SFCSimple>& step, SFCTransition& transition, unsigned branch);
    unsigned stateNumber(const std::shared_ptr<SFCSimple>& step);
    void addInclude(const std::filesystem::path& path);

    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
    // The item functions, written to the file after the helpers the
    // conditions turn out to need and the dispatcher.
    std::shared_ptr<orvoutil::gen::GeneratedText> m_items;
    orvogen::expr::gen::CSupportSet m_support;
    bool m_usesMathLibrary = false;
    // The steps that have a stop function and a transition after them, in
    // chart order.
    std::vector<std::shared_ptr<SFCSimple>> m_stoppableSteps;
    // The steps the chart leaves running (detail::stepsLeftRunning).
    std::vector<std::shared_ptr<SFCSimple>> m_runningSteps;
};

} // namespace orvogen::sfc::gen
