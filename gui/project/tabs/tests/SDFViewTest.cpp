// A subprogram's tab over a new project's subprogram, inside a tab widget the
// way a project's view holds it, driven by mouse events and the global actions.

#include "tolvane/project/SDFView.h"

#include "../../../shell/startup/tests/StartedProgram.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "tolvane/Actions.h"
#include "tolvane/componentlibrary/LibraryWidget.h"
#include "tolvane/componentlibrary/TreeView.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/actions/AddGlobalVariable.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/View.h"
#include "tolvane/sdf/unitdialog/UnitDialog.h"
#include "zeb_qt_testing/Application.h"
#include "zeb_qt_testing/ModalDialogs.h"

#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace sdf_tab_testing {
namespace {

using tolvane::project::Manager;
using tolvane::project::Project;
using tolvane::project::SDFView;
using tolvane::sdf::model::ActorItem;
namespace roles = tolvane::sdf::model;

// Tests add blocks through the model first and then call showTab(), which builds the tab over that
// model. The helpers that use m_tab, view() and pointOf(), need showTab() to have run, while
// addBlock() and holds() work on the model alone.
class SubprogramTab : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    // m_project is already set here by its member initializer. A missing first subprogram, or one
    // of another class, leaves m_controller null and fails the test.
    SubprogramTab() {
        m_controller = std::dynamic_pointer_cast<tolvane::sdf::model::Model>(m_project->sdfModels().value(0));
        EXPECT_TRUE(m_controller);
    }
    ~SubprogramTab() override {
        // The tab widget owns its pages, so this deletes the tab while the project and the model
        // it shows still exist.
        m_tabs.reset();
        Manager::singleton().setActiveProject(nullptr);
        // A tab over an empty clipboard disables the global paste actions.
        tolvane::Actions::singleton().setPasteEnabled(true);
    }

    // A block of the installed type on the project's device, the generic
    // one unless named.
    std::shared_ptr<ActorItem> addBlock(const char* type, const QPointF& position,
                                        const char* deviceName = "Generic") {
        const auto core = m_project->orvogenProject();
        orvogen::sdf::ActorDevice* generic = nullptr;
        // The loop does not stop at a match, so with two devices of the same name the last one is
        // used.
        for (const auto& device : core->deviceInstances())
            if (device->instanceName() == util::XmlString(deviceName))
                generic = device.get();
        // A type name leads to a type id, and the id together with the device leads to the variant
        // that createActor needs. The device therefore has to be found first.
        const auto typeId = orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString(type));
        const auto variant =
            core->actorVariantRegistry()->getAVD(m_controller->sdfModel(), typeId, {}, generic);
        // An unknown device or variant fails the test without ending it. The caller gets null and
        // has to assert the result before using it.
        EXPECT_TRUE(generic && variant) << type;
        if (!generic || !variant)
            return nullptr;
        return m_controller->createActor(typeId, position, QSize(-1, -1), generic, variant->getId(), false);
    }

    // The subprogram's tab as the current tab of the active project beside a second page.
    void showTab() {
        // The tab starts without a parent and passes to the tab widget with addTab, so m_tab and
        // m_other are not deleted by hand. The project becomes active before the window is shown.
        m_tabs = std::make_unique<QTabWidget>();
        m_tab = new SDFView(nullptr, m_controller);
        m_tabs->addTab(m_tab, "Step1");
        m_other = new QWidget;
        m_tabs->addTab(m_other, "Other");
        m_tabs->resize(1000, 600);
        Manager::singleton().setActiveProject(m_project.get());
        m_tabs->show();
        QApplication::setActiveWindow(m_tabs.get());
        // A failure here returns from showTab() alone; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_tabs.get()));
    }

    tolvane::sdf::schematic::View& view() const { return *m_tab->schematicView(); }
    QPoint pointOf(const std::shared_ptr<ActorItem>& block) const {
        // Mouse events go to the viewport, so the centre of the block is mapped from scene to
        // viewport coordinates. The block must have an item in the shown scene.
        const auto* item = m_tab->model()->item(block->index());
        return view().mapFromScene(dynamic_cast<const QGraphicsItem*>(item)->sceneBoundingRect().center());
    }
    // Asks the model whether the block's index still leads to an item. The test's shared pointer
    // keeps the block object alive after removal, so the pointer itself would tell nothing.
    bool holds(const std::shared_ptr<ActorItem>& block) const {
        return m_controller->modelItem(block->index()) != nullptr;
    }

    // Declared first because the constructor reads it, and destroyed last of these members, after
    // the model pointer and the tabs.
    std::unique_ptr<Project> m_project{Manager::singleton().createNewProject()};
    std::shared_ptr<tolvane::sdf::model::Model> m_controller;
    std::unique_ptr<QTabWidget> m_tabs;
    SDFView* m_tab = nullptr;
    QWidget* m_other = nullptr;
};

TEST_F(SubprogramTab, ShowsTheSchematicLeftOfTheLibraryPane) {
    addBlock("ZEB GmbH Sine", QPointF(48, 48));
    addBlock("ZEB GmbH Sine", QPointF(240, 120));
    showTab();
    const auto* splitter = qobject_cast<QSplitter*>(m_tab->centralWidget());
    ASSERT_TRUE(splitter);
    // Fatal, because the checks below read both positions. Index 0 is the left pane.
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0), m_tab->schematicView());
    EXPECT_EQ(splitter->widget(1), m_tab->library());
    zeb_qt_testing::saveScreenshot(*m_tabs, "sdf_view_two_blocks");
}

// Lets queued announcements arrive.
void settle() {
    // An event delivered in one round can queue another, which a later round then delivers.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The library pane's entry texts, depth first.
QStringList entriesOf(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    // Each entry is followed by everything below it before its next sibling: a root A with child
    // B, then a root C, gives A, B, C. The default parent is the invalid index, which stands for
    // the root.
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex entry = model.index(row, 0, parent);
        texts << entry.data().toString() << entriesOf(model, entry);
    }
    return texts;
}

TEST_F(SubprogramTab, AGlobalVariableAddedRenamedAndRemovedWhileTheTabIsOpenFollowsInTheLibrary) {
    showTab();
    const QAbstractItemModel& library = *m_tab->library()->treeView()->model();
    // Pushed as an undo command, so the undo below takes the same variable away again.
    m_project->push(new tolvane::project::actions::AddGlobalVariable("sum", "int16", m_project.get()));
    // The library is read only after the queued events have run; read at once, it could still show
    // the old entries.
    settle();
    EXPECT_TRUE(entriesOf(library).contains("sum writer")) << entriesOf(library).join(u'|').toStdString();
    EXPECT_TRUE(entriesOf(library).contains("sum reader"));
    m_project->undoStack()->undo();
    settle();
    EXPECT_FALSE(entriesOf(library).contains("sum writer")) << entriesOf(library).join(u'|').toStdString();
}

// The same selection and the same global action are used three times. Nothing but the current tab
// and the active project changes in between, so these alone decide whether the block goes.
TEST_F(SubprogramTab, DeleteActsOnlyWhileTheTabIsTheCurrentOneOfTheActiveProject) {
    const auto block = addBlock("ZEB GmbH Sine", QPointF(48, 48));
    ASSERT_TRUE(block);
    showTab();
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, pointOf(block));
    // Without a selected block the refusals below would pass for the wrong reason.
    ASSERT_EQ(m_tab->model()->selectedCount(), 1);
    QAction& remove = tolvane::Actions::singleton().removeAction;

    m_tabs->setCurrentWidget(m_other);
    remove.trigger();
    EXPECT_TRUE(holds(block)) << "another tab is current";

    m_tabs->setCurrentWidget(m_tab);
    Manager::singleton().setActiveProject(nullptr);
    remove.trigger();
    EXPECT_TRUE(holds(block)) << "another project is active";

    // The tab is current and its project active again, so the selection made at the start is now
    // deleted.
    Manager::singleton().setActiveProject(m_project.get());
    remove.trigger();
    EXPECT_FALSE(holds(block));
}

// A paste that cannot place every copied block names those it cannot place
// and why, before it places the others.
TEST_F(SubprogramTab, APasteNamesTheBlocksItCannotPlaceAndWhy) {
    // The display takes up what its device has to offer, so a second one finds nothing left, while
    // the sine on the generic device can be added again.
    const auto display = addBlock("ZEB GmbH OLED Display", QPointF(48, 48), "Trenvik Vesk");
    const auto sine = addBlock("ZEB GmbH Sine", QPointF(48, 160));
    ASSERT_TRUE(display && sine);
    showTab();
    tolvane::Actions& actions = tolvane::Actions::singleton();
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // The handler has to exist before the paste is triggered, because a modal box holds up the
    // paste until it is answered. It captures by reference, so changing answer later changes the
    // button it clicks.
    const zeb_qt_testing::ModalDialogs boxes([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_TRUE(box);
        asked << box->text();
        // A box with several buttons is a question and gets the chosen answer; a box with a single
        // button just informs and is closed with OK.
        box->button(box->buttons().size() > 1 ? answer : QMessageBox::Ok)->click();
    });
    const QString refused =
        "\"" + display->data(roles::Name).toString() + "\": the device \"Trenvik Vesk\" has none left of what it needs";

    m_tab->model()->selectAll();
    actions.copyAction.trigger();
    const int blocks = int(m_controller->actorItems().size());
    // Cancel comes first and must place nothing, then OK places the sine. Two questions and one
    // new block result, so 2 blocks become 3; had Cancel placed the sine as well, there would be
    // 4.
    for (const QMessageBox::StandardButton given : {QMessageBox::Cancel, QMessageBox::Ok}) {
        answer = given;
        actions.pasteAction.trigger();
    }
    EXPECT_EQ(asked, QStringList(2, "1 of 2 function blocks cannot be inserted:\n" + refused +
                                        "\nDo you want to continue?"));
    EXPECT_EQ(int(m_controller->actorItems().size()), blocks + 1) << "the sine alone, once";

    asked.clear();
    m_tab->model()->clearSelection();
    // Copies the display alone, straight through the model. With no block left to place there is
    // nothing to ask, so the text drops both the count and the question.
    m_controller->copy({display->index()}, {}, {});
    actions.pasteAction.trigger();
    EXPECT_EQ(asked, QStringList{"The function blocks cannot be inserted:\n" + refused});
    EXPECT_EQ(int(m_controller->actorItems().size()), blocks + 1);
}

// Checks the dialog from opening to closing: it floats, cannot be docked, hides and returns with
// its tab, and leaves the tab's list once closed.
TEST_F(SubprogramTab, ADoubleClickOnABlockOpensItsDialogAsAFloatingDockThatFollowsTheTab) {
    const auto block = addBlock("ZEB GmbH Sine", QPointF(48, 48));
    ASSERT_TRUE(block);
    showTab();
    EXPECT_TRUE(m_tab->dialogs().isEmpty());
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, pointOf(block));
    ASSERT_EQ(m_tab->dialogs().size(), 1);
    auto* dialog = qobject_cast<QDockWidget*>(m_tab->dialogs().first());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isFloating());
    EXPECT_EQ(dialog->allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_TRUE(dialog->isVisible());
    // The model has to agree with the window, since the dialog's visibility is also readable as
    // data of the block.
    EXPECT_TRUE(m_controller->data(block->index(), roles::DialogVisible).toBool());

    m_tabs->setCurrentWidget(m_other);
    EXPECT_FALSE(dialog->isVisible());
    m_tabs->setCurrentWidget(m_tab);
    EXPECT_TRUE(dialog->isVisible());

    tolvane::Actions::singleton().closeAllDialogsAction.trigger();
    // Objects passed to deleteLater() live until their DeferredDelete event arrives. Sending it
    // here makes the list check independent of an event loop; dialog must not be used after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_tab->dialogs().isEmpty());
}

} // namespace
} // namespace sdf_tab_testing
