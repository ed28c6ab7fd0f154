/*
 * Drives the GUI device from both ends: through its own calls, and through news announced by the
 * core instance beneath it. GuiDevice registers a device type from an XML text and lets the test
 * plug-in supply the dialog, while DeviceWithBlocks reads a whole project in which blocks use the
 * device. Results are read from the plug-in's label and property, the project's undo stack, signal
 * spies and the captured log. The registry and the plug-in loader are singletons shared by the
 * tests, so the fixture takes its type out again.
 */
#include "tolvane/project/Device.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "plugin/gui/DeviceWidget.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/LargeProjects.h"
#include "testing/ProjectFiles.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/project/DialogWrapper.h"
#include "tolvane/project/Project.h"
#include "util/PluginLoader.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QThread>
#include <QUndoStack>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

using tolvane::project::Device;
using tolvane::project::DevicePtr;
using tolvane::project::Project;

// The plug-in compares the type it is asked for with "Test Meter", so this id and the string in
// the plug-in must stay equal. "level" and "range" are the only variables declared, which is what
// makes "gain" an unknown name in the tests.
constexpr const char* meterDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<dev:device xmlns:dev="http://tolvane.invalid/schema/device"
            xmlns:md="http://tolvane.invalid/schema/model"
            xmlns:var="http://tolvane.invalid/schema/variable"
            xmlns:plugin="http://tolvane.invalid/schema/plugin"
            xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
            xsi:schemaLocation="http://tolvane.invalid/schema/device device.xsd"
            dev:id="Test Meter" dev:toplevel="true">
  <dev:inputs/>
  <dev:outputs><dev:output var:type="double" var:varname="level"/></dev:outputs>
  <dev:state/>
  <dev:config><dev:configvar var:type="int32" var:varname="range"/></dev:config>
  <dev:subdevices/>
  <dev:provides/>
  <dev:units/>
  <dev:plugins>
    <dev:plugin plugin:type="dialog" plugin:library="tolvane_lib_test_device_plugin"/>
  </dev:plugins>
  <dev:guiinfo><dev:description><dev:name>Test Meter</dev:name></dev:description></dev:guiinfo>
</dev:device>
)";

// A device of the type "Test Meter", whose GUI plug-in is the tests' own
// library, in a GUI project.
class GuiDevice : public ::testing::Test {
protected:
    // Runs once, before the first fixture object is constructed, so the tables and the plug-in
    // directory are in place when a test parses the description or asks for a widget.
    static void SetUpTestSuite() {
        project_file::loadInstalledTables(testing_support::stagedDataDir());
        util::PluginLoader::singleton().addGlobalSearchPath(testing_support::testPluginDir());
    }

    GuiDevice() {
        const auto file = m_directory.path() / "TestMeter.xml";
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // parser below reads a complete file.
        std::ofstream(file) << meterDescription;
        util::XmlSerializer serializer;
        const auto document = project_file::parse(serializer, file);
        m_type = types().loadDeviceType(document->getDocumentElement(), file);
        types().addDeviceType(m_type->getId(), m_type->getXmlId(), m_type);
        m_project.setOrvogenProject(m_core);
        m_instance = m_type->createDeviceInstance(m_core.get(), util::XmlString("Meter"));
        m_core->addDeviceInstance(m_instance);
        m_device = Device::create(m_instance, &m_project);
    }
    ~GuiDevice() override {
        // Members are destroyed only after this body has run. Without the explicit reset the
        // device would still exist while its type is taken out of the registry.
        m_device.reset();
        types().removeDeviceType(m_type->getId(), m_type->getXmlId());
    }

    static orvogen::device::model::DeviceTypeRegistry& types() {
        return orvogen::device::model::DeviceTypeRegistry::singleton();
    }
    // The device hands out the wrapper window, and the plug-in's own widget sits inside it.
    // Casting to a reference makes a dialog of another class throw std::bad_cast instead of
    // yielding a null pointer.
    static QWidget& meter(QWidget* dialog) {
        return *dynamic_cast<tolvane::project::DialogWrapper&>(*dialog).pluginWidget();
    }
    // Finds the label by the object name the plug-in gives it, as the plug-in's dialog class is
    // not visible here.
    static QString shown(QWidget* dialog) { return meter(dialog).findChild<QLabel*>("values")->text(); }

    testing_support::TemporaryDirectory m_directory;
    util::XmlSerializer m_running;
    // Destruction runs in reverse order of declaration, so the GUI project goes before this
    // reference to the core project is released.
    std::shared_ptr<orvogen::model::Project> m_core = orvogen::model::Project::create();
    Project m_project;
    std::shared_ptr<orvogen::device::model::DeviceType> m_type;
    std::shared_ptr<orvogen::device::model::DeviceInstance> m_instance;
    DevicePtr m_device;
};

TEST_F(GuiDevice, ItsDialogIsMadeOnceInAWindowAndShowsTheValuesWrittenThroughTheDevice) {
    QWidget* dialog = m_device->widget("dialog", true);
    ASSERT_NE(dialog, nullptr);
    // Asking again with true must return the existing window, not a second one.
    EXPECT_EQ(m_device->widget("dialog", true), dialog);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowTitle(), "Meter");

    m_device->writeOutput("level", zeb::core::variant::Variant(2.5));
    EXPECT_EQ(m_project.undoStack()->count(), 1);
    // The dialog appends what its history of "level" holds when it is updated. One value was
    // written, so the label goes from empty to "2.5".
    m_device->updateGui();
    EXPECT_EQ(shown(dialog), "2.5");
    dialog->resize(240, 120);
    zeb_qt_testing::saveScreenshot(*dialog, "device_dialog_window");

    // The test plug-in ignores all three arguments, so their values have no bearing on the result.
    const QList<QAction*> actions = m_device->libraryActions("key", "text", false);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.front()->text(), "Calibrate");

    // Closed by the user: the next request makes a new one.
    delete dialog;
    // With false nothing is created, so null shows that the device has noticed the deletion and
    // does not return the old pointer.
    EXPECT_EQ(m_device->widget("dialog", false), nullptr);
    QWidget* again = m_device->widget("dialog", true);
    ASSERT_NE(again, nullptr);
    // The new dialog has not been updated yet, and the 2.5 shown by its predecessor is not carried
    // over.
    EXPECT_EQ(shown(again), "");
}

TEST_F(GuiDevice, AViewThePlugInDoesNotOfferLeavesNothingBehind) {
    EXPECT_EQ(m_device->widget("toolbar", true), nullptr);
    // The failed request above must not have left an empty wrapper that this lookup would find.
    EXPECT_EQ(m_device->widget("toolbar", false), nullptr);
}

TEST_F(GuiDevice, WritesOfUnknownVariablesPushNothing) {
    const testing_support::CapturedLog log;
    m_device->writeConfigVariable("gain", zeb::core::variant::Variant(3));
    m_device->writeOutput("gain", zeb::core::variant::Variant(3));
    // Two writes, one complaint: the unknown config variable is reported, while the unknown output
    // is passed over silently.
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Error: Config variable with name \"gain\" is not defined"});
    EXPECT_EQ(m_project.undoStack()->count(), 0);
}

// A transaction the device's widget began ends when the widget goes, so that
// the project's undo stack does not stay inside it.
TEST_F(GuiDevice, ATransactionLeftOpenEndsWithItsWidget) {
    QWidget* dialog = m_device->widget("dialog", true);
    // Transactions are begun on the plug-in's widget, not on the wrapper around it.
    auto& widget = dynamic_cast<plugin::gui::DeviceWidget&>(meter(dialog));
    widget.beginTransaction(QStringLiteral("Calibrate"));
    widget.writeConfigVariable("range", zeb::core::variant::Variant(3));
    QUndoStack& stack = *m_project.undoStack();
    // QUndoStack reports that it cannot undo while a macro is being composed, even though a value
    // has already been written.
    EXPECT_FALSE(stack.canUndo()) << "inside the transaction";
    // Created after the write, so that it captures just what deleting the dialog logs.
    const testing_support::CapturedLog log;
    delete dialog;
    EXPECT_TRUE(stack.canUndo()) << "the transaction was ended";
    // The write lies inside the transaction, so the stack holds one entry bearing the
    // transaction's name.
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.text(0), QStringLiteral("Calibrate"));
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Warning: A plug-in of device \"Meter\" left a transaction open; it is ended."});
    stack.undo();
    // Read from the core instance, to show that undo reaches the stored value: 0 before the write,
    // 3 after it, 0 again here.
    EXPECT_EQ(m_instance->readConfigVariable("range").toString(), "0");
    stack.redo();
    EXPECT_EQ(m_instance->readConfigVariable("range").toString(), "3");
}

// An end without a beginning closes nothing and adds nothing to the stack.
TEST_F(GuiDevice, AnEndWithoutABeginningIsRefused) {
    QUndoStack& stack = *m_project.undoStack();
    const testing_support::CapturedLog log;
    m_device->endTransaction();
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Warning: A plug-in of device \"Meter\" ended a transaction it had not begun."});
    EXPECT_EQ(stack.count(), 0);
    // An ordinary write afterwards must arrive as a single undoable entry, which shows that the
    // refused end left the stack usable.
    m_device->writeConfigVariable("range", zeb::core::variant::Variant(2));
    EXPECT_TRUE(stack.canUndo());
    ASSERT_EQ(stack.count(), 1);
}

// The core instance tells its news in the thread that changed it; the
// device's widgets hear them in the GUI thread.
TEST_F(GuiDevice, NewsFromAWorkerThreadReachTheWidgetsInTheGuiThread) {
    QWidget* dialog = m_device->widget("dialog", true);
    QSignalSpy connected(m_device.get(), &Device::connected);
    const testing_support::CapturedLog log;
    std::thread worker([this] {
        m_instance->notify(orvogen::observer::DataRole::DeviceConnected, m_instance.get(),
                           zeb::core::variant::Variant());
    });
    // Joining first means that the notification is over and the spy can be read without a race.
    worker.join();
    // QSignalSpy is connected directly and so counts in the worker thread, before any event is
    // processed. The widget's property is still unset at this point, as its call waits for the GUI
    // thread.
    EXPECT_EQ(connected.count(), 1);
    EXPECT_FALSE(meter(dialog).property("connectedIn").isValid());

    // Delivers the waiting call. The plug-in then stores the thread it runs in, which must be the
    // application's.
    QCoreApplication::processEvents();
    EXPECT_EQ(meter(dialog).property("connectedIn").value<QObject*>(), QApplication::instance()->thread());
    const auto& lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Note: Connected to device \"Meter\"."), lines.end());
}

// The generic device of a project whose subprogram holds blocks on it.
class DeviceWithBlocks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    DeviceWithBlocks() {
        const auto document = project_file::parseText(
            m_running,
            large_projects::projectFile({.subprograms = large_projects::mainSubprogram(large_projects::additionChain(3))}));
        m_core = project_file::read(*document);
        m_project.setOrvogenProject(m_core);
        // The tests rely on the project having an instance of this name; otherwise m_instance
        // would stay null.
        for (const auto& device : m_core->deviceInstances())
            if (device->instanceName() == util::XmlString("Generic"))
                m_instance = device;
        m_device = Device::create(m_instance, &m_project);
    }
    ~DeviceWithBlocks() override { m_device.reset(); }

    util::XmlSerializer m_running;
    std::shared_ptr<orvogen::model::Project> m_core;
    Project m_project;
    std::shared_ptr<orvogen::device::model::DeviceInstance> m_instance;
    DevicePtr m_device;
};

// The device hears its instance, not what the blocks on it and their
// connectors announce: those would otherwise each keep a copy of its
// subscriptions.
TEST_F(DeviceWithBlocks, HearsItsInstanceButNotTheBlocksOnIt) {
    QSignalSpy renamed(m_device.get(), &Device::nameChanged);
    QSignalSpy messages(m_device.get(), &Device::messageReceived);
    // These two announcements by the instance itself prove that the spies work. Without them,
    // counts that stay unchanged further down would show nothing.
    m_instance->setInstanceName(util::XmlString("Bench"));
    EXPECT_EQ(renamed.count(), 1);
    m_instance->notify(orvogen::observer::DataRole::DeviceMessagePosted, m_instance.get(),
                       zeb::core::variant::Variant(std::make_pair(plugin::plugin::DataRole(), zeb::core::variant::Variant(1))));
    EXPECT_EQ(messages.count(), 1);

    const auto graph = (*m_core->getSDFModelsBegin())->getSDFGraph();
    const auto& block = graph->getActor(*boost::vertices(graph->getGraph()).first);
    // Makes sure that the block really belongs to this device, or its silence would be no
    // evidence.
    ASSERT_EQ(block->getDeviceInstance(), m_instance.get());
    const auto connector = block->getInConnector("summand1");
    ASSERT_TRUE(connector);
    using Observable = Device::ObservableType;
    // The casts to the common base let one loop send the same two roles from the block and from
    // its connector.
    for (Observable* sender : {static_cast<Observable*>(block.get()), static_cast<Observable*>(connector.get())}) {
        sender->notify(orvogen::observer::DataRole::DeviceInstanceRenamed, sender, zeb::core::variant::Variant());
        sender->notify(orvogen::observer::DataRole::DeviceMessagePosted, sender,
                       zeb::core::variant::Variant(std::make_pair(plugin::plugin::DataRole(), zeb::core::variant::Variant(2))));
    }
    // Still 1 from the instance's own news; a device that also heard both other senders would
    // bring each count to 3.
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(messages.count(), 1);
}

} // namespace
