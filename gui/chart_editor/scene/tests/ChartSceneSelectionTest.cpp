/*
 * Drives the chart scene with synthetic clicks, wheel turns and context menu events and checks
 * what ends up selected, permitted, inserted, removed or zoomed. Charts are written as text, such
 * as "S0 T(a) J>S0", shown through the fixture and read back with text() after an edit. The
 * selection is compared as a list of model indexes, and in several tests also with the marks of
 * the scene items. Two parameterised suites build on the same fixture: one compares the commands
 * permitted for a selection, the other runs the insert commands and undoes them. Menus block while
 * open, so a timer queued beforehand reads and closes them.
 */
#include "ChartSceneFixture.h"
#include "tolvane/sfc/schematic/StepItem.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <regex>

namespace chart_scene_testing {
namespace {

using Action = Scene::EditAction;

class ChartSceneSelection : public ChartSceneTest {
protected:
    // A scene larger than the view, so that the view can keep any point
    // under the mouse while it scales.
    void showSmallView() {
        show(plainChart);
        // Even at a scale of 0.8 the scene still spans 2400 pixels each way against a view of 400
        // by 300, which leaves the scroll bars room to hold a point in place.
        m_scene->setSceneRect(-10, -10, 3000, 3000);
        m_view->resize(400, 300);
    }

    QList<ModelIndex> selected() const { return m_scene->selectedIndexes(); }
    QStringList menuAt(const ModelItem& item, QPointF point);
    // Whether every scene item's mark agrees with the selection.
    void expectMarksMatchSelection() const {
        // Compares two records of the same state: the list the scene reports and the mark each
        // scene item carries. A selection change that updates one without the other fails here.
        const QList<ModelIndex> selection = selected();
        for (const ModelItemPtr& chartItem : m_controller->items()) {
            EXPECT_EQ(m_scene->item(chartItem->index())->isSelected(), selection.contains(chartItem->index()))
                << chartItem->index().value();
        }
    }
};

TEST_F(ChartSceneSelection, ClicksSelectOneControlClicksAddAndTakeAwayEmptySpaceClears) {
    show(plainChart);
    // A spy records from its construction on, so it has to exist before the first click.
    QSignalSpy changed(m_scene.get(), &QGraphicsScene::selectionChanged);
    clickItem(step("S1"));
    EXPECT_EQ(selected(), select({step("S1")}));
    EXPECT_FALSE(changed.isEmpty());
    clickItem(topLevel(3));
    EXPECT_EQ(selected(), select({topLevel(3)})) << "without Control only the clicked item";
    clickItem(step("S1"), Qt::ControlModifier);
    // The transition was selected first, yet S1 is expected first. List equality depends on order,
    // so this checks the sorting as well as the members.
    EXPECT_EQ(selected(), select({step("S1"), topLevel(3)})) << "sorted by row";
    clickItem(topLevel(3), Qt::ControlModifier);
    EXPECT_EQ(selected(), select({step("S1")}));
    clickItem(step("S1"));
    EXPECT_EQ(selected(), select({step("S1")})) << "a selected item stays selected";
    expectMarksMatchSelection();
    // With cells 100 wide and 40 high, this point lies in column 6, row 15, far outside the short
    // plain chart.
    click(m_view->mapFromScene(QPointF(600, 600)));
    EXPECT_TRUE(selected().isEmpty());
    expectMarksMatchSelection();
    // The scene emits QGraphicsScene's selectionChanged but keeps a selection of its own.
    // Listeners have to ask selectedIndexes(), because selectedItems() has nothing to tell them.
    EXPECT_TRUE(m_scene->selectedItems().isEmpty()) << "Qt's own selection stays empty";
}

TEST_F(ChartSceneSelection, AClickOnAnEditorSelectsNothing) {
    show(plainChart);
    // Selecting the step first makes the empty result below meaningful: the click on the editor
    // must drop an existing selection, not just add nothing.
    clickItem(step("S1"));
    // The name line of the step.
    click(at(*sceneItem(step("S1")), {20, 10}));
    EXPECT_TRUE(selected().isEmpty());
}

// The menu a right press opens is the menu of the item under an editor, and
// its removals act on the selection: the press selects that item.
TEST_F(ChartSceneSelection, ARightPressOnAnEditorSelectsItsItem) {
    show(plainChart);
    for (const QPointF editor : {QPointF(20, 10), QPointF(20, 25)}) {
        // Without this the second editor would pass on the selection left by the first.
        m_scene->clearSelection();
        click(at(*sceneItem(step("S1")), editor), {}, Qt::RightButton);
        EXPECT_EQ(selected(), select({step("S1")})) << "editor at " << editor.y();
        expectMarksMatchSelection();
    }
    clickItem(step("S1"));
    // Builds a selection of two, so that a right press on one of them would show up if it reduced
    // the selection to that item.
    click(at(*sceneItem(topLevel(3)), grabPoint(topLevel(3))), Qt::ControlModifier);
    click(at(*sceneItem(step("S1")), {20, 25}), {}, Qt::RightButton);
    EXPECT_EQ(selected(), select({step("S1"), topLevel(3)})) << "a selected item keeps the selection";
}

TEST_F(ChartSceneSelection, SelectAllAndClearSelectionMarkEveryItemOrNone) {
    show("S0 T(a) P[A T(x) B|C] T(b) J>S0");
    QSignalSpy changed(m_scene.get(), &QGraphicsScene::selectionChanged);
    m_scene->selectAll();
    // One signal for the whole change, not one per item. The spy's count adds up, so the 2 after
    // clearSelection() means one more.
    EXPECT_EQ(changed.count(), 1);
    // The chart's items include the opening and closing lines of branches, so selecting all covers
    // more than steps and transitions.
    EXPECT_EQ(selected().size(), m_controller->itemCount());
    expectMarksMatchSelection();
    m_scene->clearSelection();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(selected().isEmpty());
    expectMarksMatchSelection();
}

// One selection and the commands it permits. The name becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct PermittedCase {
    std::string name;
    std::string chart;
    std::string selected;
    QList<Action> expected;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& stream, const PermittedCase& c) {
    return stream << c.name;
}

class ChartScenePermitted : public ChartSceneSelection, public ::testing::WithParamInterface<PermittedCase> {
protected:
    // A step by name, or "T:n" the n-th item of the top-level sequence.
    SFCItemPtr chosen(const std::string& name) const {
        // rfind with position 0 matches at the start only, which makes it a prefix test. "T:3"
        // becomes topLevel(3), counted from 0, while "C" goes to step(). Text after "T:" that does
        // not start with a number makes stoi throw.
        return name.rfind("T:", 0) == 0 ? topLevel(std::stoi(name.substr(2))) : step(name);
    }
};

// Each command's test is asked with the sorted selection; the list keeps the
// order of the chart tab's actions and ends with the removal.
TEST_P(ChartScenePermitted, ListsWhatTheCommandsAcceptInTheTabsOrder) {
    const PermittedCase& c = GetParam();
    show(c.chart);
    EXPECT_TRUE(m_scene->permittedActions().isEmpty()) << "nothing selected";
    m_scene->select({indexOf(chosen(c.selected))});
    EXPECT_EQ(m_scene->permittedActions(), c.expected);
    // The test makes no selection change between the two checks, so the mode is the one thing it
    // varies.
    m_project.setMode(tolvane::project::Project::DebuggingMode);
    EXPECT_TRUE(m_scene->permittedActions().isEmpty()) << "no edits while a program is debugged";
}

// Steps are offered parallel branches and transitions alternative ones. A jump is offered after C,
// which ends its branch, but not after S1, which a transition follows. The order within each list
// matters, as the lists are compared whole.
INSTANTIATE_TEST_SUITE_P(
    Selections, ChartScenePermitted,
    ::testing::Values(PermittedCase{"MiddleStep",
                                    plainChart,
                                    "S1",
                                    {Action::InsertParallelBranchLeft, Action::InsertParallelBranchRight,
                                     Action::InsertStepTransitionBefore, Action::InsertStepTransitionAfter,
                                     Action::Remove}},
                      PermittedCase{"Transition",
                                    plainChart,
                                    "T:3",
                                    {Action::InsertAlternativeBranchLeft,
                                     Action::InsertAlternativeBranchRight, Action::InsertStepTransitionBefore,
                                     Action::InsertStepTransitionAfter, Action::Remove}},
                      PermittedCase{"StepInAParallelBranch",
                                    "S0 T(a) P[A T(x) B|C] T(b) J>S0",
                                    "C",
                                    {Action::InsertParallelBranchLeft, Action::InsertParallelBranchRight,
                                     Action::InsertStepTransitionBefore, Action::InsertStepTransitionAfter,
                                     Action::InsertJumpAfter, Action::Remove}}),
    [](const auto& info) { return info.param.name; });

// The member pointer lets one test body run each command. In the expected text "New" stands for
// the inserted step, whose number is not predictable.
struct InsertCase {
    std::string name;
    void (Scene::*entry)();
    std::string selected;
    std::string expected;
};

std::ostream& operator<<(std::ostream& stream, const InsertCase& c) {
    return stream << c.name;
}

class ChartSceneInsert : public ChartSceneSelection, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(ChartSceneInsert, RunsOneUndoStepAndSelectsTheSameItemsAgain) {
    const InsertCase& c = GetParam();
    show("S0 T(a) S1 T(b) P[A|B] T(c) J>S0");
    const int before = stack().count();
    // Keeps the chart item rather than its index, so that the check after the insert looks the
    // index up in the changed chart.
    const SFCItemPtr chosen = step(c.selected);
    m_scene->select({indexOf(chosen)});
    // Created after select(), so that the signals counted come from the insert and not from the
    // selection made above.
    QSignalSpy changed(m_scene.get(), &QGraphicsScene::selectionChanged);
    (m_scene.get()->*c.entry)();
    // The new step's number depends on what the process made before.
    EXPECT_EQ(std::regex_replace(text(), std::regex("Step[0-9]+"), "New"), c.expected);
    // An insert may add a step and a transition together, yet it must be a single entry on the
    // stack; the one undo() below relies on that.
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(selected(), select({chosen}));
    EXPECT_FALSE(changed.isEmpty());
    // The scene was rebuilt: one scene item per chart item, each in its cell.
    for (const ModelItemPtr& chartItem : m_controller->items()) {
        const ModelItem* item = m_scene->item(chartItem->index());
        ASSERT_TRUE(item);
        // An item in column 1 and row 3, for example, belongs at (100, 120).
        EXPECT_EQ(item->pos(), QPointF(chartItem->column() * 100, chartItem->row() * 40));
    }
    stack().undo();
    EXPECT_EQ(text(), "S0 T(a) S1 T(b) P[A|B] T(c) J>S0");
}

// A parallel branch on S1 wraps it in a new construct, while on B, already in one, it adds a third
// branch instead of nesting. The jump after B brings a T(false) before it, since a jump cannot
// follow a step directly.
INSTANTIATE_TEST_SUITE_P(
    EntryPoints, ChartSceneInsert,
    ::testing::Values(InsertCase{"StepTransitionBefore", &Scene::insertStepTransitionBefore, "S1",
                                 "S0 T(a) New T(false) S1 T(b) P[A|B] T(c) J>S0"},
                      InsertCase{"StepTransitionAfter", &Scene::insertStepTransitionAfter, "S1",
                                 "S0 T(a) S1 T(b) New T(false) P[A|B] T(c) J>S0"},
                      InsertCase{"ParallelBranchLeft", &Scene::insertParallelBranchLeft, "S1",
                                 "S0 T(a) P[New|S1] T(b) P[A|B] T(c) J>S0"},
                      InsertCase{"ParallelBranchRight", &Scene::insertParallelBranchRight, "B",
                                 "S0 T(a) S1 T(b) P[A|B|New] T(c) J>S0"},
                      InsertCase{"JumpAfter", &Scene::insertJumpAfter, "B",
                                 "S0 T(a) S1 T(b) P[A|B T(false) J>B] T(c) J>S0"}),
    [](const auto& info) { return info.param.name; });

// Where a single branch line stands on a double one, a click on the double
// line's far line takes the double one, a click beside the single line on
// its free side the single one.
TEST_F(ChartSceneSelection, BranchLinesOnOneAnotherAreEachGrabbedOnTheirOwnSide) {
    show("S0 T(a) P[A|B] A[T(x) C T(y)|T(z) D T(w)] P[E|F] T(q) J>S0");
    // nth is decremented only when the kind matches, so it counts matches from 0. Past the last
    // match the result is null, which ends the search loop further down.
    const auto itemOfKind = [this](ItemKind kind, int nth) -> const ModelItem* {
        for (const ModelItemPtr& chartItem : m_controller->items())
            if (chartItem->kind() == kind && nth-- == 0)
                return m_scene->item(chartItem->index());
        return nullptr;
    };
    struct Grab {
        ItemKind kind;
        double y;
    };
    // The heights are relative to the item, within a row of 40. At x = 90 the click is near the
    // right edge of the 100 wide cell.
    for (const Grab& grab :
         {Grab{ItemKind::ParallelBranchClose, 5}, Grab{ItemKind::AlternativeBranchOpen, 10},
          Grab{ItemKind::AlternativeBranchClose, 30}}) {
        const ModelItem* item = itemOfKind(grab.kind, 0);
        ASSERT_TRUE(item);
        click(at(*item, {90, grab.y}));
        EXPECT_EQ(selected(), QList<ModelIndex>{item->index()}) << static_cast<int>(grab.kind);
    }
    // The second parallel open item is the fork below the alternative join.
    const ModelItem* fork = nullptr;
    // Finds the fork by its row, shared with the alternative join, so the order of items() does
    // not matter.
    for (int nth = 0; const ModelItem* open = itemOfKind(ItemKind::ParallelBranchOpen, nth); ++nth)
        if (open->row() == itemOfKind(ItemKind::AlternativeBranchClose, 0)->row())
            fork = open;
    ASSERT_TRUE(fork);
    // At 35 the click must take the fork, whereas 30 in the same row took the alternative join
    // above.
    click(at(*fork, {90, 35}));
    EXPECT_EQ(selected(), QList<ModelIndex>{fork->index()});
}

TEST_F(ChartSceneSelection, AlternativeBranchesWrapASelectedTransition) {
    show(plainChart);
    // These indexes are taken before the insert and compared after it, so the wrapped transition
    // has to keep its index.
    const QList<ModelIndex> transition = select({topLevel(3)});
    m_scene->select(transition);
    m_scene->insertAlternativeBranchRight();
    EXPECT_EQ(text(), "S0 T(a) S1 A[T(b)|T(false)] J>S0");
    EXPECT_EQ(selected(), transition);
}

TEST_F(ChartSceneSelection, RemovalLeavesNothingSelectedAndNoInsertPermitted) {
    show("S0 T(a) S1 T(b) S2 T(c) J>S0");
    m_scene->select({indexOf(step("S2"))});
    QList<ModelIndex> steps;
    EXPECT_TRUE(m_scene->collectItemsToRemove(steps, false));
    // The collected list names just the step, though the removal also takes T(c): steps and
    // transitions must go on alternating.
    EXPECT_EQ(steps, select({step("S2")}));
    m_scene->removeSelectedItems(false);
    EXPECT_EQ(text(), "S0 T(a) S1 T(b) J>S0");
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_TRUE(m_scene->permittedActions().isEmpty());
    stack().undo();
    EXPECT_EQ(text(), "S0 T(a) S1 T(b) S2 T(c) J>S0");
}

TEST_F(ChartSceneSelection, TheMagnifierZoomsInsteadOfSelecting) {
    showSmallView();
    tolvane::Actions::singleton().magnifier.setChecked(true);
    const QPoint position = at(*sceneItem(step("S1")), {78, 38});
    // Remembers which scene point lies under the pixel. Scroll bars move in whole pixels, hence
    // the tolerance of one scene unit instead of equality.
    const QPointF scenePoint = m_view->mapToScene(position);
    click(position);
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.25);
    EXPECT_LE((m_view->mapToScene(position) - scenePoint).manhattanLength(), 1.0) << "zoomed about the click";
    // A right click multiplies by 0.8, the inverse of 1.25: the scale goes from 1.25 to 1.0, then
    // to 0.8, and the middle button returns it to 1.0.
    click(position, {}, Qt::RightButton);
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.0);
    click(position, {}, Qt::RightButton);
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 0.8);
    click(position, {}, Qt::MiddleButton);
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.0);
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(ChartSceneSelection, TheWheelZoomsOnlyWithTheMagnifier) {
    showSmallView();
    // Sends the event straight to the viewport. A delta of 120 is one notch of an ordinary wheel,
    // and its sign gives the direction.
    const auto turn = [this](int delta) {
        const QPointF position(200, 150);
        QWheelEvent event(position, m_view->viewport()->mapToGlobal(position), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view->viewport(), &event);
    };
    turn(120);
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.0) << "scrolls without the magnifier";
    tolvane::Actions::singleton().magnifier.setChecked(true);
    turn(120);
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.25);
    // A turn without a vertical part must count as neither direction; treating everything not
    // positive as zooming out would fail here.
    turn(0);
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.25);
    turn(-120);
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.0);
}

TEST_F(ChartSceneSelection, ZoomingScalesAboutTheCentreWithoutLimits) {
    show(plainChart);
    for (int i = 0; i < 3; ++i)
        m_view->zoomIn();
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.25 * 1.25 * 1.25);
    for (int i = 0; i < 5; ++i)
        m_view->zoomOut();
    // 1.953125 times 0.32768 is 0.64. Repeated multiplication rounds, so the comparison allows a
    // small error.
    EXPECT_NEAR(m_view->transform().m22(), 1.25 * 1.25 * 1.25 * 0.8 * 0.8 * 0.8 * 0.8 * 0.8, 1e-12);
}

TEST_F(ChartSceneSelection, OriginalSizeOnEmptySpaceResetsTheScaleAboutTheClick) {
    showSmallView();
    // Moves the chart, which lies near the origin, out of view, so that the click below meets
    // empty space.
    m_view->centerOn(1000, 1000);
    m_view->zoomIn();
    m_view->zoomIn();
    const QPoint position(300, 200);
    const QPointF scenePoint = m_view->mapToScene(position);
    QString offered;
    // Queued before the event is sent, because sendEvent() does not return while the menu is open;
    // the timer fires in the menu's own event loop.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        offered = menu->actions().value(0)->text();
        menu->actions().value(0)->trigger();
        // Triggering an action from code does not close the menu, so it is closed here to let
        // sendEvent() return.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, m_view->viewport()->mapToGlobal(position));
    QApplication::sendEvent(m_view->viewport(), &event);
    EXPECT_EQ(offered, "Original size");
    EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.0);
    EXPECT_LE((m_view->mapToScene(position) - scenePoint).manhattanLength(), 1.0);
}

// What a right click at a point of an item offers, empty when no menu opens.
QStringList ChartSceneSelection::menuAt(const ModelItem& item, QPointF point) {
    const QPoint position = at(item, point);
    QStringList offered;
    // As above, the timer must be queued first. Separators are recorded as "|" so that callers can
    // check the grouping, and the menu is closed without triggering anything.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            offered << (action->isSeparator() ? "|" : action->text());
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, m_view->viewport()->mapToGlobal(position));
    QApplication::sendEvent(m_view->viewport(), &event);
    return offered;
}

TEST_F(ChartSceneSelection, AnItemsMenuOffersItsActionsAndTheRemovalsItsCommandAccepts) {
    show(plainChart);
    const tolvane::Actions& actions = tolvane::Actions::singleton();
    // The point (78, 38) avoids the step's editors, so the menu is the step's own.
    EXPECT_EQ(menuAt(*sceneItem(step("S1")), {78, 38}),
              (QStringList{"&Go to subprogram", "Set &timeslice...", "|", actions.removeAction.text()}));
    // The initial step cannot be removed: the removal is absent and the separator stays as the
    // last entry.
    EXPECT_EQ(menuAt(*sceneItem(step("S0")), {78, 38}),
              (QStringList{"&Go to subprogram", "Set &timeslice...", "|"}));
}

TEST_F(ChartSceneSelection, ATransitionThatCannotGoOpensNoMenu) {
    show("S0 T(a) J>S0");
    // The chart's sole transition cannot be removed, which would leave a separator alone; the
    // empty list means that no menu came up at all.
    EXPECT_EQ(menuAt(*sceneItem(topLevel(1)), {40, 20}), QStringList()) << "nothing but the separator";
}

} // namespace
} // namespace chart_scene_testing
