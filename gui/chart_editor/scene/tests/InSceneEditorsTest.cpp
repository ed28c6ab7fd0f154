/*
 * Drives the editors that open inside chart items, for step names, transition conditions, jump
 * destinations and subprograms, with mouse and key events sent to the view. A typical test shows a
 * chart written as text, edits through one item, and compares the chart's text and the undo stack,
 * so that both the model and the command built for it are checked. Items are looked up through the
 * model, by step name or by top-level position counted from 0, and show() has to come first.
 */
#include "ChartSceneFixture.h"
#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/gui/TimeSliceDialog.h"
#include "tolvane/sfc/schematic/ItemEditors.h"
#include "tolvane/sfc/schematic/JumpItem.h"
#include "tolvane/sfc/schematic/StepItem.h"
#include "tolvane/sfc/schematic/TransitionItem.h"

#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>

namespace chart_scene_testing {
namespace {

using tolvane::sfc::schematic::JumpItem;
using tolvane::sfc::schematic::StepItem;
using tolvane::sfc::schematic::TransitionItem;

class InSceneEditors : public ChartSceneTest {
protected:
    // Keys reach an editor only through the scene's focus item, so a click or setFocus() has to
    // come before this.
    void type(const QString& keys) { QTest::keyClicks(m_view->viewport(), keys); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(m_view->viewport(), key, modifiers);
    }
    // Clicks into a step's name and replaces it with `name`.
    void editName(const std::string& step, const QString& name) {
        click(at(*sceneItem(this->step(step)), {20, 10}));
        // Selecting all makes the typed text replace the old name rather than land inside it. The
        // edit is left open, and the caller ends it with Return or Escape.
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
    }
    // The step is found by the name the model holds now: the old one while an edit is open, the
    // new one once it is committed.
    tolvane::sfc::schematic::StepItemEditor& nameEditor(const std::string& step) {
        return *sceneItemAs<StepItem>(this->step(step)).nameEditor();
    }
    // Opens a combo-box editor with a click and chooses an entry as the box
    // would on a user's choice.
    static void choose(tolvane::graphics::ComboBox& editor, const QString& entry) {
        QComboBox& box = *editor.comboBox();
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(box.isVisible());
        const int found = box.findText(entry);
        ASSERT_GE(found, 0) << entry.toStdString();
        // Setting the index from code does not raise textActivated, which Qt keeps for a user's
        // choice, hence the emit after it.
        box.setCurrentIndex(found);
        emit box.textActivated(entry);
    }
    QStringList entries(const tolvane::graphics::ComboBox& editor) const {
        QStringList list;
        for (int i = 0; i < editor.comboBox()->count(); ++i)
            list << editor.comboBox()->itemText(i);
        return list;
    }
    // The cut action stands in for the edit shortcuts, which are unbound during a text edit so
    // that their keys reach the editor.
    static bool shortcutsBound() { return !tolvane::Actions::singleton().cutAction.shortcut().isEmpty(); }
};

TEST_F(InSceneEditors, ANameEditEndedByReturnIsOneUndoStep) {
    show(plainChart);
    // Counted after show(), so that only what the edit pushes makes a difference.
    const int before = stack().count();
    editName("S1", "Pump");
    EXPECT_TRUE(nameEditor("S1").isEditing());
    EXPECT_FALSE(shortcutsBound()) << "the edit keys belong to the text";
    key(Qt::Key_Return);
    EXPECT_FALSE(nameEditor("Pump").isEditing());
    EXPECT_TRUE(shortcutsBound());
    EXPECT_EQ(text(), "S0 T(a) Pump T(b) J>S0");
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(stack().undoText(), "Set step name to \"Pump\"");
    stack().undo();
    EXPECT_EQ(text(), plainChart);
    // The editor has to follow the model on undo too, not only when it commits a text itself.
    EXPECT_EQ(nameEditor("S1").text(), "S1");
}

TEST_F(InSceneEditors, EscapeRevertsAndEndsTheEditWithoutACommand) {
    show(plainChart);
    const int before = stack().count();
    editName("S1", "Pump");
    key(Qt::Key_Escape);
    EXPECT_FALSE(nameEditor("S1").isEditing());
    EXPECT_EQ(nameEditor("S1").text(), "S1");
    // The editor's value and the characters it displays can differ, as for a long name that is
    // cut, so both are checked.
    EXPECT_EQ(nameEditor("S1").toPlainText(), "S1");
    EXPECT_EQ(stack().count(), before);
    EXPECT_EQ(text(), plainChart);
}

TEST_F(InSceneEditors, AnEditWithoutAChangeBuildsNoCommand) {
    show(plainChart);
    const int before = stack().count();
    // The name is selected and typed again, so the text does change on the way; what counts is
    // that it ends equal to the old one.
    editName("S1", "S1");
    key(Qt::Key_Return);
    EXPECT_EQ(stack().count(), before);
}

TEST_F(InSceneEditors, FocusFromTheWindowOrAPopupStartsNoEdit) {
    show(plainChart);
    auto& editor = nameEditor("S1");
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        editor.setFocus(reason);
        EXPECT_FALSE(editor.isEditing()) << reason;
        EXPECT_TRUE(shortcutsBound()) << reason;
        // An item that already has the focus gets no new focus event, so it has to lose it before
        // the next reason is tried.
        editor.clearFocus();
    }
    // The counter-check: another reason does start an edit, so the loop above does not pass merely
    // because focus has no effect.
    editor.setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(editor.isEditing());
    // The editor is raised above its siblings only for the time of the edit.
    EXPECT_EQ(editor.zValue(), 20);
    editor.clearFocus();
    EXPECT_EQ(editor.zValue(), 0);
}

// Whether `shown` is `name` cut as far as needed to fit the editor of the
// widest step box, 91, less 4, measured with a text item of the same font,
// which is the smallest a step's name is set in.
void expectCutToFit(const QString& name, const QGraphicsTextItem& editor) {
    constexpr double room = 91 - 4;
    EXPECT_EQ(editor.font().pointSizeF(), 7.0);
    const QString shown = editor.toPlainText();
    ASSERT_TRUE(shown.endsWith("...")) << shown.toStdString();
    const QString kept = shown.chopped(3);
    ASSERT_TRUE(name.startsWith(kept));
    // A fresh item has no width limit of its own, so its ideal width is that of the whole line.
    QGraphicsTextItem measure;
    measure.setFont(editor.font());
    measure.setPlainText(shown);
    EXPECT_LE(measure.document()->idealWidth(), room);
    // If n characters were kept, n + 1 and the dots must exceed 87; together with the check above,
    // this shows that the cut is the longest that fits.
    measure.setPlainText(name.left(kept.size() + 1) + "...");
    EXPECT_GT(measure.document()->idealWidth(), room) << "one character more would have fitted";
}

TEST_F(InSceneEditors, ALongNameIsCutWhileIdleAndWholeWhileEdited) {
    const QString name = "StartTheConveyorBeltVerySlowly";
    show("S0 T(a) StartTheConveyorBeltVerySlowly T(b) J>S0");
    auto& editor = nameEditor(name.toStdString());
    expectCutToFit(name, editor);
    click(at(*sceneItem(step(name.toStdString())), {20, 10}));
    ASSERT_TRUE(editor.isEditing());
    // The edit has to start from the whole name, or Return would commit the cut one with its dots.
    EXPECT_EQ(editor.toPlainText(), name);
    key(Qt::Key_Return);
    // Nothing was changed, so no command refreshes the item; ending the edit alone has to cut the
    // name again.
    expectCutToFit(name, editor);
}

TEST_F(InSceneEditors, AClickOnATransitionEditsItsConditionAboveTheChart) {
    show(plainChart);
    auto& transition = sceneItemAs<TransitionItem>(topLevel(1));
    auto& editor = *transition.conditionEditor();
    const QPointF placed = editor.scenePos();
    clickItem(topLevel(1));
    ASSERT_TRUE(editor.isEditing());
    // For the edit the editor becomes a top-level item of the scene. Its position is therefore
    // compared in scene coordinates, which must not jump when the parent goes or comes back.
    EXPECT_EQ(editor.parentItem(), nullptr);
    EXPECT_EQ(editor.scenePos(), placed);
    key(Qt::Key_A, Qt::ControlModifier);
    type("x > 1");
    key(Qt::Key_Return);
    EXPECT_EQ(editor.parentItem(), &transition);
    EXPECT_EQ(editor.scenePos(), placed);
    EXPECT_EQ(text(), "S0 T(x > 1) S1 T(b) J>S0");
    EXPECT_EQ(stack().undoText(), "Set transition condition to \"x > 1\"");
}

TEST_F(InSceneEditors, ARightClickOnATransitionStartsNoEdit) {
    show(plainChart);
    auto& editor = *sceneItemAs<TransitionItem>(topLevel(1)).conditionEditor();
    QTest::mousePress(m_view->viewport(), Qt::RightButton, {}, at(*sceneItem(topLevel(1)), {40, 20}));
    // Checked between press and release, because a scene moves the focus on the press.
    EXPECT_FALSE(editor.isEditing());
    QTest::mouseRelease(m_view->viewport(), Qt::RightButton, {}, at(*sceneItem(topLevel(1)), {40, 20}));
}

TEST_F(InSceneEditors, ConditionsTakeNoKeysWhileAProgramIsDebugged) {
    show(plainChart);
    auto& editor = *sceneItemAs<TransitionItem>(topLevel(1)).conditionEditor();
    m_project.setMode(tolvane::project::Project::DebuggingMode);
    EXPECT_EQ(editor.textInteractionFlags(), Qt::NoTextInteraction);
    m_project.setMode(tolvane::project::Project::EditingMode);
    EXPECT_EQ(editor.textInteractionFlags(), Qt::TextEditorInteraction);
    // A scene made during the run shows its conditions locked as well.
    m_project.setMode(tolvane::project::Project::DebuggingMode);
    // This scene's editors are made after the mode has changed, so no change signal reaches them
    // and they have to read the current mode.
    const auto scene = Scene::create(m_controller);
    const auto* rebuilt = dynamic_cast<TransitionItem*>(scene->item(indexOf(topLevel(1))));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->conditionEditor()->textInteractionFlags(), Qt::NoTextInteraction);
}

// A sort that minded case would put beta last, after S0, because capitals come before small
// letters; the mixed names tell the two orders apart.
TEST_F(InSceneEditors, AJumpOffersTheStepsSortedAndReturnOutsideParallelBranches) {
    show("S0 T(a) beta T(b) Alpha T(c) P[C T(x) J>C|D] T(d) J>S0");
    // The whole parallel branch counts as one item: S0 is 0, Alpha 4, the branch 6, T(d) 7 and the
    // last jump 8.
    auto& top = *sceneItemAs<JumpItem>(topLevel(8)).destinationEditor();
    click(at(top, {5, 5}));
    // Sorted without regard to case; no step inside a parallel branch.
    EXPECT_EQ(entries(top), (QStringList{"Alpha", "beta", "RETURN", "S0"}));
    // The open list is closed first, so that the next click goes to the nested jump.
    top.comboBox()->closeBox();
    // From C the next item is T(x), and the one after it the jump J>C.
    const SFCItemPtr inBranch = step("C")->getNext()->getNext();
    auto& nested = *sceneItemAs<JumpItem>(inBranch).destinationEditor();
    click(at(nested, {5, 5}));
    EXPECT_FALSE(entries(nested).contains("RETURN"));
}

TEST_F(InSceneEditors, ChoosingReturnClearsTheDestinationAndChoosingTheSameBuildsNothing) {
    show(plainChart);
    auto& editor = *sceneItemAs<JumpItem>(topLevel(4)).destinationEditor();
    const int before = stack().count();
    click(at(editor, {5, 5}));
    choose(editor, "S0");
    EXPECT_EQ(stack().count(), before) << "the current destination";
    EXPECT_FALSE(editor.comboBox()->isVisible());
    click(at(editor, {5, 5}));
    choose(editor, "RETURN");
    EXPECT_EQ(text(), "S0 T(a) S1 T(b) J>RETURN");
    EXPECT_EQ(stack().undoText(), "Set jump destination");
    click(at(editor, {5, 5}));
    choose(editor, "S1");
    EXPECT_EQ(text(), "S0 T(a) S1 T(b) J>S1");
    EXPECT_EQ(stack().undoText(), "Set jump destination to \"S1\"");
    EXPECT_EQ(editor.text(), "S1");
    // Three choices but two commands: S0 was already the destination, while RETURN and S1 each
    // changed it.
    EXPECT_EQ(stack().count(), before + 2);
}

// The same clicks open these boxes in the neighbouring tests, so it is the debugging mode that
// keeps them shut.
TEST_F(InSceneEditors, CombosStayClosedWhileAProgramIsDebugged) {
    show(plainChart);
    m_project.setMode(tolvane::project::Project::DebuggingMode);
    auto& jump = *sceneItemAs<JumpItem>(topLevel(4)).destinationEditor();
    click(at(jump, {5, 5}));
    EXPECT_FALSE(jump.comboBox()->isVisible());
    auto& subprogram = *sceneItemAs<StepItem>(step("S1")).subprogramEditor();
    click(at(subprogram, {5, 5}));
    EXPECT_FALSE(subprogram.comboBox()->isVisible());
}

TEST_F(InSceneEditors, TheSubprogramListEndsWithDashesAndDashesDetach) {
    // Made in the reverse of the order expected in the list, so that a list in order of creation
    // would fail.
    newSubprogram("pump");
    newSubprogram("Blink");
    show(plainChart);
    auto& editor = *sceneItemAs<StepItem>(step("S1")).subprogramEditor();
    EXPECT_EQ(editor.text(), "---");
    click(at(editor, {5, 5}));
    EXPECT_EQ(entries(editor), (QStringList{"Blink", "pump", "---"}));
    choose(editor, "pump");
    EXPECT_EQ(stack().undoText(), "Set subprogram name to \"pump\"");
    EXPECT_EQ(data(step("S1"), DataRole::SubprogramName).toString(), "pump");
    EXPECT_EQ(editor.text(), "pump");
    click(at(editor, {5, 5}));
    choose(editor, "---");
    EXPECT_EQ(data(step("S1"), DataRole::SubprogramName).toString(), "");
    EXPECT_EQ(editor.text(), "---");
}

TEST_F(InSceneEditors, ADoubleClickOnAStepOrItsTextsOpensItsSubprogram) {
    show(plainChart);
    QSignalSpy raised(m_controller.get(), &tolvane::sfc::model::Model::raiseSDFView);
    const ModelItem& s1 = *sceneItem(step("S1"));
    // The first point lies on the bare box, the others on texts laid over it, whose editors could
    // otherwise keep the double-click to themselves.
    for (const QPointF point : {QPointF(78, 38), QPointF(20, 10), QPointF(20, 25)}) {
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, at(s1, point));
        ASSERT_FALSE(raised.isEmpty()) << point.x() << "," << point.y();
        EXPECT_EQ(raised.takeLast().at(0).value<ModelItemPtr>(), itemOf(step("S1")));
        // Drops any further signals of this round, so that the next point cannot pass on an old
        // one.
        raised.clear();
    }
}

TEST_F(InSceneEditors, TheTimeSliceDialogSetsTheStepsTimeSliceInOneStep) {
    newSubprogram("pump");
    show(plainChart);
    auto& s1 = sceneItemAs<StepItem>(step("S1"));
    // The subprogram is attached by a command of its own, before the count is taken, so that the
    // dialog's command is counted alone.
    m_controller->execute(new tolvane::sfc::model::actions::SetData(
        *m_controller, itemOf(step("S1")), QString("pump"), DataRole::SubprogramName, "attach"));
    const int before = stack().count();
    bool answered = false;
    // The modal dialog holds up trigger() until it is closed, so the answer is queued beforehand
    // and runs in the dialog's own event loop.
    QTimer::singleShot(0, [&answered] {
        auto* dialog = qobject_cast<tolvane::gui::TimeSliceDialog*>(QApplication::activeModalWidget());
        // Without the expected dialog `answered` stays false, and the assertion after trigger()
        // reports it.
        if (!dialog)
            return;
        answered = true;
        dialog->accept();
    });
    s1.timeSliceAction()->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(stack().undoText(), "Set time slice");
}

TEST_F(InSceneEditors, TheStepsActionsFollowTheLanguage) {
    show(plainChart);
    const auto& s1 = sceneItemAs<StepItem>(step("S1"));
    // The same action objects have to change their texts in place; the step is not looked up
    // again.
    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(s1.goToSubprogramAction()->text(), "Zum &Unterprogramm");
    EXPECT_EQ(s1.timeSliceAction()->text(), "Zeit&scheibe setzen...");
    // This also leaves English set, in which other tests here compare undo texts.
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(s1.goToSubprogramAction()->text(), "&Go to subprogram");
    EXPECT_EQ(s1.timeSliceAction()->shortcut(), QKeySequence("Ctrl+T"));
}

} // namespace
} // namespace chart_scene_testing
