#include "DataflowNames.h"

#include "orvogen/gen/CLiteral.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "orvoutil/gen/c/CFile.h"
#include "orvoutil/gen/c/CGeneratable.h"
#include "orvoutil/gen/c/CInclude.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <boost/range/iterator_range.hpp>

namespace orvogen::sdf::dataflow_code {

std::vector<std::shared_ptr<Port>> bufferPorts(orvogen::gen::session::CodegenSession& session,
                                               const SDFGraph& graph) {
    const auto& mapping = *session.getPortMappingSession();
    std::vector<std::shared_ptr<Port>> ports;
    const auto keep = [&](Actor::connector_iterator begin, Actor::connector_iterator end) {
        for (auto entry = begin; entry != end; ++entry) {
            const auto port = mapping.findPort(Actor::connectorFromIterator(entry));
            if (port && std::find(ports.begin(), ports.end(), port) == ports.end())
                ports.push_back(port);
        }
    };
    for (const auto vertex : boost::make_iterator_range(boost::vertices(graph.getGraph()))) {
        const Actor& actor = *graph.getActor(vertex);
        keep(actor.getInConnectorsBegin(), actor.getInConnectorsEnd());
        keep(actor.getOutConnectorsBegin(), actor.getOutConnectorsEnd());
    }
    return ports;
}

std::string bufferName(orvogen::gen::session::CodegenSession& session, const Port& port) {
    return session.getPrefix() + port.getIdentifier(*session.getSerializationIdSession());
}

std::string specializationName(orvogen::gen::session::CodegenSession& session, const Actor& actor) {
    return actor.getActorTypeSpecialization()->getIdentifier(*session.getSerializationIdSession(), nullptr);
}

std::string stateExpression(orvogen::gen::session::CodegenSession& session, const Actor& actor) {
    const Model& model = *actor.getModel();
    const unsigned index = session.getActorTypeSpecializationSession(&model)->getInstanceIndex(&actor);
    return session.getPrefix() + "state_" + model.getIdentifier(*session.getSerializationIdSession()) +
           "_instance_" + specializationName(session, actor) + "[" + std::to_string(index) + "]";
}

std::shared_ptr<Port> connectorPort(orvogen::gen::session::CodegenSession& session,
                                    const std::shared_ptr<Connector>& connector) {
    const auto& mapping = *session.getPortMappingSession();
    if (auto port = mapping.findPort(connector))
        return port;
    if (connector->getNumConnectedEdges() > 0)
        return mapping.getPort(connector->getConnectedEdgesBegin()->value());
    return nullptr;
}

void copyIncludes(orvoutil::gen::c::CFile& file, const orvoutil::gen::c::CGeneratable& object) {
    for (auto include = object.getIncludesBegin(); include != object.getIncludesEnd(); ++include)
        file.addInclude(**include);
}

void addInclude(orvoutil::gen::c::CFile& file, const std::string& path) {
    file.addInclude(orvoutil::gen::c::CInclude::create(path, orvoutil::gen::c::CInclude::Quoted));
}

std::string valueLiteral(const Connector& connector) {
    try {
        return orvogen::gen::cLiteral(connector.read(), connector.getType()->getXmlId(false).toStdString());
    } catch (const util::Exception& refused) {
        const auto actor = connector.getActor();
        throw util::Exception("The connector " + util::inQuotes(connector.getVarName()) + " of block " +
                              util::inQuotes(actor->getName().toStdString()) + " in subprogram " +
                              util::inQuotes(actor->getModel()->getName().toStdString()) + ": " +
                              refused.what());
    }
}

} // namespace orvogen::sdf::dataflow_code
