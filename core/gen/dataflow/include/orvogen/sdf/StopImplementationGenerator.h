#pragma once

#include "orvogen/sdf/SingleImplementationGenerator.h"

#include <vector>

namespace orvogen::sdf {

// The stop function: ends the synchronised execution, then runs the blocks'
// stop code in reverse graph order.
class StopImplementationGenerator : public SingleImplementationGenerator {
public:
    StopImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                                std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    // Collects the block; its code is written after the pass, in reverse.
    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;

protected:
    std::string functionKind() const override { return "stop"; }
    std::string parameterList() const override { return "void"; }

private:
    std::vector<std::shared_ptr<Actor>> m_blocks;
};

} // namespace orvogen::sdf
