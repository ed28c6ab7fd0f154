/*
 * Runs a single pass block in a simulation session and reads back, from a label in the block's
 * plug-in dialog, the values that reached it. Writes to the run reach the label at the next poll,
 * through the delegate. Once the model announces that its session changed, the delegate falls back
 * to the actor, and a flush brings in the edit value. The label's text grows with every refresh,
 * so each expectation contains the one before.
 */
#include "ProgramSessionTestSupport.h"
#include "orvogen/sdf/plugin/UnitDelegateImpl.h"
#include "orvogen/sim/session/SimulationSession.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitWidget.h"

#include <QApplication>
#include <QLabel>

namespace {

using namespace program_testing;
using orvogen::sdf::plugin::UnitDelegateImpl;
using orvogen::sim::session::SimulationSession;

// A program of one pass block whose dialog comes from the test GUI plug-in
// library, loaded as the front end loads it.
class GuiDelegateRunTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        passing = add(pass, "pass");
        project->addSDFModel(model);
        util::PluginLoader::singleton().load(util::XmlString("plugguiInterface"),
                                             util::XmlString("pluggui_test_plugin"),
                                             testing_support::testPluginDir(), module, library);
        // A fatal failure in SetUp keeps the test body from running, so the body can use the
        // interface without checking it.
        ASSERT_NE(library, nullptr);
    }

    static QString shown(const plugin::gui::UnitWidget& dialog) {
        // Needs a QLabel with the object name "values" somewhere below the dialog, since the
        // result of findChild is used directly.
        return dialog.findChild<QLabel*>(QStringLiteral("values"))->text();
    }

    std::shared_ptr<Actor> passing;
    util::PluginLoader::ModuleHandle module = nullptr;
    plugin::gui::Interface* library = nullptr;
};

TEST_F(GuiDelegateRunTest, ABlockDialogShowsWhatARunCollectedAtEveryPollAndTheEditValuesAfterIt) {
    int argc = 1;
    char name[] = "orvogen_sim_tests";
    char* argv[] = {name, nullptr};
    // Must exist before any widget is made. It keeps references to argc and argv, which therefore
    // are declared first and outlive it.
    const QApplication application(argc, argv);

    // Stored in the model before the run begins; this 9 comes back as the last number of the test.
    passing->getInConnector("x")->write(Variant(static_cast<std::int16_t>(9)));
    const auto run = SimulationSession::create(project, std::make_shared<orvogen::sim::ManualClock>());
    // Made during the run: the session answers the delegate's announcement.
    UnitDelegateImpl delegate(passing);
    EXPECT_NE(delegate.getSimCallback(), passing.get());
    const std::unique_ptr<plugin::gui::UnitWidget> dialog(
        library->loadUnitWidget("test.gauge", "dialog", delegate, false));
    ASSERT_NE(dialog, nullptr);

    const auto x = passing->getInConnector("x");
    // Five writes before one poll: the 1 is the oldest and drops out, which leaves 2 to 5.
    for (std::int16_t value : {1, 2, 3, 4, 5})
        EXPECT_TRUE(run->write(x.get(), Variant(value), nullptr));
    run->pollHistory();
    EXPECT_EQ(shown(*dialog), QStringLiteral("2 3 4 5")) << "the four newest values the dialog asked for";

    EXPECT_TRUE(run->write(x.get(), Variant(static_cast<std::int16_t>(6)), nullptr));
    run->pollHistory();
    EXPECT_EQ(shown(*dialog), QStringLiteral("2 3 4 5 6"));

    // The end of the run: the next refresh shows the value the model kept.
    model->notify(DataRole::ExecutionSessionChanged, model.get(), Variant());
    EXPECT_EQ(delegate.getSimCallback(), passing.get());
    // The notification has already switched the callback, but the label changes only with this
    // flush. It adds 9 and not 6, because the run's writes left the model's value alone.
    delegate.flush();
    EXPECT_EQ(shown(*dialog), QStringLiteral("2 3 4 5 6 9"));
}

} // namespace
