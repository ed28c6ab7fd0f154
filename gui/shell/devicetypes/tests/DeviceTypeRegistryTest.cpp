/*
 * Tests the GUI device type registry against small device descriptions written to a temporary
 * directory and against the installed ones. The fixture loads the types in the test's thread, so
 * translations and icons are ready as soon as describe returns. Plug-and-play messages are sent
 * from a worker thread instead and take effect only when a QSignalSpy waits and runs the event
 * loop. OpenProject stands in for the project front end and records what the registry asks of it.
 */
#include "tolvane/device/DeviceTypeRegistry.h"

#include "../../../dataflow_editor/types/tests/RegistryFixture.h"
#include "orvogen/device/model/DeviceHost.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/device/model/ProjectDevices.h"
#include "orvogen/model/Project.h"
#include "testing/BuildTree.h"
#include "testing/ProjectFiles.h"
#include "tolvane/sdf/UnitTranslations.h"
#include "util/XmlSerializer.h"
#include "zeb/core/variant/Variant.h"
#include "zeb/qt/translation/Manager.h"
#include "zeb_qt_testing/Application.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QThread>
#include <thread>

using orvogen::device::model::DeviceInstance;
using orvogen::observer::DataRole;
using tolvane::device::DeviceInstancePtr;
using tolvane::device::DeviceTypeRegistry;
using tolvane::device::PlugAndPlayProject;
using tolvane_testing::rowsOf;
using tolvane_testing::rowsOfFile;
using tolvane_testing::translationsBlock;
using tolvane_testing::writeImage;

namespace {

// The attributes complete the root's start tag and the content follows the guiinfo element; both
// are inserted as raw XML, unescaped. Every description names the icon "icon.png", so a test
// chooses a type's picture by writing that file, or leaving it out, in the directory concerned.
std::string deviceFile(const std::string& attributes, const std::string& name, const std::string& content) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<dev:device xmlns:dev="http://tolvane.invalid/schema/device"
            xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
            xsi:schemaLocation="http://tolvane.invalid/schema/device device.xsd" )" +
           attributes + "><dev:guiinfo><dev:description><dev:name>" + name +
           "</dev:name><dev:icon dev:filename=\"icon.png\"/></dev:description></dev:guiinfo>" + content +
           "</dev:device>\n";
}

std::string subdevices(const std::string& references) {
    return "<dev:subdevices>" + references + "</dev:subdevices>";
}

// The id names another description's dev:id. The instance name decides the order in which the
// board's modules are walked.
std::string reference(const std::string& id, const std::string& instanceName) {
    return "<dev:deviceref dev:id=\"" + id + "\" dev:instanceName=\"" + instanceName + "\"/>";
}

// An open project: the device half of a core project, which the plug-and-play
// handling changes through the project front end's operations, recorded with
// the thread they ran in.
class OpenProject : public PlugAndPlayProject, public orvogen::device::model::DeviceHost {
public:
    explicit OpenProject(orvogen::device::model::DeviceTypeRegistry& types)
        : m_types(types), m_project(orvogen::model::Project::create()), m_devices(*m_project) {}

    std::vector<DeviceInstancePtr> deviceInstances() const override { return m_devices.deviceInstances(); }
    DeviceInstancePtr addDevice(const util::UniqueId<orvogen::device::model::DeviceType>& type) override {
        m_threads.push_back(QThread::currentThread());
        // The new device is named after its type, as in the tests' own calls of add. The type has
        // to be known to m_types, as the lookup is not checked.
        return add(m_types.getById(type)->getXmlId().toStdString());
    }
    void removeDevice(const DeviceInstancePtr& device) override {
        m_threads.push_back(QThread::currentThread());
        // Recorded even when the device stays, so a test can tell a refused removal from one that
        // was not requested.
        m_removed.push_back(device);
        if (m_removable)
            m_devices.removeDeviceInstance(device);
    }

    orvogen::model::Project* project() const override { return m_project.get(); }
    std::vector<orvogen::sdf::Model*> dataflowPrograms() const override { return {}; }
    orvogen::sdf::Model* dataflowProgram(const ObservableType*) const override { return nullptr; }
    util::XmlString generateUniqueDeviceInstanceName(const util::XmlString& proposed) const override {
        return m_devices.generateUniqueDeviceInstanceName(proposed);
    }

    // Tests call this directly to set a project up. It records no thread, so m_threads holds only
    // what came through the plug-and-play operations.
    DeviceInstancePtr add(const std::string& type) {
        const auto instance =
            m_types.getByXmlId(util::XmlString(type))->createDeviceInstance(this, util::XmlString(type));
        m_devices.addDeviceInstance(instance);
        return instance;
    }

    std::vector<QThread*> m_threads;
    std::vector<DeviceInstancePtr> m_removed;
    // False makes the project keep a device it was told to remove.
    bool m_removable = true;

private:
    orvogen::device::model::DeviceTypeRegistry& m_types;
    // Declared before m_devices, which is constructed from the project it points to.
    std::shared_ptr<orvogen::model::Project> m_project;
    orvogen::device::model::ProjectDevices m_devices;
};

// A board "Board" with the modules "Module A" (instance "b") and "Module B"
// (instance "a") described beside it; the board's own icon and translations
// only where a test writes them.
class GuiDeviceTypes : public zeb_qt_testing::SettingsTest {
protected:
    static void SetUpTestSuite() {
        // The search path is global to XmlSerializer, so adding it once for the suite is enough.
        util::XmlSerializer::addGlobalEntityResolverSearchPath(testing_support::stagedDataDir() / "schemas");
    }

    GuiDeviceTypes() : m_registry(m_types) {
        // The namespace and the language are global state, which the destructor sets back for the
        // tests that follow.
        zeb::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
        zeb_qt_testing::useLanguage(QStringLiteral("de"));
        m_types.init();
        // Before describe loads anything, or the announcements of the types would be missed.
        m_registry.init();
        // The list is built anew at each call, so projects a test opens later are seen as well.
        m_registry.setOpenProjects([this] {
            std::vector<PlugAndPlayProject*> open;
            for (const auto& project : m_projects)
                open.push_back(project.get());
            return open;
        });
    }

    ~GuiDeviceTypes() override {
        // Takes the registry out of m_types while both still exist; the members are destroyed only
        // after this body.
        m_registry.done();
        zeb::qt::translation::Manager::singleton().setXmlNamespace(QString());
        zeb_qt_testing::useLanguage(QStringLiteral("en"));
    }

    // The board lies in "devices" and its modules in "devices/modules", so the same icon name
    // leads to different files depending on whose base path is used. Only the board is marked
    // top-level: its definition adds, connects or removes devices, a module's shows or hides them.
    void describe(const std::string& boardTranslations, const std::string& moduleATranslations,
                  const std::string& moduleBTranslations) {
        m_directory.file("devices/Board.xml",
                         deviceFile("dev:id=\"Board\" dev:toplevel=\"true\"", "Board",
                                    subdevices(reference("Module A", "b") + reference("Module B", "a")) +
                                        boardTranslations));
        m_directory.file("devices/modules/ModuleA.xml",
                         deviceFile("dev:id=\"Module A\"", "Module A", moduleATranslations));
        m_directory.file("devices/modules/ModuleB.xml",
                         deviceFile("dev:id=\"Module B\"", "Module B", moduleBTranslations));
        m_types.loadDeviceTypes(m_directory.path() / "devices");
    }

    DeviceTypeRegistry::TypeId id(const char* xmlId) const {
        return m_types.getByXmlId(util::XmlString(xmlId))->getId();
    }

    // The project lives behind a unique_ptr, so the reference stays valid when a later call makes
    // the vector grow.
    OpenProject& openProject() { return *m_projects.emplace_back(std::make_unique<OpenProject>(m_types)); }

    // Sends what the uploader sends when the board reports a definition.
    void notifyFromWorker(DataRole role, const char* xmlId) {
        std::thread worker([this, role, xmlId] {
            m_types.notify(role, &m_types, zeb::core::variant::Variant(util::XmlString(xmlId)));
        });
        // After the join the message has been sent, but its handling still waits in the test
        // thread's event queue.
        worker.join();
    }

    testing_support::TemporaryDirectory m_directory;
    const util::XmlSerializer m_serializer;
    // Declared before the projects and the registry, which refer to it and are therefore destroyed
    // first.
    orvogen::device::model::DeviceTypeRegistry m_types;
    std::vector<std::unique_ptr<OpenProject>> m_projects;
    DeviceTypeRegistry m_registry;
};

} // namespace

TEST_F(GuiDeviceTypes, ABoardWithoutTranslationsTakesThoseOfItsFirstModule) {
    describe("", translationsBlock({{"Module A", "Modul A"}}), translationsBlock({{"Module B", "Modul B"}}));
    // The container that Module B starts is passed down the walk and not back up, so the board
    // stays without one and its name comes out of globalTr unchanged.
    EXPECT_EQ(m_registry.translations(id("Board")), nullptr);
    EXPECT_EQ(m_registry.translatedName(id("Board")), "Board");
    // Module B comes first by instance name ("a"): its container gathers the
    // texts of its later sibling. Module A's own announcement gives it back
    // its own container.
    EXPECT_EQ(m_registry.trans(id("Module B"), QStringLiteral("Module A")), "Modul A");
    EXPECT_EQ(m_registry.trans(id("Module B"), QStringLiteral("Module B")), "Modul B");
    EXPECT_EQ(m_registry.trans(id("Module A"), QStringLiteral("Module A")), "Modul A");
    // The merge went one way: Module B's container received Module A's texts, but Module A's own
    // does not know "Module B", and the text falls through to globalTr.
    EXPECT_EQ(m_registry.trans(id("Module A"), QStringLiteral("Module B")), "Module B");
}

TEST_F(GuiDeviceTypes, ABoardsTranslationsGatherThoseOfItsModules) {
    describe(translationsBlock({{"Board", "Platine"}, {"b", "Steckplatz B"}}),
             translationsBlock({{"Module A", "Modul A"}}), "");
    const auto board = m_registry.translations(id("Board"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(m_registry.translatedName(id("Board")), "Platine");
    EXPECT_EQ(m_registry.trans(id("Board"), QStringLiteral("Module A")), "Modul A");
    // A module without translations of its own answers through the board's.
    EXPECT_EQ(m_registry.translations(id("Module B")), board);

    OpenProject& project = openProject();
    const auto instance = project.add("Board");
    // Sub-devices are ordered by instance name, so "a" (Module B) comes first. No container knows
    // "a", and the name comes back as it is.
    EXPECT_EQ(m_registry.translatedInstanceName(instance->subdevices().begin()->second.get()), "a");
    // This is "b", of type Module A. Its own container knows only "Module A", so the walk goes up
    // to the board's, which has "b".
    EXPECT_EQ(m_registry.translatedInstanceName(std::next(instance->subdevices().begin())->second.get()),
              "Steckplatz B");
    EXPECT_EQ(m_registry.translatedInstanceName(nullptr), QString());
    EXPECT_EQ(DeviceTypeRegistry::xmlId(instance.get()), "Board");
}

// From the document the core registry parsed, which keeps no comments: a
// comment in an item does not cut the item short, as it does where the
// translation loader parses the file again.
TEST_F(GuiDeviceTypes, TranslationsComeFromTheParsedDescription) {
    describe("<tr:translations xmlns:tr=\"http://tolvane.invalid/schema/translation\"><tr:item "
             "tr:key=\"Board\"><!-- its name --><tr:translation tr:lang=\"de\">Platine</tr:translation>"
             "</tr:item></tr:translations>",
             "", "");
    EXPECT_EQ(m_registry.translatedName(id("Board")), "Platine");
}

TEST_F(GuiDeviceTypes, EveryInstalledDescriptionTranslatesAsItsFileDoes) {
    util::XmlSerializer parser;
    std::size_t compared = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testing_support::stagedDataDir() / "devices")) {
        if (entry.path().extension() != ".xml")
            continue;
        const auto document = project_file::parse(parser, entry.path());
        // Both ways of reading a description have to agree: the container made from the parsed
        // document and the rows taken from the file.
        EXPECT_EQ(rowsOf(tolvane::sdf::readUnitTranslations(*document)), rowsOfFile(entry.path()))
            << entry.path();
        ++compared;
    }
    // Without a lower bound the test would pass with nothing compared when the directory holds no
    // descriptions.
    EXPECT_GT(compared, 10u);
}

TEST_F(GuiDeviceTypes, IconsOfModulesAreNamedRelativeToTheBoard) {
    writeImage(m_directory.path() / "devices/icon.png", QSize(9, 9), Qt::red);
    describe("", "", "");
    EXPECT_EQ(m_registry.icon(id("Board")).availableSizes(), QList<QSize>{QSize(9, 9)});
    // The modules' own directory holds no icon, so their announcements leave
    // what the board's walk gave them: the board directory's picture.
    EXPECT_EQ(m_registry.icon(id("Module A")).availableSizes(), QList<QSize>{QSize(9, 9)});
    const auto board = m_types.getByXmlId(util::XmlString("Board"));
    std::filesystem::remove(m_directory.path() / "devices/icon.png");
    // Walking the board again finds no picture, and the walk then assigns the folder icon over the
    // one the modules had.
    m_registry.loadTranslations(board, nullptr);
    // The null id has no icon of its own and so yields the default. A copied QIcon keeps its cache
    // key, which makes equal keys proof that this is the same icon.
    EXPECT_EQ(m_registry.icon(id("Module A")).cacheKey(),
              m_registry.icon(DeviceTypeRegistry::TypeId::nullId).cacheKey())
        << "the folder icon";
}

TEST_F(GuiDeviceTypes, EveryInstalledDeviceTypeHasItsIcon) {
    // Device types name the block types they offer: those come first.
    project_file::loadInstalledTables(testing_support::stagedDataDir());
    m_types.loadDeviceTypes(testing_support::stagedDataDir() / "devices");
    // The key of the default icon, to recognise types whose own picture did not load.
    const qint64 folder = m_registry.icon(DeviceTypeRegistry::TypeId::nullId).cacheKey();
    QWidget sheet;
    auto* layout = new QGridLayout(&sheet);
    int row = 0;
    for (const auto& type : m_types.typesByXmlId()) {
        const QIcon& icon = m_registry.icon(type->getId());
        EXPECT_NE(icon.cacheKey(), folder) << type->getXmlId().toStdString();
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(25, 25)}) << type->getXmlId().toStdString();
        auto* picture = new QLabel;
        picture->setPixmap(icon.pixmap(25, 25));
        // Each column pair holds 14 types, picture on the left and name on the right. Type 13 is
        // in row 13, columns 0 and 1; type 14 starts again in row 0, columns 2 and 3. The sheet
        // becomes the parent of the labels and deletes them.
        layout->addWidget(picture, row % 14, 2 * (row / 14));
        layout->addWidget(new QLabel(m_registry.translatedName(type->getId())), row % 14, 2 * (row / 14) + 1);
        ++row;
    }
    EXPECT_EQ(row, 26) << "the boards, the carrier's modules and the hardware-free types";
    zeb_qt_testing::saveScreenshot(sheet, "installed_device_icons");
}

TEST_F(GuiDeviceTypes, ADetectedBoardIsAddedOrConnectedInTheGuiThread) {
    describe("", "", "");
    OpenProject& without = openProject();
    OpenProject& with = openProject();
    const auto held = with.add("Board");
    QSignalSpy changes(&m_registry, &DeviceTypeRegistry::pnpDevicesChanged);
    notifyFromWorker(DataRole::RegistryEntryChanged, "Board");
    // The worker has finished, yet the handling is only queued; it runs inside the wait below.
    EXPECT_TRUE(changes.isEmpty()) << "nothing changes in the module-detection thread";
    ASSERT_TRUE(changes.wait(5000));
    // One signal covers both projects, however many devices were added or connected.
    EXPECT_EQ(changes.count(), 1);
    ASSERT_EQ(without.deviceInstances().size(), 1u);
    EXPECT_TRUE(without.deviceInstances()[0]->isConnected());
    // A single entry shows that addDevice was called once, and in this thread.
    EXPECT_EQ(without.m_threads, std::vector<QThread*>{QThread::currentThread()});
    EXPECT_TRUE(held->isConnected());
    // The project already had a board, so that one was connected and no second one requested.
    EXPECT_TRUE(with.m_threads.empty());
}

TEST_F(GuiDeviceTypes, ARemovedBoardLeavesOnlyTheDevicesThatStay) {
    describe("", "", "");
    OpenProject& removable = openProject();
    const auto unused = removable.add("Board");
    OpenProject& keeping = openProject();
    // The removal is requested here too, but the device stays and must end up disconnected.
    keeping.m_removable = false;
    const auto kept = keeping.add("Board");
    kept->setConnected(true);
    QSignalSpy changes(&m_registry, &DeviceTypeRegistry::pnpDevicesChanged);
    notifyFromWorker(DataRole::RegistryEntryRemoved, "Board");
    ASSERT_TRUE(changes.wait(5000));
    // The board is not referenced in its project, so its removal is requested exactly once.
    EXPECT_EQ(removable.m_removed, std::vector<DeviceInstancePtr>{unused});
    EXPECT_TRUE(removable.deviceInstances().empty());
    EXPECT_EQ(removable.m_threads, std::vector<QThread*>{QThread::currentThread()});
    EXPECT_FALSE(kept->isConnected());
}

TEST_F(GuiDeviceTypes, ModulesAreShownAndHiddenWhereverTheyAre) {
    describe("", "", "");
    OpenProject& project = openProject();
    const auto board = project.add("Board");
    QSignalSpy changes(&m_registry, &DeviceTypeRegistry::pnpDevicesChanged);
    notifyFromWorker(DataRole::RegistryEntryRemoved, "Module A");
    ASSERT_TRUE(changes.wait(5000));
    std::vector<bool> hidden;
    for (const auto& [name, module] : board->subdevices())
        hidden.push_back(module->hidden());
    // In the order of the instance names: "a" is Module B and stays visible, "b" is Module A and
    // is hidden.
    EXPECT_EQ(hidden, (std::vector<bool>{false, true}));
    // Hiding again changes nothing and says nothing.
    EXPECT_FALSE(DeviceTypeRegistry::updatePnpState(board, util::XmlString("Module A"), true));
    // The flag goes from true back to false, which counts as a change again.
    EXPECT_TRUE(DeviceTypeRegistry::updatePnpState(board, util::XmlString("Module A"), false));
}

TEST_F(GuiDeviceTypes, AModuleNoProjectHoldsChangesNothing) {
    describe("", "", "");
    openProject();
    QSignalSpy changes(&m_registry, &DeviceTypeRegistry::pnpDevicesChanged);
    // Created after describe, so the announcements made while loading are not counted.
    QSignalSpy added(&m_registry, &DeviceTypeRegistry::deviceTypeAdded);
    notifyFromWorker(DataRole::RegistryEntryChanged, "Module A");
    // Sent second on purpose: queued calls to one object run in the order they were posted, so
    // once deviceTypeAdded arrives the message about Module A has been handled too. The empty list
    // of changes then proves that it signalled nothing.
    notifyFromWorker(DataRole::RegistryEntryAdded, "Module B");
    ASSERT_TRUE(added.wait(5000));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(added.count(), 1);
}
