#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <memory>

namespace orvogen::model {
class Program;
}

namespace orvogen::sfc {
class SFCItem;
}

namespace orvogen::gen {

namespace session {
class CodegenSession;
class SubprogramSession;
} // namespace session

// The first pass of a code generation: walks from the project's main program
// through chart steps, dataflow subprograms and their schedules down to the
// blocks the schedules fire. It leaves in the generation session the program
// set (every program reached, once, in depth-first pre-order) and the state
// numbers of each program (the project, chart steps, schedule leaves), by
// which the generated program marks its states for the debugger.
class ProgramAllocGenerator : public orvoutil::gen::Generator,
                              public ProjectVisitor,
                              public orvogen::sdf::gen::SDFVisitor,
                              public orvogen::sfc::gen::SFCVisitor {
public:
    explicit ProgramAllocGenerator(const std::shared_ptr<session::CodegenSession>& session);

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

    void visitActor(std::shared_ptr<orvogen::sdf::Actor> actor) override;
    void visitActorTypeSpecialization(
        std::shared_ptr<orvogen::sdf::ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<orvogen::sdf::Model> model) override;
    void visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode> node) override;

    void visitModel(std::shared_ptr<orvogen::sfc::Model> model) override;
    void visitSFCSimple(std::shared_ptr<orvogen::sfc::SFCSimple> step) override;
    void visitSFCTransition(std::shared_ptr<orvogen::sfc::SFCTransition> transition) override;
    void visitSFCJump(std::shared_ptr<orvogen::sfc::SFCJump> jump) override;
    void visitSFCParallel(std::shared_ptr<orvogen::sfc::SFCParallel> parallel) override;
    void visitSFCAlternative(std::shared_ptr<orvogen::sfc::SFCAlternative> alternative) override;

private:
    // Visits the program in its own subprogram session; the caller restores
    // the session it numbered in before.
    void visitProgram(const std::shared_ptr<orvogen::model::Program>& program);
    // visitProgram, then back to the session that was current.
    void visitNestedProgram(const std::shared_ptr<orvogen::model::Program>& program);
    // The items of one chart sequence from `first` on: parallel branch blocks
    // as programs of their own, every other item through its visit.
    void walkSequence(const std::shared_ptr<orvogen::sfc::SFCItem>& first);
    void addToProgramSet(const std::shared_ptr<orvogen::model::Program>& program);

    std::shared_ptr<session::CodegenSession> m_session;
    // Where states are numbered at this moment; empty outside a run.
    std::shared_ptr<session::SubprogramSession> m_current;
};

} // namespace orvogen::gen
