/*
 * Checks how a DeviceTypeRegistry turns XML descriptions into device types, which messages it logs
 * on the way and which additions it announces. Descriptions come in by two routes: loadDeviceTypes
 * reads a directory, either the test data or temporary files, while loadDeviceType takes one
 * document parsed from memory and hands the type straight back. Observers and log captures see
 * only what happens after they are set up, so they are created before the load they watch. The
 * last test fills the registry by hand from a second thread while the first one keeps reading it.
 */
#include "orvogen/device/model/DeviceTypeRegistry.h"

#include "DeviceTestSupport.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "util/InQuotes.h"

#include <atomic>
#include <thread>
#include <xercesc/dom/DOMDocument.hpp>

namespace {

using namespace device_testing;
using orvogen::device::model::DeviceType;
using orvogen::device::model::DeviceTypeRegistry;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

// Records the ids the registry announces as added.
class Announcements : public util::observer::Observer<DataRole, Variant> {
public:
    // The role is tested before the value is read, so the variant is taken as an XmlString only
    // for additions. There is no lock here; a test that notifies from another thread has to join
    // it before it looks at the ids.
    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        if (role == DataRole::RegistryEntryAdded)
            ids.push_back(value.get<util::XmlString>().toStdString());
    }
    // Kept in order of arrival and with repeats, so comparing it with a list checks sequence and
    // count as well as content.
    std::vector<std::string> ids;
};

// The test framework builds a new fixture for each test, so each one starts with its own registry
// and the id "T" can be used again and again without clashing.
class DeviceTypeRegistryTest : public DeviceTest {
protected:
    // Builds a type from a description held in memory, as read from `file`.
    std::shared_ptr<DeviceType> build(const std::string& document, const std::filesystem::path& file) {
        // The parser gets a fixed name for the document, while `file` goes to the registry alone.
        // What a test sees as base path or plug-in directory therefore comes from `file`, never
        // from "test.xml".
        xercesc::DOMDocument* parsed = m_serializer.loadFromMem(document.data(), document.size(), true,
                                                                std::filesystem::path("test.xml"));
        // Xerces documents are given back with release() rather than delete, hence the custom
        // deleter. The document lives until this method returns, so the type must have taken
        // everything it needs from the elements by then.
        const std::shared_ptr<xercesc::DOMDocument> owned(parsed,
                                                          [](xercesc::DOMDocument* d) { d->release(); });
        return m_registry.loadDeviceType(parsed->getDocumentElement(), file);
    }

    // Follows the iteration order of typesByXmlId() without sorting, so a comparison with a
    // literal list also pins down that order.
    std::vector<std::string> registeredIds() const {
        std::vector<std::string> ids;
        for (const auto& type : m_registry.typesByXmlId())
            ids.push_back(type->getXmlId().toStdString());
        return ids;
    }

    util::XmlSerializer m_serializer;
    DeviceTypeRegistry m_registry;
};

// The whole sequence of messages is compared, not just their presence. Adding a faulty description
// to the test tree, or changing the order of the loading steps, therefore means updating the
// expected list.
TEST_F(DeviceTypeRegistryTest, LoadsTheTreeReportingEveryFaultyDescriptionAndAnnouncesTheRestInIdOrder) {
    const std::filesystem::path tree = testData() / "registry";
    const std::string dir = util::inQuotes(tree.string());
    Announcements announcements;
    // Registered before loading, because the load itself sends the notifications that are compared
    // at the end.
    m_registry.registerObserver(DataRole::RegistryEntryAdded, &announcements);
    CapturedLog log;

    m_registry.loadDeviceTypes(tree);

    // Shared start of the messages for descriptions whose loading was broken off. It names the
    // directory and not the file, so these lines can be told apart only by the text that follows.
    const std::string loading = "Error: Error loading device type from " + dir + ": ";
    // The order mirrors the stages of a load: complaints about single descriptions first, then
    // open sub-device references, then the removal of the types holding them, then a second
    // resolution and finally the resource check.
    const std::vector<std::string> expected{
        "Warning: Actor type \"Nope\", which is referred to from within a device, could not be found in the "
        "unit "
        "library!",
        "Error: Could not add a reference to platform \"st-cortex-m3\" to device \"Board\"since it could not "
        "be "
        "found.",
        "Warning: Could not register device \"Module\" : duplicate ID.",
        loading + "There is no mapping for type with name \"nosuch\" (ID null) in the current toolchain "
                  "definition.",
        loading + "Error retrieving default value for device variable type!",
        loading + "Could not add variable x. Device variable names must be unique!",
        // The first pass: B refers to A, which contains B; "Self" contains itself.
        "Error: Unable to resolve subdevice reference \"CycleA\" for device \"CycleB\" defined in " + dir +
            "!",
        "Error: Unable to resolve subdevice reference \"Missing\" for device \"Dangling\" defined in " + dir +
            "!",
        "Error: Unable to resolve subdevice reference \"Self\" for device \"Self\" defined in " + dir + "!",
        "Error: Removing device \"CycleB\" due to unresolvable subdevices.",
        "Error: Removing device \"Dangling\" due to unresolvable subdevices.",
        "Error: Removing device \"Self\" due to unresolvable subdevices.",
        // The second pass: the removed types stay below the types that hold
        // them, and their open references are reported again.
        "Error: Unable to resolve subdevice reference \"CycleA\" for device \"CycleB\" defined in " + dir +
            "!",
        "Error: Unable to resolve subdevice reference \"Missing\" for device \"Dangling\" defined in " + dir +
            "!",
        "Warning: Skipping resource check for invalid subdevice reference \"CycleA\" in device type "
        "\"CycleB\"!",
        "Error: Resource name \"PX\" of class \"pin\" defined more than once!",
        "Error: Erroneous device type definition in " + dir + " (see previous error messages)!",
    };
    std::vector<std::string> complaints;
    // Lines with wording from the schema check or the default reader are taken out of the exact
    // comparison. The two counts below make sure that the ones that matter still occur, each
    // exactly once.
    for (const std::string& line : log.complaints()) {
        // The schema's and the default reader's own messages name files and elements.
        if (line.find("m_invalid.xml") == std::string::npos && line.find("in file") == std::string::npos)
            complaints.push_back(line);
    }
    EXPECT_EQ(complaints, expected);
    EXPECT_EQ(linesWith(log, "m_invalid.xml").size(), 1u);
    EXPECT_EQ(linesWith(log, "Unknown data type \"nosuch\" in specialization for initial value!").size(), 1u);

    // CycleB, Dangling and Self are missing because their references stayed open. The list is in
    // id order, and the announcements must equal it too, so a type is announced only after the
    // removals are done and a removed one is never announced.
    const std::vector<std::string> kept{"Board", "CycleA", "Double", "Holder", "Module", "Nested"};
    EXPECT_EQ(registeredIds(), kept);
    EXPECT_EQ(announcements.ids, kept);
    // The first file of an id wins.
    EXPECT_EQ(m_registry.getByXmlId("Module")->getProvidedResources().front()->getName().toStdString(),
              "PB0");
    // Dangling is gone from the registry, yet Holder still reaches it: the sub-device entry is a
    // shared pointer and keeps the type alive. Removal by the registry does not clear entries in
    // other types.
    EXPECT_EQ(
        m_registry.getByXmlId("Holder")->getSubdevices().find("d")->second.first->getXmlId().toStdString(),
        "Dangling");
}

// Reads the same tree as the test above, but looks closely at one type. The checks follow the
// sections of a description: flags, variables, resources, sub-devices, actor variants, plug-ins
// and display data.
TEST_F(DeviceTypeRegistryTest, BuildsTheBoardWithEverythingItsDescriptionDeclares) {
    const std::filesystem::path tree = testData() / "registry";
    m_registry.loadDeviceTypes(tree);
    const auto board = m_registry.getByXmlId("Board");
    ASSERT_TRUE(board);

    EXPECT_TRUE(board->isTopLevel());
    EXPECT_FALSE(board->isAutoConnect());
    EXPECT_EQ(board->getBasePath(), tree);
    EXPECT_EQ(board->getFileName(), "a_board.xml");
    const auto led = board->getOutput("led");
    ASSERT_TRUE(led);
    EXPECT_EQ(led->m_accessMode, orvogen::model::VariableType::ReadOnly);
    EXPECT_TRUE(led->m_hidden);
    EXPECT_TRUE(led->getDefaultValue().toBool());
    EXPECT_EQ(board->getStateVar("ticks")->getDefaultValue().toInt32(), 5);
    EXPECT_TRUE(board->getInput("button") && board->getConfigVar("rate"));

    const auto& resources = board->getProvidedResources();
    ASSERT_EQ(resources.size(), 2u);
    // The key is the resource class followed directly by the name, here "pin" and "PA0". The first
    // resource has address 3 and quantity 2, the second shows the defaults 0 and 1.
    EXPECT_EQ(resources[0]->getKey(), "pinPA0");
    EXPECT_EQ(resources[0]->getAddress(), 3);
    EXPECT_EQ(resources[0]->getQuantity(), 2);
    EXPECT_EQ(resources[1]->getAddress(), 0);
    EXPECT_EQ(resources[1]->getQuantity(), 1);

    const auto& subdevices = board->getSubdevices();
    ASSERT_EQ(subdevices.size(), 2u);
    // Entries are found by instance name. The value is a pair of the type and the id it was asked
    // for by, and for this sub-device name and id are both "Display".
    const auto display = subdevices.find("Display")->second;
    EXPECT_EQ(display.second.toStdString(), "Display");
    EXPECT_EQ(display.first->getParent(), board.get());
    // A resolved reference points to the very type the registry holds, not to a copy. Resolving it
    // also sets the parent on that shared type, which the next line checks.
    EXPECT_EQ(subdevices.find("slot1")->second.first, m_registry.getByXmlId("Module"));
    EXPECT_EQ(m_registry.getByXmlId("Module")->getParent(), board.get());

    const auto& variants = board->getActorVariants();
    ASSERT_EQ(variants.size(), 1u);
    const auto adder = variants.begin()->second;
    EXPECT_EQ(adder->getName().toStdString(), "Adder");
    // Connector values stay text, so the number has to be compared as the string "2".
    EXPECT_EQ(adder->getInConnectorValues().at("summand1").toStdString(), "2");
    EXPECT_EQ(adder->getResourceRequirements().count(util::XmlString("PA0")), 1u);

    EXPECT_EQ(board->getPluginInfo()->getPluginLibraryName("simulation").toStdString(), "device_test_plugin");
    // The plug-in information carries the directory of the description, the same path as the base
    // path above.
    EXPECT_EQ(board->getPluginInfo()->getPath(), tree);
    EXPECT_EQ(board->getGuiInfo().m_name.toStdString(), "Test board");
    // Board names a platform that cannot be found. The load reports this, as the expected messages
    // of the first test show, and leaves the platform out while keeping the device.
    EXPECT_TRUE(board->getPlatforms().empty());
}

// xmllint is an independent validator of the same schema.
TEST_F(DeviceTypeRegistryTest, TheSchemaAcceptsEveryTestDescriptionButTheInvalidOne) {
    const std::filesystem::path schema = installedData() / "schemas/device.xsd";
    // Walks into subdirectories as well, so a description added anywhere below the registry
    // directory is covered without a change here.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testData() / "registry")) {
        // The comparison is case-sensitive, so both spellings are listed; a file with any other
        // extension, such as ".Xml", would be passed over.
        const std::string extension = entry.path().extension().string();
        if (extension != ".xml" && extension != ".XML")
            continue;
        const std::string command = "xmllint --noout --schema '" + schema.string() + "' '" +
                                    entry.path().string() + "' >/dev/null 2>&1";
        // Only the exit status counts, with 0 for a valid document. If xmllint cannot be started
        // the shell returns a non-zero status too, and then every description except m_invalid.xml
        // fails this check.
        EXPECT_EQ(std::system(command.c_str()) == 0, entry.path().filename() != "m_invalid.xml")
            << entry.path();
    }
}

TEST_F(DeviceTypeRegistryTest, FlagsAreSetOnlyByExactlyTrue) {
    // "1" is a valid true in XML Schema but does not count here, nor does another letter case. An
    // empty and an absent attribute both read as false.
    const struct {
        const char* attribute;
        bool expected;
    } cases[] = {{"dev:toplevel=\"true\"", true},
                 {"dev:toplevel=\"1\"", false},
                 {"dev:toplevel=\"TRUE\"", false},
                 {"dev:toplevel=\"\"", false},
                 {"", false},
                 {"dev:hidden=\"true\"", true}};
    for (const auto& testCase : cases) {
        const auto type =
            build(deviceDocument(std::string("dev:id=\"T\" ") + testCase.attribute, ""), "/d/t.xml");
        const std::string attribute = testCase.attribute;
        // Picks the flag to look at from the attribute text, so a row for another flag needs its
        // own branch here; otherwise it would be checked against isTopLevel().
        const bool set =
            attribute.find("hidden") != std::string::npos ? type->isHidden() : type->isTopLevel();
        EXPECT_EQ(set, testCase.expected) << testCase.attribute;
    }
}

TEST_F(DeviceTypeRegistryTest, ResourceNumbersReadTheirLeadingDigits) {
    // An absent or empty attribute gives the defaults, address 0 and quantity 1. Any other text is
    // read up to the first character that is no digit: "3x" gives 3, while "x" has no leading
    // digit and gives 0, not the default 1.
    const struct {
        const char* attributes;
        int address;
        int quantity;
    } cases[] = {{"", 0, 1},
                 {"dev:address=\"\" dev:quantity=\"\"", 0, 1},
                 {"dev:address=\"7\" dev:quantity=\"3x\"", 7, 3},
                 {"dev:quantity=\"x\"", 0, 0}};
    for (const auto& testCase : cases) {
        const auto type =
            build(deviceDocument("dev:id=\"T\"", "<dev:provides>" + resource("c", "n", testCase.attributes) +
                                                     "</dev:provides>"),
                  "/d/t.xml");
        const auto& provided = type->getProvidedResources().front();
        EXPECT_EQ(provided->getAddress(), testCase.address) << testCase.attributes;
        EXPECT_EQ(provided->getQuantity(), testCase.quantity) << testCase.attributes;
    }
}

// A project file must not make the program load a library or open a port:
// an embedded type keeps no plug-in library and never connects by itself.
TEST_F(DeviceTypeRegistryTest, ATypeEmbeddedInAProjectNamesNoPluginAndDoesNotConnectByItself) {
    // One document serves both builds, so any difference between the two types can come only from
    // the path passed along with it.
    const std::string document = deviceDocument(
        "dev:id=\"T\" dev:toplevel=\"true\" dev:autoconnect=\"true\"",
        "<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"device_test_plugin\"/>"
        "</dev:plugins>");

    const auto installed = build(document, "/devices/t.xml");
    EXPECT_TRUE(installed->isAutoConnect());
    EXPECT_EQ(installed->getPluginInfo()->getPluginLibraryName("simulation").toStdString(),
              "device_test_plugin");

    // The empty path is what marks the type as embedded. The top-level flag is still taken from
    // the description; only connecting by itself and the plug-in library are dropped.
    const auto embedded = build(document, std::filesystem::path());
    EXPECT_TRUE(embedded->isTopLevel());
    EXPECT_FALSE(embedded->isAutoConnect());
    // The plug-in information object exists even here, so callers get an empty library name
    // instead of a null pointer.
    ASSERT_TRUE(embedded->getPluginInfo());
    EXPECT_TRUE(embedded->getPluginInfo()->getPluginLibraryName("simulation").isEmpty());
    EXPECT_TRUE(embedded->getBasePath().empty());
}

// Without a plug-in section the object is still created, has no entries and takes its path from
// the directory part of the file name: "/devices/board/t.xml" gives "/devices/board".
TEST_F(DeviceTypeRegistryTest, ADescriptionWithoutPluginsStillHasPluginInformationForItsDirectory) {
    const auto type = build(deviceDocument("dev:id=\"T\"", ""), "/devices/board/t.xml");
    ASSERT_TRUE(type->getPluginInfo());
    EXPECT_EQ(type->getPluginInfo()->getPath(), "/devices/board");
    EXPECT_EQ(type->getPluginInfo()->begin(), type->getPluginInfo()->end());
}

// Units find their type specialization as a document-wide ID, which only the
// schema makes an ID.
TEST_F(DeviceTypeRegistryTest, AUnitFindsItsSpecializationByIdAndIsLeftOutWithoutIt) {
    // Three units of one actor type: the first names a specialization that exists, the second one
    // that does not, and the third names none and has no name of its own either.
    const std::string content =
        "<dev:utspecs><dev:utspec md:id=\"adder_float\"><md:spec md:type=\"T\" "
        "md:curr=\"float\"/></dev:utspec>"
        "</dev:utspecs><dev:units>"
        "<dev:unit dev:type=\"ZEB GmbH Addition\" dev:name=\"Found\" dev:utspec=\"adder_float\"/>"
        "<dev:unit dev:type=\"ZEB GmbH Addition\" dev:name=\"Lost\" dev:utspec=\"nope\"/>"
        "<dev:unit dev:type=\"ZEB GmbH Addition\"/></dev:units>";
    CapturedLog log;
    const auto type = build(deviceDocument("dev:id=\"T\"", content), "/d/t.xml");

    std::vector<std::string> names;
    // The second part of the key is the variant's name. The third unit shows that a unit without a
    // name goes by the name of its actor type.
    for (const auto& [key, descriptor] : type->getActorVariants())
        names.push_back(key.second.toStdString());
    // The unit with the unknown specialization is dropped with a single error, while naming none
    // at all is accepted silently. One bad unit does not stop the others or the type itself.
    EXPECT_EQ(names, (std::vector<std::string>{"Found", "ZEB GmbH Addition"}));
    EXPECT_EQ(log.complaints(),
              (std::vector<std::string>{
                  "Error: The actor type specialization named \"nope\", which is needed for "
                  "actor variant \"Lost\", could not be found in the device specification!"}));
}

// The first test expects an error for the resource "PX" defined more than once. Here both entries
// have the same class and name and belong to a single type, which the resource check accepts
// without a message.
TEST_F(DeviceTypeRegistryTest, TheSameResourceTwiceOnOneTypeIsNoDuplicate) {
    TemporaryDirectory tree;
    tree.file("t.xml", deviceDocument("dev:id=\"T\"", "<dev:provides>" + resource("pin", "P") +
                                                          resource("pin", "P") + "</dev:provides>"));
    CapturedLog log;
    m_registry.loadDeviceTypes(tree.path());
    EXPECT_TRUE(log.complaints().empty());
    EXPECT_EQ(registeredIds(), std::vector<std::string>{"T"});
}

TEST_F(DeviceTypeRegistryTest, AReferenceResolvesWhateverTheFileOrder) {
    TemporaryDirectory tree;
    // The type that refers sits in a.xml and its target in b.xml. When files are read in name
    // order, A is still unknown while Z is loaded, so the reference can be filled in only once the
    // whole directory has been read.
    tree.file("a.xml", deviceDocument("dev:id=\"Z\"", "<dev:subdevices><dev:deviceref dev:id=\"A\" "
                                                      "dev:instanceName=\"a\"/></dev:subdevices>"));
    tree.file("b.xml", deviceDocument("dev:id=\"A\"", ""));
    CapturedLog log;
    m_registry.loadDeviceTypes(tree.path());
    EXPECT_TRUE(log.complaints().empty());
    // Compares pointers, so the entry must hold the registered type itself and not a second one
    // with the same id.
    EXPECT_EQ(m_registry.getByXmlId("Z")->getSubdevices().find("a")->second.first,
              m_registry.getByXmlId("A"));
}

// Plug-and-play definitions register from the module-detection thread while
// the GUI thread looks types up.
TEST_F(DeviceTypeRegistryTest, RegisteringOnOneThreadWhileAnotherLooksUpIsSafe) {
    Announcements announcements;
    m_registry.registerObserver(DataRole::RegistryEntryAdded, &announcements);
    std::atomic<bool> done{false};
    // Registers 200 types with different ids, so every addition should be accepted. The flags are
    // set before addDeviceType(), because from then on the other thread can find the type.
    std::thread detection([this, &done] {
        for (int i = 0; i < 200; ++i) {
            const util::XmlString id("Module " + std::to_string(i));
            const auto type = DeviceType::create(id, {}, {});
            type->setTopLevel(true);
            type->setPlugAndPlay(true);
            // Adding does not announce anything by itself; the caller notifies, and only when the
            // type was accepted. If the registry announced as well, the final count would be 400
            // instead of 200.
            if (m_registry.addDeviceType(type->getId(), id, type))
                m_registry.notify(DataRole::RegistryEntryAdded, &m_registry, Variant(id));
        }
        // Set last, so once the loop below sees it, all registrations and notifications are over.
        // It is atomic because both threads use it.
        done = true;
    });
    std::size_t seen = 0;
    // Depending on scheduling this loop may run many times or not at all. That is why `seen` gets
    // only an upper limit at the end, and why the looked-up type, which may not be there yet, is
    // ignored.
    while (!done) {
        seen = std::max(seen, m_registry.typesByXmlId().size());
        (void)m_registry.getByXmlId("Module 7");
    }
    // The join has to come before the announcements are read, since the detection thread fills
    // that vector without a lock.
    detection.join();
    EXPECT_EQ(m_registry.typesById().size(), 200u);
    EXPECT_EQ(announcements.ids.size(), 200u);
    EXPECT_LE(seen, 200u);
}

} // namespace
