// The main window's menus over the program's services: what each menu lists,
// how the Edit menu follows the selection, the Windows menu's dialog entries
// and the titles after a change of language.

#include "../../../gui/shell/startup/tests/StartedProgram.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/Actions.h"
#include "tolvane/gui/menu/Bar.h"
#include "tolvane/gui/menu/Edit.h"
#include "tolvane/gui/menu/Extras.h"
#include "tolvane/gui/menu/File.h"
#include "tolvane/gui/menu/Help.h"
#include "tolvane/gui/menu/Run.h"
#include "tolvane/gui/menu/View.h"
#include "tolvane/gui/menu/Window.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/SFCView.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"
#include "tolvane/sfc/model/actions/SetData.h"
#include "tolvane/sfc/schematic/Model.h"
#include "zeb/qt/UndoAction.h"
#include "zeb/qt/translation/Manager.h"
#include "zeb_qt_testing/Application.h"
#include "zeb_qt_testing/SignalLog.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>

namespace menu_testing {
namespace {

using tolvane::project::Manager;
namespace menu = tolvane::gui::menu;

// A menu's entries as texts: "-" for a separator, a submenu as its title with
// its entries in brackets.
QStringList entries(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else if (const QMenu* submenu = action->menu())
            texts << submenu->title() + u'[' + entries(*submenu).join(u'|') + u']';
        else
            texts << action->text();
    }
    return texts;
}

QString aboutText() {
    return QStringLiteral("&About %1...").arg(QCoreApplication::applicationName());
}

// The languages menu's entries: those the translation manager read.
QString languages() {
    QStringList names;
    for (const QAction* action : zeb::qt::translation::Manager::singleton().languageActions())
        names << action->text();
    return names.join(u'|');
}

class Menus : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    ~Menus() override {
        delete m_view;
        Manager::singleton().setActiveProject(nullptr);
    }

    // A new project, the active one, shown in its view (which owns it).
    tolvane::project::Project& openProject() {
        tolvane::project::Project* project = Manager::singleton().createNewProject();
        m_view = new tolvane::project::View(project);
        m_view->resize(900, 600);
        Manager::singleton().setActiveProject(project);
        return *project;
    }
    // The tab of the new project's first subprogram, made current.
    tolvane::project::SDFView& openSubprogramTab() {
        m_view->on_raiseView(
            std::dynamic_pointer_cast<orvogen::sdf::Model>(subprogramController()->program()));
        auto* tab = qobject_cast<tolvane::project::SDFView*>(m_view->currentWidget());
        EXPECT_TRUE(tab);
        return *tab;
    }
    std::shared_ptr<tolvane::sdf::model::Model> subprogramController() const {
        return std::dynamic_pointer_cast<tolvane::sdf::model::Model>(m_view->project()->sdfModels().value(0));
    }
    // A sine block on the project's generic device.
    std::shared_ptr<tolvane::sdf::model::ActorItem> addSine(const QPointF& position) {
        const auto controller = subprogramController();
        const auto core = m_view->project()->orvogenProject();
        orvogen::sdf::ActorDevice* generic = nullptr;
        for (const auto& device : core->deviceInstances())
            if (device->instanceName() == util::XmlString("Generic"))
                generic = device.get();
        const auto type =
            orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString("ZEB GmbH Sine"));
        const auto variant = core->actorVariantRegistry()->getAVD(controller->sdfModel(), type, {}, generic);
        EXPECT_TRUE(generic && variant);
        if (!generic || !variant)
            return nullptr;
        return controller->createActor(type, position, QSize(-1, -1), generic, variant->getId(), false);
    }

    // Opens the menu, runs `whileOpen` and closes it again.
    static void whileShown(QMenu& menu, const std::function<void()>& whileOpen) {
        menu.popup(QPoint(10, 10));
        whileOpen();
        menu.hide();
    }

    QMainWindow m_window;
    tolvane::project::View* m_view = nullptr;
};

TEST_F(Menus, TheBarHoldsTheSevenMenusInOrder) {
    auto* bar = new menu::Bar(&m_window);
    m_window.setMenuBar(bar);
    QStringList titles;
    for (const QAction* action : bar->actions())
        titles << action->menu()->title();
    EXPECT_EQ(titles, QStringList({"&Project", "&Edit", "&Run", "&View", "E&xtras", "&Windows", "&Help"}));
}

struct FixedMenu {
    const char* name;
    std::function<QMenu*(QWidget*)> make;
    QStringList entries;
};

TEST_F(Menus, TheMenusArrangeTheGlobalActionsInTheirOrder) {
    const std::vector<FixedMenu> menus = {
        {"Project",
         [](QWidget* parent) { return new menu::File(parent); },
         {"&New", "&Open...", "&Save", "Save &As...", "-", "&Close Tab", "-", "Se&ttings...", "-",
          "&Import[&Subprogram From Existing Project...]", "&Export[&Current Program...|&Project...]", "-",
          "&Recent Projects[]", "-", "E&xit"}},
        {"Run",
         [](QWidget* parent) { return new menu::Run(parent); },
         {"Si&mulation Mode", "&Code Generation Mode", "-", "&Start", "S&uspend", "&Terminate"}},
        {"View",
         [](QWidget* parent) { return new menu::View(parent); },
         {"Zoom in", "Zoom out", "-", "&Messages Window", "&Undo List", "-", "&Follow active subprogram", "-",
          "Show &Connector Values", "Show Connector &Descriptions", "-"}},
        {"Extras",
         [](QWidget* parent) { return new menu::Extras(parent); },
         {"&Preferences...", "-", "&Languages[" + languages() + "]"}},
        {"Help with the installed demonstration projects",
         [](QWidget* parent) { return new menu::Help(parent); },
         {"&Contents", "-", "&Demonstration projects...", "-", aboutText()}},
    };
    for (const FixedMenu& fixed : menus) {
        QMenu* shown = fixed.make(&m_window);
        EXPECT_EQ(entries(*shown), fixed.entries) << fixed.name;
    }
}

TEST_F(Menus, WithoutDemonstrationProjectsTheHelpMenuOffersNone) {
    const testing_support::TemporaryDirectory examples;
    QSettings settings;
    const QVariant installed = settings.value("examplesdir");
    settings.setValue("examplesdir", QString::fromStdString(examples.path().string()));
    const menu::Help help(&m_window);
    settings.setValue("examplesdir", installed);
    EXPECT_EQ(entries(help), QStringList({"&Contents", "-", aboutText()}));
}

TEST_F(Menus, TheRunMenuIsTheSameAfterTheProjectChanges) {
    const menu::Run run(&m_window);
    openProject();
    EXPECT_EQ(entries(run), QStringList({"Si&mulation Mode", "&Code Generation Mode", "-", "&Start",
                                         "S&uspend", "&Terminate"}));
}

TEST_F(Menus, ImportAndExportNeedAnActiveProject) {
    menu::File file(&m_window);
    const QList<QAction*> items = file.actions();
    QAction* import = items.at(9);
    QAction* exportAction = items.at(10);
    ASSERT_TRUE(import->menu() && exportAction->menu());

    whileShown(file, [&] {
        EXPECT_FALSE(import->menu()->isEnabled());
        EXPECT_FALSE(exportAction->menu()->isEnabled());
    });
    openProject();
    whileShown(file, [&] {
        EXPECT_TRUE(import->menu()->isEnabled());
        EXPECT_TRUE(exportAction->menu()->isEnabled());
    });
}

TEST_F(Menus, TheEditMenuShowsTheActiveProjectsUndoAndRedo) {
    const menu::Edit edit(&m_window);
    EXPECT_TRUE(edit.actions().isEmpty()) << "nothing before the first project change";
    tolvane::Actions& actions = tolvane::Actions::singleton();
    const auto expected = [&actions](QAction* undo, QAction* redo) {
        return QList<QAction*>{undo,
                               redo,
                               nullptr,
                               &actions.cutAction,
                               &actions.copyGlobalAction,
                               &actions.pasteAction,
                               &actions.removeAction,
                               nullptr,
                               &actions.selectAllGlobalAction,
                               &actions.clearSelectionGlobalAction};
    };
    const auto shown = [&edit] {
        QList<QAction*> items;
        for (QAction* action : edit.actions())
            items << (action->isSeparator() ? nullptr : action);
        return items;
    };

    tolvane::project::Project& project = openProject();
    EXPECT_EQ(shown(), expected(project.undoAction(), project.redoAction()));
    Manager::singleton().setActiveProject(nullptr);
    EXPECT_EQ(shown(), expected(&actions.undoAction, &actions.redoAction));
    EXPECT_EQ(entries(edit), QStringList({"&Undo", "&Redo", "-", "&Cut", "C&opy", "&Paste", "&Delete", "-",
                                          "Select &All", "C&lear Selection"}));
    EXPECT_FALSE(actions.undoAction.isEnabled());
    EXPECT_FALSE(actions.redoAction.isEnabled());
    EXPECT_FALSE(actions.undoAction.icon().isNull());
    EXPECT_FALSE(actions.redoAction.icon().isNull());
}

// Which of Paste, Cut, Copy and Delete the open Edit menu enables, and which
// are enabled once it is closed.
struct Enabling {
    const char* tab;
    bool select;
    bool fillClipboard;
    std::array<bool, 4> enabled;
    std::array<bool, 4> closed;
};

TEST_F(Menus, TheOpenEditMenuEnablesWhatTheSelectionAllowsAndClosedWhatTheTabOffers) {
    // The chart offers no clipboard, and delete only for what it can remove;
    // a subprogram offers Paste once there is something to paste.
    const std::vector<Enabling> cases = {
        {"chart", false, false, {false, false, false, false}, {false, false, false, false}},
        {"chart", true, false, {false, false, false, true}, {false, false, false, true}},
        {"dataflow", false, false, {false, false, false, false}, {false, true, true, true}},
        {"dataflow", true, false, {false, true, true, true}, {false, true, true, true}},
        {"dataflow", false, true, {true, false, false, false}, {true, true, true, true}},
        {"dataflow", true, true, {true, true, true, true}, {true, true, true, true}},
    };
    tolvane::Actions& actions = tolvane::Actions::singleton();
    const std::array<QAction*, 4> edits = {&actions.pasteAction, &actions.cutAction,
                                           &actions.copyGlobalAction, &actions.removeAction};
    for (const Enabling& c : cases) {
        const std::string name = std::string(c.tab) + (c.select ? " with" : " without") + " a selection" +
                                 (c.fillClipboard ? ", clipboard filled" : "");
        menu::Edit edit(&m_window);
        openProject();
        if (std::string(c.tab) == "chart") {
            auto* chart = qobject_cast<tolvane::project::SFCView*>(m_view->currentWidget());
            ASSERT_TRUE(chart) << name;
            // The chart keeps a selection of its own; a step can go.
            if (c.select) {
                QList<tolvane::sfc::model::ModelIndex> step;
                for (const auto& item : chart->model()->model()->items())
                    if (item->kind() == tolvane::sfc::model::ItemKind::Step && step.isEmpty())
                        step << item->index();
                ASSERT_EQ(step.size(), 1) << name;
                chart->model()->select(step);
            }
        } else {
            const auto block = addSine(QPointF(48, 48));
            ASSERT_TRUE(block) << name;
            QGraphicsScene* scene = openSubprogramTab().model().get();
            if (c.fillClipboard)
                subprogramController()->copy({block->index()}, {}, {});
            if (c.select) {
                const QList<QGraphicsItem*> items = scene->items();
                const auto selectable = std::find_if(items.begin(), items.end(), [](const QGraphicsItem* item) {
                    return item->flags().testFlag(QGraphicsItem::ItemIsSelectable);
                });
                ASSERT_NE(selectable, items.end()) << name;
                (*selectable)->setSelected(true);
            }
        }
        whileShown(edit, [&] {
            for (std::size_t i = 0; i < edits.size(); ++i)
                EXPECT_EQ(edits[i]->isEnabled(), c.enabled[i])
                    << name << ": " << edits[i]->text().toStdString();
        });
        for (std::size_t i = 0; i < edits.size(); ++i)
            EXPECT_EQ(edits[i]->isEnabled(), c.closed[i]) << name << ", closed: " << edits[i]->text().toStdString();
        delete m_view;
        m_view = nullptr;
    }
}

// A block copied in a subprogram can be pasted there, not on the chart: Paste
// follows the tab, also once the Edit menu was opened and closed on it.
TEST_F(Menus, PasteIsOfferedWhereTheClipboardsBlocksCanGo) {
    tolvane::Actions& actions = tolvane::Actions::singleton();
    menu::Edit edit(&m_window);
    openProject();
    const auto block = addSine(QPointF(48, 48));
    ASSERT_TRUE(block);
    openSubprogramTab();
    EXPECT_FALSE(actions.pasteAction.isEnabled());
    for (QGraphicsItem* item : openSubprogramTab().model()->items())
        if (item->flags().testFlag(QGraphicsItem::ItemIsSelectable))
            item->setSelected(true);
    actions.copyAction.trigger();
    ASSERT_FALSE(m_view->project()->isClipboardEmpty());
    EXPECT_TRUE(actions.pasteAction.isEnabled());

    m_view->setCurrentIndex(0);
    EXPECT_FALSE(actions.pasteAction.isEnabled()) << "on the chart";
    whileShown(edit, [] {});
    EXPECT_FALSE(actions.pasteAction.isEnabled()) << "on the chart, the Edit menu closed";
    EXPECT_FALSE(actions.pasteHereAction.isEnabled()) << "on the chart";

    openSubprogramTab();
    EXPECT_TRUE(actions.pasteAction.isEnabled()) << "back in the subprogram";
    EXPECT_TRUE(actions.pasteHereAction.isEnabled()) << "back in the subprogram";
}

TEST_F(Menus, TheWindowsMenuListsTheOpenDialogsAndActivatesTheChosenOne) {
    menu::Window window(&m_window);
    QAction& closeAll = tolvane::Actions::singleton().closeAllDialogsAction;
    openProject();
    whileShown(window, [] {});
    EXPECT_EQ(entries(window), QStringList({"Close All D&ialogs"}));
    EXPECT_FALSE(closeAll.isEnabled());

    std::vector<std::shared_ptr<tolvane::sdf::model::ActorItem>> blocks;
    for (int i = 0; i < 3; ++i)
        blocks.push_back(addSine(QPointF(48 + 160 * i, 48)));
    openSubprogramTab();
    m_view->show();
    for (const auto& block : blocks) {
        ASSERT_TRUE(block);
        subprogramController()->setData(block->index(), true, tolvane::sdf::model::DialogVisible);
    }
    const QList<QWidget*> dialogs = m_view->dialogs();
    ASSERT_EQ(dialogs.size(), 3);

    QMenu* dialogMenu = nullptr;
    whileShown(window, [&] {
        EXPECT_TRUE(closeAll.isEnabled());
        const QList<QAction*> items = window.actions();
        ASSERT_EQ(items.size(), 3);
        dialogMenu = items.at(2)->menu();
    });
    ASSERT_TRUE(dialogMenu);
    const QStringList expected = {"Close All D&ialogs", "-",
                                  "Dialogs[1 " + dialogs[0]->windowTitle() + "|2 " +
                                      dialogs[1]->windowTitle() + "|3 " + dialogs[2]->windowTitle() + "]"};
    EXPECT_EQ(entries(window), expected);
    EXPECT_FALSE(dialogs[1]->windowTitle().isEmpty());

    // Opening again lists the same dialogs once.
    whileShown(window, [] {});
    EXPECT_EQ(entries(window), expected);

    for (int chosen : {1, 2, 0}) {
        dialogMenu->actions().at(chosen)->trigger();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogs[chosen])) << chosen + 1;
    }
}

// What the user wrote shows in the menus as written: the "&" of a condition
// in the Edit menu's undo entry and of a block's name in the Windows menu is
// no mnemonic.
TEST_F(Menus, AnAmpersandTheUserWroteShowsAsWritten) {
    menu::Edit edit(&m_window);
    menu::Window window(&m_window);
    tolvane::project::Project& project = openProject();
    const auto chart = std::dynamic_pointer_cast<tolvane::sfc::model::Model>(project.sfcModel());
    ASSERT_TRUE(chart);
    tolvane::sfc::model::ModelItemPtr transition;
    for (const auto& item : chart->items())
        if (chart->data(item->index(), tolvane::sfc::model::DataRole::Condition).isValid())
            transition = item;
    ASSERT_TRUE(transition);
    const QString condition = QStringLiteral("a && (b < 2)");
    chart->execute(new tolvane::sfc::model::actions::SetData(
        *chart, transition, condition, tolvane::sfc::model::DataRole::Condition,
        QStringLiteral("Set transition condition to \"%1\"").arg(condition)));
    whileShown(edit, [] {});
    EXPECT_EQ(edit.actions().at(0)->iconText().toStdString(),
              "Undo Set transition condition to \"a && (b < 2)\"");

    const auto block = addSine(QPointF(48, 48));
    ASSERT_TRUE(block);
    subprogramController()->setData(block->index(), QStringLiteral("R&D"), tolvane::sdf::model::Name);
    openSubprogramTab();
    m_view->show();
    subprogramController()->setData(block->index(), true, tolvane::sdf::model::DialogVisible);
    ASSERT_EQ(m_view->dialogs().size(), 1);
    ASSERT_EQ(m_view->dialogs().front()->windowTitle(), "R&D");
    QMenu* dialogs = nullptr;
    whileShown(window, [&] { dialogs = window.actions().at(2)->menu(); });
    ASSERT_TRUE(dialogs);
    EXPECT_EQ(dialogs->actions().at(0)->iconText().toStdString(), "1 R&D");
}

TEST_F(Menus, AChangeOfLanguageRetitlesTheMenusAndTheUndoPlaceholdersWithoutRebuildingThem) {
    auto* bar = new menu::Bar(&m_window);
    m_window.setMenuBar(bar);
    const auto titles = [bar] {
        QStringList texts;
        for (const QAction* action : bar->actions()) {
            texts << action->menu()->title();
            for (const QAction* item : action->menu()->actions())
                if (item->menu())
                    texts << item->menu()->title();
        }
        return texts;
    };
    openProject();
    Manager::singleton().setActiveProject(nullptr);
    QList<QList<QAction*>> before;
    for (const QAction* action : bar->actions())
        before << action->menu()->actions();
    QMenu* edit = bar->actions().at(1)->menu();

    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(titles(), QStringList({"&Projekt", "&Importieren", "&Exportieren",
                                     "&Zuletzt geöffnete Projekte", "&Bearbeiten", "&Ausführen", "A&nsicht",
                                     "E&xtras", "&Sprachen", "&Fenster", "&Hilfe"}));
    EXPECT_EQ(edit->actions().at(0)->text(), "&Rückgängig");
    EXPECT_EQ(edit->actions().at(1)->text(), "&Wiederherstellen");
    QList<QList<QAction*>> after;
    for (const QAction* action : bar->actions())
        after << action->menu()->actions();
    EXPECT_EQ(after, before);

    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(titles(), QStringList({"&Project", "&Import", "&Export", "&Recent Projects", "&Edit", "&Run",
                                     "&View", "E&xtras", "&Languages", "&Windows", "&Help"}));
    EXPECT_EQ(edit->actions().at(0)->text(), "&Undo");
}

TEST_F(Menus, TheWindowsMenusDialogListIsRetitledToo) {
    menu::Window window(&m_window);
    openProject();
    const auto block = addSine(QPointF(48, 48));
    ASSERT_TRUE(block);
    openSubprogramTab();
    m_view->show();
    subprogramController()->setData(block->index(), true, tolvane::sdf::model::DialogVisible);
    zeb_qt_testing::useLanguage("de");
    whileShown(window, [] {});
    const QStringList shown = entries(window);
    zeb_qt_testing::useLanguage("en");
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(window.title(), "&Windows");
    EXPECT_EQ(shown[0], "Alle D&ialoge schließen");
    EXPECT_TRUE(shown[2].startsWith("Dialoge[1 ")) << shown[2].toStdString();
}

TEST_F(Menus, ScreenshotOfTheBarWithTheProjectMenuOpen) {
    openProject();
    auto* bar = new menu::Bar(&m_window);
    m_window.setMenuBar(bar);
    m_window.setCentralWidget(new QWidget);
    m_window.resize(640, 420);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    QMenu* file = bar->actions().at(0)->menu();
    bar->setActiveAction(bar->actions().at(0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));

    // The open menu is a window of its own: draw it over the window where it shows.
    QPixmap picture = m_window.grab();
    QPainter painter(&picture);
    painter.drawPixmap(m_window.mapFromGlobal(file->pos()), file->grab());
    painter.end();
    file->hide();
    QLabel shown;
    shown.setPixmap(picture);
    shown.resize(picture.size());
    zeb_qt_testing::saveScreenshot(shown, "menu_bar_project_menu");
}

} // namespace
} // namespace menu_testing
