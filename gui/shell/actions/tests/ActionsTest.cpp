/*
 * Checks the process-wide Actions instance against a table of texts, tips and shortcuts written
 * out by hand, and checks how its states change when actions are triggered, the language changes
 * or a slot is called. The tests share that one instance with each other and with other suites in
 * the process, so the fixture puts it into a known state before each test and undoes the changes
 * afterwards. Signal spies count toggles where the final state alone would not show how it came
 * about.
 */
#include "tolvane/Actions.h"

#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <cstddef>
#include <gtest/gtest.h>

namespace {

using tolvane::Actions;

// One expected row. The pointer to member serves both to reach the action in the instance and to
// recognise a particular action by comparison, as the test of the initial states does.
struct ActionCase {
    QAction Actions::*action;
    const char* text;
    const char* tip; // nullptr: the action has no tip of its own
    // An empty sequence, written {} in the rows, means that the action must have no shortcut.
    QKeySequence keys;
};

// The texts, tips and shortcuts a user sees, written out as the menus show them.
std::vector<ActionCase> actionCases() {
    // Repeats the texts instead of sharing the table in Actions.cpp, so that an accidental change
    // there is noticed; an intended one has to be made in both places. Key combinations are given
    // as key codes where Actions.cpp parses a string: Qt::CTRL | Qt::SHIFT | Qt::Key_S must equal
    // "Ctrl+Shift+S". The About and Internet rows contain the test program's application name.
    return {
        {&Actions::newProjectAction, "&New", "Create new project", QKeySequence::New},
        {&Actions::openAction, "&Open...", "Load project from file", QKeySequence::Open},
        {&Actions::saveAction, "&Save", "Save current project to file", QKeySequence::Save},
        {&Actions::saveAsAction, "Save &As...", "Save current project to another location",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {&Actions::settingsAction, "Se&ttings...", "Display the settings of the current project", {}},
        {&Actions::closeTabAction, "&Close Tab", "Close the current tab", {}},
        {&Actions::quitAction, "E&xit", "Shut down the application", {}},
        {&Actions::importSdfAction,
         "&Subprogram From Existing Project...",
         "Import one or more subprograms from another project into this project",
         {}},
        {&Actions::exportProjectAction, "&Project...", "Export the project to a PDF or PostScript file", {}},
        {&Actions::exportProgramAction,
         "&Current Program...",
         "Export the current program to a PDF, PostScript or image file",
         {}},
        {&Actions::newSdfAction, "Create new subprogram", nullptr, {}},
        {&Actions::cutAction, "&Cut", "Cut selection to clipboard", QKeySequence::Cut},
        {&Actions::copyAction, "", nullptr, {}},
        {&Actions::copyGlobalAction, "C&opy", "Copy selection to clipboard", QKeySequence::Copy},
        {&Actions::pasteAction, "&Paste", "Paste clipboard content", QKeySequence::Paste},
        {&Actions::pasteHereAction, "&Paste", nullptr, {}},
        {&Actions::removeAction, "&Delete", "Delete selection", QKeySequence::Delete},
        {&Actions::removeBranchAction, "D&elete whole branch", nullptr, {}},
        {&Actions::selectAllAction, "", nullptr, {}},
        {&Actions::selectAllGlobalAction, "Select &All", nullptr, QKeySequence::SelectAll},
        {&Actions::clearSelectionAction, "C&lear Selection", "Deselect all items in the current view", {}},
        {&Actions::clearSelectionGlobalAction, "C&lear Selection", "Clear the selection", {}},
        {&Actions::undoAction, "&Undo", "Undo last action", QKeySequence::Undo},
        {&Actions::redoAction, "&Redo", "Restore last action undone", QKeySequence::Redo},
        {&Actions::modeSimulationAction, "Si&mulation Mode", "Switch to simulation mode", {}},
        {&Actions::modeInterpretationAction, "&Interpretation Mode", "Switch to interpretation mode", {}},
        {&Actions::modeCodeGenerationAction, "&Code Generation Mode", "Switch to code generation mode", {}},
        {&Actions::startGlobalAction,
         "&Start",
         "Start execution of the program (hold mouse button pressed for more options)",
         {}},
        {&Actions::startAllAction, "&Start Main Program", "Start the main program", {}},
        {&Actions::startCurrentAction, "S&tart Current Program", "Start the current program", {}},
        {&Actions::suspendGlobalAction, "S&uspend", "Suspend execution of the program", {}},
        {&Actions::terminateGlobalAction, "&Terminate", "Terminate execution of the program", {}},
        {&Actions::generateAction, "&Generate code...", "Generate code for the current program", {}},
        {&Actions::magnifier, "Magnifier", nullptr, {}},
        {&Actions::disableMagnifier, "Disable magnifier", nullptr, QKeySequence(Qt::Key_Escape)},
        {&Actions::zoomInAction, "Zoom in", nullptr, QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {&Actions::zoomOutAction, "Zoom out", nullptr, QKeySequence(Qt::Key_F3)},
        {&Actions::fit, "Fit", nullptr, QKeySequence(Qt::Key_F)},
        {&Actions::messagesWindowAction, "&Messages Window", nullptr, {}},
        {&Actions::showData, "Show &Connector Values", "Show/hide function block connector values",
         QKeySequence(Qt::CTRL | Qt::Key_D)},
        {&Actions::showToolTips, "Show Connector &Descriptions",
         "Show/hide function block connector descriptions", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {&Actions::deviceManagerAction, "&Device Manager", "Show/hide the device manager", {}},
        {&Actions::undoStackWindow, "&Undo List", nullptr, {}},
        {&Actions::followActiveProgram,
         "&Follow active subprogram",
         "Enable/disable automatic activation of currently executed subprogram",
         {}},
        {&Actions::showShadow, "Show shadow", nullptr, {}},
        {&Actions::closeAllDocumentsAction, "Close All &Documents", nullptr, {}},
        {&Actions::closeAllDialogsAction, "Close All D&ialogs", nullptr, {}},
        {&Actions::difficultyEasyAction, "&Easy", "Switch to easy user interface", {}},
        {&Actions::difficultyMediumAction, "&Medium", "Switch to medium difficult user interface", {}},
        {&Actions::difficultyAdvancedAction, "&Advanced", "Switch to advanced user interface", {}},
        {&Actions::dynamicHelpAction, "Dynamic Help", nullptr, QKeySequence(Qt::Key_F1)},
        {&Actions::helpContentsAction, "&Contents", "Display the contents of the online help",
         QKeySequence(Qt::Key_F1)},
        {&Actions::showTemplateSelectorAction,
         "&Demonstration projects...",
         "Display a list of demonstration projects",
         {}},
        {&Actions::aboutDialog, "&About tolvane_lib_tests...", nullptr, {}},
        {&Actions::onInternetAction, "tolvane_lib_tests on Internet...", nullptr, {}},
        {&Actions::options, "&Preferences...", nullptr, {}},
        {&Actions::update, "Check For &Updates", nullptr, {}},
    };
}

// Every test leaves the process's actions as start-up makes them.
class GlobalActions : public zeb_qt_testing::SettingsTest {
protected:
    // The member actions is initialised before this body runs, so the instance already exists and
    // listens to the translation manager when the language is set.
    GlobalActions() {
        zeb_qt_testing::useLanguage("en");
        // The instance lives as long as the process: a dataflow tab of an
        // earlier suite turned Paste off for its empty clipboard, a project's
        // view the subprogram actions for its main program's tab, a chart tab
        // cut, copy and delete for its selection, the project manager the
        // save and global selection actions when its last project went.
        actions.setPasteEnabled(true);
        // These actions have no setter of their own for the enabled state, so it is set directly.
        // Undo and redo are not in the list, because they are expected to be disabled.
        for (QAction* action : {&actions.showData, &actions.showToolTips, &actions.dynamicHelpAction,
                                &actions.saveAction, &actions.saveAsAction, &actions.selectAllGlobalAction,
                                &actions.clearSelectionGlobalAction, &actions.cutAction,
                                &actions.copyGlobalAction, &actions.removeAction})
            action->setEnabled(true);
    }
    // Runs even if a test returned early from a failed ASSERT, which code at the end of the test
    // itself would not.
    ~GlobalActions() override {
        zeb_qt_testing::useLanguage("en");
        // Called directly, so that the shortcuts come back after a test that unbound them, whether
        // or not the language changed.
        actions.bindEditActions();
        actions.magnifier.setChecked(false);
        // setChecked() does not run the slots that make these two exclude each other, so each is
        // cleared by itself.
        actions.showData.setChecked(false);
        actions.showToolTips.setChecked(false);
        // Checking the default member is enough: the exclusive group unchecks whichever mode the
        // test had chosen. The next line does the same for the difficulty.
        actions.modeSimulationAction.setChecked(true);
        actions.difficultyEasyAction.setChecked(true);
    }

    // A reference to the shared instance, not a fresh one for each test: what a test changes stays
    // changed until the destructor above puts it back.
    Actions& actions = Actions::singleton();
};

// Compares each row with the live action in English, the language set by the fixture.
TEST_F(GlobalActions, ShowTheirTextsTipsAndShortcuts) {
    const std::vector<ActionCase> cases = actionCases();
    // Every action of the set has its row.
    EXPECT_EQ(cases.size(), 57u);
    // The actions are constructed with the instance as parent, so they are its direct children;
    // the two groups are not QActions and do not count. A new action in the class makes this 58,
    // and the test fails until the table has a row for it.
    EXPECT_EQ(actions.findChildren<QAction*>(Qt::FindDirectChildrenOnly).size(), 57);
    for (const ActionCase& c : cases) {
        const QAction& action = actions.*c.action;
        // Adds the row's text to failure messages, which would otherwise not tell which turn of
        // the loop failed.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(action.text(), QString::fromUtf8(c.text));
        // Rows without a tip are not compared with an empty string, because Qt then returns a tip
        // derived from the text.
        if (c.tip) {
            EXPECT_EQ(action.toolTip(), QString::fromUtf8(c.tip));
        }
        EXPECT_EQ(action.shortcut(), c.keys);
    }
}

// The instance may have been used before, so these states hold only because the fixture restores
// them: a test that changes another check or enabled state must have it reset there too.
TEST_F(GlobalActions, StartInTheirInitialStates) {
    for (const ActionCase& c : actionCases()) {
        const QAction& action = actions.*c.action;
        SCOPED_TRACE(c.text);
        // One member of each exclusive group starts checked; for the other actions, including
        // those that are not checkable, isChecked() must be false.
        const bool checkedAtStart =
            c.action == &Actions::modeSimulationAction || c.action == &Actions::difficultyEasyAction;
        EXPECT_EQ(action.isChecked(), checkedAtStart);
        // The enabled state is compared for each row, so an action that another suite leaves
        // disabled shows up here unless the fixture's constructor enables it.
        const bool disabledAtStart = c.action == &Actions::undoAction || c.action == &Actions::redoAction;
        EXPECT_EQ(action.isEnabled(), !disabledAtStart);
    }
    // An unchecked action and one that cannot be checked look alike in the loop above, so the
    // checkable ones are tested separately.
    for (QAction* action : {&actions.messagesWindowAction, &actions.deviceManagerAction,
                            &actions.undoStackWindow, &actions.showData, &actions.showToolTips,
                            &actions.magnifier, &actions.showShadow, &actions.followActiveProgram})
        EXPECT_TRUE(action->isCheckable()) << action->text().toStdString();
    // A counterexample: fit is a plain command and keeps no state.
    EXPECT_FALSE(actions.fit.isCheckable());
}

// Goes through both groups and chooses each member in turn. The last member of each group is left
// checked, and the fixture's destructor goes back to the defaults.
TEST_F(GlobalActions, GroupsAreExclusive) {
    struct GroupCase {
        QActionGroup* group;
        std::vector<QAction*> members;
    };
    for (const GroupCase& c : {GroupCase{&actions.modeGroup,
                                         {&actions.modeSimulationAction, &actions.modeInterpretationAction,
                                          &actions.modeCodeGenerationAction}},
                               GroupCase{&actions.difficultyGroup,
                                         {&actions.difficultyEasyAction, &actions.difficultyMediumAction,
                                          &actions.difficultyAdvancedAction}}}) {
        // Compares the order as well as the members: a group lists its actions in the order in
        // which the constructor added them.
        EXPECT_EQ(c.group->actions(), QList<QAction*>(c.members.begin(), c.members.end()));
        for (QAction* chosen : c.members) {
            chosen->trigger();
            // Triggering the checked one keeps it checked.
            chosen->trigger();
            // Exactly the chosen one may be checked. After modeInterpretationAction is triggered,
            // for example, simulation and code generation must both be off.
            for (QAction* member : c.members)
                EXPECT_EQ(member->isChecked(), member == chosen) << chosen->text().toStdString();
        }
    }
}

// Needs the same five actions as the editShortcuts table in Actions.cpp; one added there has to be
// added here to be covered.
TEST_F(GlobalActions, EditShortcutsComeAndGo) {
    const std::vector<QAction*> edits = {&actions.cutAction, &actions.copyGlobalAction, &actions.pasteAction,
                                         &actions.removeAction, &actions.selectAllGlobalAction};
    // Remembers the sequences found at the start, so that the last loop can check that binding
    // restores exactly those, whatever keys the platform uses.
    std::vector<QKeySequence> bound;
    for (QAction* action : edits)
        bound.push_back(action->shortcut());

    actions.unbindEditActions();
    for (QAction* action : edits)
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    // The other shortcuts stay.
    EXPECT_EQ(actions.saveAction.shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(actions.disableMagnifier.shortcut(), QKeySequence(Qt::Key_Escape));

    actions.bindEditActions();
    for (std::size_t i = 0; i < edits.size(); ++i)
        EXPECT_EQ(edits[i]->shortcut(), bound[i]);
}

// The shortcuts are removed first. Otherwise the checks at the end would pass even if translate()
// did not bind them again.
TEST_F(GlobalActions, ALanguageChangeTranslatesAndBindsAgain) {
    actions.unbindEditActions();
    zeb_qt_testing::useLanguage("de");
    // The translated text shows that the change of language reached translate(); the source text
    // here is "&Open...".
    EXPECT_EQ(actions.openAction.text(), QString::fromUtf8("Ö&ffnen..."));
    EXPECT_EQ(actions.openAction.toolTip(), QString::fromUtf8("Projekt aus einer Datei laden"));
    // The name is inserted after the translation, so it appears unchanged within the German
    // pattern.
    EXPECT_EQ(actions.aboutDialog.text(), QString::fromUtf8("Ü&ber tolvane_lib_tests..."));
    // This text is set without translation and must not change with the language.
    EXPECT_EQ(actions.disableMagnifier.text(), "Disable magnifier");
    EXPECT_EQ(actions.copyGlobalAction.shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(actions.removeAction.shortcut(), QKeySequence(QKeySequence::Delete));
}

TEST_F(GlobalActions, ConnectorValuesAndDescriptionsExcludeEachOtherOnlyWhenTriggered) {
    // Relies on both actions being unchecked at the start: the first trigger() then switches
    // descriptions on and not off.
    QSignalSpy descriptionsToggled(&actions.showToolTips, &QAction::toggled);
    actions.showToolTips.trigger();
    actions.showData.trigger();
    EXPECT_TRUE(actions.showData.isChecked());
    EXPECT_FALSE(actions.showToolTips.isChecked());
    // Two toggles are expected: true from the trigger, then false from on_showData_triggered().
    // The ASSERT guards at(1) below, which needs a second entry.
    ASSERT_EQ(descriptionsToggled.size(), 2);
    EXPECT_FALSE(descriptionsToggled.at(1).at(0).toBool());

    // The action is checked, so this trigger switches it off. The slot gets false and does not
    // bring the descriptions back, which leaves both off.
    actions.showData.trigger();
    EXPECT_FALSE(actions.showData.isChecked());
    EXPECT_FALSE(actions.showToolTips.isChecked());

    // Code may check both.
    actions.showData.setChecked(true);
    // setChecked() emits toggled but not triggered, so the slot that would uncheck showData does
    // not run.
    actions.showToolTips.setChecked(true);
    EXPECT_TRUE(actions.showData.isChecked());
    // Switched off by code first, so that the trigger that follows switches it on. Without this
    // step the trigger would switch it off, its slot would do nothing, and showData would stay
    // checked.
    actions.showToolTips.setChecked(false);
    actions.showToolTips.trigger();
    EXPECT_FALSE(actions.showData.isChecked());
}

TEST_F(GlobalActions, SelectionActionsNeedAnActiveProject) {
    alignas(std::max_align_t) std::byte projectStandIn[16] = {};
    // Project is only declared here, so the test cannot construct one. The slot merely compares
    // the pointer with null, so a non-null address is enough; if the slot ever reads from the
    // project, this test needs a real object. The pointer must not be dereferenced here either.
    auto* project = reinterpret_cast<tolvane::project::Project*>(projectStandIn);
    actions.on_activeProjectChanged(nullptr);
    EXPECT_FALSE(actions.selectAllGlobalAction.isEnabled());
    EXPECT_FALSE(actions.clearSelectionGlobalAction.isEnabled());
    // The non-null call comes second, which checks the way back from disabled and also leaves both
    // actions enabled.
    actions.on_activeProjectChanged(project);
    EXPECT_TRUE(actions.selectAllGlobalAction.isEnabled());
    EXPECT_TRUE(actions.clearSelectionGlobalAction.isEnabled());
}

TEST_F(GlobalActions, PasteFollowsTheClipboard) {
    // Goes through the inverted setter on purpose: true has to arrive as setPasteEnabled(false)
    // and reach both paste actions.
    actions.setPasteDisabled(true);
    EXPECT_FALSE(actions.pasteAction.isEnabled());
    EXPECT_FALSE(actions.pasteHereAction.isEnabled());
    actions.setPasteEnabled(true);
    EXPECT_TRUE(actions.pasteAction.isEnabled());
    EXPECT_TRUE(actions.pasteHereAction.isEnabled());
}

TEST_F(GlobalActions, EscapeLeavesTheMagnifier) {
    QWidget window;
    // An action's shortcut works only through a widget that has the action, and by default only
    // while that widget's window is active. That is why the window is shown, activated and waited
    // for before keys are sent.
    window.addAction(&actions.disableMagnifier);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy magnifierToggled(&actions.magnifier, &QAction::toggled);

    // Switches the magnifier on, which gives the first toggle. Escape then triggers
    // disableMagnifier, whose slot unchecks the magnifier and gives the second.
    actions.magnifier.trigger();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(actions.magnifier.isChecked());
    // Already off: nothing changes.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(actions.magnifier.isChecked());
    // Two toggles for one trigger and two key presses: the second Escape found the magnifier off
    // and must not have emitted a signal.
    ASSERT_EQ(magnifierToggled.size(), 2);
    EXPECT_FALSE(magnifierToggled.at(1).at(0).toBool());
    // The window ends with this test, while the action lives on in the shared instance.
    window.removeAction(&actions.disableMagnifier);
}

TEST_F(GlobalActions, HaveTheirIcons) {
    // openAction and newProjectAction take their pictures from different resource prefixes, so
    // both prefixes are tried. A missing picture would give a null icon.
    EXPECT_FALSE(actions.openAction.icon().isNull());
    EXPECT_FALSE(actions.newProjectAction.icon().isNull());
    // quitAction has no row in the icon table, so it must have no icon.
    EXPECT_TRUE(actions.quitAction.icon().isNull());
    // The new-subprogram icon draws its disabled state from a picture of its own.
    const QImage normal = actions.newSdfAction.icon().pixmap(16, QIcon::Normal).toImage();
    const QImage disabled = actions.newSdfAction.icon().pixmap(16, QIcon::Disabled).toImage();
    const QImage dimmedPicture(QStringLiteral(":/tolvane_lib/icons/newprogram16d.png"));
    // Makes sure that the expected picture was loaded, since a null image would make the
    // comparison below meaningless.
    ASSERT_FALSE(dimmedPicture.isNull());
    // If the Disabled and Normal pictures were the same, the user could not see the disabled
    // state.
    EXPECT_NE(normal, disabled);
    // Images of different formats do not compare equal even if they look the same, and the trip
    // through a pixmap may change the format, so both are converted to one format first.
    EXPECT_EQ(disabled.convertToFormat(QImage::Format_ARGB32),
              dimmedPicture.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
