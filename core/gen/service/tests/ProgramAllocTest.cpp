/*
 * Runs the program allocation pass over small projects and compares, as one line of text, the
 * programs it puts in the session's program set and the states it numbers for each. Projects come
 * mostly from project file text; the pass fills the session, and the helpers then turn its program
 * set and state numbering into labels. The pass has to run before anything is read, since the
 * labels show what it left in the session.
 */
#include "ServiceTestSupport.h"
#include "orvogen/gen/ProgramAllocGenerator.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/StateSession.h"
#include "orvogen/gen/session/SubprogramSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"

namespace {

using namespace service_testing;
using orvogen::gen::session::CodegenSession;

std::string programLabel(const std::shared_ptr<orvogen::model::Program>& program) {
    if (const auto subprogram = std::dynamic_pointer_cast<orvogen::sdf::Model>(program))
        return subprogram->getName().toStdString();
    if (const auto actor = std::dynamic_pointer_cast<orvogen::sdf::Actor>(program))
        return actor->getName().toStdString();
    if (const auto parallel = std::dynamic_pointer_cast<orvogen::sfc::SFCParallel>(program)) {
        // A parallel block is labelled by the step its first branch starts with: branches B and C
        // give "par(B)". When that branch starts with something other than a simple step, the
        // label is "par()".
        const auto first = std::dynamic_pointer_cast<orvogen::sfc::SFCSimple>(parallel->getStartItem(0));
        return "par(" + (first ? first->getName().toStdString() : std::string()) + ")";
    }
    if (std::dynamic_pointer_cast<orvogen::sfc::Model>(program))
        return "chart";
    return "?";
}

std::string stateLabel(const std::shared_ptr<orvogen::model::ProgramRef>& state) {
    if (const auto step = std::dynamic_pointer_cast<orvogen::sfc::SFCSimple>(state))
        return step->getName().toStdString();
    if (const auto node = std::dynamic_pointer_cast<orvogen::sdf::SDFScheduleNode>(state))
        return node->getActor()->getName().toStdString();
    if (std::dynamic_pointer_cast<orvogen::model::Project>(state))
        return "project";
    return "?";
}

// The states of a program's session by number, from 1 on.
std::string states(CodegenSession& session, const std::shared_ptr<orvogen::model::Program>& program) {
    const auto numbering = session.getStateSession()->getSubprogramSession(program);
    std::string text;
    // Stops at the first number without a state, so it relies on numbers running from 1 without
    // gaps; a gap would hide the states behind it. An empty session gives empty text.
    for (unsigned number = 1; const auto state = numbering->getState(number); ++number)
        text += " " + stateLabel(state);
    return text;
}

// The top-level states, then each program of the set in its order with the
// states of its session: "project | chart: A D | P: X Y X | X: ...".
std::string allocation(const std::shared_ptr<orvogen::model::Project>& project) {
    const auto session = sessionFor(project);
    orvogen::gen::ProgramAllocGenerator generator(session);
    project->acceptGenerator(generator);
    // Null asks for the session of the top-level states. Each label brings a leading space, which
    // substr drops here; that needs at least one state, because substr(1) on empty text throws.
    std::string text = states(*session, nullptr).substr(1);
    for (const auto& program : session->getProgramSet()->inInsertionOrder())
        text += " | " + programLabel(program) + ":" + states(*session, program);
    return text;
}

// P fires X, Y and X again: X's own feedback with one token lets it fire only
// once before Y has the two tokens it needs.
std::string subprogramXYX() {
    // In numbers: edge_1 starts with one token, X makes it two, Y takes both, and the second X
    // puts one back, so the edge ends as it began and the schedule can repeat.
    return subprogram("P",
                      unit("actor_x", "ZEB GmbH Addition", "X") + unit("actor_y", "ZEB GmbH Addition", "Y"),
                      edge("edge_1", "actor_x", "sum", "actor_y", "summand1", 1, 2, 1) +
                          edge("edge_2", "actor_x", "sum", "actor_x", "summand2", 1, 1, 1));
}

std::string subprogramFiring(const std::string& name, const std::string& block) {
    return subprogram(name, unit("actor_" + block, "ZEB GmbH Constant", block));
}

struct AllocationCase {
    const char* title;
    ProjectText project;
    std::string expected;
};

class ProgramAllocation : public ServiceFixture, public ::testing::WithParamInterface<AllocationCase> {};

TEST_P(ProgramAllocation, ListsProgramsInDepthFirstPreOrderAndNumbersStatesPerProgram) {
    SCOPED_TRACE(GetParam().title);
    EXPECT_EQ(allocation(read(GetParam().project)), GetParam().expected);
}

// In the first case the chart numbers A and D itself, while B and C belong to the parallel block's
// session. P is listed once although two steps run it, right after the chart and followed by its
// blocks X and Y, whose sessions are empty. In the third case U and V each wait for the other's
// output and no edge holds a token, so neither can fire and nothing follows "Stuck:".
const AllocationCase allocationCases[] = {
    {"a subprogram run by two steps, a parallel block, a step without subprogram",
     {"", subprogramXYX() + subprogramFiring("Q", "Z"),
      chart(step("A", "P") + transition("t1") + parallel("p", {step("B", "Q"), step("C")}) +
            transition("t2") + step("D", "P"))},
     "project | chart: A D | P: X Y X | X: | Y: | par(B): B C | Q: Z | Z:"},
    {"nested parallel blocks number their own steps; alternatives number in the enclosing session",
     {"", "",
      chart(step("S0") + transition("t0") +
            parallel("outer", {step("S1") + transition("t1") + parallel("inner", {step("S2"), step("S3")}) +
                                   transition("t2") + step("S4"),
                               step("S5") + alternative("choice", {transition("t3") + step("S6"),
                                                                   transition("t4") + step("S7")})}) +
            transition("t5") + step("S8"))},
     "project | chart: S0 S8 | par(S1): S1 S4 S5 S6 S7 | par(S2): S2 S3"},
    {"a subprogram without schedule contributes no states and no blocks",
     {"",
      subprogramFiring("P", "X") +
          subprogram("Stuck",
                     unit("actor_u", "ZEB GmbH Addition", "U") + unit("actor_v", "ZEB GmbH Addition", "V"),
                     edge("edge_1", "actor_u", "sum", "actor_v", "summand1") +
                         edge("edge_2", "actor_v", "sum", "actor_u", "summand1")),
      chart(step("A", "P") + transition("t1") + step("B", "Stuck") + transition("t2") + step("C", "P"))},
     "project | chart: A B C | P: X | X: | Stuck:"},
    {"a project whose main reference is empty numbers the project alone",
     {"", subprogramXYX(), ""},
     "project"},
};

INSTANTIATE_TEST_SUITE_P(Projects, ProgramAllocation, ::testing::ValuesIn(allocationCases),
                         [](const ::testing::TestParamInfo<AllocationCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index names the case; the title reaches the output through
                             // SCOPED_TRACE.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(ProgramAllocation, ADataflowMainProgramIsTheFirstProgramWithItsLeavesNumberedInScheduleOrder) {
    const auto project = read({"", subprogramXYX(), ""});
    // Without this call the same text gives "project" alone, as in the last table case; the
    // reference set here makes P the main program.
    project->setProgramRef(orvogen::model::Project::sdfModelFromIterator(project->getSDFModelsBegin()));
    EXPECT_EQ(allocation(project), "project | P: X Y X | X: | Y:");
}

TEST_F(ProgramAllocation, AChartWithoutItemsIsInTheSetWithAnEmptySession) {
    const auto project = orvogen::model::Project::create();
    project->addSFCModel(orvogen::sfc::Model::create(project.get()));
    EXPECT_EQ(allocation(project), "project | chart:");
}

TEST_F(ProgramAllocation, EachFiringOfABlockHasItsOwnStateAndASecondRunKeepsTheNumbers) {
    const auto project =
        read({"", subprogramXYX(), chart(step("A", "P") + transition("t") + step("D", "P"))});
    const auto session = sessionFor(project);
    orvogen::gen::ProgramAllocGenerator generator(session);
    project->acceptGenerator(generator);

    const auto subprogram = orvogen::model::Project::sdfModelFromIterator(project->getSDFModelsBegin());
    const auto numbering = session->getStateSession()->getSubprogramSession(subprogram);
    const auto& leaves = subprogram->getSchedule()->getChildren();
    ASSERT_EQ(leaves.size(), 3u);
    EXPECT_EQ(numbering->getState(1), leaves[0]);
    EXPECT_EQ(numbering->getState(3), leaves[2]);
    // States 1 and 3 are two firings of the same block X, so the numbering goes by schedule node
    // and not by block.
    EXPECT_EQ(leaves[0]->getActor(), leaves[2]->getActor());
    // Later generators asking again get the numbers given here.
    EXPECT_EQ(numbering->getStateId(leaves[1]), 2u);
    // The project has its number in the top-level session, so this session meets it for the first
    // time: 1 to 3 are taken and it gets 4. Asking for an id can thus add a state to the session.
    EXPECT_EQ(numbering->getStateId(project), 4u)
        << "a state this session never numbered gets the next number";
}

} // namespace
