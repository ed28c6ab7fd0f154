#include "orvogen/sdf/StartImplementationGenerator.h"

#include "DataflowNames.h"
#include "orvogen/sdf/DelayCounters.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvoutil/gen/c/CSourceFile.h"

namespace orvogen::sdf {

StartImplementationGenerator::StartImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : SingleImplementationGenerator(file, std::move(session)) {}

void StartImplementationGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    dataflow_code::addInclude(*sourceFile(), "vn/timer/alarm_inst.h");
    dataflow_code::addInclude(*sourceFile(), "vn/timer/syncedexec.h");
    // The board's alarm hands the subprogram's period a slot and tells its
    // number through this byte, which outlives the start.
    file() << "static uint8_t deadline;\n\n";
    // A restart begins every delay afresh, as the simulation's reset does.
    const dataflow_code::DelayCounters delays(session(), *graph);
    for (std::size_t place = 0; place < delays.edges().size(); ++place)
        file() << delays.array() << "[" << place << "] = " << delays.edges()[place].delay << ";\n";
    SingleImplementationGenerator::visitSDFGraph(graph);
    file() << "\nvn_syncedExec_init(&syncedExec_handle, &vn_alarm0, mu, &deadline);\n";
}

} // namespace orvogen::sdf
