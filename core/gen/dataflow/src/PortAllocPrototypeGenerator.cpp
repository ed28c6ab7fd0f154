#include "orvogen/sdf/PortAllocPrototypeGenerator.h"

#include "DataflowNames.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/model/Type.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvoutil/gen/c/CHeaderFile.h"

#include <set>

namespace orvogen::sdf {

PortAllocPrototypeGenerator::PortAllocPrototypeGenerator(
    const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& file,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CHeaderFileGenerator(file), m_session(std::move(session)) {}

void PortAllocPrototypeGenerator::visitModel(std::shared_ptr<Model> model) {
    model->getSDFGraph()->acceptGenerator(*this);
}

void PortAllocPrototypeGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    const auto ports = dataflow_code::bufferPorts(*m_session, *graph);
    std::ostream& out = file();
    out << "/* Allocation of port ring buffers */\n";
    for (const auto& port : ports)
        out << "extern " << port->getType()->getCIdentifier() << " "
            << dataflow_code::bufferName(*m_session, *port) << ";\n";
    out << "\n";
    // In the order the ports first use each type, so the include lines do not
    // depend on addresses.
    std::set<const orvogen::model::Type*> included;
    for (const auto& port : ports) {
        if (!included.insert(port->getType().get()).second)
            continue;
        for (auto include = port->getType()->getTypeIncludesBegin();
             include != port->getType()->getTypeIncludesEnd(); ++include)
            headerFile()->addInclude(**include);
    }
}

} // namespace orvogen::sdf
