/*
 * Checks what a new project contains and how it deals with an unknown device type. The chart is
 * turned into a list of short texts by chartItems(), so that its order, links and time slices can
 * be compared in one go. Signal spies count the devices as they are added, and a captured log
 * holds the error for the unknown type. The fixture sets the controllers in its constructor,
 * before a test calls createPlainProject().
 */
#include "../../document/tests/ProjectFixture.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "testing/CapturedLog.h"
#include "tolvane/project/Device.h"
#include "zeb/qt/UndoAction.h"
#include "zeb_qt_testing/Application.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tolvane::project::Project;
using Texts = std::vector<std::string>;

// A new project with the test's stand-ins for the editors' controllers, from
// empty settings: a new step takes the default period of the settings.
class NewProject : public zeb_qt_testing::SettingsTest {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    NewProject() { Project::setProgramControllers(m_controllers); }
    // The body of the destructor runs before the members are destroyed, so the controllers are
    // already withdrawn when m_project goes.
    ~NewProject() override { Project::setProgramControllers(nullptr); }

    // The chart's items in chart order, each as its kind and its text.
    static Texts chartItems(const orvogen::sfc::Model& chart) {
        Texts items;
        // The walk ends at the item without a next one. A jump is written down but not followed,
        // so the loop back to Init does not make this endless.
        for (auto item = chart.getRootItem(); item; item = item->getNext()) {
            // Each item is tried as step, transition and jump in turn; an item of another kind
            // would be left out, which the size check in the test would reveal.
            if (auto* step = dynamic_cast<orvogen::sfc::SFCSimple*>(item.get())) {
                const auto subprogram = step->getSDFModel();
                items.push_back(
                    "step " + step->getName().toStdString() +
                    (subprogram ? " runs " + subprogram->getName().toStdString() : std::string()) +
                    " every " + std::to_string(step->getTimeSlice().toSeconds()));
            } else if (auto* transition = dynamic_cast<orvogen::sfc::SFCTransition*>(item.get())) {
                items.push_back("transition " + transition->getExprStr().toStdString());
            } else if (auto* jump = dynamic_cast<orvogen::sfc::SFCJump*>(item.get())) {
                // The cast to a reference throws std::bad_cast if the destination is not a simple
                // step, which fails the test.
                items.push_back("jump to " +
                                dynamic_cast<orvogen::sfc::SFCSimple&>(*jump->getJumpDestination())
                                    .getName()
                                    .toStdString());
            }
        }
        return items;
    }

    util::XmlSerializer m_running;
    std::shared_ptr<project_testing::StandInControllers> m_controllers =
        std::make_shared<project_testing::StandInControllers>();
    Project m_project;
};

TEST_F(NewProject, HasAChartThatRunsStep1AndTheStandardDevicesAndNothingToUndo) {
    // The spy has to be in place before the project is filled, or the three signals would be
    // missed.
    QSignalSpy added(&m_project, &Project::deviceAdded);
    m_project.createPlainProject();

    const auto core = m_project.orvogenProject();
    ASSERT_EQ(core->getSFCModelCount(), 1u);
    const auto& chart = *orvogen::model::Project::sfcModelFromIterator(core->getSFCModelsBegin());
    Texts items = chartItems(chart);
    ASSERT_EQ(items.size(), 5u);
    // The second transition keeps the default condition.
    EXPECT_EQ(items[3].rfind("transition ", 0), 0u);
    // Only the start of this text is checked above; cutting it down to the kind keeps the
    // comparison below independent of the default condition.
    items[3] = "transition";
    EXPECT_EQ(items, (Texts{"step Init every 0.000000", "transition true",
                            "step Step1 runs Step1 every 0.000000", "transition", "jump to Init"}));
    ASSERT_EQ(core->getSDFModelCount(), 1u);
    // The editors' controllers came for the chart and the subprogram.
    EXPECT_TRUE(m_project.sfcModel());
    EXPECT_EQ(m_controllers->made, 1);

    const auto devices = m_project.devices();
    ASSERT_EQ(devices.size(), 3);
    EXPECT_EQ(devices[0]->deviceInstance()->deviceType()->getXmlId().toStdString(), "Generic");
    EXPECT_EQ(devices[1]->deviceInstance(), core->variableDevice());
    EXPECT_EQ(devices[2]->deviceInstance()->deviceType()->getXmlId().toStdString(), "Trenvik Vesk");
    ASSERT_EQ(added.count(), 3);
    // The signals must come in list order, each with the pointer to the device at the same index.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(added.at(i).at(0).value<tolvane::project::Device*>(), devices[i].get());
    EXPECT_EQ(devices[1]->name(), "Variables");

    // The whole content is there, yet the project counts as empty and unmodified, with nothing to
    // undo.
    EXPECT_EQ(m_project.undoStack()->count(), 0);
    EXPECT_TRUE(m_project.isEmpty());
    EXPECT_FALSE(m_project.isModified());
    EXPECT_FALSE(m_project.undoAction()->isEnabled());
}

TEST_F(NewProject, AMissingDeviceTypeIsLoggedAndLeftOut) {
    // The standard devices are added before the log and the spy start, so both see only the call
    // with the unknown type.
    m_project.createPlainProject();
    const testing_support::CapturedLog log;
    QSignalSpy added(&m_project, &Project::deviceAdded);
    m_project.addInitialDeviceInstance(util::XmlString("Abacus"));
    EXPECT_EQ(log.complaints(),
              Texts{"Error: Unable to retrieve Abacus device type! Make sure the device library provides a "
                    "toplevel device with the name \"Abacus\"!"});
    EXPECT_EQ(added.count(), 0);
    // The three standard devices are still there and no fourth has joined them.
    EXPECT_EQ(m_project.devices().size(), 3);
}

} // namespace
