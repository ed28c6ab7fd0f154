#include "orvogen/sdf/PortAllocImplementationGenerator.h"

#include "DataflowNames.h"
#include "orvogen/gen/CLiteral.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/model/Type.h"
#include "orvogen/sdf/DelayCounters.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/gen/PortAllocationGenerator.h"
#include "orvoutil/gen/c/CSourceFile.h"

namespace orvogen::sdf {

namespace {

// Only the values of unconnected connectors start with a value; a text is
// never stored in a buffer definition.
std::string portAllocInitializer(const Port& port) {
    const std::string type = port.getType()->getXmlId(false).toStdString();
    if (port.getValue().isEmpty() || type == "string")
        return std::string();
    return " = " + orvogen::gen::cLiteral(port.getValue(), type);
}

} // namespace

PortAllocImplementationGenerator::PortAllocImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(file), m_session(std::move(session)) {}

void PortAllocImplementationGenerator::visitModel(std::shared_ptr<Model> model) {
    {
        gen::PortAllocationGenerator allocation(m_session->getPortMappingSession(),
                                                static_cast<unsigned>(m_session->getServiceLevel()));
        allocation.visitModel(model);
    }
    dataflow_code::copyIncludes(*sourceFile(), *model);
    std::ostream& out = file();
    out << "/* Allocation of port ring buffers */\n";
    // A port holds the newest value written to it, the one token the
    // simulation's firings read, whatever the rates.
    for (const auto& port : dataflow_code::bufferPorts(*m_session, *model->getSDFGraph()))
        out << port->getType()->getCIdentifier() << " " << dataflow_code::bufferName(*m_session, *port)
            << portAllocInitializer(*port) << ";\n";
    out << "\n";
    const dataflow_code::DelayCounters delays(*m_session, *model->getSDFGraph());
    if (!delays.edges().empty())
        out << "/* Firings of each delayed edge's consumer that still take the input's own value */\n"
            << "static unsigned " << delays.array() << "[" << delays.edges().size() << "];\n\n";
}

} // namespace orvogen::sdf
