#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/gen/session/InterfaceSession.h"
#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <deque>
#include <memory>

namespace orvogen::sfc {
class SFCComplex;
class SFCItem;
} // namespace orvogen::sfc

namespace orvogen::gen {

namespace session {
class CodegenSession;
}

// Collects the interface variables of dataflow subprograms: the output
// connector of each "ZEB GmbH Input Interface" block into the subprogram's
// input session, the input connector of each "ZEB GmbH Output Interface" block
// into its output session, both under the block's name. A generation runs it
// over the programs of its program set (visitProject); a chart guard may run
// the dataflow visitModel alone, without a generation session, to learn the
// output interfaces of one subprogram. A map not given is not collected.
class InterfaceAllocGenerator : public orvoutil::gen::Generator,
                                public ProjectVisitor,
                                public orvogen::sfc::gen::SFCVisitor,
                                public orvogen::sdf::gen::SDFVisitor {
public:
    // `session` is needed by visitProject only; the maps are not owned.
    InterfaceAllocGenerator(const std::shared_ptr<session::CodegenSession>& session,
                            session::InterfaceSessionMap* inputs, session::InterfaceSessionMap* outputs);

    // Walks every chart and then every dataflow subprogram of the program set.
    // Throws orvogen::InterfaceTypeMismatchException for two interface blocks
    // of one direction and subprogram that share a name but not a data type.
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

    // Logs an error for a chart without initial step; adds nothing.
    void visitModel(std::shared_ptr<orvogen::sfc::Model> chart) override;
    void visitSFCSimple(std::shared_ptr<orvogen::sfc::SFCSimple> step) override;
    void visitSFCTransition(std::shared_ptr<orvogen::sfc::SFCTransition> transition) override;
    void visitSFCJump(std::shared_ptr<orvogen::sfc::SFCJump> jump) override;
    void visitSFCParallel(std::shared_ptr<orvogen::sfc::SFCParallel> parallel) override;
    void visitSFCAlternative(std::shared_ptr<orvogen::sfc::SFCAlternative> alternative) override;

    void visitActor(std::shared_ptr<orvogen::sdf::Actor> actor) override;
    void visitActorTypeSpecialization(
        std::shared_ptr<orvogen::sdf::ActorTypeSpecialization> specialization) override;
    // Collects the interfaces of the subprogram's blocks.
    void visitModel(std::shared_ptr<orvogen::sdf::Model> subprogram) override;
    void visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode> node) override;

    // Walks every branch of a parallel or alternative block.
    virtual void visitBranches(const orvogen::sfc::SFCComplex& branched);

private:
    void walkSequence(const std::shared_ptr<orvogen::sfc::SFCItem>& first);

    std::shared_ptr<session::CodegenSession> m_session;
    session::InterfaceSessionMap* m_inputs;
    session::InterfaceSessionMap* m_outputs;
    // The subprograms being visited; the last one is the current one.
    std::deque<const orvogen::sdf::Model*> m_programs;
};

} // namespace orvogen::gen
