/*
 * Walks the programs reachable from the project's main program, enters them in the program set and
 * asks for a state id for the project, each chart step and each schedule leaf. m_current holds the
 * session in which states are numbered: visitProgram switches it to the program's own session, and
 * visitNestedProgram puts the enclosing one back. Charts lead through walkSequence to their steps,
 * steps to the programs they refer to, and dataflow subprograms through their schedule to the
 * blocks.
 */
#include "orvogen/gen/ProgramAllocGenerator.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/StateSession.h"
#include "orvogen/gen/session/SubprogramSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"

namespace orvogen::gen {

ProgramAllocGenerator::ProgramAllocGenerator(const std::shared_ptr<session::CodegenSession>& session)
    : m_session(session) {}

void ProgramAllocGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    // The null program is the key of the session that numbers the project itself.
    m_current = m_session->getStateSession()->getSubprogramSession(nullptr);
    m_current->getStateId(project);
    visitNestedProgram(project->getProgramRef());
    m_current.reset();
}

void ProgramAllocGenerator::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings>) {}

// A null program, such as that of a step without one, leaves m_current as it is. The session is
// requested before the type is examined, so a program of none of the four types still gets one,
// though nothing is visited for it.
void ProgramAllocGenerator::visitProgram(const std::shared_ptr<orvogen::model::Program>& program) {
    if (!program)
        return;
    m_current = m_session->getStateSession()->getSubprogramSession(program);
    if (const auto chart = std::dynamic_pointer_cast<orvogen::sfc::Model>(program))
        chart->acceptGenerator(*this);
    else if (const auto subprogram = std::dynamic_pointer_cast<orvogen::sdf::Model>(program))
        subprogram->acceptGenerator(*this);
    else if (const auto actor = std::dynamic_pointer_cast<orvogen::sdf::Actor>(program))
        actor->acceptGenerator(*this);
    else if (const auto parallel = std::dynamic_pointer_cast<orvogen::sfc::SFCParallel>(program))
        parallel->acceptGenerator(*this);
}

void ProgramAllocGenerator::visitNestedProgram(const std::shared_ptr<orvogen::model::Program>& program) {
    const std::shared_ptr<session::SubprogramSession> enclosing = m_current;
    visitProgram(program);
    m_current = enclosing;
}

void ProgramAllocGenerator::walkSequence(const std::shared_ptr<orvogen::sfc::SFCItem>& first) {
    for (std::shared_ptr<orvogen::sfc::SFCItem> item = first; item; item = item->getNext()) {
        // An SFCParallel is both an item and a program. Sending it through visitNestedProgram
        // gives its branches a session of their own and lets the items after it be numbered in the
        // enclosing session again.
        if (const auto program = std::dynamic_pointer_cast<orvogen::model::Program>(item))
            visitNestedProgram(program);
        else
            item->acceptGenerator(*this);
    }
}

void ProgramAllocGenerator::addToProgramSet(const std::shared_ptr<orvogen::model::Program>& program) {
    m_session->getProgramSet()->insert(program);
}

void ProgramAllocGenerator::visitModel(std::shared_ptr<orvogen::sfc::Model> chart) {
    addToProgramSet(chart);
    walkSequence(chart->getRootItem());
}

void ProgramAllocGenerator::visitSFCSimple(std::shared_ptr<orvogen::sfc::SFCSimple> step) {
    // The id is taken before the nested visit, while m_current is still the session of the
    // enclosing chart or parallel block. In a chart with steps A and B, both are numbered in the
    // chart's session, and the leaves of A's subprogram in that subprogram's session in between.
    m_current->getStateId(step);
    visitNestedProgram(step->getProgramRef());
}

void ProgramAllocGenerator::visitSFCTransition(std::shared_ptr<orvogen::sfc::SFCTransition>) {}

void ProgramAllocGenerator::visitSFCJump(std::shared_ptr<orvogen::sfc::SFCJump>) {}

// The steps of the branches are numbered in the parallel block's own session,
// which visitProgram made current before this visit.
void ProgramAllocGenerator::visitSFCParallel(std::shared_ptr<orvogen::sfc::SFCParallel> parallel) {
    addToProgramSet(parallel);
    for (auto branch = parallel->getStartItemsBegin(); branch != parallel->getStartItemsEnd(); ++branch)
        walkSequence(orvogen::sfc::SFCComplex::startItemFromIterator(branch));
}

// No program of its own: the branches' steps are numbered in the enclosing
// chart's or parallel block's session.
void ProgramAllocGenerator::visitSFCAlternative(std::shared_ptr<orvogen::sfc::SFCAlternative> alternative) {
    for (auto branch = alternative->getStartItemsBegin(); branch != alternative->getStartItemsEnd(); ++branch)
        walkSequence(orvogen::sfc::SFCComplex::startItemFromIterator(branch));
}

void ProgramAllocGenerator::visitModel(std::shared_ptr<orvogen::sdf::Model> subprogram) {
    addToProgramSet(subprogram);
    // A subprogram without schedule stays in the program set but numbers no states.
    if (const std::shared_ptr<orvogen::sdf::SDFScheduleNode>& schedule = subprogram->getSchedule())
        schedule->acceptGenerator(*this);
}

void ProgramAllocGenerator::visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode> node) {
    const std::shared_ptr<orvogen::sdf::Actor> actor = node->getActor();
    if (!actor) {
        for (const std::shared_ptr<orvogen::sdf::SDFScheduleNode>& child : node->getChildren())
            child->acceptGenerator(*this);
        return;
    }
    // The id belongs to the schedule node and not to the block, so a schedule with leaves for a, b
    // and a asks for ids three times, although only two blocks are involved.
    m_current->getStateId(node);
    visitNestedProgram(actor);
}

// Blocks number nothing; visitProgram has made their (empty) sessions.
void ProgramAllocGenerator::visitActor(std::shared_ptr<orvogen::sdf::Actor> actor) {
    addToProgramSet(actor);
}

void ProgramAllocGenerator::visitActorTypeSpecialization(
    std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>) {}

void ProgramAllocGenerator::visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph>) {}

} // namespace orvogen::gen
