/*
 * Builds small charts from text, runs insert commands on selected items and compares the resulting
 * chart, written back as text, with the expected one. In that text T(x) is a transition, A[..|..]
 * an alternative construct, P[..|..] a parallel one and J>S a jump to step S. The table-driven
 * tests first ask isApplicable and compare its answer with the table, then build the command and
 * hand it to runAndRoundTrip. The other tests cover what a table row cannot express: items inside
 * branches, jump destinations, settings, debugging mode and the nesting limit. Commands take their
 * selection as model indexes, so each selection is made after the chart exists.
 */
#include "ChartCommandsFixture.h"
#include "tolvane/sfc/model/actions/InsertAlternativeBranch.h"
#include "tolvane/sfc/model/actions/InsertJump.h"
#include "tolvane/sfc/model/actions/InsertParallelBranch.h"
#include "tolvane/sfc/model/actions/InsertStepTransition.h"

namespace chart_controller_testing {
namespace {

using tolvane::sfc::model::actions::InsertAlternativeBranch;
using tolvane::sfc::model::actions::InsertBranch;
using tolvane::sfc::model::actions::InsertJump;
using tolvane::sfc::model::actions::InsertParallelBranch;
using tolvane::sfc::model::actions::InsertStepTransition;

// A step and transition insert at a place of the top-level sequence.
struct PairCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // nothing but letters, digits and underscores.
    std::string name;
    std::string chart;
    // Counted from 0 along the top level, where a whole branch construct takes one place: in "S0
    // A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0" the construct is 1 and S3 is 2.
    int position;
    bool after;
    // Empty when the insert does not apply there.
    std::string expected;
};

// GoogleTest finds this by the namespace of the type and uses it to print the parameter; without
// it a failing case would be shown as raw bytes.
std::ostream& operator<<(std::ostream& stream, const PairCase& c) {
    return stream << c.name;
}

class InsertStepTransitionAt : public ChartCommandTest, public ::testing::WithParamInterface<PairCase> {};

// One table serves both outcomes: an empty expected text means that isApplicable must say no, and
// any other text means that it must say yes and that the command must give exactly that chart.
TEST_P(InsertStepTransitionAt, AppliesWhereTheTableSaysAndRoundTrips) {
    const PairCase& c = GetParam();
    makeChart(c.chart);
    const QList<ModelIndex> selection = select({topLevel(c.position)});
    // An ASSERT rather than an EXPECT, because it leaves the test on a mismatch, before a command
    // is built on a selection that was judged wrongly.
    ASSERT_EQ(InsertStepTransition::isApplicable(m_controller, selection, c.after), !c.expected.empty());
    if (c.expected.empty())
        return;
    runAndRoundTrip(new InsertStepTransition(*m_controller, selection, c.after), c.expected);
    // undoText() names the command that the next undo would take back, so this relies on
    // runAndRoundTrip leaving the command applied.
    EXPECT_EQ(stack().undoText(),
              c.after ? "Insert step transition (after)." : "Insert step transition (before).");
}

// The pair goes in so that steps and transitions keep alternating. After S0 in "S0 T(a) S1 T(b)
// J>S0" it skips T(a) and gives "T(a) Step2 T(false) S1"; before T(b) it moves ahead of S1. After
// a final step the order turns round, "S1 T(false) Step2", since the step there has no transition
// yet. In these cases the number in a new step's name equals the number of steps already in the
// chart: two steps give Step2, an empty count gives Step0. New transitions start with the
// condition false.
INSTANTIATE_TEST_SUITE_P(
    Positions, InsertStepTransitionAt,
    ::testing::Values(
        PairCase{"BeforeInitialStep", plainChart, 0, false, ""},
        PairCase{"AfterInitialStepGoesAfterItsTransition", plainChart, 0, true,
                 "S0 T(a) Step2 T(false) S1 T(b) J>S0"},
        PairCase{"BeforeTransitionAfterInitialStep", plainChart, 1, false, ""},
        PairCase{"AfterTransition", plainChart, 1, true, "S0 T(a) Step2 T(false) S1 T(b) J>S0"},
        PairCase{"BeforeStep", plainChart, 2, false, "S0 T(a) Step2 T(false) S1 T(b) J>S0"},
        PairCase{"AfterStepGoesAfterItsTransition", plainChart, 2, true,
                 "S0 T(a) S1 T(b) Step2 T(false) J>S0"},
        PairCase{"BeforeTransitionGoesBeforeItsStep", plainChart, 3, false,
                 "S0 T(a) Step2 T(false) S1 T(b) J>S0"},
        PairCase{"BeforeJump", plainChart, 4, false, "S0 T(a) S1 T(b) Step2 T(false) J>S0"},
        PairCase{"AfterJump", plainChart, 4, true, ""},
        // What is left of a chart that started with a transition once that
        // transition is removed.
        PairCase{"BeforeAJumpThatIsTheWholeChart", "J>RETURN", 0, false, "Step0 T(false) J>RETURN"},
        PairCase{"AfterTheLastStep", "S0 T(a) S1", 2, true, "S0 T(a) S1 T(false) Step2"},
        // A step straight after a step: the pair goes between them.
        PairCase{"AfterAStepBeforeAStep", "S0 S1 T(a) J>S0", 0, true, "S0 T(false) Step2 S1 T(a) J>S0"},
        PairCase{"BeforeBranchOpening", "S0 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0", 1, false, ""},
        PairCase{"AfterBranchOpening", "S0 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0", 1, true, ""},
        PairCase{"BeforeStepAfterConvergence", "S0 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0", 2, false,
                 "S0 A[T(a) S1 T(b)|T(c) S2 T(d)] Step4 T(false) S3 T(e) J>S0"},
        PairCase{"BeforeTransitionAfterParallelConvergence", "S0 T(a) P[S1|S2] T(b) J>S0", 3, false, ""},
        PairCase{"BeforeTransitionAfterAlternativeConvergence", "S0 A[T(a) S1 T(b)|T(c)] T(d) S2", 2, false,
                 ""},
        PairCase{"AfterStepBeforeDivergence", "S0 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0", 0, true,
                 "S0 T(false) Step4 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0"}),
    [](const auto& info) { return info.param.name; });

// C is the first item of its branch, so the construct has to take Step4 as the new start of that
// branch. If it kept pointing at C, the new pair would be missing from the chart's text.
TEST_F(ChartCommandTest, ANewStepFirstInABranchTakesTheBranchsPlace) {
    makeChart("S0 T(a) P[A T(x) B|C] T(b) J>S0");
    runAndRoundTrip(new InsertStepTransition(*m_controller, select({step("C")}), false),
                    "S0 T(a) P[A T(x) B|Step4 T(false) C] T(b) J>S0");
}

TEST_F(ChartCommandTest, ANewStepTakesTheDefaultTimeSliceOfTheSettings) {
    // Has to be written before the command runs, because the new step gets its time slice from
    // this setting.
    QSettings().setValue("Models/SDF/DefaultTimeSlice", 0.25);
    makeChart(plainChart);
    m_controller->execute(new InsertStepTransition(*m_controller, select({step("S1")}), true));
    EXPECT_DOUBLE_EQ(data(step("Step2"), DataRole::TimeSlice).toDouble(), 0.25);
    // The step is looked up by name again after the redo, so the check holds whether redo puts
    // back the same item or makes a new one, as long as the time slice comes back with it.
    stack().undo();
    stack().redo();
    EXPECT_DOUBLE_EQ(data(step("Step2"), DataRole::TimeSlice).toDouble(), 0.25);
}

// A branch insert on a selection of top-level items.
struct BranchCase {
    std::string name;
    std::string chart;
    // Chooses both the command and the applicability test: true wraps steps in a parallel
    // construct, false wraps transitions in an alternative one.
    bool parallel;
    std::vector<int> selected; // positions in the top-level sequence
    // The side of the wrapped items on which the new branch is placed; it also decides the undo
    // text.
    bool right;
    // Empty when the insert must be refused for this selection.
    std::string expected;
};

std::ostream& operator<<(std::ostream& stream, const BranchCase& c) {
    return stream << c.name;
}

class InsertBranchOn : public ChartCommandTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(InsertBranchOn, WrapsOrRefusesAndRoundTrips) {
    const BranchCase& c = GetParam();
    makeChart(c.chart);
    QList<ModelIndex> selection;
    for (const int position : c.selected)
        selection.append(indexOf(topLevel(position)));
    // The parallel command has an applicability test of its own, while the alternative case uses
    // the one of the shared base and names the kind of item that the selection must consist of.
    const bool applicable = c.parallel
                                ? InsertParallelBranch::isApplicable(m_controller, selection)
                                : InsertBranch::isApplicable(m_controller, selection, ItemKind::Transition);
    ASSERT_EQ(applicable, !c.expected.empty());
    if (!applicable)
        return;
    // The two operands of the conditional are pointers to different classes, so one is cast to the
    // common base; the other then converts by itself.
    QUndoCommand* command =
        c.parallel ? static_cast<QUndoCommand*>(new InsertParallelBranch(*m_controller, selection, c.right))
                   : new InsertAlternativeBranch(*m_controller, selection, c.right);
    runAndRoundTrip(command, c.expected);
    EXPECT_EQ(stack().undoText(), c.right ? "Insert branch (right)." : "Insert branch (left).");
}

// The wrap runs from the first to the last selected item and takes in what lies between. With {1,
// 3} in the plain chart, T(a) S1 T(b) becomes one branch and a lone T(false) the other; {1, 3, 5}
// gives the same as {1, 5} would. A parallel wrap runs from step to step, so {2, 4} takes S1 T(b)
// S2 and the new branch holds a single new step. The initial step cannot be wrapped in a parallel
// construct, though the chart's first transition can be wrapped in an alternative one.
INSTANTIATE_TEST_SUITE_P(
    Selections, InsertBranchOn,
    ::testing::Values(
        BranchCase{"AlternativeRight", plainChart, false, {1, 3}, true, "S0 A[T(a) S1 T(b)|T(false)] J>S0"},
        BranchCase{"AlternativeLeft", plainChart, false, {1, 3}, false, "S0 A[T(false)|T(a) S1 T(b)] J>S0"},
        BranchCase{"AlternativeOnASingleTransition",
                   plainChart,
                   false,
                   {3},
                   true,
                   "S0 T(a) S1 A[T(b)|T(false)] J>S0"},
        BranchCase{"AlternativeOnSteps", plainChart, false, {2}, true, ""},
        BranchCase{"AlternativeOnTheChartsFirstTransition",
                   transitionFirstChart,
                   false,
                   {0},
                   true,
                   "A[T(go)|T(false)] S0 T(a) S1 T(b) J>S0"},
        BranchCase{"AlternativeOverTheOuterTwoOfThree",
                   "S0 T(a) S1 T(b) S2 T(c) J>S0",
                   false,
                   {1, 3, 5},
                   true,
                   "S0 A[T(a) S1 T(b) S2 T(c)|T(false)] J>S0"},
        BranchCase{"ParallelRight", plainChart, true, {2}, true, "S0 T(a) P[S1|Step2] T(b) J>S0"},
        BranchCase{"ParallelLeftOverARange",
                   "S0 T(a) S1 T(b) S2 T(c) J>S0",
                   true,
                   {2, 4},
                   false,
                   "S0 T(a) P[Step3|S1 T(b) S2] T(c) J>S0"},
        BranchCase{"ParallelOnTheInitialStep", plainChart, true, {0}, true, ""},
        BranchCase{"ParallelOnTransitions", plainChart, true, {1}, true, ""}),
    [](const auto& info) { return info.param.name; });

// The first and last items in chart order; entries in other branches than the
// first one's relate to nothing.
TEST_F(ChartCommandTest, TheOuterSelectionIsTheFirstAndLastInChartOrder) {
    makeChart("S0 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0");
    // The transitions are reached through their neighbouring steps, as step() finds items by step
    // name; a, c, d and e stand for T(a), T(c), T(d) and T(e).
    const SFCItemPtr a = step("S1")->getPrev();
    const SFCItemPtr c = step("S2")->getPrev();
    const SFCItemPtr d = step("S2")->getNext();
    const SFCItemPtr e = step("S3")->getNext();
    // The selection is given out of order on purpose. T(a) comes first, T(c) lies in the other
    // branch and is passed over, and T(e) after the construct is the last.
    EXPECT_EQ(InsertBranch::outerSelection(*m_controller, select({e, a, c})), select({a, e}));
    EXPECT_EQ(InsertBranch::outerSelection(*m_controller, select({d, c, e})), select({c, e}));
    // T(a) is first, but T(c) and T(d) are both in the other branch, so no last item is left to
    // pair with it and the result is empty.
    EXPECT_TRUE(InsertBranch::outerSelection(*m_controller, select({a, c, d})).isEmpty());
    // With two items there is nothing to leave out, so they come back in the order given, not in
    // chart order.
    EXPECT_EQ(InsertBranch::outerSelection(*m_controller, select({e, a})), select({e, a}))
        << "two stay as they are";
    EXPECT_FALSE(InsertBranch::isApplicable(m_controller, select({a, c, d}), ItemKind::Transition));
}

// T(c) to T(d) is a complete branch of the alternative construct, so the new branch joins that
// construct as a third one instead of a new construct being nested inside the branch. The side
// decides whether it lands before or after the selected branch.
TEST_F(ChartCommandTest, AWholeBranchGetsASiblingBranch) {
    makeChart("S0 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0");
    const SFCItemPtr first = step("S2")->getPrev();
    const SFCItemPtr last = step("S2")->getNext();
    ASSERT_TRUE(InsertBranch::isApplicable(m_controller, select({first, last}), ItemKind::Transition));
    runAndRoundTrip(new InsertAlternativeBranch(*m_controller, select({first, last}), false),
                    "S0 A[T(a) S1 T(b)|T(false)|T(c) S2 T(d)] S3 T(e) J>S0");
    // Takes the left insert back, so that the right insert starts from the two-branch chart again.
    stack().undo();
    runAndRoundTrip(new InsertAlternativeBranch(*m_controller, select({first, last}), true),
                    "S0 A[T(a) S1 T(b)|T(c) S2 T(d)|T(false)] S3 T(e) J>S0");
}

// After the wrap S1 lies inside a parallel branch, which a jump from outside may not enter. The
// final jump therefore moves from S1 to S0, a step that is still outside the construct.
TEST_F(ChartCommandTest, AParallelWrapRetargetsJumpsIntoItAndUndoRestoresThem) {
    makeChart("S0 T(a) S1 T(b) S2 T(c) J>S1");
    runAndRoundTrip(new InsertParallelBranch(*m_controller, select({step("S1")}), true),
                    "S0 T(a) P[S1|Step3] T(b) S2 T(c) J>S0");
}

// Wrapping steps into an alternative branch keeps them reachable, so jumps to
// them keep their destinations, and undo gives every jump its destination back.
TEST_F(ChartCommandTest, AnAlternativeWrapKeepsTheDestinationsOfJumps) {
    makeChart("S0 T(a) S1 T(b) S2 T(c) J>S1");
    runAndRoundTrip(new InsertAlternativeBranch(*m_controller, select({topLevel(1), topLevel(3)}), true),
                    "S0 A[T(a) S1 T(b)|T(false)] S2 T(c) J>S1");
}

TEST_F(ChartCommandTest, AParallelWrapOfEveryStepOfABranchEndingWithAJumpDoesNotApply) {
    makeChart("S0 T(a) P[A T(x) J>A|B T(y) C] T(b) J>S0");
    // A is the one step of its branch, and the branch ends with J>A. Once A is wrapped, the jump
    // stays outside the new construct with no step left there to lead to. The branch of B has no
    // jump, so wrapping B is allowed.
    EXPECT_FALSE(InsertParallelBranch::isApplicable(m_controller, select({step("A")})));
    EXPECT_TRUE(InsertParallelBranch::isApplicable(m_controller, select({step("B")})));
}

// A jump after the step that a wrap moves into a new parallel branch goes to
// its root step; with no step before it in its own branch it would have none.
TEST_F(ChartCommandTest, AParallelWrapThatLeavesAJumpIntoItNoStepToGoToDoesNotApply) {
    makeChart("S0 T(a) P[S1 A[T(c) J>S1|T(d)] S2|C] T(b) J>S0");
    EXPECT_FALSE(InsertParallelBranch::isApplicable(m_controller, select({step("S1")})));
    // Wrapping S2 leaves S1 where it is, so J>S1 keeps a valid destination.
    EXPECT_TRUE(InsertParallelBranch::isApplicable(m_controller, select({step("S2")})));
}

// In a parallel branch a new jump leads to a step before it in that branch;
// where there is none, no jump is offered.
TEST_F(ChartCommandTest, NoJumpInAParallelBranchWithoutAStepBeforeIt) {
    // X and Y come before the alternative construct but sit inside a nested parallel construct, so
    // they do not count as destinations, and Z comes after it.
    makeChart("S0 T(a) P[P[X|Y] A[T(c)|T(d)] Z|C] T(b) J>S0");
    // The cast is unchecked: it is valid because the item directly before Z in the chart text is
    // the alternative construct. Keep that so when changing the text.
    const auto& alternative = static_cast<orvogen::sfc::SFCComplex&>(*step("Z")->getPrev());
    for (unsigned int branch = 0; branch < 2; ++branch)
        EXPECT_FALSE(InsertJump::isApplicable(m_controller, select({alternative.getStartItem(branch)})))
            << "branch " << branch;
}

// The same chart as in the test above with W added in front, which gives the jump a step to lead
// to. The jump goes into the second branch, index 1, after T(d).
TEST_F(ChartCommandTest, AJumpInAnAlternativeOfAParallelBranchLeadsToAStepBeforeIt) {
    makeChart("S0 T(a) P[W T(w) P[X|Y] A[T(c)|T(d)] Z|C] T(b) J>S0");
    const auto& alternative = static_cast<orvogen::sfc::SFCComplex&>(*step("Z")->getPrev());
    const QList<ModelIndex> selection = select({alternative.getStartItem(1)});
    ASSERT_TRUE(InsertJump::isApplicable(m_controller, selection));
    runAndRoundTrip(new InsertJump(*m_controller, selection),
                    "S0 T(a) P[W T(w) P[X|Y] A[T(c)|T(d) J>W] Z|C] T(b) J>S0");
}

// Undoing earlier commands takes a jump's destination out of the chart for a
// while; redoing them all brings the jump back to the step it led to.
TEST_F(ChartCommandTest, AJumpKeepsItsDestinationThroughUndoAllAndRedoAll) {
    makeChart(plainChart);
    const SFCItemPtr s1 = step("S1");
    // Each command builds on the one before: the wrap adds Step2 as the sibling branch, the pair
    // adds T(false) Step3 behind S1, and the jump is then inserted at Step3, two items after S1.
    // As Step3 is a step, the jump brings a T(false) of its own.
    m_controller->execute(new InsertParallelBranch(*m_controller, select({s1}), true));
    m_controller->execute(new InsertStepTransition(*m_controller, select({s1}), true));
    m_controller->execute(new InsertJump(*m_controller, select({s1->getNext()->getNext()})));
    const std::string after = text();
    ASSERT_EQ(after, "S0 T(a) P[S1 T(false) Step3 T(false) J>S1|Step2] T(b) J>S0");
    while (stack().canUndo())
        stack().undo();
    // Shows that the undo loop really went back to the start, so that the redo loop below replays
    // the three commands from there.
    ASSERT_EQ(text(), plainChart);
    while (stack().canRedo())
        stack().redo();
    EXPECT_EQ(text(), after);
    // The text shows the order of the items and the names of the destinations; this asks the chart
    // itself about its structure, an empty answer meaning no fault.
    EXPECT_EQ(m_chart->structureFault(), "");
}

// A jump insert on the selected item of a chart.
struct JumpCase {
    std::string name;
    std::string chart;
    // Found by name, so unlike the positions of the other tables it can lie inside a branch.
    std::string selectedStep;
    bool transitionAfterIt; // select the transition after the step instead
    std::string expected;
};

std::ostream& operator<<(std::ostream& stream, const JumpCase& c) {
    return stream << c.name;
}

class InsertJumpOn : public ChartCommandTest, public ::testing::WithParamInterface<JumpCase> {};

// The selected item just identifies the branch; the jump goes to the branch's end, wherever in it
// the selection is.
TEST_P(InsertJumpOn, AppliesAtTheEndOfABranchThatStillReachesItsClose) {
    const JumpCase& c = GetParam();
    makeChart(c.chart);
    const SFCItemPtr selected = c.transitionAfterIt ? step(c.selectedStep)->getNext() : step(c.selectedStep);
    const QList<ModelIndex> selection = select({selected});
    ASSERT_EQ(InsertJump::isApplicable(m_controller, selection), !c.expected.empty());
    if (c.expected.empty())
        return;
    runAndRoundTrip(new InsertJump(*m_controller, selection), c.expected);
    EXPECT_EQ(stack().undoText(), "Insert jump (at end of branch).");
}

// With A selected in P[A T(x) B|C] the jump lands behind B, and since B is a step a T(false) is
// put between them; after a transition such as T(b) none is needed. A branch that already ends
// with a jump is refused. So is the last branch of an alternative construct that still reaches its
// close: with J>S0 in the first branch, a second jump behind T(d) would leave no way on to S3.
INSTANTIATE_TEST_SUITE_P(
    Branches, InsertJumpOn,
    ::testing::Values(JumpCase{"TopLevel", plainChart, "S1", false, ""},
                      JumpCase{"AfterATransitionOfAnAlternativeBranch",
                               "S0 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0", "S1", true,
                               "S0 A[T(a) S1 T(b) J>S0|T(c) S2 T(d)] S3 T(e) J>S0"},
                      JumpCase{"AfterAStepOfAParallelBranch", "S0 T(a) P[A T(x) B|C] T(b) J>S0", "A", false,
                               "S0 T(a) P[A T(x) B T(false) J>A|C] T(b) J>S0"},
                      JumpCase{"BranchEndingWithAJump", "S0 A[T(a) S1 T(b) J>S0|T(c) S2 T(d)] S3 T(e) J>S0",
                               "S1", false, ""},
                      JumpCase{"LastBranchReachingTheClose",
                               "S0 A[T(a) S1 T(b) J>S0|T(c) S2 T(d)] S3 T(e) J>S0", "S2", false, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(ChartCommandTest, EveryInsertTestRefusesWhileDebugging) {
    makeChart("S0 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0");
    m_project.setMode(tolvane::project::Project::DebuggingMode);
    EXPECT_FALSE(InsertStepTransition::isApplicable(m_controller, select({step("S3")}), true));
    EXPECT_FALSE(
        InsertBranch::isApplicable(m_controller, select({step("S3")->getNext()}), ItemKind::Transition));
    EXPECT_FALSE(InsertParallelBranch::isApplicable(m_controller, select({step("S3")})));
    EXPECT_FALSE(InsertJump::isApplicable(m_controller, select({step("S1")})));
    m_project.setMode(tolvane::project::Project::EditingMode);
    // The same selection that was refused above is accepted once the mode is back, which shows
    // that the mode caused that refusal and not the chart.
    EXPECT_TRUE(InsertJump::isApplicable(m_controller, select({step("S1")})));
}

// A wrap nests what it wraps one construct deeper: past the most a chart may
// hold it is refused with the reason, a sibling branch is not.
TEST_F(ChartCommandTest, AWrapPastTheDeepestNestingIsRefused) {
    // The charts follow this constant, but the expected message below spells out 100 and 101, so a
    // change of the limit needs the message changed too.
    const int deepest = orvogen::sfc::Model::maximumNesting;
    makeChart(nestedChart(deepest));
    struct Case {
        std::string step;
        bool alternative;
        std::string refusal;
    };
    const std::string tooDeep = "The branch is not inserted: the chart would hold 101 constructs nested in one "
                                "another, more than the 100 a chart may hold.";
    // A wrap adds one level at the place of the wrapped step. At B100 that would make level 101,
    // which is refused for either kind of branch; at B99 the new construct is level 100, just
    // within the limit.
    const Case cases[] = {
        {"B" + std::to_string(deepest), true, tooDeep},
        {"A" + std::to_string(deepest), false, tooDeep},
        {"B" + std::to_string(deepest - 1), true, ""},
        // The outermost construct, wrapped with the step before it.
        {"S0", true, ""},
    };
    for (const Case& c : cases) {
        const QList<ModelIndex> selection = select({step(c.step)});
        // These commands are never executed, so nothing else takes them over and the test has to
        // delete them. refusal() can be asked before execution.
        const std::unique_ptr<InsertBranch> command(
            c.alternative ? static_cast<InsertBranch*>(new InsertAlternativeBranch(*m_controller, selection, true))
                          : new InsertParallelBranch(*m_controller, selection, true));
        EXPECT_EQ(command->refusal().toStdString(), c.refusal) << c.step;
    }
    // Wrapping from S0 through the outermost construct pushes the full 100 levels one deeper, so
    // the depth inside the wrapped items counts as well as the depth of the place.
    const SFCItemPtr first = step("S0");
    const SFCItemPtr whole = step("S0")->getNext();
    const InsertAlternativeBranch wrapAll(*m_controller, select({first, whole}), true);
    EXPECT_EQ(wrapAll.refusal().toStdString(), tooDeep);
    // This selection spans a whole branch of the innermost construct, so the new branch is added
    // beside it and the depth stays at 100.
    const SFCItemPtr opening = step("B" + std::to_string(deepest))->getPrev();
    const InsertAlternativeBranch sibling(*m_controller, select({opening, step("B" + std::to_string(deepest))}),
                                          true);
    EXPECT_EQ(sibling.refusal().toStdString(), "");
}

} // namespace
} // namespace chart_controller_testing
