#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <memory>
#include <string>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Writes one function of a dataflow subprogram that runs the start or stop
// code of every block, each as a call of its specialisation's function or as
// its code template expanded in place.
class SingleImplementationGenerator : public orvoutil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
    ~SingleImplementationGenerator() override = default;

    // One block's code.
    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization>) override {}
    // The whole function.
    void visitModel(std::shared_ptr<Model> model) override;
    // The blocks in graph order, with the includes of their specialisations.
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) override {}

protected:
    SingleImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                                  std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    // "start" or "stop".
    virtual std::string functionKind() const = 0;
    virtual std::string parameterList() const = 0;
    virtual bool loadsDefaultConfiguration() const { return false; }

    orvogen::gen::session::CodegenSession& session() { return *m_session; }

private:
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
    std::shared_ptr<SDFGraph> m_graph;
    std::shared_ptr<Model> m_subprogram;
    bool m_firstBlock = true;
};

} // namespace orvogen::sdf
