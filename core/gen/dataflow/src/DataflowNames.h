#pragma once

// The C names and expressions that the files of one dataflow subprogram share:
// the port buffers in the order they are written, a block's state, a
// connector's buffer or value.

#include <memory>
#include <string>
#include <vector>

namespace orvogen::gen::session {
class CodegenSession;
}
namespace orvoutil::gen::c {
class CFile;
class CGeneratable;
} // namespace orvoutil::gen::c
namespace orvogen::sdf {
class Actor;
class Connector;
class Port;
class SDFGraph;
} // namespace orvogen::sdf

namespace orvogen::sdf::dataflow_code {

// The ports of the graph's connectors, each once, in graph order, each
// block's inputs before its outputs.
std::vector<std::shared_ptr<Port>> bufferPorts(orvogen::gen::session::CodegenSession& session,
                                               const SDFGraph& graph);

// The prefix and the port's identifier.
std::string bufferName(orvogen::gen::session::CodegenSession& session, const Port& port);

// The identifier of the block's specialisation, asked without subprogram.
std::string specializationName(orvogen::gen::session::CodegenSession& session, const Actor& actor);

// The block's element of its specialisation's instance array.
std::string stateExpression(orvogen::gen::session::CodegenSession& session, const Actor& actor);

// The port of the connector, or that of its first edge.
std::shared_ptr<Port> connectorPort(orvogen::gen::session::CodegenSession& session,
                                    const std::shared_ptr<Connector>& connector);

// Adds the object's includes to the file, in their order.
void copyIncludes(orvoutil::gen::c::CFile& file, const orvoutil::gen::c::CGeneratable& object);

// Adds the quoted include of the path.
void addInclude(orvoutil::gen::c::CFile& file, const std::string& path);

// The connector's current value as a C constant; a value C cannot hold ends
// the generation with util::Exception naming the connector, block and
// subprogram.
std::string valueLiteral(const Connector& connector);

} // namespace orvogen::sdf::dataflow_code
