/*
 * Opens a block's floating dialog beside a schematic built on the same controller, then acts on
 * one of the three and checks what the others do. Changes made through the controller must reach
 * the dialog's title, visibility and height, while closing the dialog must be written back to the
 * block and the project's layout flag. The fixtures share the scene and one host window, and one
 * of them also redirects the hold element's plug-in library for as long as a test runs. Each test
 * ends its dialog itself, by deleting it or by closing it and delivering the deferred deletion.
 */
#include "tolvane/sdf/unitdialog/UnitDialog.h"

#include "DialogFixtures.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/ConnectorItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/ValueItem.h"
#include "tolvane/sdf/unitdialog/ActorView.h"
#include "util/PluginInfo.h"
#include "zeb_qt_testing/Application.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>

namespace {

using namespace dialog_testing;
using tolvane::project::settings::Skill;
using tolvane::sdf::unitdialog::ActorView;
using tolvane::sdf::unitdialog::UnitDialog;

// The dialogs float over a window of their own, as over a subprogram's tab,
// beside the subprogram's schematic.
class BlockDialogs : public BlockDialogTest {
protected:
    // The base fixture is constructed before this initializer runs, so the schematic can be built
    // on its controller; dialogs and model then work on the same blocks.
    BlockDialogs() : scene(tolvane::sdf::schematic::Model::create(controller)) {}

    // The caller ends the dialog, since a raw pointer is returned. The name becomes the block's
    // DialogObjectName; tests that open a single dialog at a time can leave the default.
    UnitDialog* openDialog(const std::shared_ptr<tolvane::sdf::model::ActorItem>& block,
                           const QString& name = QStringLiteral("dialog_1")) {
        auto* dialog = new UnitDialog(name, scene, block->index(), &m_window);
        dialog->setFloating(true);
        return dialog;
    }
    // The tabs of the plug-in widget and the tables, not the tables' own.
    static QTabWidget* formTabs(UnitDialog& dialog) {
        // StateWidget is a QTabWidget too, so tables standing alone in the form would be found
        // here and have to be skipped. Looking at direct children only keeps out tab widgets
        // nested deeper.
        for (auto* tabs : dialog.widget()->findChildren<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!qobject_cast<StateWidget*>(tabs))
                return tabs;
        // Null means that the form has no tabs of its own: it holds either the plug-in widget or
        // the tables, not both.
        return nullptr;
    }

    std::shared_ptr<tolvane::sdf::schematic::Model> scene;
    // Declared after the scene and therefore destroyed before it.
    QMainWindow m_window;
};

// The hold element's dialog comes from the tests' GUI plug-in library.
class BlockDialogsWithPlugin : public BlockDialogs {
protected:
    // The order matters: the search paths and the library name are in place before the block is
    // added, so that its dialog widget is looked up in the test library.
    BlockDialogsWithPlugin() {
        // The plug-in loader is a singleton that outlives the fixture. A static initializer runs
        // once per process, so later tests do not add the same paths again.
        static const bool searched = [] {
            util::PluginLoader::singleton().addGlobalSearchPath(testing_support::testPluginDir());
            util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
            return true;
        }();
        (void)searched;
        // Kept for the destructor: the type registry is shared by the whole process, and the test
        // library's name would otherwise stay set for later tests.
        m_installed = plugins()->getPluginLibraryName(util::XmlString("dialog"));
        plugins()->setPluginLibraryName(util::XmlString("dialog"),
                                        util::XmlString("dataflow_test_block_widgets"));
        hold = addBlock("ZEB GmbH Hold Element");
    }
    // The fixture lets go of its block first, while the test library is still the registered one,
    // and only then puts the former name back.
    ~BlockDialogsWithPlugin() override {
        hold.reset();
        plugins()->setPluginLibraryName(util::XmlString("dialog"), m_installed);
    }
    static std::shared_ptr<util::PluginInfo> plugins() {
        return orvogen::sdf::ActorTypeRegistry::singleton()
            .getType(util::XmlString("ZEB GmbH Hold Element"))
            ->getTypeInfo()
            ->getPluginInfo();
    }
    // Finds the widget an open dialog has made and does not make one: after the dialog is deleted
    // the same call gives null. Call it only after openDialog.
    QWidget* holdWidget() const { return qobject_cast<QWidget*>(hold->widget("dialog", false)); }

    std::shared_ptr<tolvane::sdf::model::ActorItem> hold;

private:
    util::XmlString m_installed;
};

// One skill level and the tab titles the form must show at that level.
struct FormCase {
    int level;
    QStringList tabs; // empty: the plug-in widget alone
};

class DialogForms : public BlockDialogsWithPlugin, public ::testing::WithParamInterface<FormCase> {};

// At the medium level the list is empty, so the plug-in widget must sit directly in the form
// without tabs or tables. At the other levels it is tab 0 and the tables are tab 1.
TEST_P(DialogForms, ShowThePluginWidgetAndTheTablesByTheSkillLevel) {
    setSkills(GetParam().level);
    UnitDialog* dialog = openDialog(hold);
    ASSERT_TRUE(dialog->hasBlockWidget());
    QTabWidget* tabs = formTabs(*dialog);
    if (GetParam().tabs.isEmpty()) {
        EXPECT_EQ(tabs, nullptr);
        EXPECT_EQ(dialog->findChild<StateWidget*>(), nullptr);
        EXPECT_EQ(holdWidget()->parentWidget(), dialog->widget());
    } else {
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabTexts(*tabs), GetParam().tabs);
        EXPECT_EQ(tabs->tabPosition(), QTabWidget::West);
        EXPECT_EQ(tabs->widget(0), holdWidget());
        EXPECT_NE(qobject_cast<StateWidget*>(tabs->widget(1)), nullptr);
    }
    // Deleted before the last check, which asks the block whether it still holds a widget.
    delete dialog;
    EXPECT_EQ(hold->widget("dialog", false), nullptr) << "the widget goes with its dialog";
}

INSTANTIATE_TEST_SUITE_P(Levels, DialogForms,
                         ::testing::Values(FormCase{Skill::SKILL_ANY, {"Simple", "Advanced"}},
                                           FormCase{Skill::SKILL_MEDIUM, {}},
                                           FormCase{Skill::SKILL_ADVANCED, {"Simple", "Advanced"}}));

// The title is set after the dialog has opened, so the tab takes it over only when translate()
// runs. The second tab keeps its own name.
TEST_F(BlockDialogsWithPlugin, NameTheFirstTabAfterThePluginWidgetsTitle) {
    UnitDialog* dialog = openDialog(hold);
    holdWidget()->setWindowTitle(QStringLiteral("Hold"));
    dialog->translate();
    EXPECT_EQ(tabTexts(*formTabs(*dialog)), (QStringList{"Hold", "Advanced"}));
    delete dialog;
}

// The medium level hides the tables beside a plug-in widget, but here they are all the form has,
// so they stay. The level still shows in the tables: the type column is gone and one column
// remains.
TEST_F(BlockDialogs, ShowTheTablesAloneForABlockWithoutPluginWidget) {
    setSkills(Skill::SKILL_MEDIUM);
    const auto pid = addBlock("PXR Discrete PID Controller");
    UnitDialog* dialog = openDialog(pid);
    EXPECT_FALSE(dialog->hasBlockWidget());
    EXPECT_EQ(formTabs(*dialog), nullptr);
    auto* tables = dialog->findChild<StateWidget*>();
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tabTexts(*tables), (QStringList{"Inputs", "Outputs", "Internal state"}));
    EXPECT_EQ(tableOn(*tables, QStringLiteral("Inputs"))->columnCount(), 1);
    delete dialog;
}

TEST_F(BlockDialogs, ShowTheTypesNameAndTheBlocksNameAndFollowARename) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    UnitDialog* dialog = openDialog(pid, QStringLiteral("pid_dialog"));
    EXPECT_EQ(dialog->windowTitle(), pid->data(tolvane::sdf::model::Name).toString());
    QStringList labels;
    // The dialog is not shown in this test, so isVisible() would be false for every label.
    // isHidden() is true only for labels hidden explicitly, which are the ones to leave out.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->isHidden())
            labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Discrete PID Controller")))
        << labels.join(QLatin1Char('|')).toStdString();

    // Opening the dialog has already recorded its name and visibility in the block, without a call
    // to show().
    EXPECT_EQ(pid->data(tolvane::sdf::model::DialogObjectName).toString(), QStringLiteral("pid_dialog"));
    EXPECT_TRUE(pid->data(tolvane::sdf::model::DialogVisible).toBool());
    controller->setData(pid->index(), QStringLiteral("Speed control"), tolvane::sdf::model::Name);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Speed control"));
    delete dialog;
}

TEST_F(BlockDialogs, ClosingHidesTheBlocksDialogInTheLayoutOnly) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    QPointer<UnitDialog> dialog = openDialog(pid);
    dialog->show();
    // Both the undo stack and the layout flag are reset after opening, so what is checked below
    // comes from close() alone: the layout changes, but nothing becomes undoable.
    stack().clear();
    project.setLayoutModified(false);
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(pid->data(tolvane::sdf::model::DialogVisible).toBool());
    EXPECT_TRUE(pid->data(tolvane::sdf::model::DialogObjectName).toString().isEmpty());
    EXPECT_TRUE(project.isLayoutModified());
    EXPECT_EQ(stack().count(), 0);
    // deleteLater() only posts an event, and no event loop runs here to deliver it. Sending it by
    // hand lets the QPointer show that the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "a closed dialog deletes itself";
}

// The opposite direction to closing by hand: the change comes from the model. The dialog is hidden
// within setData(), while its deletion still waits for the posted event.
TEST_F(BlockDialogs, CloseWhenTheBlockHidesItsDialog) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    QPointer<UnitDialog> dialog = openDialog(pid);
    dialog->show();
    controller->setData(pid->index(), false, tolvane::sdf::model::DialogVisible);
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

// A taller block picture grows the dialog upwards: its bottom edge stays.
TEST_F(BlockDialogs, GrowAndShrinkUpwardsWithTheBlocksPicture) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    UnitDialog* dialog = openDialog(pid);
    dialog->setGeometry(200, 200, 300, 400);
    dialog->show();
    // Read back after show(), because the window system may place the window differently from what
    // was asked.
    const QRect before = dialog->geometry();
    project.setLayoutModified(false);

    // The slot takes the change in height, not the new height. From a top of 200 and a height of
    // 400, a change of 30 gives a top of 170 and a height of 430, with the bottom still at 599.
    dialog->on_actorView_heightChanged(30);
    EXPECT_EQ(dialog->geometry().top(), before.top() - 30);
    EXPECT_EQ(dialog->geometry().bottom(), before.bottom());
    EXPECT_TRUE(project.isLayoutModified()) << "a move changes the layout";
    // The dialog must not keep a fixed height from the resize, or the user could no longer change
    // it.
    EXPECT_EQ(dialog->minimumHeight(), 0);
    EXPECT_EQ(dialog->maximumHeight(), QWIDGETSIZE_MAX);

    dialog->on_actorView_heightChanged(-30);
    EXPECT_EQ(dialog->geometry(), before);
    delete dialog;
}

// The picture is the schematic's block itself: showing one more summand
// makes it taller, and the dialog grows upwards with it.
TEST_F(BlockDialogs, FollowTheBlockInItsPicture) {
    const auto addition = addBlock("ZEB GmbH Addition", QPointF(300, 120));
    UnitDialog* dialog = openDialog(addition);
    dialog->setGeometry(200, 300, 420, 300);
    dialog->show();
    auto* view = dialog->findChild<ActorView*>();
    ASSERT_NE(view, nullptr);
    auto* item = dynamic_cast<tolvane::sdf::schematic::ActorItem*>(scene->item(addition->index()));
    ASSERT_NE(item, nullptr);
    // The view shows the block's bounding rectangle, widened by 40 on either side and moved from
    // item to scene coordinates. Its height adds 20, so a block 100 high gets a view of 120.
    EXPECT_EQ(view->sceneRect(), item->boundingRect().adjusted(-40, 0, 40, 0).translated(item->scenePos()));
    EXPECT_EQ(view->height(), static_cast<int>(item->boundingRect().height()) + 20);

    // Takes the first input the schematic does not show yet; the test needs such a spare summand
    // to make the block taller.
    tolvane::sdf::schematic::ConnectorItem* hidden = nullptr;
    for (auto* connector : item->inputs())
        if (!hidden && !connector->isVisible())
            hidden = connector;
    ASSERT_NE(hidden, nullptr);
    QSignalSpy changes(view, &ActorView::heightChanged);
    const QRect before = dialog->geometry();
    const int heightBefore = view->height();
    // One change in the model runs through the whole chain: the connector appears, the block
    // grows, the view emits heightChanged once with the difference, and the dialog moves its top
    // edge by it.
    controller->setData(hidden->index(), true, tolvane::sdf::model::Displayed);
    ASSERT_EQ(changes.count(), 1);
    const int change = changes.at(0).at(0).toInt();
    EXPECT_GT(change, 0);
    EXPECT_EQ(view->height(), heightBefore + change);
    EXPECT_EQ(dialog->geometry().top(), before.top() - change);
    EXPECT_EQ(dialog->geometry().bottom(), before.bottom());

    // Hiding the summand again must give exactly the opposite difference, so that no drift is left
    // in the dialog's geometry.
    controller->setData(hidden->index(), false, tolvane::sdf::model::Displayed);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1).at(0).toInt(), -change);
    EXPECT_EQ(dialog->geometry(), before);
    delete dialog;
}

// A drag of the block in the schematic does not repaint its picture.
TEST_F(BlockDialogs, HoldThePictureWhileTheBlockIsDragged) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    UnitDialog* dialog = openDialog(pid);
    auto* view = dialog->findChild<ActorView*>();
    ASSERT_NE(view, nullptr);
    auto* item = dynamic_cast<tolvane::sdf::schematic::ActorItem*>(scene->item(pid->index()));
    ASSERT_NE(item, nullptr);
    // The signal is emitted directly in place of a real mouse press; the release below must switch
    // the updates on again, or the picture would stay frozen.
    emit item->leftMouseButtonToggled(true);
    EXPECT_FALSE(view->updatesEnabled());
    emit item->leftMouseButtonToggled(false);
    EXPECT_TRUE(view->updatesEnabled());
    delete dialog;
}

TEST_F(BlockDialogs, OfferTheBlocksHelpOnTheButtonAndOnARightClick) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    UnitDialog* dialog = openDialog(pid);
    dialog->show();
    QSignalSpy helped(&help(), &QAction::triggered);
    auto* button = dialog->findChild<QToolButton*>(QStringLiteral("helpButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(helped.count(), 1);
    EXPECT_EQ(help().text(), QStringLiteral("Help on ") + pid->data(tolvane::sdf::model::HelpKey).toString());

    // The point lies near the form's corner. The menu is a direct child of the dialog and holds
    // the same help action as the button, not a copy.
    QTest::mouseClick(dialog->widget(), Qt::RightButton, {}, QPoint(2, 2));
    auto* menu = dialog->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions(), (QList<QAction*>{&help()}));
    delete dialog;
}

TEST_F(BlockDialogsWithPlugin, LeaveARightClickOnThePluginWidgetToTheWidget) {
    UnitDialog* dialog = openDialog(hold);
    dialog->show();
    // Arranged before the click, since a popup run by the plug-in widget itself could hold up
    // mouseClick() until it closes.
    closePopupSoon();
    QTest::mouseClick(holdWidget(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(dialog->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    delete dialog;
}

// A summand typed as 1.6 and stepped down by the arrow key is 0.6 for the
// block, its value box and its table, not 0.6000000000000001.
TEST_F(BlockDialogsWithPlugin, AStepInAnOperandFieldGivesTheBlockTheDecimalValue) {
    const auto addition = addBlock("ZEB GmbH Addition");
    scene->setShowData(true);
    UnitDialog* dialog = openDialog(addition);
    dialog->resize(560, 300);
    dialog->show();
    QCoreApplication::processEvents();
    // Takes the first spin box found; the checks below rely on it belonging to "summand1".
    auto* field = dialog->findChild<QDoubleSpinBox*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("1.6"));
    // Return commits 1.6 first, so that the arrow key steps from the typed value. In binary
    // floating point 1.6 - 1 is not exactly 0.6, hence the comparison of texts.
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Down);
    const auto summand = addition->inputIndex("summand1");
    EXPECT_EQ(controller->data(summand, tolvane::sdf::model::ValueText).toString(), QStringLiteral("0.6"));
    auto* connector = dynamic_cast<tolvane::sdf::schematic::ConnectorItem*>(scene->item(summand));
    ASSERT_NE(connector, nullptr);
    ASSERT_NE(connector->valueItem(), nullptr);
    EXPECT_EQ(connector->valueItem()->text(), QStringLiteral("0.6"));
    formTabs(*dialog)->setCurrentIndex(1);
    QCoreApplication::processEvents();
    zeb_qt_testing::saveScreenshot(*dialog, "block_dialog_addition_stepped");
    delete dialog;
}

// Pictures of the dialogs of real blocks, to look at.
TEST_F(BlockDialogs, Screenshots) {
    // Nothing is expected of the pictures here. The four blocks differ in their inputs and state,
    // and each dialog is deleted before the next opens under the same default name.
    const auto pid = addBlock("PXR Discrete PID Controller");
    const auto constant = addBlock("ZEB GmbH Constant");
    const auto deltaT = addBlock("HNT DeltaT");
    const auto addition = addBlock("ZEB GmbH Addition");
    for (const auto& [block, name] :
         {std::pair{pid, "block_dialog_pid"}, std::pair{constant, "block_dialog_constant"},
          std::pair{deltaT, "block_dialog_deltat"}, std::pair{addition, "block_dialog_addition"}}) {
        UnitDialog* dialog = openDialog(block);
        dialog->resize(560, 260);
        dialog->show();
        QCoreApplication::processEvents();
        zeb_qt_testing::saveScreenshot(*dialog, name);
        delete dialog;
    }
}

// Kept apart from the other pictures because the hold element's widget needs the fixture that sets
// its plug-in library.
TEST_F(BlockDialogsWithPlugin, Screenshot) {
    UnitDialog* dialog = openDialog(hold);
    dialog->resize(420, 220);
    dialog->show();
    QCoreApplication::processEvents();
    zeb_qt_testing::saveScreenshot(*dialog, "block_dialog_hold_element");
    delete dialog;
}

} // namespace
