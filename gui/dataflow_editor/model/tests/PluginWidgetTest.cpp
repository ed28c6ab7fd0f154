/*
 * Checks how a block item gets widgets from a GUI plug-in library, shares that library with blocks
 * of its type and passes modes, values and transactions between widget and controller. The fixture
 * points the hold element's dialog at the tests' own library before it adds the block and restores
 * the installed name afterwards. This matters because the plug-in information belongs to the block
 * type in a process-wide registry, so a change left behind would reach later tests. The dialog is
 * observed from outside through the text of its named labels.
 */
#include "ControllerFixture.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/session/SimulationSession.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "util/PluginInfo.h"
#include "util/PluginLoader.h"

#include <QLabel>

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;

// The hold element's dialog comes from the tests' GUI plug-in library, its
// simulation from the installed block library.
class PluginWidgets : public ControllerTest {
protected:
    PluginWidgets() {
        // The loader is a singleton that outlives each fixture. The static makes the paths go in
        // once per process instead of once per test.
        static const bool searched = [] {
            util::PluginLoader::singleton().addGlobalSearchPath(testing_support::testPluginDir());
            util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
            return true;
        }();
        (void)searched;
        // The installed name must be read before the next call replaces it. The block is added
        // last so that it already meets the tests' library.
        m_installed = plugins()->getPluginLibraryName(util::XmlString("dialog"));
        plugins()->setPluginLibraryName(util::XmlString("dialog"),
                                        util::XmlString("dataflow_test_block_widgets"));
        hold = addBlock("ZEB GmbH Hold Element");
    }
    ~PluginWidgets() override {
        // Members are destroyed only after this body, so the pointer is dropped by hand before the
        // type gets its old library name back.
        hold.reset();
        plugins()->setPluginLibraryName(util::XmlString("dialog"), m_installed);
    }

    static std::shared_ptr<util::PluginInfo> plugins() {
        return orvogen::sdf::ActorTypeRegistry::singleton()
            .getType(util::XmlString("ZEB GmbH Hold Element"))
            ->getTypeInfo()
            ->getPluginInfo();
    }
    // The label must exist in the dialog under this object name, since the result of the search is
    // used without a check.
    static QString shown(QObject* dialog, const char* label) {
        return dialog->findChild<QLabel*>(QString::fromUtf8(label))->text();
    }

    std::shared_ptr<ActorItem> hold;

private:
    util::XmlString m_installed;
};

TEST_F(PluginWidgets, ABlockMakesOneDialogOnRequestAndANewOneOnceItIsGone) {
    EXPECT_TRUE(hold->data(HasDialog).toBool());
    EXPECT_EQ(hold->data(DialogLibrary).toString(), QStringLiteral("dataflow_test_block_widgets"));
    // The second argument decides whether a missing widget is made; with false the call only looks
    // one up.
    EXPECT_EQ(hold->widget("dialog", false), nullptr) << "nothing made before it is asked for";
    QObject* dialog = hold->widget("dialog", true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(hold->widget("dialog", true), dialog);
    EXPECT_EQ(hold->widget("dialog", false), dialog);
    EXPECT_EQ(hold->widget("schematic", true), nullptr) << "a view the plug-in does not offer";

    // The widget is deleted behind the item's back. The item must notice, or the next lookup would
    // return a dangling pointer.
    delete dialog;
    EXPECT_EQ(hold->widget("dialog", false), nullptr);
    QObject* again = hold->widget("dialog", true);
    // Not compared with the deleted dialog, because a new object may get the same address.
    ASSERT_NE(again, nullptr);
}

// The library is loaded, and its load logged, for the first block of the
// type only; every further block makes its dialogs from it all the same.
TEST_F(PluginWidgets, BlocksOfATypeShareItsLibraryLoadedOnce) {
    // Capturing starts after the fixture has added its hold element, so the library is loaded by
    // now and a further load would show up here.
    const testing_support::CapturedLog log;
    const auto second = addBlock("ZEB GmbH Hold Element");
    const auto third = addBlock("ZEB GmbH Hold Element");
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("Loading symbol"), std::string::npos) << line;
    EXPECT_TRUE(second->data(HasDialog).toBool());
    QObject* dialog = second->widget("dialog", true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(third->widget("dialog", true), dialog);
    EXPECT_NE(hold->widget("dialog", true), nullptr);
}

TEST_F(PluginWidgets, ABlockTypeWithoutAGuiPluginHasNoWidgets) {
    // Started before the block is added, so a complaint made while looking for a missing plug-in
    // would be caught as well.
    const testing_support::CapturedLog log;
    const auto sine = addBlock("ZEB GmbH Sine");
    EXPECT_FALSE(sine->data(HasDialog).toBool());
    EXPECT_EQ(sine->widget("dialog", true), nullptr);
    EXPECT_EQ(sine->widget("schematic", true), nullptr);
    EXPECT_TRUE(log.complaints().empty());
}

TEST_F(PluginWidgets, TheDialogHearsOfEveryChangeOfTheExecutionMode) {
    QObject* dialog = hold->widget("dialog", true);
    // The dialog appends each mode it hears, so "1 2" proves both the order and that each change
    // arrived once.
    project.setExecutionMode(plugin::gui::InterpretationMode);
    project.setExecutionMode(plugin::gui::CodeGenerationMode);
    EXPECT_EQ(shown(dialog, "modes"), QStringLiteral("1 2"));
}

TEST_F(PluginWidgets, TheDialogShowsTheValuesARunCollected) {
    const auto run = orvogen::sim::session::SimulationSession::create(
        m_core, std::make_shared<orvogen::sim::ManualClock>());
    QObject* dialog = hold->widget("dialog", true);
    ASSERT_NE(dialog, nullptr);
    const auto in = hold->actor()->getInConnector("input");
    for (float value : {1.f, 2.f, 3.f, 4.f, 5.f})
        EXPECT_TRUE(run->write(in.get(), zeb::core::variant::Variant(value), nullptr));
    // Polled once after all five writes, since the dialog adds the values of each update to those
    // it shows. It registered its input with 4, so of 1 to 5 the first is dropped.
    run->pollHistory();
    EXPECT_EQ(shown(dialog, "values"), QStringLiteral("2 3 4 5")) << "the four newest, as the dialog asked";
}

// A transaction the widget began ends when the widget goes, so that neither
// the undo stack nor the subprogram stays in it.
TEST_F(PluginWidgets, ATransactionLeftOpenEndsWithItsWidget) {
    QObject* dialog = hold->widget("dialog", true);
    // Begun on the item, which opens a macro and an update of the subprogram. Nothing here ends it
    // except the deletion below.
    hold->beginTransaction(QStringLiteral("Tune"));
    hold->writeInput("input", zeb::core::variant::Variant(3.f));
    const testing_support::CapturedLog log;
    delete dialog;
    EXPECT_EQ(controller->macroDepth(), 0);
    EXPECT_FALSE(subprogram->updatePending());
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Tune"));
    // The forgotten end is logged once. The capture begins after the write, so the complaint comes
    // from deleting the dialog.
    EXPECT_EQ(log.complaints().size(), 1u);
    // Run to show that the step closed in this way can still be undone and redone.
    stack().undo();
    stack().redo();
}

} // namespace
