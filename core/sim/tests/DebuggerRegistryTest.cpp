#include "orvogen/sim/DebuggerRegistry.h"

#include "DebuggerTestSupport.h"
#include "orvogen/model/Project.h"
#include "testing/CapturedLog.h"
#include "util/XmlVocabulary.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace debugger_testing;
using orvogen::observer::DataRole;
using orvogen::sim::DebuggerHandle;
using orvogen::sim::DebuggerRegistry;
using Lines = std::vector<std::string>;

// One "dbg:debugger" element; `parts` replaces its three required children.
std::string debuggerElement(const std::string& id, const std::string& port = "/dev/ttyTEST0",
                            const char* parts = nullptr) {
    const std::string children =
        parts ? parts
              : "<plugin:plugins><plugin:plugin plugin:type=\"debugger\" plugin:library=\"debugger_probe\"/>"
                "</plugin:plugins><plugin:environment/><plugin:config><cfg:variable cfg:name=\"PORT\" "
                "cfg:default=\"" +
                    port + "\"/></plugin:config>";
    return "<dbg:debugger plugin:id=\"" + id + "\">" + children + "</dbg:debugger>";
}

// A description holding the elements as the root's only content, no white space around them.
std::string description(const std::string& elements) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dbg:debuggers xmlns:dbg=\"" +
           util::vocabularyNamespace("debugger") + "\" xmlns:plugin=\"" +
           util::vocabularyNamespace("plugin") + "\" xmlns:cfg=\"" + util::vocabularyNamespace("config") +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation("debugger") + "\">" + elements + "</dbg:debuggers>\n";
}

// Records the identifiers the registry announces.
class Announcements : public util::observer::Observer<DataRole, zeb::core::variant::Variant> {
public:
    void on_notify(const DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override {
        if (role == DataRole::RegistryEntryAdded && sender == &DebuggerRegistry::singleton())
            m_identifiers.push_back(value.get<util::XmlString>().toStdString());
    }
    Lines m_identifiers;
};

// The process-wide registry, emptied for each test, over a directory tree of the
// test's own; the test debugger library is at hand as "debugger_probe".
class DebuggerRegistryTest : public ::testing::Test {
protected:
    DebuggerRegistryTest() {
        useInstalledSchemas();
        registry().init();
        placeTestDebugger(m_search.path(), "debugger_probe");
        registry().registerObserver(DataRole::RegistryEntryAdded, &m_announcements);
    }
    ~DebuggerRegistryTest() override { registry().init(); }

    static DebuggerRegistry& registry() { return DebuggerRegistry::singleton(); }

    std::vector<std::shared_ptr<DebuggerHandle>> handles() const {
        std::vector<std::shared_ptr<DebuggerHandle>> result;
        for (auto entry = registry().getByXmlIdBegin(); entry != registry().getByXmlIdEnd(); ++entry)
            result.push_back(DebuggerRegistry::valueFromIterator(entry));
        return result;
    }

    static std::string declaredPort(const DebuggerHandle& handle) {
        util::KeyValue configuration;
        handle.copyConfiguration(configuration);
        return configuration.getValue("PORT", "none");
    }

    SearchDirectory m_search;
    TemporaryDirectory m_tree;
    testing_support::CapturedLog m_log;
    Announcements m_announcements;
};

TEST_F(DebuggerRegistryTest, RegistersTheDebuggerOfTheTestDescription) {
    placeTestDebugger(m_search.path(), "orvogen_sim_test_debugger");
    const fs::path file = testData() / "debuggers/test-debugger.xml";
    DebuggerRegistry::loadDebuggers(file.parent_path());

    const std::shared_ptr<DebuggerHandle> handle = registry().getDebugger(util::XmlString("modbus-vesk"));
    ASSERT_TRUE(handle);
    EXPECT_EQ(registry().getDebugger(handle->getId()), handle);
    EXPECT_EQ(m_announcements.m_identifiers, Lines{"modbus-vesk"});
    ASSERT_NE(handle->getDebugger(), nullptr);
    unsigned programId = 0;
    EXPECT_TRUE(handle->getDebugger()->getProgramId(programId));
    EXPECT_EQ(programId, 4u);
    EXPECT_EQ(declaredPort(*handle), "/dev/ttyTEST0");
    EXPECT_EQ(m_log.lines(),
              (Lines{"Loading debuggers from \"" + file.string() + "\"", "Loading plugin \"modbus-vesk\"",
                     "Loading symbol \"plugdebugInterface\" from \"orvogen_sim_test_debugger.so\""}));
}

// Which entries of a debugger directory are read as descriptions.
struct Entry {
    const char* title;
    const char* path;
    bool read;
};

class DebuggerRegistryEntry : public DebuggerRegistryTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(DebuggerRegistryEntry, IsReadOnlyWhenItIsAnXmlFileAnywhereInTheTree) {
    m_tree.file(GetParam().path, description(debuggerElement("modbus-vesk")));
    DebuggerRegistry::loadDebuggers(m_tree.path());
    EXPECT_EQ(registry().getDebugger(util::XmlString("modbus-vesk")) != nullptr, GetParam().read);
    EXPECT_TRUE(m_log.complaints().empty());
}

INSTANTIATE_TEST_SUITE_P(DebuggerRegistry, DebuggerRegistryEntry,
                         ::testing::Values(Entry{"TopLevel", "vesk.xml", true},
                                           Entry{"SubDirectory", "boards/vesk/vesk.xml", true},
                                           Entry{"HiddenDirectory", ".boards/vesk.xml", true},
                                           Entry{"UpperCaseExtension", "vesk.XML", false},
                                           Entry{"OtherExtension", "vesk.xml.orig", false},
                                           Entry{"NoExtension", "vesk", false}),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             return std::string(info.param.title);
                         });

TEST_F(DebuggerRegistryTest, PassesOverOtherIdentifiersInSilence) {
    m_tree.file("others.xml", description(debuggerElement("other") + debuggerElement("Modbus-Vesk") +
                                          debuggerElement("modbus-vesk ")));
    DebuggerRegistry::loadDebuggers(m_tree.path());
    EXPECT_EQ(registry().getByIdBegin(), registry().getByIdEnd());
    EXPECT_FALSE(registry().getDebugger(util::XmlString("other")));
    EXPECT_TRUE(m_announcements.m_identifiers.empty());
    EXPECT_TRUE(m_log.complaints().empty());
}

TEST_F(DebuggerRegistryTest, KeepsTheFirstOfTwoDebuggersWithOneIdentifier) {
    m_tree.file("twice.xml", description(debuggerElement("modbus-vesk", "first") +
                                         debuggerElement("modbus-vesk", "second")));
    DebuggerRegistry::loadDebuggers(m_tree.path());
    const auto registered = handles();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(declaredPort(*registered.front()), "first");
    EXPECT_EQ(m_announcements.m_identifiers, Lines{"modbus-vesk"});
    EXPECT_EQ(m_log.complaints(),
              Lines{"Warning: Could not register debugger \"modbus-vesk\" : duplicate ID."});
}

TEST_F(DebuggerRegistryTest, LogsAFileItCannotReadAndGoesOnWithTheNext) {
    m_tree.file("broken.xml", description(debuggerElement("modbus-vesk")).substr(0, 120));
    m_tree.file("incomplete.xml",
                description(debuggerElement("modbus-vesk", "", "<plugin:config/><plugin:environment/>")));
    m_tree.file("sound.xml", description(debuggerElement("modbus-vesk")));
    DebuggerRegistry::loadDebuggers(m_tree.path());

    EXPECT_TRUE(registry().getDebugger(util::XmlString("modbus-vesk")));
    const Lines& complaints = m_log.complaints();
    ASSERT_EQ(complaints.size(), 2u);
    for (const std::string& line : complaints)
        EXPECT_EQ(line.rfind("Error: Error loading debugger: ", 0), 0u) << line;
}

TEST_F(DebuggerRegistryTest, RegistersADebuggerWhoseLibraryIsMissing) {
    m_tree.file("vesk.xml",
                description(debuggerElement(
                    "modbus-vesk", "",
                    "<plugin:config/><plugin:environment/><plugin:plugins><plugin:plugin "
                    "plugin:type=\"debugger\" plugin:library=\"no_such_debugger\"/></plugin:plugins>")));
    DebuggerRegistry::loadDebuggers(m_tree.path());

    const auto handle = registry().getDebugger(util::XmlString("modbus-vesk"));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->getDebugger(), nullptr);
    EXPECT_EQ(m_log.complaints(), Lines{"Error: Unable to locate shared library \"no_such_debugger.so\"!"});

    // Without declared settings it still answers from the project's settings.
    EXPECT_EQ(declaredPort(*handle), "none");
    const auto project = orvogen::model::Project::create();
    project->settings()->getChildren("debugger").setValue("PORT", "/dev/ttyS1");
    handle->setProject(project);
    EXPECT_EQ(handle->readConfig("PORT").toString(), "/dev/ttyS1");
}

TEST_F(DebuggerRegistryTest, FollowsNoLinkBackToADirectoryItIsReading) {
    m_tree.file("vesk.xml", description(debuggerElement("modbus-vesk")));
    fs::create_directories(m_tree.path() / "boards");
    fs::create_directory_symlink(m_tree.path(), m_tree.path() / "boards/again");
    DebuggerRegistry::loadDebuggers(m_tree.path());
    EXPECT_EQ(handles().size(), 1u);
    EXPECT_TRUE(m_log.complaints().empty());
}

TEST_F(DebuggerRegistryTest, ReadsNothingFromAPathThatIsNoDirectory) {
    const fs::path file = m_tree.file("vesk.xml", description(debuggerElement("modbus-vesk")));
    DebuggerRegistry::loadDebuggers(m_tree.path() / "missing");
    DebuggerRegistry::loadDebuggers(file);
    EXPECT_TRUE(handles().empty());
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(DebuggerRegistryTest, TheInstalledDescriptionDeclaresTheBoardsDebugger) {
    const fs::path directory = installedData() / "debuggers";
    const fs::path schema = installedData() / "schemas/debugger.xsd";
    for (const auto& entry : fs::recursive_directory_iterator(directory))
        EXPECT_TRUE(xmllintAccepts(schema, entry.path())) << entry.path();
    EXPECT_TRUE(xmllintAccepts(schema, testData() / "debuggers/test-debugger.xml"));

    DebuggerRegistry::loadDebuggers(directory);
    const auto handle = registry().getDebugger(util::XmlString("modbus-vesk"));
    ASSERT_TRUE(handle);
    EXPECT_EQ(declaredPort(*handle), "/dev/ttyUSB0");
    EXPECT_EQ(m_log.complaints(),
              Lines{"Error: Unable to locate shared library \"debugger_modbus-vesk.so\"!"});
}

TEST_F(DebuggerRegistryTest, TheSchemaRefusesIncompleteDebuggersAndLibrariesWithAPath) {
    const fs::path schema = installedData() / "schemas/debugger.xsd";
    EXPECT_TRUE(
        xmllintAccepts(schema, m_tree.file("sound.xml", description(debuggerElement("modbus-vesk")))));
    const std::string withPath = description(debuggerElement(
        "modbus-vesk", "",
        "<plugin:config/><plugin:environment/><plugin:plugins><plugin:plugin plugin:type=\"debugger\" "
        "plugin:library=\"../debugger_probe\"/></plugin:plugins>"));
    EXPECT_FALSE(xmllintAccepts(schema, m_tree.file("path.xml", withPath)));
    const std::string withoutPlugins =
        description(debuggerElement("modbus-vesk", "", "<plugin:config/><plugin:environment/>"));
    EXPECT_FALSE(xmllintAccepts(schema, m_tree.file("incomplete.xml", withoutPlugins)));
}

} // namespace
