// The main window itself: where it goes, what it remembers, its title, and the
// global actions' states as the active project, its mode and skill levels change.

#include "MainWindowFixture.h"
#include "tolvane/gui/UndoStackWindow.h"
#include "tolvane/gui/WindowGeometry.h"
#include "tolvane/gui/option/Dialog.h"
#include "tolvane/profile/ProfileRegistry.h"
#include "tolvane/project/SFCView.h"
#include "tolvane/project/settings/Skill.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"
#include "tolvane/sfc/schematic/Model.h"
#include "zeb/qt/translation/Manager.h"
#include "zeb_qt_testing/SignalLog.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <optional>

namespace mainwindow_testing {
namespace {

using tolvane::project::Manager;
using tolvane::project::Project;

TEST(DefaultWindowGeometry, CentredOnALargeScreenElseMaximizedInsideAFrame) {
    const struct {
        QSize screen;
        QRect rect;
        bool maximized;
    } cases[] = {
        {{1280, 1024}, {128, 128, 1024, 768}, false}, {{1920, 1080}, {448, 156, 1024, 768}, false},
        {{1025, 769}, {0, 0, 1024, 768}, false},      {{1024, 768}, {75, 75, 874, 618}, true},
        {{1920, 768}, {75, 75, 1770, 618}, true},     {{800, 600}, {75, 75, 650, 450}, true},
    };
    for (const auto& c : cases) {
        const auto geometry = tolvane::gui::defaultWindowGeometry(c.screen);
        EXPECT_EQ(geometry.rect, c.rect) << c.screen.width() << "x" << c.screen.height();
        EXPECT_EQ(geometry.maximized, c.maximized) << c.screen.width() << "x" << c.screen.height();
    }
}

TEST_F(MainWindowTest, StoredSizeAndPositionWinAndTheLayoutReturnsWithTheProject) {
    {
        auto& first = window();
        const auto geometry = tolvane::gui::defaultWindowGeometry(first.screen()->geometry().size());
        EXPECT_EQ(first.objectName(), "MainWindow");
        EXPECT_EQ(first.isMaximized(), geometry.maximized);
        EXPECT_EQ(first.pos(), geometry.rect.topLeft());
        EXPECT_EQ(first.size(), geometry.rect.size());
        first.startWithNewProject();
        settle();
        first.findChild<tolvane::gui::UndoStackWindow*>()->show();
        first.resize(700, 500);
        first.move(30, 40);
        EXPECT_TRUE(first.close());
        m_window.reset();
    }
    QSettings settings;
    EXPECT_EQ(settings.value("MainWindow/size").toSize(), QSize(700, 500));
    EXPECT_EQ(settings.value("MainWindow/pos").toPoint(), QPoint(30, 40));
    EXPECT_FALSE(settings.value("MainWindow/state").toByteArray().isEmpty());

    auto& second = window();
    EXPECT_EQ(second.size(), QSize(700, 500));
    EXPECT_EQ(second.pos(), QPoint(30, 40));
    auto* undoList = second.findChild<tolvane::gui::UndoStackWindow*>();
    EXPECT_TRUE(undoList->isHidden());
    second.startWithNewProject();
    // The docks come back once the new project's view is laid out.
    EXPECT_TRUE(undoList->isHidden());
    settle();
    EXPECT_FALSE(undoList->isHidden());
    EXPECT_FALSE(project()->isModified());
}

TEST_F(MainWindowTest, TheTitleMarksAModifiedProjectAndSaveFollowsIt) {
    auto& w = startedWindow();
    Project* started = project();
    EXPECT_EQ(w.windowTitle(), "Unnamed[*] - " + application());
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_FALSE(actions().saveAction.isEnabled());
    EXPECT_TRUE(actions().saveAsAction.isEnabled());

    started->setLayoutModified(true);
    EXPECT_TRUE(w.isWindowModified());
    EXPECT_TRUE(actions().saveAction.isEnabled());
    started->setLayoutModified(false);
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_FALSE(actions().saveAction.isEnabled());

    Manager::singleton().setActiveProject(nullptr);
    EXPECT_EQ(w.windowTitle(), application());
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_FALSE(actions().saveAction.isEnabled());
    EXPECT_FALSE(actions().saveAsAction.isEnabled());
    Manager::singleton().setActiveProject(started);
}

TEST_F(MainWindowTest, DifficultyChecksFollowTheHighestSkillLevelOfTheProject) {
    startedWindow();
    auto& a = actions();
    const struct {
        int device, unit, typeSystem;
        QAction* checked;
    } cases[] = {
        {0, 0, 0, &a.difficultyEasyAction},      {4, 0, 4, &a.difficultyEasyAction},
        {5, 0, 0, &a.difficultyMediumAction},    {0, 14, 14, &a.difficultyMediumAction},
        {15, 0, 0, &a.difficultyAdvancedAction}, {5, -1, 0, &a.difficultyAdvancedAction},
    };
    auto* skill = project()->skill();
    for (const auto& c : cases) {
        skill->setDeviceSkillLevel(c.device);
        skill->setUnitSkillLevel(c.unit);
        skill->setTypeSystemFeatureSkillLevel(c.typeSystem);
        Manager::singleton().setActiveProject(project());
        for (QAction* action :
             {&a.difficultyEasyAction, &a.difficultyMediumAction, &a.difficultyAdvancedAction})
            EXPECT_EQ(action->isChecked(), action == c.checked)
                << c.device << " " << c.unit << " " << c.typeSystem << " " << action->text().toStdString();
    }

    // The commands set all three levels.
    const struct {
        QAction* action;
        int level;
    } commands[] = {
        {&a.difficultyMediumAction, 5}, {&a.difficultyAdvancedAction, -1}, {&a.difficultyEasyAction, 0}};
    for (const auto& command : commands) {
        command.action->trigger();
        EXPECT_EQ(skill->deviceSkillLevel(), command.level);
        EXPECT_EQ(skill->unitSkillLevel(), command.level);
        EXPECT_EQ(skill->typeSystemFeatureSkillLevel(), command.level);
    }
}

TEST_F(MainWindowTest, ActionsNeedAProjectAndModesChangeOnlyWhileEditing) {
    startedWindow();
    auto& a = actions();
    Project* started = project();
    // Paste follows the clipboard too, which the current tab tells.
    const QList<QAction*> withProject = {&a.magnifier,
                                         &a.followActiveProgram,
                                         &a.difficultyEasyAction,
                                         &a.difficultyMediumAction,
                                         &a.difficultyAdvancedAction,
                                         &a.newSdfAction,
                                         &a.cutAction,
                                         &a.copyGlobalAction,
                                         &a.removeAction,
                                         &a.showData,
                                         &a.showToolTips};
    const QList<QAction*> modes = {&a.modeSimulationAction, &a.modeInterpretationAction,
                                   &a.modeCodeGenerationAction};
    for (QAction* action : withProject + modes)
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    EXPECT_TRUE(a.modeSimulationAction.isChecked());
    EXPECT_TRUE(a.startGlobalAction.isEnabled());
    EXPECT_EQ(a.startAllAction.isEnabled(), started->startAllAction()->isEnabled());
    EXPECT_EQ(a.startCurrentAction.isEnabled(), started->startAction()->isEnabled());
    EXPECT_FALSE(a.suspendGlobalAction.isEnabled());

    started->setMode(Project::SimulationMode);
    for (QAction* action : modes)
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    started->setMode(Project::EditingMode);
    for (QAction* action : modes)
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();

    // The project's run actions show through the global ones.
    started->setActionState(false, false, true, true);
    EXPECT_FALSE(a.startGlobalAction.isEnabled());
    EXPECT_TRUE(a.suspendGlobalAction.isEnabled());
    EXPECT_TRUE(a.terminateGlobalAction.isEnabled());
    started->setActionState(true, false, false, false);
    EXPECT_TRUE(a.startGlobalAction.isEnabled());
    EXPECT_TRUE(a.startAllAction.isEnabled());
    EXPECT_FALSE(a.startCurrentAction.isEnabled());

    started->setFollowActiveProgram(true);
    Manager::singleton().setActiveProject(started);
    EXPECT_TRUE(a.followActiveProgram.isChecked());
    a.followActiveProgram.trigger();
    EXPECT_FALSE(started->followActiveProgram());

    a.showData.setChecked(true);
    Manager::singleton().setActiveProject(nullptr);
    for (QAction* action :
         withProject + modes +
             QList<QAction*>{&a.pasteAction, &a.startGlobalAction, &a.startAllAction, &a.startCurrentAction,
                             &a.suspendGlobalAction, &a.terminateGlobalAction})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    for (QAction* action :
         modes + QList<QAction*>{&a.followActiveProgram, &a.difficultyEasyAction, &a.difficultyMediumAction,
                                 &a.difficultyAdvancedAction, &a.showData, &a.showToolTips})
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
    Manager::singleton().setActiveProject(started);
}

// Cut, copy and delete as the window offers them: on its tool bar, in its
// open Edit menu and, closed, to their shortcuts.
TEST_F(MainWindowTest, CutCopyAndDeleteOfferOnlyWhatTheChartSelectionAllows) {
    using tolvane::sfc::model::ItemKind;
    struct Offer {
        const char* language;
        // The kind of the one chart item selected; none selected without.
        std::optional<ItemKind> selected;
        Project::Mode_t mode;
        bool remove;
    };
    const Offer cases[] = {
        {"en", std::nullopt, Project::EditingMode, false},
        {"en", ItemKind::Step, Project::EditingMode, true},
        {"en", ItemKind::InitialStep, Project::EditingMode, false},
        // Debugging refuses every edit of the chart.
        {"en", ItemKind::Step, Project::DebuggingMode, false},
        {"de", std::nullopt, Project::EditingMode, false},
        {"de", ItemKind::Step, Project::EditingMode, true},
    };
    auto& w = startedWindow();
    w.show();
    auto& a = actions();
    const std::array<QAction*, 3> edits = {&a.cutAction, &a.copyGlobalAction, &a.removeAction};
    QMenu* editMenu = nullptr;
    for (QAction* entry : w.menuBar()->actions())
        if (entry->menu() && entry->menu()->actions().contains(&a.cutAction))
            editMenu = entry->menu();
    ASSERT_TRUE(editMenu);
    const auto buttonOf = [&w](QAction* action) -> QToolButton* {
        for (QToolBar* bar : w.findChildren<QToolBar*>())
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                return button;
        return nullptr;
    };
    // Each place the window offers the three, as cut, copy, delete.
    const auto offered = [&] {
        std::vector<std::array<bool, 3>> places(3);
        for (std::size_t i = 0; i < edits.size(); ++i) {
            QToolButton* button = buttonOf(edits[i]);
            places[0][i] = button && button->isEnabled();
        }
        editMenu->popup(QPoint(10, 10));
        for (std::size_t i = 0; i < edits.size(); ++i)
            places[1][i] = edits[i]->isEnabled();
        editMenu->hide();
        for (std::size_t i = 0; i < edits.size(); ++i)
            places[2][i] = edits[i]->isEnabled();
        return places;
    };
    const std::array<bool, 3> all = {true, true, true};

    for (const Offer& c : cases) {
        zeb::qt::translation::Manager::singleton().setLanguage(QString::fromLatin1(c.language));
        settle();
        const std::string name = std::string(c.language) + ", " +
                                 (c.selected ? "item of kind " + std::to_string(int(*c.selected)) : "nothing") +
                                 " selected, mode " + std::to_string(int(c.mode));
        view()->setCurrentIndex(0);
        settle();
        auto* chart = qobject_cast<tolvane::project::SFCView*>(view()->currentWidget());
        ASSERT_TRUE(chart) << name;
        QList<tolvane::sfc::model::ModelIndex> selection;
        for (const auto& item : chart->model()->model()->items())
            if (c.selected && item->kind() == *c.selected && selection.isEmpty())
                selection << item->index();
        ASSERT_EQ(selection.size(), c.selected ? 1 : 0) << name;
        chart->model()->select(selection);
        project()->setMode(c.mode);
        settle();
        const std::vector<std::array<bool, 3>> expected(3, {false, false, c.remove});
        EXPECT_EQ(offered(), expected) << name;

        // A subprogram offers all three on its tool bar and to the shortcuts
        // (its open menu asks its own selection), and the chart takes them back.
        view()->setCurrentIndex(1);
        settle();
        ASSERT_FALSE(qobject_cast<tolvane::project::SFCView*>(view()->currentWidget())) << name;
        const auto inSubprogram = offered();
        EXPECT_EQ(inSubprogram[0], all) << name << ", in the subprogram";
        EXPECT_EQ(inSubprogram[2], all) << name << ", in the subprogram";
        view()->setCurrentIndex(0);
        settle();
        EXPECT_EQ(offered(), expected) << name << ", back in the chart";
        project()->setMode(Project::EditingMode);
    }
    zeb::qt::translation::Manager::singleton().setLanguage(QStringLiteral("en"));
    settle();
}

// The start pop-up's entries as shown, "-" for a separator.
QStringList entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST_F(MainWindowTest, TheStartPopUpOffersWhatTheExecutionModeRuns) {
    startedWindow();
    auto& a = actions();
    Project* started = project();
    QMenu* popup = a.startGlobalAction.menu();
    ASSERT_TRUE(popup);
    EXPECT_EQ(entries(popup), (QStringList{"&Start Main Program", "S&tart Current Program"}));
    EXPECT_EQ(popup->defaultAction(), &a.startAllAction);

    a.modeInterpretationAction.trigger();
    EXPECT_EQ(project()->getExecutionMode(), plugin::gui::InterpretationMode);
    EXPECT_TRUE(a.modeInterpretationAction.isChecked());
    EXPECT_FALSE(a.modeSimulationAction.isChecked());
    EXPECT_EQ(a.startGlobalAction.menu(), popup);
    EXPECT_TRUE(entries(popup).isEmpty());
    a.startGlobalAction.trigger();
    settle();
    EXPECT_EQ(project()->executionState(), orvogen::sim::ExecutionState::Terminated);
    EXPECT_TRUE(m_dialogs.isEmpty());

    a.modeCodeGenerationAction.trigger();
    EXPECT_TRUE(a.modeCodeGenerationAction.isChecked());
    EXPECT_EQ(entries(popup),
              (QStringList{"Trenvik Vesk", "Trenvik Vesk (Standalone)", "-", "&Generate code..."}));
    QAction* first = popup->actions().first();
    EXPECT_EQ(popup->defaultAction(), first);
    EXPECT_FALSE(first->icon().isNull());
    // "&Start" runs the first profile's code generation: its dialog starts the
    // run by itself, and the test stops it at its first question.
    m_driveDialog = [](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog); box && box->button(QMessageBox::Abort))
            box->button(QMessageBox::Abort)->click();
        else
            dialog.reject();
    };
    const QSignalSpy firstProfile(first, &QAction::triggered);
    ASSERT_TRUE(a.startGlobalAction.isEnabled());
    a.startGlobalAction.trigger();
    EXPECT_EQ(firstProfile.count(), 1);
    ASSERT_FALSE(m_dialogs.isEmpty());
    EXPECT_EQ(m_dialogs.front(), "tolvane::gui::dialog::CodeGen");
    m_driveDialog = nullptr;

    // With one profile only that one, without "&Generate code...".
    auto& profiles = tolvane::profile::ProfileRegistry::singleton();
    const auto standalone = profiles.getProfile(util::XmlString("Trenvik Vesk (Standalone)"));
    ASSERT_TRUE(standalone);
    profiles.remove(standalone->getId(), standalone->getXmlId());
    a.modeSimulationAction.trigger();
    a.modeCodeGenerationAction.trigger();
    EXPECT_EQ(entries(popup), QStringList{"Trenvik Vesk"});
    EXPECT_TRUE(profiles.addProfile(standalone->getId(), standalone->getXmlId(), standalone));

    a.modeSimulationAction.trigger();
    EXPECT_EQ(entries(popup), (QStringList{"&Start Main Program", "S&tart Current Program"}));
    Manager::singleton().setActiveProject(nullptr);
    EXPECT_TRUE(entries(popup).isEmpty());
    EXPECT_FALSE(a.modeSimulationAction.isChecked());
    Manager::singleton().setActiveProject(started);
}

TEST_F(MainWindowTest, TheDemonstrationChooserComesOnceTheEventLoopRunsUnlessSwitchedOff) {
    const struct {
        QVariant setting;
        int offers;
    } cases[] = {{QVariant(), 1}, {true, 1}, {false, 0}};
    for (const auto& c : cases) {
        if (c.setting.isValid())
            QSettings().setValue("General/showTemplateSelector", c.setting);
        m_demonstrationOffers = 0;
        window();
        EXPECT_EQ(m_demonstrationOffers, 0);
        settle();
        EXPECT_EQ(m_demonstrationOffers, c.offers) << c.setting.toString().toStdString();
        m_window.reset();
    }

    // Not over a project the start opened from a file asked for.
    QSettings().remove("General/showTemplateSelector");
    m_demonstrationOffers = 0;
    const QString asked = path("asked.trvx");
    ASSERT_TRUE(QFile::copy(demonstrationProject("blinky.trvx"), asked));
    window().openFile(asked);
    settle();
    EXPECT_EQ(m_demonstrationOffers, 0);
    EXPECT_EQ(project()->fileInfo().absoluteFilePath(), asked);
    m_window.reset();

    // The chosen project replaces the new one.
    m_demonstrationChoice = demonstrationProject("blinky.trvx");
    startedWindow();
    EXPECT_EQ(project()->copiedFrom().absoluteFilePath(), QFileInfo(m_demonstrationChoice).absoluteFilePath());
    EXPECT_TRUE(m_boxes.empty());
}

// Extras > Preferences... runs the dialog with its own exec; Ok stores the
// pages, Cancel drops them, and either way the dialog is gone and the program
// goes on with its action enabled again.
TEST_F(MainWindowTest, PreferencesCloseWithOkOrCancelAndTheProgramGoesOn) {
    startedWindow();
    const struct {
        QDialogButtonBox::StandardButton button;
        bool stored;
    } cases[] = {{QDialogButtonBox::Cancel, true}, {QDialogButtonBox::Ok, false}, {QDialogButtonBox::Cancel, true}};
    for (const auto& c : cases) {
        QSettings().setValue("General/showTemplateSelector", true);
        m_driveDialog = [&c](QDialog& dialog) {
            for (auto* box : dialog.findChildren<QCheckBox*>())
                if (box->text() == "&Show demonstration projects on startup")
                    box->setChecked(false);
            zeb_qt_testing::clickButton(dialog, c.button);
        };
        m_dialogs.clear();
        actions().options.trigger();
        EXPECT_EQ(m_dialogs, QStringList{"tolvane::gui::option::Dialog"});
        EXPECT_EQ(QSettings().value("General/showTemplateSelector").toBool(), c.stored) << c.button;
        EXPECT_TRUE(actions().options.isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_window->findChildren<tolvane::gui::option::Dialog*>().isEmpty());
    }
    EXPECT_TRUE(m_modalDialogs.leftOpen().isEmpty());
    EXPECT_TRUE(m_boxes.empty());
}

// The help window is a window of its own: Exit with it open still ends the
// program's event loop, and no window of the program is left.
TEST_F(MainWindowTest, ExitEndsTheProgramAlsoWithTheHelpWindowOpen) {
    auto& w = startedWindow();
    w.show();
    const auto helpWindow = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "tolvane_help_window")
                return window;
        return static_cast<QWidget*>(nullptr);
    };
    bool helpShown = false;
    QTimer::singleShot(0, [&] {
        actions().helpContentsAction.trigger();
        helpShown = helpWindow() && helpWindow()->isVisible();
        actions().quitAction.trigger();
    });
    // A generous bound, not a measure: the loop ends at once when it ends at
    // all. The timer ends with the test, so it never fires into a later one.
    bool stillRunning = false;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&stillRunning] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    bound.start(30000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(helpShown);
    EXPECT_FALSE(stillRunning) << "the program went on with its main window closed";
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(helpWindow());
    EXPECT_FALSE(helpWindow()->isVisible());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(MainWindowTest, DialogsOpenOverTheWindowAndExitClosesIt) {
    auto& w = startedWindow();
    auto& a = actions();
    for (QAction* action : {&a.settingsAction, &a.aboutDialog, &a.options})
        action->trigger();
    EXPECT_EQ(m_dialogs, (QStringList{"tolvane::project::settings::SettingsDialog",
                                      "tolvane::gui::dialog::About", "tolvane::gui::option::Dialog"}));
    a.showTemplateSelectorAction.trigger();
    settle();
    // Once when the window came, once asked for.
    EXPECT_EQ(m_demonstrationOffers, 2);

    w.show();
    a.quitAction.trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(project(), nullptr);
}

} // namespace
} // namespace mainwindow_testing
