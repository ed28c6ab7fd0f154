/*
 * Finds the interface blocks of dataflow subprograms and enters one connector of each into the
 * input or output session of its subprogram. Control runs from visitModel through visitSDFGraph to
 * visitActor; the last entry of m_programs tells visitActor whose session to fill. Charts are
 * walked as well, but their steps, transitions and jumps do nothing here. visitProject needs a
 * program set that is already filled, while the dataflow visitModel works without a generation
 * session.
 */
#include "orvogen/gen/InterfaceAllocGenerator.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvoutil/Log.h"

namespace orvogen::gen {

InterfaceAllocGenerator::InterfaceAllocGenerator(const std::shared_ptr<session::CodegenSession>& session,
                                                 session::InterfaceSessionMap* inputs,
                                                 session::InterfaceSessionMap* outputs)
    : m_session(session), m_inputs(inputs), m_outputs(outputs) {}

void InterfaceAllocGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    const session::ProgramSet& programs = *m_session->getProgramSet();
    for (auto chart = project->getSFCModelsBegin(); chart != project->getSFCModelsEnd(); ++chart) {
        const std::shared_ptr<orvogen::sfc::Model>& model =
            orvogen::model::Project::sfcModelFromIterator(chart);
        // A chart outside the program set is not walked, so a missing initial step is not logged
        // for it either.
        if (programs.contains(model))
            model->acceptGenerator(*this);
    }
    for (auto subprogram = project->getSDFModelsBegin(); subprogram != project->getSDFModelsEnd();
         ++subprogram) {
        const std::shared_ptr<orvogen::sdf::Model>& model =
            orvogen::model::Project::sdfModelFromIterator(subprogram);
        if (programs.contains(model))
            model->acceptGenerator(*this);
    }
}

void InterfaceAllocGenerator::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings>) {}

void InterfaceAllocGenerator::visitModel(std::shared_ptr<orvogen::sfc::Model> chart) {
    const std::shared_ptr<orvogen::sfc::SFCSimple> initial = chart->getInitialState();
    if (!initial) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << "Unable to determine initial SFC state!"
                                   << '\n';
        return;
    }
    walkSequence(initial);
}

// Follows getNext until it is empty; a null first item is an empty sequence. Branch blocks come
// back through visitBranches, which calls this again for each branch, so nesting is handled by
// recursion.
void InterfaceAllocGenerator::walkSequence(const std::shared_ptr<orvogen::sfc::SFCItem>& first) {
    for (std::shared_ptr<orvogen::sfc::SFCItem> item = first; item; item = item->getNext())
        item->acceptGenerator(*this);
}

void InterfaceAllocGenerator::visitBranches(const orvogen::sfc::SFCComplex& branched) {
    for (auto branch = branched.getStartItemsBegin(); branch != branched.getStartItemsEnd(); ++branch)
        walkSequence(orvogen::sfc::SFCComplex::startItemFromIterator(branch));
}

void InterfaceAllocGenerator::visitSFCSimple(std::shared_ptr<orvogen::sfc::SFCSimple>) {}

void InterfaceAllocGenerator::visitSFCTransition(std::shared_ptr<orvogen::sfc::SFCTransition>) {}

void InterfaceAllocGenerator::visitSFCJump(std::shared_ptr<orvogen::sfc::SFCJump>) {}

void InterfaceAllocGenerator::visitSFCParallel(std::shared_ptr<orvogen::sfc::SFCParallel> parallel) {
    visitBranches(*parallel);
}

void InterfaceAllocGenerator::visitSFCAlternative(std::shared_ptr<orvogen::sfc::SFCAlternative> alternative) {
    visitBranches(*alternative);
}

void InterfaceAllocGenerator::visitModel(std::shared_ptr<orvogen::sdf::Model> subprogram) {
    // Pushed before the graph is walked, since visitActor drops blocks it meets while no
    // subprogram is current.
    m_programs.push_back(subprogram.get());
    try {
        subprogram->getSDFGraph()->acceptGenerator(*this);
    } catch (...) {
        // Without this pop a type mismatch thrown by addInterface would leave the subprogram's raw
        // pointer on the stack of a generator that may be used again.
        m_programs.pop_back();
        throw;
    }
    m_programs.pop_back();
}

void InterfaceAllocGenerator::visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph> graph) {
    // Takes the blocks from the graph and not from the schedule, so a block that no schedule node
    // fires is collected too.
    for (const auto vertex : boost::make_iterator_range(boost::vertices(graph->getGraph())))
        graph->getActor(vertex)->acceptGenerator(*this);
}

namespace {

// The first connector in name order, with the map it belongs in; none for a
// block that is no interface of a collected direction.
struct InterfaceOfBlock {
    std::shared_ptr<orvogen::sdf::Connector> connector;
    session::InterfaceSessionMap* sessions = nullptr;
};

InterfaceOfBlock interfaceOfBlock(const orvogen::sdf::Actor& actor, session::InterfaceSessionMap* inputs,
                                  session::InterfaceSessionMap* outputs) {
    const std::shared_ptr<orvogen::sdf::ActorType> type =
        orvogen::sdf::ActorTypeRegistry::singleton().getType(actor.getTypeId());
    if (!type)
        return {};
    // A null map switches its direction off before the type is compared. The connector count is
    // checked because the begin iterator of an empty range must not be dereferenced.
    if (inputs && type->getXmlId() == util::XmlString("ZEB GmbH Input Interface") &&
        actor.getNumOutConnectors() != 0)
        return {orvogen::sdf::Actor::connectorFromIterator(actor.getOutConnectorsSortedBegin()), inputs};
    if (outputs && type->getXmlId() == util::XmlString("ZEB GmbH Output Interface") &&
        actor.getNumInConnectors() != 0)
        return {orvogen::sdf::Actor::connectorFromIterator(actor.getInConnectorsSortedBegin()), outputs};
    return {};
}

} // namespace

void InterfaceAllocGenerator::visitActor(std::shared_ptr<orvogen::sdf::Actor> actor) {
    const InterfaceOfBlock found = interfaceOfBlock(*actor, m_inputs, m_outputs);
    if (!found.sessions || m_programs.empty())
        return;
    // For example, an output interface block named Speed puts its first input connector under
    // Speed in the output session of the current subprogram. A second output block Speed with the
    // same data type adds nothing, and one with another type throws.
    session::interfaceSessionOf(*found.sessions, m_programs.back())
        ->addInterface(actor->getName().toStdString(), found.connector, false);
}

void InterfaceAllocGenerator::visitActorTypeSpecialization(
    std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>) {}

void InterfaceAllocGenerator::visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode>) {}

} // namespace orvogen::gen
