#include "orvogen/sdf/StopImplementationGenerator.h"

#include "DataflowNames.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvoutil/gen/c/CSourceFile.h"

namespace orvogen::sdf {

StopImplementationGenerator::StopImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : SingleImplementationGenerator(file, std::move(session)) {}

void StopImplementationGenerator::visitActor(std::shared_ptr<Actor> actor) {
    m_blocks.push_back(std::move(actor));
}

void StopImplementationGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    dataflow_code::addInclude(*sourceFile(), "vn/timer/syncedexec.h");
    file() << "/* Clean up deadline */\nvn_syncedExec_done(&syncedExec_handle);\n\n";
    SingleImplementationGenerator::visitSDFGraph(graph);
    // Blocks stop in the reverse of the order they started in.
    for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block)
        SingleImplementationGenerator::visitActor(*block);
    m_blocks.clear();
}

} // namespace orvogen::sdf
