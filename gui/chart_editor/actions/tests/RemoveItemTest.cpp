/*
 * Checks which items can be removed from a chart and what chart remains. Charts are written as
 * text: a parameterized table gives a starting chart, the item to remove and the text expected
 * afterwards, and one test body drives every row through the applicability check, the list of
 * deleted steps and the command itself. The single tests after the table cover what a row can't
 * express: trying each item of a chart, conditions after undo, both removal modes on one item, and
 * debugging mode. The queries come before the command runs, as they describe the chart still
 * unchanged.
 */
#include "tolvane/sfc/model/actions/RemoveItem.h"

#include "ChartCommandsFixture.h"

namespace chart_controller_testing {
namespace {

using tolvane::sfc::model::actions::RemoveItem;

// A removal of the item found by `pick` in a chart.
struct RemoveCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::string chart;
    // A step's name; with `offset` the item that many places after it (a
    // negative offset: before it).
    std::string anchor;
    // Reaches items that have no name to look up, such as transitions and jumps: in
    // `alternatives`, S1 with offset 2 goes over T(b) to the jump.
    int offset;
    // With true the opening transition goes too. For S2 in `alternatives`, false removes S2 and
    // T(d) and leaves T(c) as a branch of its own, while true removes T(c) S2 T(d) and leaves two
    // branches.
    bool wholeBranch;
    // Empty when the removal does not apply.
    std::string expected;
    // The steps the removal deletes, as `removedSteps` lists them.
    std::vector<std::string> removedSteps;
};

// gtest finds this through the namespace of RemoveCase and prints the row's name on a failure;
// without it the parameter would show up as raw bytes.
std::ostream& operator<<(std::ostream& stream, const RemoveCase& c) {
    return stream << c.name;
}

class RemoveItemOn : public ChartCommandTest, public ::testing::WithParamInterface<RemoveCase> {
protected:
    // Walks the core links from the anchor; the sign of the offset decides which loop runs, and 0
    // runs neither. The walk has no null check, so a row's offset must stay within the items
    // linked to its anchor.
    SFCItemPtr pick(const RemoveCase& c) const {
        SFCItemPtr item = step(c.anchor);
        for (int i = 0; i < c.offset; ++i)
            item = item->getNext();
        for (int i = 0; i > c.offset; --i)
            item = item->getPrev();
        return item;
    }
};

// An empty `expected` means a refused removal: isApplicable must say no and the body ends before a
// command is made. Such rows also list no removed steps, so removedSteps must return false and add
// nothing. The reverse does not hold: removing a jump applies but deletes no step.
TEST_P(RemoveItemOn, RemovesWhatTheTableSaysAndRoundTrips) {
    const RemoveCase& c = GetParam();
    makeChart(c.chart);
    const QList<ModelIndex> selection = select({pick(c)});
    // An assertion that ends the test, because going on after a mismatch would run a command on a
    // selection it does not apply to.
    ASSERT_EQ(RemoveItem::isApplicable(m_controller, selection, c.wholeBranch), !c.expected.empty());
    QList<ModelIndex> steps;
    EXPECT_EQ(RemoveItem::removedSteps(m_controller, selection, steps, c.wholeBranch),
              !c.removedSteps.empty());
    // Looked up before the command runs, while the steps can still be found by name. The
    // comparison below is ordered, so a row with several steps would have to list them in the
    // order removedSteps reports.
    QList<ModelIndex> expectedSteps;
    for (const std::string& name : c.removedSteps)
        expectedSteps.append(indexOf(step(name)));
    EXPECT_EQ(steps, expectedSteps);
    if (c.expected.empty())
        return;
    runAndRoundTrip(new RemoveItem(*m_controller, selection, c.wholeBranch), c.expected);
    // undoText names the command that the next undo would take back, so this also needs the round
    // trip to end with the removal done, not undone.
    EXPECT_EQ(stack().undoText(), "Remove item.");
}

// Three branches that each open and end with a transition. The first then leaves by its own jump,
// while the other two converge on S4, so one chart serves rows about jumps, steps and whole
// branches.
const std::string alternatives = "S0 A[T(a) S1 T(b) J>S0|T(c) S2 T(d)|T(e) S3 T(f)] S4 T(g) J>S0";

// Most rows turn on keeping steps and transitions alternating, so an item goes together with a
// neighbour: S1 of `plainChart` takes T(b), and the transition after S0 takes S1. What is left of
// the branch decides the rest. In P[A|B T(x) C], removing A leaves one branch, so the container
// gives way to B T(x) C. In P[S1 T(x) P[A|B]|C], removing S1 and T(x) leaves the inner container
// alone in its branch, and being parallel too it hands A and B to the outer one: P[A|B|C].
INSTANTIATE_TEST_SUITE_P(
    Items, RemoveItemOn,
    ::testing::Values(RemoveCase{"TheInitialStep", plainChart, "S0", 0, false, "", {}},
                      RemoveCase{
                          "AMiddleStepWithItsTransition", plainChart, "S1", 0, false, "S0 T(a) J>S0", {"S1"}},
                      RemoveCase{"TheTransitionAfterTheInitialStepWithTheStepAfterIt",
                                 plainChart,
                                 "S0",
                                 1,
                                 false,
                                 "S0 T(b) J>S0",
                                 {"S1"}},
                      RemoveCase{"ATopLevelJump", plainChart, "S1", 2, false, "", {}},
                      RemoveCase{"TheFirstTransitionOfAChartStartingWithOne",
                                 transitionFirstChart,
                                 "S0",
                                 -1,
                                 false,
                                 plainChart,
                                 {}},
                      RemoveCase{"TheOnlyStepOfAParallelBranchFirstInTheChart",
                                 "P[A|B T(x) C] T(b) S0 T(a) J>S0",
                                 "A",
                                 0,
                                 false,
                                 "B T(x) C T(b) S0 T(a) J>S0",
                                 {"A"}},
                      RemoveCase{"AJumpEndingAnAlternativeBranchAlone",
                                 alternatives,
                                 "S1",
                                 2,
                                 false,
                                 "S0 A[T(a) S1 T(b)|T(c) S2 T(d)|T(e) S3 T(f)] S4 T(g) J>S0",
                                 {}},
                      RemoveCase{"AJumpEndingAParallelBranchWithItsTransition",
                                 "S0 T(a) P[A T(x) B T(y) J>A|C] T(b) J>S0",
                                 "B",
                                 2,
                                 false,
                                 "S0 T(a) P[A T(x) B|C] T(b) J>S0",
                                 {}},
                      RemoveCase{"TheOnlyStepOfAParallelBranchDissolvesTheContainer",
                                 "S0 T(a) P[A|B T(x) C] T(b) J>S0",
                                 "A",
                                 0,
                                 false,
                                 "S0 T(a) B T(x) C T(b) J>S0",
                                 {"A"}},
                      RemoveCase{"AStepAndItsTransitionOfAThreeBranchAlternative",
                                 alternatives,
                                 "S2",
                                 0,
                                 false,
                                 "S0 A[T(a) S1 T(b) J>S0|T(c)|T(e) S3 T(f)] S4 T(g) J>S0",
                                 {"S2"}},
                      RemoveCase{"TheOpeningTransitionTakesItsBranchOfTwo",
                                 "S0 A[T(a) S1|T(c) S2|T(e) S3] S4 T(g) J>S0",
                                 "S2",
                                 -1,
                                 false,
                                 "S0 A[T(a) S1|T(e) S3] S4 T(g) J>S0",
                                 {"S2"}},
                      RemoveCase{"AWholeBranchOfThree",
                                 alternatives,
                                 "S2",
                                 0,
                                 true,
                                 "S0 A[T(a) S1 T(b) J>S0|T(e) S3 T(f)] S4 T(g) J>S0",
                                 {"S2"}},
                      RemoveCase{"AWholeTopLevelBranch", plainChart, "S1", 0, true, "", {}},
                      RemoveCase{"ABranchLeftWithANestedContainerOfItsKindTakesItsBranches",
                                 "S0 T(a) P[S1 T(x) P[A|B]|C] T(b) J>S0",
                                 "S1",
                                 0,
                                 false,
                                 "S0 T(a) P[A|B|C] T(b) J>S0",
                                 {"S1"}},
                      // Alternative branches never become parallel ones.
                      RemoveCase{"ABranchLeftWithANestedContainerOfAnotherKindKeepsIt",
                                 "S0 T(a) P[S1 T(x) A[T(c) X|T(d) Y]|C] T(b) J>S0",
                                 "S1",
                                 0,
                                 false,
                                 "S0 T(a) P[A[T(c) X|T(d) Y]|C] T(b) J>S0",
                                 {"S1"}},
                      RemoveCase{"AStepBeforeADivergenceAfterAParallelOpening",
                                 "S0 T(a) P[S1 A[T(c) X|T(d) Y]|C] T(b) J>S0",
                                 "S1",
                                 0,
                                 false,
                                 "",
                                 {}},
                      // A jump to a removed step goes to a step before it in
                      // its parallel branch; here there would be none.
                      RemoveCase{"TheLastStepAJumpInAParallelBranchCouldGoTo",
                                 "S0 T(a) P[P[X|Y] T(x) B T(y) J>B|C] T(b) J>S0",
                                 "B",
                                 -1,
                                 false,
                                 "",
                                 {}},
                      RemoveCase{"AMergeKeepsTheDestinationsOfTheJumpsInTheMovedBranches",
                                 "S0 T(a) P[S1 T(x) P[A T(y) J>A|B]|C] T(b) J>S0",
                                 "S1",
                                 0,
                                 false,
                                 "S0 T(a) P[A T(y) J>A|B|C] T(b) J>S0",
                                 {"S1"}},
                      // Alternative branches that go on end alike.
                      RemoveCase{"AJumpAfterAParallelInAnAlternativeBranchWithItsTransition",
                                 "S0 A[T(a) S1 T(m) P[X|Y] T(z) J>S0|T(c)] S4 T(g) J>S0",
                                 "S1",
                                 3,
                                 false,
                                 "",
                                 {}},
                      RemoveCase{"AJumpAfterAStepInAnAlternativeBranch",
                                 "S0 A[T(a) S1 J>S0|T(c)] S4 T(g) J>S0",
                                 "S1",
                                 1,
                                 false,
                                 "",
                                 {}},
                      RemoveCase{"AJumpAfterAStepWhereTheOtherBranchesEndWithSteps",
                                 "S0 A[T(a) S1 J>S0|T(c) S2] T(g) J>S0",
                                 "S1",
                                 1,
                                 false,
                                 "S0 A[T(a) S1|T(c) S2] T(g) J>S0",
                                 {}},
                      RemoveCase{"ATransitionOpeningABranchBeforeAContainer",
                                 "S0 A[T(a) P[X|Y] T(z) S1|T(c) S2] S4 T(g) J>S0",
                                 "X",
                                 -2,
                                 false,
                                 "",
                                 {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ChartCommandTest, TheSmallestChartCannotShrink) {
    makeChart("S0 T(a) J>S0");
    // Tries the step, the transition and the jump in turn, so no choice of a single item may
    // shorten this chart.
    for (const ModelItemPtr& item : m_controller->items())
        EXPECT_FALSE(RemoveItem::isApplicable(m_controller, {item->index()}, false));
}

// S1 goes with T(b), and the jump that led to S1 now leads to S0, the start of the sequence. The
// destination is part of the compared text, so the round trip also shows that undo restores J>S1.
TEST_F(ChartCommandTest, AJumpToARemovedStepStartsOverAndUndoGivesItsDestinationBack) {
    makeChart("S0 T(a) S1 T(b) S2 T(c) J>S1");
    runAndRoundTrip(new RemoveItem(*m_controller, select({step("S1")}), false), "S0 T(a) S2 T(c) J>S0");
}

TEST_F(ChartCommandTest, UndoParsesTheConditionsOpeningTheBranchesAgain) {
    // Removing A dissolves the container, so undo has to rebuild it along with both branches. The
    // conditions are all the literal true, which leaves no undeclared variable to make one
    // invalid.
    makeChart("S0 T(true) P[A|B T(true) C] T(true) J>S0");
    // Run directly instead of through the round trip, as the checks below need the chart in its
    // undone state. The controller takes over the command.
    m_controller->execute(new RemoveItem(*m_controller, select({step("A")}), false));
    stack().undo();
    EXPECT_EQ(text(), "S0 T(true) P[A|B T(true) C] T(true) J>S0");
    for (const ModelItemPtr& item : m_controller->items()) {
        if (item->kind() == ItemKind::Transition) {
            // Equal text does not show that a condition was parsed again, hence the separate role.
            // An item that gave no answer would fail here too, since an invalid QVariant converts
            // to false.
            EXPECT_TRUE(m_controller->data(item->index(), DataRole::ConditionValid).toBool());
        }
    }
}

// Dissolving a container that stands alone in a branch of an enclosing
// container would leave its other branch nowhere to go.
TEST_F(ChartCommandTest, ARemovalThatWouldDissolveALoneNestedContainerDoesNotApply) {
    makeChart("S0 T(a) A[P[X|Y]|T(c) S2] S4 T(g) J>S0");
    EXPECT_FALSE(RemoveItem::isApplicable(m_controller, select({step("X")}), false));
    // X is the whole of its branch, so both modes would remove the same thing and must be refused
    // alike.
    EXPECT_FALSE(RemoveItem::isApplicable(m_controller, select({step("X")}), true));
}

// The table accepts this same removal of S1 from `plainChart`, so the mode alone makes the
// difference here. removedSteps must refuse as well and leave the caller's list empty, so that no
// steps are reported for a removal that can't happen.
TEST_F(ChartCommandTest, NoRemovalWhileDebugging) {
    makeChart(plainChart);
    m_project.setMode(tolvane::project::Project::DebuggingMode);
    EXPECT_FALSE(RemoveItem::isApplicable(m_controller, select({step("S1")}), false));
    QList<ModelIndex> steps;
    EXPECT_FALSE(RemoveItem::removedSteps(m_controller, select({step("S1")}), steps, false));
    EXPECT_TRUE(steps.isEmpty());
}

} // namespace
} // namespace chart_controller_testing
