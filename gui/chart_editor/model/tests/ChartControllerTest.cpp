/*
 * Drives the chart editor's controller through refresh, setData and execute, and checks the result
 * from three sides: the signals it sends, the data it answers and the core chart read back as
 * text. Announcements records signals from its construction on, so tests create it after makeChart
 * and clear it between stages. Tests of undoable commands look at the project's undo stack as
 * well.
 */
#include "ChartControllerFixture.h"
#include "testing/CapturedLog.h"
#include "tolvane/sfc/model/actions/SetData.h"

#include <QUndoCommand>
#include <utility>
#include <vector>

namespace chart_controller_testing {
namespace {

using Signal = std::pair<ModelIndex, DataRole>;

// Everything the controller says, in order.
class Announcements {
public:
    explicit Announcements(tolvane::sfc::model::Model& controller) {
        QObject::connect(&controller, &tolvane::sfc::model::Model::dataChanged, &controller,
                         [this](ModelIndex index, DataRole role) { said.emplace_back(index, role); });
        QObject::connect(&controller, &tolvane::sfc::model::Model::modelChanged, &controller,
                         [this](tolvane::sfc::model::Model*, ModelIndex index, DataRole role) {
                             modelChanges.emplace_back(index, role);
                         });
        // A clear has no index or role of its own. It is entered in the same list under the null
        // index with the Kind role, so its order relative to the data changes can be checked.
        QObject::connect(&controller, &tolvane::sfc::model::Model::clearItems, &controller,
                         [this] { said.emplace_back(ModelIndex::nullId, DataRole::Kind); });
    }

    // The indexes announced, in order, each checked to be followed by its relayout.
    std::vector<ModelIndex> announced() const {
        std::vector<ModelIndex> indexes;
        for (std::size_t i = 0; i < said.size(); ++i) {
            if (said[i].second != DataRole::ItemAnnounced)
                continue;
            indexes.push_back(said[i].first);
            // The bound is tested first, so an announcement at the very end fails the check
            // instead of reading past the list.
            EXPECT_TRUE(i + 1 < said.size() && said[i + 1] == Signal(said[i].first, DataRole::Relayout));
        }
        return indexes;
    }

    // Data changes and clears in one sequence; modelChanges keeps the second signal apart so that
    // the two can be compared.
    std::vector<Signal> said;
    std::vector<Signal> modelChanges;
};

class ChartController : public ChartTest {};

TEST_F(ChartController, RefreshAnnouncesAPlainChartInChainOrder) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    Announcements heard(*m_controller);
    m_controller->refresh();
    ASSERT_EQ(heard.said.front(), Signal(ModelIndex::nullId, DataRole::Kind)) << "clearItems first";
    // One clear, then an announcement and a relayout for each of the five items: 11 entries.
    EXPECT_EQ(heard.said.size(), 1u + 2 * 5);
    std::vector<ModelIndex> chain;
    for (int i = 0; i < 5; ++i)
        chain.push_back(indexOf(topLevel(i)));
    EXPECT_EQ(heard.announced(), chain);
    // The root step has a kind of its own, InitialStep, although the text writes it like any other
    // step.
    EXPECT_EQ(data(topLevel(0), DataRole::Kind).toInt(), static_cast<int>(ItemKind::InitialStep));
    EXPECT_EQ(data(topLevel(1), DataRole::Kind).toInt(), static_cast<int>(ItemKind::Transition));
    EXPECT_EQ(data(topLevel(4), DataRole::Kind).toInt(), static_cast<int>(ItemKind::Jump));
}

// The rest of the chart after a container comes before its second branch;
// the close item is announced once, at the end of the first branch.
TEST_F(ChartController, RefreshAnnouncesTheFirstBranchThenWhatFollowsThenTheSecond) {
    makeChart("S0 A[T(a) S1 T(b)|T(c) S2 T(d)] S3 T(e) J>S0");
    Announcements heard(*m_controller);
    m_controller->refresh();
    const SFCItemPtr container = topLevel(1);
    const auto& branches = static_cast<orvogen::sfc::SFCComplex&>(*container);
    // One core container stands behind two items of the controller. The lookup gives the open
    // item, and the close item is reached through it.
    const auto open = std::static_pointer_cast<tolvane::sfc::model::OpenItem>(itemOf(container));
    const auto branch = [&branches](unsigned int i, int n) {
        SFCItemPtr item = branches.getStartItem(i);
        while (n-- > 0)
            item = item->getNext();
        return item;
    };
    // Twelve entries: S0, the opening, three items of the first branch, the close, S3, T(e) and
    // the jump, then the three items of the second branch with no second close.
    const std::vector<ModelIndex> expected{
        indexOf(topLevel(0)),  open->index(),         indexOf(branch(0, 0)),
        indexOf(branch(0, 1)), indexOf(branch(0, 2)), open->pairedClose()->index(),
        indexOf(topLevel(2)),  indexOf(topLevel(3)),  indexOf(topLevel(4)),
        indexOf(branch(1, 0)), indexOf(branch(1, 1)), indexOf(branch(1, 2))};
    EXPECT_EQ(heard.announced(), expected);
}

TEST_F(ChartController, TheChartAsAWholeAnswersOnlyItsName) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    EXPECT_EQ(m_controller->data(ModelIndex::nullId, DataRole::Name).toString(), "Main program");
    EXPECT_FALSE(m_controller->data(ModelIndex::nullId, DataRole::Kind).isValid());
    // An index that belongs to no item gets an invalid value, like a role the chart as a whole
    // doesn't answer.
    EXPECT_FALSE(m_controller->data(ModelIndex(0xfffffffu), DataRole::Kind).isValid());
}

TEST_F(ChartController, TheChartsNameFollowsTheLanguage) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    // The controller exists already when the language changes, so the name must be looked up at
    // each request and not fixed at construction.
    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(m_controller->data(ModelIndex::nullId, DataRole::Name).toString(), "Hauptprogramm");
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(m_controller->data(ModelIndex::nullId, DataRole::Name).toString(), "Main program");
}

TEST_F(ChartController, OnlyStepsAreMarkedActiveAndEditingClearsEveryMark) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    m_project.setMode(tolvane::project::Project::SimulationMode);
    Announcements heard(*m_controller);
    m_controller->setData(indexOf(topLevel(1)), true, DataRole::Active);
    EXPECT_TRUE(heard.said.empty()) << "a transition is never active";
    m_controller->setData(indexOf(step("S1")), true, DataRole::Active);
    EXPECT_EQ(heard.said, std::vector<Signal>{Signal(indexOf(step("S1")), DataRole::Active)});
    // Both signals carry the same index and role for this change.
    EXPECT_EQ(heard.modelChanges, heard.said);
    EXPECT_TRUE(data(step("S1"), DataRole::Active).toBool());

    heard.said.clear();
    m_controller->refresh();
    // The mark comes last because it is applied again after the items have been announced.
    EXPECT_EQ(heard.said.back(), Signal(indexOf(step("S1")), DataRole::Active))
        << "the mark survives a refresh";

    heard.said.clear();
    m_project.setMode(tolvane::project::Project::EditingMode);
    // One entry for each of the five items, though just S1 was marked.
    EXPECT_EQ(heard.said.size(), 5u);
    for (const ModelItemPtr& item : m_controller->items())
        EXPECT_FALSE(item->isActive());
    heard.said.clear();
    m_controller->refresh();
    // A mark applied again would stand behind the last relayout, as it did in the refresh above.
    EXPECT_EQ(heard.said.back().second, DataRole::Relayout) << "no mark is applied again";
}

TEST_F(ChartController, TheProjectMarksStepsThroughTheEditorsFactory) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    // Goes through the project with the core step instead of through the controller with an index,
    // which shows that the project reaches the editor's controller.
    m_project.setExecutionState(std::static_pointer_cast<orvogen::sfc::SFCSimple>(step("S1")), true);
    EXPECT_TRUE(data(step("S1"), DataRole::Active).toBool());
}

TEST_F(ChartController, OnlyTheUndoableCommandKindsEnterTheUndoHistory) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    int runs = 0;
    // Counts its runs under an id that isn't one of the undoable kinds: execute has to run it once
    // and leave the stack empty.
    struct Once : QUndoCommand {
        explicit Once(int& runs) : counter(runs) {}
        int id() const override { return 40; }
        void redo() override { ++counter; }
        int& counter;
    };
    m_controller->execute(new Once(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(stack().count(), 0);
    // This kind goes on the stack, and pushing a command runs its redo, so the text shows the new
    // name without a further call.
    m_controller->execute(new tolvane::sfc::model::actions::SetData(*m_controller, itemOf(step("S1")), "Fill",
                                                                    DataRole::Name, "Set step name"));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), "Set step name");
    EXPECT_EQ(text(), "S0 T(true) Fill T(true) J>S0");
}

// A step name is one line, however it comes.
TEST_F(ChartController, AStepNameIsOneLine) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    m_controller->setData(indexOf(step("S1")), "Line one\nLine two\r\n third\tline", DataRole::Name);
    // "\r\n" turns into one space and the space after it stays, hence two before "third"; "\n" and
    // the tab give one each. The step is fetched by position because S1 is no longer its name.
    EXPECT_EQ(data(topLevel(2), DataRole::Name).toString(), "Line one Line two  third line");
}

TEST_F(ChartController, AConditionThatDoesNotParseIsKeptAndReported) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    const SFCItemPtr transition = topLevel(1);
    // Has to exist before the condition is set, or the complaint would be missed.
    testing_support::CapturedLog log;
    m_controller->setData(indexOf(transition), "1 +", DataRole::Condition);
    EXPECT_EQ(data(transition, DataRole::Condition).toString(), "1 +");
    EXPECT_FALSE(data(transition, DataRole::ConditionValid).toBool());
    ASSERT_EQ(log.complaints().size(), 1u);
    EXPECT_NE(log.complaints().front().find("Syntax error in transition condition \"1 +\"!"),
              std::string::npos);
    // A condition that parses clears the mark again.
    m_controller->setData(indexOf(transition), "true", DataRole::Condition);
    EXPECT_TRUE(data(transition, DataRole::ConditionValid).toBool());
}

TEST_F(ChartController, StepsTakeNamesTimeSlicesAndSubprograms) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    const auto subprogram = newSubprogram("Blink");
    const ModelIndex index = indexOf(step("S1"));
    m_controller->setData(index, 0.5, DataRole::TimeSlice);
    EXPECT_DOUBLE_EQ(m_controller->data(index, DataRole::TimeSlice).toDouble(), 0.5);
    m_controller->setData(index, "Blink", DataRole::SubprogramName);
    // Setting the same subprogram a second time must leave the step attached to it.
    m_controller->setData(index, "Blink", DataRole::SubprogramName);
    EXPECT_EQ(m_controller->data(index, DataRole::SubprogramName).toString(), "Blink");
    EXPECT_EQ(static_cast<orvogen::sfc::SFCSimple&>(*step("S1")).getSDFModel(), subprogram);
    // No subprogram is called "Nothing", so the step ends up without one instead of keeping Blink.
    m_controller->setData(index, "Nothing", DataRole::SubprogramName);
    EXPECT_EQ(m_controller->data(index, DataRole::SubprogramName).toString(), "");
    EXPECT_FALSE(static_cast<orvogen::sfc::SFCSimple&>(*step("S1")).getSDFModel());
}

TEST_F(ChartController, JumpsOfferTheStepsOfTheirOwnParallelBranch) {
    makeChart("S0 T(true) P[A T(a) J>A|B T(b) C] T(true) S1 T(t) J>RETURN");
    // The parallel container is item 2 as a whole, followed by T(true), S1 and T(t), so the jump
    // is item 6.
    const SFCItemPtr outerJump = topLevel(6);
    EXPECT_EQ(data(outerJump, DataRole::JumpDestination).toString(), "RETURN");
    EXPECT_EQ(data(outerJump, DataRole::Name).toString(), "RETURN");
    // The steps inside the parallel container are not offered from outside.
    EXPECT_EQ(data(outerJump, DataRole::JumpDestinations).toStringList(),
              QStringList({"S0", "S1", "RETURN"}));
    const SFCItemPtr innerJump = step("A")->getNext()->getNext();
    EXPECT_EQ(data(innerJump, DataRole::JumpDestination).toString(), "A");
    // From within the first branch neither the other branch's B and C nor RETURN can be reached,
    // which leaves A.
    EXPECT_EQ(data(innerJump, DataRole::JumpDestinations).toStringList(), QStringList({"A"}));
    m_controller->setData(indexOf(outerJump), "S1", DataRole::JumpDestination);
    EXPECT_EQ(text(), "S0 T(true) P[A T(a) J>A|B T(b) C] T(true) S1 T(t) J>S1");
    m_controller->setData(indexOf(outerJump), "", DataRole::JumpDestination);
    EXPECT_EQ(data(outerJump, DataRole::Name).toString(), "RETURN");
}

TEST_F(ChartController, SetDataReadsTheOldValueAtEveryRedo) {
    makeChart("S0 T(true) S1 T(true) J>S0");
    // Held as an item because its name changes below, after which a search for S1 would find
    // nothing.
    const ModelItemPtr target = itemOf(step("S1"));
    m_controller->execute(
        new tolvane::sfc::model::actions::SetData(*m_controller, target, "A", DataRole::Name, "first"));
    m_controller->execute(
        new tolvane::sfc::model::actions::SetData(*m_controller, target, "B", DataRole::Name, "second"));
    EXPECT_EQ(stack().count(), 2) << "commands never merge";
    // The first undo goes from B back to A, the second from A to S1.
    stack().undo();
    stack().undo();
    EXPECT_EQ(m_controller->data(target->index(), DataRole::Name).toString(), "S1");
    // A rename outside the history: the next redo finds it and its undo restores it.
    m_controller->setData(target->index(), "Outside", DataRole::Name);
    Announcements heard(*m_controller);
    // Runs the first command again. It now notes "Outside" as the old value, so the undo below
    // returns to that and not to the S1 of its first run.
    stack().redo();
    EXPECT_EQ(m_controller->data(target->index(), DataRole::Name).toString(), "A");
    EXPECT_EQ(heard.said, std::vector<Signal>{Signal(target->index(), DataRole::Name)});
    stack().undo();
    EXPECT_EQ(m_controller->data(target->index(), DataRole::Name).toString(), "Outside");
}

} // namespace
} // namespace chart_controller_testing
