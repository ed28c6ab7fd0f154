/*
 * Tests the undoable device commands, first one by one and then through the editing methods of
 * Device, Project and the plug-and-play interface. The fixture writes names, values and object
 * addresses into one string, and comparing such strings shows whether undo and redo restore the
 * same objects. Further tests check that failed or refused edits leave no entry on the undo stack,
 * and that structural edits are blocked during a simulation.
 */
#include "../../document/tests/ProjectFixture.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "testing/CapturedLog.h"
#include "tolvane/device/DeviceTypeRegistry.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/actions/AddDeviceDynamicActorVariant.h"
#include "tolvane/project/actions/AddDeviceDynamicVariable.h"
#include "tolvane/project/actions/AddDeviceInstance.h"
#include "tolvane/project/actions/RemoveDeviceDynamicActorVariant.h"
#include "tolvane/project/actions/RemoveDeviceDynamicVariable.h"
#include "tolvane/project/actions/RemoveDeviceInstance.h"
#include "tolvane/project/actions/RenameDeviceDynamicVariable.h"
#include "tolvane/project/actions/RenameDeviceInstance.h"
#include "tolvane/project/actions/SetDeviceDynamicActorVariantDisplayName.h"

#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace actions = tolvane::project::actions;
using orvogen::device::model::DeviceInstance;
using tolvane::project::Device;
using tolvane::project::DevicePtr;
using tolvane::project::Project;

// Looks up a core device type by its XML id. Most callers use the result at once, so the id must
// be registered; the board test checks for null first.
std::shared_ptr<orvogen::device::model::DeviceType> deviceType(const char* xmlId) {
    return orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(util::XmlString(xmlId));
}

// A project with one "Generic" device, "Lab", which already has the dynamic
// input "a" and the unit variant "sum".
class DeviceCommands : public project_testing::ProjectTest {
protected:
    // The setup goes straight to the project and the core instead of pushing commands. The undo
    // stack is still empty when a test starts, so the first command a test pushes has index 0.
    DeviceCommands() {
        const auto instance =
            deviceType("Generic")->createDeviceInstance(m_core.get(), util::XmlString("Lab"));
        m_device = Device::create(instance, &m_project);
        m_project.addDevice(m_device);
        instance->addDynamicVariable("a", util::XmlString("int32"), DeviceInstance::Input);
        instance->addDynamicActorVariant(util::XmlString("sum"), util::XmlString("ZEB GmbH Addition"), {}, {},
                                         nullptr, true, true, {}, util::XmlString("Sum"), 0, nullptr);
    }

    // Everything the device commands change, with the identity of every
    // object, so that undo and redo are seen to move the same objects.
    std::string state() const {
        // An object created anew under an old name would print another address, so the comparison
        // fails even if the names and values match.
        std::ostringstream text;
        text << "gui:";
        // The project's list and the core's list are both printed, because adding or removing a
        // device has to change the two together.
        for (const DevicePtr& device : m_project.devices())
            text << ' ' << device.get() << '=' << device->deviceInstance()->instanceName().toStdString();
        text << " core:";
        for (const auto& instance : m_core->deviceInstances())
            text << ' ' << instance.get();
        // Variables and units are taken from "Lab" alone. A second device such as "Bench" shows up
        // just in the two device lists.
        const auto& lab = *m_device->deviceInstance();
        text << " inputs:";
        for (const auto& [name, variable] : lab.inputs())
            text << ' ' << name << '@' << variable.get() << '=' << variable->read().toString();
        text << " outputs:";
        for (const auto& [name, variable] : lab.outputs())
            text << ' ' << name << '@' << variable.get();
        text << " units:";
        for (const auto& [name, descriptor] : lab.dynamicActorVariants())
            text << ' ' << name.toStdString() << '@' << descriptor.get() << '='
                 << descriptor->getGuiInfo().m_name.toStdString();
        return text.str();
    }

    DevicePtr m_device;
};

// One row of the parameterised test: the name of the case, the expected command id and text, and a
// factory. The command is built inside the test because it needs the fixture's device and project,
// which do not exist yet when the rows are set up.
struct DeviceCommandCase {
    const char* name;
    // The number expected from the command's id(), not the input or output kind that some commands
    // take.
    int kind;
    const char* text;
    std::function<QUndoCommand*(const DevicePtr& lab, Project& project)> make;
};

class EachDeviceCommand : public DeviceCommands, public ::testing::WithParamInterface<DeviceCommandCase> {};

// Undo gives back exactly the state before the first redo, and every later
// redo exactly the state after it, with the same objects.
TEST_P(EachDeviceCommand, UndoAndRedoMoveBetweenTheSameTwoStates) {
    const DeviceCommandCase& command = GetParam();
    const std::string before = state();
    // Pushing runs the first redo. The test stops here if that fails, since the lines below need
    // an entry at index 0.
    ASSERT_TRUE(m_project.push(command.make(m_device, m_project)));
    EXPECT_EQ(stack().text(0).toStdString(), command.text);
    EXPECT_EQ(stack().command(0)->id(), command.kind);
    const std::string after = state();
    // A command that changed nothing would pass all the comparisons in the loop, so a difference
    // is required first.
    EXPECT_NE(after, before);
    // The first redo may create objects where later ones reinsert them. The second round checks
    // that undo also works after a reinsertion.
    for (int round = 0; round < 2; ++round) {
        stack().undo();
        EXPECT_EQ(state(), before);
        stack().redo();
        EXPECT_EQ(state(), after);
    }
}

// Builds a second "Generic" device for the project without calling addDevice(), which is left to
// the redo of AddDeviceInstance.
DevicePtr otherDevice(Project& project, const char* name) {
    const auto instance =
        deviceType("Generic")->createDeviceInstance(project.orvogenProject().get(), util::XmlString(name));
    return Device::create(instance, &project);
}

// The device texts say "Generic" although the instances are called "Lab" and "Bench", because such
// a device shows the name of its type. Cases that remove or rename rely on the input "a" and the
// unit "sum" from the fixture.
INSTANTIATE_TEST_SUITE_P(
    DeviceCommands, EachDeviceCommand,
    ::testing::Values(
        DeviceCommandCase{"AddDevice", 6, "Add device \"Generic\".",
                          [](const DevicePtr&, Project& project) {
                              return new actions::AddDeviceInstance(otherDevice(project, "Bench"));
                          }},
        DeviceCommandCase{
            "RemoveDevice", 7, "Remove device \"Generic\".",
            [](const DevicePtr& lab, Project&) { return new actions::RemoveDeviceInstance(lab); }},
        DeviceCommandCase{
            "RenameDevice", 4, "Rename device \"Generic\" to \"Shop\".",
            [](const DevicePtr& lab, Project&) { return new actions::RenameDeviceInstance(lab, "Shop"); }},
        DeviceCommandCase{"AddInput", 13, "Add input \"b\".",
                          [](const DevicePtr& lab, Project&) {
                              return new actions::AddDeviceDynamicVariable(lab, "b", "double", 0);
                          }},
        DeviceCommandCase{"AddOutput", 13, "Add output \"q\".",
                          [](const DevicePtr& lab, Project&) {
                              return new actions::AddDeviceDynamicVariable(lab, "q", "int32", 1);
                          }},
        DeviceCommandCase{"AddOtherKind", 13, "Add variable \"r\".",
                          [](const DevicePtr& lab, Project&) {
                              // Kind 7 is neither input nor output. The text calls it a variable,
                              // and the core stores it as an output.
                              return new actions::AddDeviceDynamicVariable(lab, "r", "int32", 7);
                          }},
        DeviceCommandCase{"RemoveInput", 14, "Remove input \"a\".",
                          [](const DevicePtr& lab, Project&) {
                              return new actions::RemoveDeviceDynamicVariable(lab, "a", 0);
                          }},
        DeviceCommandCase{"RenameInput", 15, "Rename input \"a\" to \"c\".",
                          [](const DevicePtr& lab, Project&) {
                              return new actions::RenameDeviceDynamicVariable(lab, "a", "c", 0);
                          }},
        DeviceCommandCase{"AddUnit", 10, "Add unit \"diff\".",
                          [](const DevicePtr& lab, Project&) {
                              // "diff" is the name the unit is found by, "Diff" the actor name and
                              // "Difference" the display name.
                              return new actions::AddDeviceDynamicActorVariant(
                                  lab, "diff", "ZEB GmbH Addition", true, false, "Diff", "Difference");
                          }},
        DeviceCommandCase{"RemoveUnit", 11, "Remove unit \"sum\".",
                          [](const DevicePtr& lab, Project&) {
                              return new actions::RemoveDeviceDynamicActorVariant(lab, "sum");
                          }},
        DeviceCommandCase{"RenameUnit", 12, "Rename unit \"sum\" to \"Total\".",
                          [](const DevicePtr& lab, Project&) {
                              // Just the display name changes to "Total"; the unit is still found
                              // as "sum". The fixture's state prints both, so the change is
                              // visible.
                              return new actions::SetDeviceDynamicActorVariantDisplayName(lab, "sum",
                                                                                          "Total");
                          }}),
    [](const ::testing::TestParamInfo<DeviceCommandCase>& info) { return std::string(info.param.name); });

// A "Generic" device shows its type's name, never its instance's: renaming
// goes by the instance's own name.
TEST_F(DeviceCommands, RenamingToATakenNameKeepsTheNameTheCoreGave) {
    const auto lab = m_device->deviceInstance();
    m_project.push(new actions::AddDeviceInstance(otherDevice(m_project, "Bench")));
    m_project.push(new actions::RenameDeviceInstance(m_device, "Bench"));
    // "Bench" is taken, so the core gives "Bench (2)". The command reads that name back after
    // setting it, and the second redo then asks for "Bench (2)" directly.
    EXPECT_EQ(lab->instanceName().toStdString(), "Bench (2)");
    stack().undo();
    EXPECT_EQ(lab->instanceName().toStdString(), "Lab");
    stack().redo();
    EXPECT_EQ(lab->instanceName().toStdString(), "Bench (2)");
}

// A removal the core refused (a block still uses the device) leaves the
// device in the project; undoing it must not list the device twice.
TEST_F(DeviceCommands, AddingADeviceTheProjectHoldsKeepsItOnce) {
    // The fixture has already added the device, so this is the second add, as when
    // RemoveDeviceInstance is undone after a refusal.
    m_project.addDevice(m_device);
    EXPECT_EQ(m_project.devices(), QList<DevicePtr>{m_device});
}

// Three edits that cannot succeed: the input "a" exists already, and there is no output or unit
// called "none". Each logs one complaint, and none stays on the stack.
TEST_F(DeviceCommands, AFailingFirstRedoLeavesTheStackAsItWas) {
    const testing_support::CapturedLog log;
    EXPECT_FALSE(m_device->addInput("a", "int32"));
    m_device->removeOutput("none");
    m_device->removeActorVariant("none");
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(log.complaints().size(), 3u);
}

// Runs seven edits through Device and expects seven entries, then walks the whole stack back and
// forth.
TEST_F(DeviceCommands, ThePlugInsEditsBecomeOneUndoStepEach) {
    EXPECT_TRUE(m_device->addInput("b", "int32"));
    EXPECT_TRUE(m_device->addOutput("q", "double"));
    m_device->renameInput("b", "c");
    m_device->removeOutput("q");
    EXPECT_TRUE(m_device->addActorVariant("diff", "ZEB GmbH Addition", true, true, "Diff", "Difference"));
    m_device->setActorVariantDisplayName("diff", "Delta", true);
    m_device->removeActorVariant("sum");
    EXPECT_EQ(stack().count(), 7);
    EXPECT_TRUE(m_device->deviceInstance()->getInput("c"));
    EXPECT_FALSE(m_device->deviceInstance()->hasDynamicActorVariant(util::XmlString("sum")));
    const std::string edited = state();
    // Index 0 undoes all seven edits in reverse order, so the rename from "b" to "c" is taken back
    // before the input itself is removed.
    stack().setIndex(0);
    EXPECT_FALSE(m_device->deviceInstance()->getInput("c"));
    EXPECT_FALSE(m_device->deviceInstance()->hasDynamicActorVariant(util::XmlString("diff")));
    // Going to index 7 replays them in order. The state must match down to the addresses, so the
    // commands have to reuse the objects they made the first time.
    stack().setIndex(7);
    EXPECT_EQ(state(), edited);
}

// Devices, their dynamic variables and units must not come or go under a
// running simulation; values, properties and display names may change.
TEST_F(DeviceCommands, StructuralEditsAreRefusedWhileASimulationRuns) {
    m_project.setMode(Project::SimulationMode);
    const std::string before = state();
    const testing_support::CapturedLog log;
    EXPECT_FALSE(m_device->addInput("b", "int32"));
    m_device->removeInput("a");
    m_device->renameInput("a", "c");
    EXPECT_FALSE(m_device->addActorVariant("diff", "ZEB GmbH Addition", true, true, "Diff", "Difference"));
    m_device->removeActorVariant("sum");
    // Adding by type id returns the new device, and null when the project refuses.
    EXPECT_EQ(m_project.addDevice(deviceType("Generic")->getId()), nullptr);
    EXPECT_EQ(state(), before);
    // A refused edit leaves no entry, so there is nothing to undo once the simulation has ended.
    EXPECT_EQ(stack().count(), 0);

    // The same unit that could not be removed above can still get another display name, and that
    // edit is pushed as usual.
    m_device->setActorVariantDisplayName("sum", "Total", true);
    EXPECT_EQ(stack().count(), 1);
}

// The edit is made while editing is allowed, and then the mode changes. Permission depends on the
// mode at the moment of asking, not on the mode in which the command was pushed.
TEST_F(DeviceCommands, UndoOfAStructuralEditWaitsForTheSimulationToEnd) {
    m_device->addInput("b", "int32");
    m_project.setMode(Project::SimulationMode);
    QString reason;
    // This just asks whether the command may run and fills in the reason; it does not undo
    // anything.
    EXPECT_FALSE(m_project.isActionPermitted(stack().command(0), reason));
    EXPECT_EQ(reason, "Action not permitted while program is running");
    m_project.setMode(Project::EditingMode);
    EXPECT_TRUE(m_project.isActionPermitted(stack().command(0), reason));
}

using AddDeviceByType = project_testing::ProjectTest;

// Adding by type id builds the device, names it and pushes a single command, so one undo takes
// back the whole edit.
TEST_F(AddDeviceByType, NamesTheDeviceAfterItsTypeAndUndoesInOneStep) {
    QSignalSpy added(&m_project, &Project::deviceAdded);
    const DevicePtr generic = m_project.addDevice(deviceType("Generic")->getId());
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(m_project.devices(), QList<DevicePtr>{generic});
    EXPECT_EQ(
        generic->deviceInstance()->instanceName().toQString(),
        tolvane::device::DeviceTypeRegistry::singleton().translatedName(deviceType("Generic")->getId()));
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_TRUE(m_project.devices().isEmpty());
    // The core keeps its own list of instances. Undo must clear the device from there too, not
    // just from the project's list.
    const auto& held = m_core->deviceInstances();
    EXPECT_EQ(std::find(held.begin(), held.end(), generic->deviceInstance()), held.end());
    stack().redo();
    // The same Device object returns, not a new one of the same type.
    EXPECT_EQ(m_project.devices(), QList<DevicePtr>{generic});
}

// The first board is accepted and the second gives null without an entry. A "Generic" device can
// still be added, which makes two devices and two entries.
TEST_F(AddDeviceByType, RefusesOnlyASecondBoard) {
    const auto board = deviceType("Trenvik Vesk");
    // The type is dereferenced on the next line, so the test must stop here if it is not
    // registered.
    ASSERT_NE(board, nullptr);
    ASSERT_NE(m_project.addDevice(board->getId()), nullptr);
    EXPECT_EQ(m_project.addDevice(board->getId()), nullptr);
    EXPECT_NE(m_project.addDevice(deviceType("Generic")->getId()), nullptr);
    EXPECT_EQ(m_project.devices().size(), 2);
    EXPECT_EQ(stack().count(), 2);
}

// The board's plug-and-play adds and removes devices through the same
// undoable edits.
TEST_F(AddDeviceByType, PlugAndPlayGoesThroughTheUndoStack) {
    // This interface hands out core instances, while the project lists Device objects, so the
    // checks compare instances.
    tolvane::device::PlugAndPlayProject& devices = m_project.plugAndPlay();
    const auto instance = devices.addDevice(deviceType("Generic")->getId());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(devices.deviceInstances(), std::vector<tolvane::device::DeviceInstancePtr>{instance});
    devices.removeDevice(instance);
    EXPECT_TRUE(devices.deviceInstances().empty());
    EXPECT_EQ(stack().count(), 2);
    // Index 1 is the removal. The instance's name fits the text because a device added by type id
    // is named after its type, which is also the name a "Generic" device shows.
    EXPECT_EQ(stack().text(1), "Remove device \"" + instance->instanceName().toQString() + "\".");
    // Undoes just the removal, so the device added by the first entry is back as the same
    // instance.
    stack().undo();
    EXPECT_EQ(devices.deviceInstances(), std::vector<tolvane::device::DeviceInstancePtr>{instance});
}

} // namespace
