#include "orvogen/sdf/SingleImplementationGenerator.h"

#include "BlockTemplateCode.h"
#include "DataflowNames.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "util/IndentStream.h"

#include <boost/range/iterator_range.hpp>
#include <optional>

namespace orvogen::sdf {

namespace {

// The template role and the function kind of the block types' start and stop code.
struct SingleFunctionKind {
    int role;
    int kind;
};

std::optional<SingleFunctionKind> singleFunctionKind(const std::string& kind) {
    using Session = gen::session::ActorTypeSpecializationSession;
    if (kind == "start")
        return SingleFunctionKind{2, Session::startFunction};
    if (kind == "stop")
        return SingleFunctionKind{4, Session::stopFunction};
    return std::nullopt;
}

} // namespace

SingleImplementationGenerator::SingleImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(file), m_session(std::move(session)) {}

void SingleImplementationGenerator::visitModel(std::shared_ptr<Model> model) {
    m_subprogram = model;
    dataflow_code::copyIncludes(*sourceFile(), *model);
    dataflow_code::addInclude(*sourceFile(), "sdf/" + m_session->getPrefix() + "config.h");
    m_graph = model->getSDFGraph();
    const std::string kind = functionKind();
    const std::string& name = model->getIdentifier(*m_session->getSerializationIdSession());
    file() << "/* Function implementing " << name << "'s " << kind << " */\n"
           << "void " << m_session->getPrefix() << kind << "_" << name << " (" << parameterList() << ") {\n"
           << util::indent;
    m_graph->acceptGenerator(*this);
    file() << util::rev_indent << "}\n\n";
}

void SingleImplementationGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    m_firstBlock = true;
    for (const auto vertex : boost::make_iterator_range(boost::vertices(graph->getGraph()))) {
        const auto& actor = graph->getActor(vertex);
        dataflow_code::copyIncludes(*sourceFile(), *actor->getActorTypeSpecialization());
        actor->acceptGenerator(*this);
    }
}

void SingleImplementationGenerator::visitActor(std::shared_ptr<Actor> actor) {
    std::ostream& out = file();
    if (m_firstBlock)
        m_firstBlock = false;
    else
        out << "\n";
    const std::string& prefix = m_session->getPrefix();
    const bool hasState = actor->getNumStateVariables() > 0;
    const std::string specialization = dataflow_code::specializationName(*m_session, *actor);
    const std::string state = hasState ? dataflow_code::stateExpression(*m_session, *actor) : std::string();
    if (loadsDefaultConfiguration() && hasState) {
        const Model& owner = *actor->getModel();
        const unsigned index =
            m_session->getActorTypeSpecializationSession(&owner)->getInstanceIndex(actor.get());
        const std::string stateType = prefix + "state_" + specialization + "_t";
        out << "vn_memcpyRomToRam(&" << state << ", (VN_ROM_CONST(" << stateType << ")*)&" << prefix
            << "default_config.config_" << owner.getIdentifier(*m_session->getSerializationIdSession())
            << ".config_state_" << specialization << "[" << index << "], sizeof(" << stateType << "));\n";
        dataflow_code::addInclude(*sourceFile(), "vn/memory.h");
    }
    const std::string kind = functionKind();
    const auto selected = singleFunctionKind(kind);
    if (!selected)
        return;
    const auto codeTemplate = dataflow_code::roleTemplate(*actor, selected->role);
    if (!codeTemplate)
        return;
    auto& tokens = m_session->getTokenMap();
    if (dataflow_code::isExpandedInPlace(*m_session, codeTemplate, *actor)) {
        out << "/* " << prefix << kind << "_" << specialization << " */\n";
        tokens.clear();
        if (hasState)
            tokens["state"] = {std::string(), state};
        dataflow_code::expandInPlace(m_session, sourceFile(), codeTemplate, *actor);
    } else {
        out << prefix << kind << "_" << specialization << "(" << (hasState ? "&" + state : std::string())
            << ");\n";
        m_session->getActorTypeSpecializationSession(actor->getModel())
            ->markUsed(actor->getActorTypeSpecialization(), selected->kind);
    }
    tokens.clear();
}

} // namespace orvogen::sdf
