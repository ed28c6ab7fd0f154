#include "orvogen/sdf/LoopImplementationGenerator.h"

#include "BlockTemplateCode.h"
#include "DataflowNames.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/GlobalVariablePortMappingSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/gen/session/StateSession.h"
#include "orvogen/gen/session/SubprogramSession.h"
#include "orvogen/model/GlobalVariablePort.h"
#include "orvogen/model/Type.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/GlobalVariableUnits.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "util/CIdentifier.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/IndentStream.h"

#include <algorithm>
#include <boost/range/iterator_range.hpp>
#include <vector>

namespace orvogen::sdf {

namespace {

constexpr int loopStepRole = 3;

std::string loopDummyName(const std::string& cType) {
    return "dummy_" + util::escapeCIdentifier(cType);
}

} // namespace

LoopImplementationGenerator::LoopImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(file), m_session(std::move(session)) {}

LoopImplementationGenerator::LoopImplementationGenerator(
    const std::filesystem::path& outputDirectory, const std::filesystem::path& folder,
    const std::filesystem::path& fileName, std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(outputDirectory, folder, fileName), m_session(std::move(session)) {}

void LoopImplementationGenerator::visitModel(std::shared_ptr<Model> model) {
    auto& source = *sourceFile();
    const std::string& prefix = m_session->getPrefix();
    dataflow_code::addInclude(source, "vn/timer/syncedexec.h");
    dataflow_code::addInclude(source, "sdf/" + prefix + "global.h");
    dataflow_code::copyIncludes(source, *model);
    m_graph = model->getSDFGraph();
    m_delays.emplace(*m_session, *m_graph);
    const std::string& name = model->getIdentifier(*m_session->getSerializationIdSession());
    std::ostream& out = file();
    out << "/* Function implementing " << name << "'s synchronous semantic */\n"
        << "void " << prefix << "step_" << name << " (void) {\n"
        << util::indent;
    if (const auto& schedule = model->getSchedule()) {
        const auto loopVariables = dataflow_code::loopVariables(*schedule);
        if (!loopVariables.empty()) {
            out << "unsigned";
            for (std::size_t position = 0; position < loopVariables.size(); ++position)
                out << (position == 0 ? " " : ", ") << loopVariables[position];
            out << ";\n\n";
        }
    }
    out << "/* Start deadline */\nvn_syncedExec_reset(&syncedExec_handle);\n\n";
    if (const auto& schedule = model->getSchedule()) {
        schedule->acceptGenerator(*this);
        m_graph->acceptGenerator(*this);
    } else if (m_session->isServiceLevelDebug()) {
        dataflow_code::addInclude(source, "vn/remote/debug.h");
        out << "vn_debug_enterState(1);\nvn_debug_leaveState(/*1*/);\n";
    }
    out << "\n/* Wait for deadline */\nvn_syncedExec_sync(&syncedExec_handle, syncedExec_callback);\n"
        << util::rev_indent << "}\n\n";
}

void LoopImplementationGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) {
    const std::uint64_t count = node->getCount();
    const bool loop = count != 1;
    std::ostream& out = file();
    if (loop) {
        const std::string variable = m_loops.open();
        out << "for (" << variable << "=0; " << variable << "<" << count << "; ++" << variable << ") {\n"
            << util::indent;
    }
    if (const auto actor = node->getActor()) {
        m_currentNode = node;
        actor->acceptGenerator(*this);
        m_currentNode.reset();
    } else {
        for (const auto& child : node->getChildren())
            child->acceptGenerator(*this);
    }
    if (loop) {
        out << util::rev_indent << "}\n";
        m_loops.close();
    }
}

void LoopImplementationGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    for (const auto vertex : boost::make_iterator_range(boost::vertices(graph->getGraph())))
        dataflow_code::copyIncludes(*sourceFile(), *graph->getActor(vertex)->getActorTypeSpecialization());
}

void LoopImplementationGenerator::visitActor(std::shared_ptr<Actor> actor) {
    std::ostream& out = file();
    const bool marked = m_session->isDebugStateMarking() && m_currentNode;
    unsigned state = 0;
    if (marked) {
        dataflow_code::addInclude(*sourceFile(), "vn/remote/debug.h");
        state = m_session->getStateSession()
                    ->getSubprogramSession(actor->getModel()->getPtr())
                    ->getStateId(m_currentNode);
        out << "vn_debug_enterState(" << state << ");\n";
    }
    const auto& type = actor->getActorTypeSpecialization()->getActorType();
    if (isGlobalVariableReader(type))
        writeReader(*actor);
    else if (isGlobalVariableWriter(type))
        writeWriter(*actor);
    else
        writeFiring(*actor);
    if (marked)
        out << "vn_debug_leaveState(/*" << state << "*/);\n\n";
}

std::string LoopImplementationGenerator::globalVariable(const Actor& actor) const {
    const std::string name = actor.getName().toStdString();
    const auto port = m_session->getGlobalVariablePortMappingSession()->getMapping(name);
    if (!port)
        throw util::Exception("Code generation: the block " + util::inQuotes(name) + " of the subprogram " +
                              util::inQuotes(actor.getModel()->getName()) +
                              " names no global variable of the project.");
    return m_session->getPrefix() + port->getIdentifier(*m_session->getSerializationIdSession());
}

void LoopImplementationGenerator::writeReader(const Actor& actor) {
    const std::string variable = globalVariable(actor);
    if (actor.getNumOutConnectors() == 0)
        return;
    const auto& output = Actor::connectorFromIterator(actor.getOutConnectorsBegin());
    if (const auto port = m_session->getPortMappingSession()->findPort(output))
        file() << dataflow_code::bufferName(*m_session, *port) << " = " << variable << ";\n";
}

void LoopImplementationGenerator::writeWriter(const Actor& actor) {
    const std::string variable = globalVariable(actor);
    if (actor.getNumInConnectors() == 0)
        return;
    std::ostream& out = file();
    const auto delayed = delayedInputs(actor);
    if (!delayed.empty()) {
        out << "{\n" << util::indent;
        writeDelayedInputs(delayed);
    }
    auto input = actor.getInConnectorsBegin();
    const std::string value = inputExpression(Actor::connectorFromIterator(input), delayed);
    // The installed writers have no condition input: they write on every firing.
    if (actor.getNumInConnectors() < 2) {
        out << variable << " = " << value << ";\n";
    } else {
        const std::string condition = inputExpression(Actor::connectorFromIterator(++input), delayed);
        out << "if (" << condition << ") {\n"
            << util::indent << variable << " = " << value << ";\n"
            << util::rev_indent << "}\n";
    }
    if (!delayed.empty())
        out << util::rev_indent << "}\n";
}

std::vector<LoopImplementationGenerator::DelayedInput>
LoopImplementationGenerator::delayedInputs(const Actor& actor) const {
    std::vector<DelayedInput> delayed;
    for (auto entry = actor.getInConnectorsBegin(); entry != actor.getInConnectorsEnd(); ++entry) {
        const auto& input = Actor::connectorFromIterator(entry);
        std::string counter = m_delays->counterOf(*input);
        if (!counter.empty())
            delayed.push_back(
                {input, std::move(counter), "delayed_" + util::escapeCIdentifier(input->getVarName())});
    }
    return delayed;
}

void LoopImplementationGenerator::writeDelayedInputs(const std::vector<DelayedInput>& delayed) {
    std::ostream& out = file();
    for (const DelayedInput& input : delayed)
        out << input.connector->getType()->getCIdentifier() << " " << input.local << ";\n";
    for (const DelayedInput& input : delayed) {
        const auto port = dataflow_code::connectorPort(*m_session, input.connector);
        out << "if (" << input.counter << " > 0) {\n"
            << util::indent << "--" << input.counter << ";\n"
            << input.local << " = " << dataflow_code::valueLiteral(*input.connector) << ";\n"
            << util::rev_indent << "} else {\n"
            << util::indent << input.local << " = " << dataflow_code::bufferName(*m_session, *port) << ";\n"
            << util::rev_indent << "}\n";
    }
}

std::string LoopImplementationGenerator::inputExpression(const std::shared_ptr<Connector>& input,
                                                         const std::vector<DelayedInput>& delayed) const {
    const auto local = std::find_if(delayed.begin(), delayed.end(),
                                    [&](const DelayedInput& entry) { return entry.connector == input; });
    if (local != delayed.end())
        return local->local;
    const auto port = dataflow_code::connectorPort(*m_session, input);
    return port ? dataflow_code::bufferName(*m_session, *port) : dataflow_code::valueLiteral(*input);
}

void LoopImplementationGenerator::writeFiring(const Actor& actor) {
    std::ostream& out = file();
    const auto& mapping = *m_session->getPortMappingSession();
    const std::string& prefix = m_session->getPrefix();

    // Unconnected outputs without buffer write into one local of their C type.
    std::vector<std::string> dummyTypes;
    for (auto entry = actor.getOutConnectorsBegin(); entry != actor.getOutConnectorsEnd(); ++entry) {
        const auto& output = Actor::connectorFromIterator(entry);
        if (output->getNumConnectedEdges() > 0 || mapping.findPort(output))
            continue;
        const std::string cType = output->getType()->getCIdentifier();
        if (std::find(dummyTypes.begin(), dummyTypes.end(), cType) == dummyTypes.end())
            dummyTypes.push_back(cType);
    }
    out << "{\n" << util::indent;
    for (const std::string& cType : dummyTypes)
        out << cType << " " << loopDummyName(cType) << ";\n";

    const auto outputExpression = [&](const std::shared_ptr<Connector>& output) {
        const auto port = dataflow_code::connectorPort(*m_session, output);
        return port ? dataflow_code::bufferName(*m_session, *port)
                    : loopDummyName(output->getType()->getCIdentifier());
    };

    auto& tokens = m_session->getTokenMap();
    tokens.clear();
    const bool hasState = actor.getNumStateVariables() > 0;
    const std::string specialization = dataflow_code::specializationName(*m_session, actor);
    if (const auto codeTemplate = dataflow_code::roleTemplate(actor, loopStepRole)) {
        const auto delayed = delayedInputs(actor);
        writeDelayedInputs(delayed);
        if (dataflow_code::isExpandedInPlace(*m_session, codeTemplate, actor)) {
            if (hasState)
                tokens["state"] = {std::string(), dataflow_code::stateExpression(*m_session, actor)};
            for (auto entry = actor.getOutConnectorsBegin(); entry != actor.getOutConnectorsEnd(); ++entry) {
                const auto& output = Actor::connectorFromIterator(entry);
                tokens[output->getVarName()] = {output->getType()->getCIdentifier(),
                                                outputExpression(output)};
            }
            for (auto entry = actor.getInConnectorsBegin(); entry != actor.getInConnectorsEnd(); ++entry) {
                const auto& input = Actor::connectorFromIterator(entry);
                tokens[input->getVarName()] = {input->getType()->getCIdentifier(),
                                               inputExpression(input, delayed)};
            }
            out << "/* Implementation of " << prefix << "step_" << specialization << " BEGIN */\n";
            dataflow_code::expandInPlace(m_session, sourceFile(), codeTemplate, actor);
            out << "/* Implementation of " << prefix << "step_" << specialization << " END */\n";
            // Code in place assigns an unconnected output's dummy without
            // reading it, which compilers warn of.
            for (const std::string& cType : dummyTypes)
                out << "(void)" << loopDummyName(cType) << ";\n";
            out << "\n";
        } else {
            std::vector<std::string> arguments;
            if (hasState)
                arguments.push_back("&" + dataflow_code::stateExpression(*m_session, actor));
            for (auto entry = actor.getOutConnectorsBegin(); entry != actor.getOutConnectorsEnd(); ++entry)
                arguments.push_back("&" + outputExpression(Actor::connectorFromIterator(entry)));
            for (auto entry = actor.getInConnectorsBegin(); entry != actor.getInConnectorsEnd(); ++entry)
                arguments.push_back(inputExpression(Actor::connectorFromIterator(entry), delayed));
            out << prefix << "step_" << specialization << "(";
            for (std::size_t position = 0; position < arguments.size(); ++position)
                out << (position == 0 ? "" : ", ") << arguments[position];
            out << ");\n";
            m_session->getActorTypeSpecializationSession(actor.getModel())
                ->markUsed(actor.getActorTypeSpecialization(),
                           gen::session::ActorTypeSpecializationSession::stepFunction);
        }
    }
    tokens.clear();
    out << util::rev_indent << "}\n";
}

} // namespace orvogen::sdf
