/*
 * Tests the profile registry with the installed files and with small files written to a temporary
 * directory. The fixture empties the shared registry around each test and listens for its
 * announcements, while a captured log shows what was reported. Most written profiles carry a
 * "mark" setting, which tells afterwards which of several candidates was kept. The installed
 * profiles are also compared with the platform, toolchain, uploader and debugger descriptions,
 * read by a second XML parser. The captured log has to exist before the load whose messages it
 * should hold.
 */
#include "tolvane/profile/ProfileRegistry.h"

#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/ExternalCommand.h"
#include "testing/HeardNotifications.h"
#include "testing/TemporaryDirectory.h"
#include "util/XmlSerializer.h"

#include <QDomDocument>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using tolvane::profile::ProfilePtr;
using tolvane::profile::ProfileRegistry;

// Leaves the root element open; profileFile() adds the content and the closing tag. The schema is
// named by its bare file name and is found through the search path the fixture sets.
const char* const profileFileHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<pro:profiles xmlns:pro=\"http://tolvane.invalid/schema/profile\""
    " xmlns:kv=\"http://tolvane.invalid/schema/keyvalue\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xsi:schemaLocation=\"http://tolvane.invalid/schema/profile profile.xsd\">";

// A profile element whose settings hold one entry "mark" with the given value.
std::string profile(const std::string& id, const std::string& mark) {
    // The arguments go in without escaping, so they must not hold quotes, "<" or "&".
    return "<pro:profile pro:id=\"" + id + "\"><pro:settings><kv:item kv:key=\"mark\" kv:value=\"" + mark +
           "\"/></pro:settings></pro:profile>";
}

std::string profileFile(const std::string& content) {
    return profileFileHead + content + "</pro:profiles>";
}

class ProfileRegistryTest : public ::testing::Test {
protected:
    ProfileRegistryTest() {
        // Needed before the first load, since the files name their schemas without a directory.
        util::XmlSerializer::addGlobalEntityResolverSearchPath(testing_support::stagedDataDir() / "schemas");
        // The registry is a singleton that outlives each test, so it is emptied before the
        // observer is attached.
        ProfileRegistry::init();
        ProfileRegistry::singleton().registerObserver(orvogen::observer::DataRole::RegistryEntryAdded,
                                                      &m_heard);
    }
    ~ProfileRegistryTest() override { ProfileRegistry::done(); }

    static ProfileRegistry& registry() { return ProfileRegistry::singleton(); }

    // Follows the index by XML id, so the order need not be that of loading.
    static std::vector<std::string> registeredIds() {
        std::vector<std::string> ids;
        for (auto entry = registry().getByXmlIdBegin(); entry != registry().getByXmlIdEnd(); ++entry)
            ids.push_back(ProfileRegistry::profileXmlIdFromIterator(entry).toStdString());
        return ids;
    }

    // Tells two kinds of absence apart: "(no profile)" when the id is not registered, "(none)"
    // when the profile is there without the entry. A failed comparison thus shows which one
    // happened.
    static std::string mark(const char* id) {
        const ProfilePtr found = registry().getProfile(util::XmlString(id));
        return found ? found->settings().getValue("mark", "(none)") : "(no profile)";
    }

    std::vector<std::string> heardIds() const {
        std::vector<std::string> ids;
        // An announcement carries the XML id as a util::XmlString inside a variant, so it has to
        // be taken out as exactly that type.
        for (const auto& value : m_heard.values)
            ids.push_back(value.get<util::XmlString>().toStdString());
        return ids;
    }

    testing_support::TemporaryDirectory m_directory;
    testing_support::HeardNotifications m_heard;
};

const std::filesystem::path installedProfiles =
    testing_support::stagedDataDir() / "config" / "profiles" / "codegen";

TEST_F(ProfileRegistryTest, TheInstalledFilesAreValidAndHoldBothEditions) {
    // Checked with an external validator first, so the verdict on the files does not rest on the
    // parser the registry uses.
    for (const char* file : {"TrenvikVesk.xml", "TrenvikVeskStandalone.xml"})
        EXPECT_TRUE(testing_support::xmllintAccepts(
            testing_support::stagedDataDir() / "schemas" / "profile.xsd", installedProfiles / file))
            << file;
    const testing_support::CapturedLog log;
    ProfileRegistry::loadProfiles(installedProfiles);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.complaints().empty()) << log.complaints().front();
    EXPECT_EQ(registeredIds(), (std::vector<std::string>{"Trenvik Vesk", "Trenvik Vesk (Standalone)"}));
    EXPECT_EQ(registry().size(), 2u);
    // These are copies of the settings trees, and they have to outlive the references to their
    // "codegen" groups taken below.
    util::KeyValue attached = registry().getProfile(util::XmlString("Trenvik Vesk"))->settings();
    util::KeyValue standalone =
        registry().getProfile(util::XmlString("Trenvik Vesk (Standalone)"))->settings();
    // The board on the PC is debugged; on its own it is not.
    const util::KeyValue& attachedCodegen = attached.getChildren("codegen");
    const util::KeyValue& standaloneCodegen = standalone.getChildren("codegen");
    // The default is the opposite of the expected value in both lines, so a missing "debug" key
    // fails instead of passing by accident.
    EXPECT_TRUE(attachedCodegen.getBooleanValue("debug", false));
    EXPECT_FALSE(standaloneCodegen.getBooleanValue("debug", true));
    for (const util::KeyValue* codegen : {&attachedCodegen, &standaloneCodegen}) {
        // Presence is required of all eleven keys, whatever their values.
        for (const char* key :
             {"platform", "clock_frequency", "toolchain", "prefix", "output_directory", "no_clean",
              "no_compile", "no_upload", "debug", "service", "ignore_program_id"})
            EXPECT_TRUE(codegen->isSet(key)) << key;
        for (const char* key :
             {"no_clean", "no_compile", "no_upload", "debug", "service", "ignore_program_id"}) {
            // The six switches must be spelled "true" or "false"; "1" or "yes" would fail, and so
            // would a missing key, which reads as empty here.
            const std::string value = codegen->getValue(key, "");
            EXPECT_TRUE(value == "true" || value == "false") << key << " " << value;
        }
    }
}

// What the installed descriptions of the board declare, read with Qt's own parser.
struct InstalledDescriptions {
    std::string platform;
    // The lists hold what a description offers, and a profile's choice has to be among them. The
    // single strings and the maps have to be matched exactly.
    std::vector<std::string> clockFrequencies;
    std::vector<std::string> platformToolChains;
    std::string toolChain;
    std::vector<std::string> toolChainUploaders;
    std::vector<std::string> toolChainDebuggers;
    std::string uploader;
    std::map<std::string, std::string> uploaderConfig;
    std::string debugger;
    std::map<std::string, std::string> debuggerConfig;
};

QDomDocument readDescription(const std::filesystem::path& file) {
    QFile input(QString::fromStdString(file.string()));
    // A failure is recorded but does not stop the function, which then returns an empty document.
    EXPECT_TRUE(input.open(QIODevice::ReadOnly)) << file;
    QDomDocument document;
    // Parsed without namespace processing, so element and attribute names keep their prefixes. The
    // searches for names such as "cfg:variable" therefore depend on the prefixes the files use.
    EXPECT_TRUE(document.setContent(&input)) << file;
    return document;
}

// Gives one value for each element of the tag, in document order. An element without the attribute
// adds an empty string instead of being left out, so two calls for the same tag return lists of
// equal length.
std::vector<std::string> attributes(const QDomDocument& document, const char* tag, const char* attribute) {
    std::vector<std::string> values;
    const QDomNodeList elements = document.elementsByTagName(tag);
    for (int i = 0; i < elements.size(); ++i)
        values.push_back(elements.at(i).toElement().attribute(attribute).toStdString());
    return values;
}

std::map<std::string, std::string> declaredConfig(const QDomDocument& document) {
    std::map<std::string, std::string> config;
    const std::vector<std::string> names = attributes(document, "cfg:variable", "cfg:name");
    const std::vector<std::string> defaults = attributes(document, "cfg:variable", "cfg:default");
    // Pairs the two lists by position. If the second of two variables "a" and "b" has no default,
    // the lists are {"a", "b"} and, say, {"5", ""}, and "b" is mapped to an empty string. Of two
    // variables with the same name the later one wins.
    for (std::size_t i = 0; i < names.size(); ++i)
        config[names[i]] = defaults[i];
    return config;
}

InstalledDescriptions installedDescriptions() {
    const std::filesystem::path data = testing_support::stagedDataDir();
    const QDomDocument platform = readDescription(data / "platforms/st-cortex-m3-TrenvikVesk/platform.xml");
    const QDomDocument toolChain =
        readDescription(data / "toolchains/cortex-m3-arm-gcc-TrenvikVesk/toolchain.xml");
    const QDomDocument uploader = readDescription(data / "uploaders/trenvik-vesk.xml");
    const QDomDocument debugger = readDescription(data / "debuggers/modbus-vesk.xml");
    InstalledDescriptions installed;
    installed.platform = platform.documentElement().attribute("pt:id").toStdString();
    installed.clockFrequencies = attributes(platform, "pt:clockFrequency", "pt:value");
    installed.platformToolChains = attributes(platform, "pt:tc", "pt:id");
    // at(0) throws when the description has no such element, which ends the test with an exception
    // instead of comparing with an empty id.
    installed.toolChain = attributes(toolChain, "tc:toolchain", "tc:id").at(0);
    installed.toolChainUploaders = attributes(toolChain, "tc:uploader", "tc:id");
    installed.toolChainDebuggers = attributes(toolChain, "tc:debugger", "tc:id");
    installed.uploader = attributes(uploader, "up:uploader", "plugin:id").at(0);
    installed.uploaderConfig = declaredConfig(uploader);
    installed.debugger = attributes(debugger, "dbg:debugger", "plugin:id").at(0);
    installed.debuggerConfig = declaredConfig(debugger);
    return installed;
}

bool contains(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Collects the entries of the group itself into a map, so that the comparison with the declared
// variables does not depend on their order.
std::map<std::string, std::string> childEntries(const util::KeyValue& group) {
    std::map<std::string, std::string> entries;
    for (auto entry = group.begin(); entry != group.end(); ++entry)
        entries[util::KeyValue::keyFromIterator(entry)] = util::KeyValue::valueFromIterator(entry);
    return entries;
}

TEST_F(ProfileRegistryTest, TheInstalledProfilesNameWhatTheInstallationDescribes) {
    const InstalledDescriptions installed = installedDescriptions();
    ProfileRegistry::loadProfiles(installedProfiles);
    for (const char* id : {"Trenvik Vesk", "Trenvik Vesk (Standalone)"}) {
        // Ends the test when a profile is missing, because the next line uses the pointer.
        ASSERT_TRUE(registry().getProfile(util::XmlString(id))) << id;
        util::KeyValue settings = registry().getProfile(util::XmlString(id))->settings();
        const util::KeyValue& codegen = settings.getChildren("codegen");
        EXPECT_EQ(codegen.getValue("platform", ""), installed.platform) << id;
        EXPECT_TRUE(contains(installed.clockFrequencies, codegen.getValue("clock_frequency", ""))) << id;
        EXPECT_EQ(codegen.getValue("toolchain", ""), installed.toolChain) << id;
        // Checks the descriptions against each other: the platform itself has to list the
        // toolchain that the profiles name.
        EXPECT_TRUE(contains(installed.platformToolChains, installed.toolChain));
        EXPECT_EQ(settings.getValue("uploader", ""), installed.uploader) << id;
        EXPECT_TRUE(contains(installed.toolChainUploaders, installed.uploader));
        // "uploader" is both a value and a group in the settings: the value is the plugin's id,
        // the group its configuration. Comparing whole maps catches a variable that is missing,
        // one that is not declared and one whose value differs from the default. The debugger is
        // treated alike below.
        EXPECT_EQ(childEntries(settings.getChildren("uploader")), installed.uploaderConfig) << id;
        EXPECT_EQ(settings.getValue("debugger", ""), installed.debugger) << id;
        EXPECT_TRUE(contains(installed.toolChainDebuggers, installed.debugger));
        EXPECT_EQ(childEntries(settings.getChildren("debugger")), installed.debuggerConfig) << id;
    }
}

TEST_F(ProfileRegistryTest, FindsExactlyTheLowerCaseXmlFilesAtAnyDepth) {
    // Each file has a mark of its own, so the checks below show which file a profile came from,
    // not merely that one was loaded.
    m_directory.file("a/b/c/d/deep.xml", profileFile(profile("Trenvik Vesk", "deep")));
    m_directory.file(".hidden/standalone.xml", profileFile(profile("Trenvik Vesk (Standalone)", "hidden")));
    // Neither a capital extension nor another one is a profile file.
    m_directory.file("upper.XML", profileFile(profile("Trenvik Vesk", "upper")));
    // Its last extension is ".bak", so the ".xml" inside the name does not count.
    m_directory.file("other.xml.bak", profileFile(profile("Trenvik Vesk", "backup")));
    const testing_support::CapturedLog log;
    ProfileRegistry::loadProfiles(m_directory.path());
    EXPECT_TRUE(log.complaints().empty());
    EXPECT_EQ(mark("Trenvik Vesk"), "deep");
    EXPECT_EQ(mark("Trenvik Vesk (Standalone)"), "hidden");
    // Had one of the other two files been read as well, its profile would be a duplicate and
    // appear in the log, not here; this count shows that both accepted profiles were announced.
    EXPECT_EQ(heardIds().size(), 2u);
}

TEST_F(ProfileRegistryTest, AcceptsOnlyTheBoardsEditionsAndSaysNothingOfOthers) {
    // Without white space between the elements, the last one included.
    m_directory.file("profiles.xml",
                     profileFile(profile("Trenvik Vesk ", "blank") + profile("trenvik vesk", "case") +
                                 profile("Other Board", "other") + profile("Trenvik Vesk", "accepted")));
    const testing_support::CapturedLog log;
    ProfileRegistry::loadProfiles(m_directory.path());
    EXPECT_TRUE(log.complaints().empty());
    // The first two ids are near misses, one with a blank at the end and one in lower case. The
    // accepted profile comes last, so the three before it must have been skipped without ending
    // the loop.
    EXPECT_EQ(registeredIds(), std::vector<std::string>{"Trenvik Vesk"});
    EXPECT_EQ(mark("Trenvik Vesk"), "accepted");
}

TEST_F(ProfileRegistryTest, ADuplicateKeepsTheFirstAndIsNotAnnounced) {
    m_directory.file("profiles.xml",
                     profileFile(profile("Trenvik Vesk", "first") + profile("Trenvik Vesk", "second") +
                                 profile("Trenvik Vesk (Standalone)", "alone")));
    const testing_support::CapturedLog log;
    ProfileRegistry::loadProfiles(m_directory.path());
    EXPECT_EQ(mark("Trenvik Vesk"), "first");
    // The standalone edition follows the duplicate in the file, so its presence shows that a
    // refusal does not stop the rest from loading.
    EXPECT_EQ(heardIds(), (std::vector<std::string>{"Trenvik Vesk", "Trenvik Vesk (Standalone)"}));
    ASSERT_EQ(log.complaints().size(), 1u);
    EXPECT_EQ(log.complaints()[0], "Warning: Could not register profile \"Trenvik Vesk\" : duplicate ID.");
    // The refused profile took a unique id all the same.
    std::vector<unsigned> ids;
    for (auto entry = registry().getByIdBegin(); entry != registry().getByIdEnd(); ++entry)
        ids.push_back(ProfileRegistry::profileIdFromIterator(entry).value());
    ASSERT_EQ(ids.size(), 2u);
    // If the first profile has id n, the refused second one took n + 1 and the standalone edition
    // got n + 2, hence a difference of two between the registered ones.
    EXPECT_EQ(ids[1] - ids[0], 2u);
}

// A profile without settings is refused by the schema: its whole file is
// skipped, the profiles before it included.
TEST_F(ProfileRegistryTest, AProfileWithoutSettingsRefusesItsFile) {
    const std::filesystem::path file =
        m_directory.file("profiles.xml", profileFile(profile("Trenvik Vesk", "before") +
                                                     "<pro:profile pro:id=\"Trenvik Vesk (Standalone)\"/>"));
    const testing_support::CapturedLog log;
    ProfileRegistry::loadProfiles(m_directory.path());
    // Zero, although the first profile in the file is complete: the document is refused as a whole
    // before any element is turned into a profile.
    EXPECT_EQ(registry().size(), 0u);
    ASSERT_EQ(log.complaints().size(), 1u);
    // rfind() with position 0 can match only at the start, so this tests for a prefix and leaves
    // the parser's own wording after it open.
    EXPECT_EQ(log.complaints()[0].rfind("Error: Failed to load file \"" + file.string() + "\".", 0), 0u)
        << log.complaints()[0];
}

TEST_F(ProfileRegistryTest, BrokenFilesAreReportedWithTheirNameAndTheWalkGoesOn) {
    // The start tag is never closed, so the file is not even well-formed XML.
    const std::filesystem::path malformed = m_directory.file("a/malformed.xml", profileFile("<pro:profile"));
    // Valid XML that the schema refuses: a profile without its id.
    const std::filesystem::path invalid =
        m_directory.file("b/invalid.xml", profileFile("<pro:profile><pro:settings/></pro:profile>"));
    m_directory.file("c/good.xml", profileFile(profile("Trenvik Vesk", "good")));
    const testing_support::CapturedLog log;
    ProfileRegistry::loadProfiles(m_directory.path());
    EXPECT_EQ(mark("Trenvik Vesk"), "good");
    // Both failures have to be reported wherever the good file falls in the walk, so neither of
    // them may end it.
    ASSERT_EQ(log.complaints().size(), 2u);
    for (const std::filesystem::path& file : {malformed, invalid}) {
        // Counts the matching lines instead of comparing by position, because the order in which
        // the directories are visited is not fixed. Each file has to appear in exactly one error.
        EXPECT_EQ(std::count_if(log.complaints().begin(), log.complaints().end(),
                                [&file](const std::string& line) {
                                    return line.rfind("Error: ", 0) == 0 &&
                                           line.find(file.string()) != std::string::npos;
                                }),
                  1)
            << file;
    }
}

TEST_F(ProfileRegistryTest, OtherRootsAndMissingDirectoriesLoadNothingSilently) {
    // A valid document by its own schema that even holds an accepted id as a key; only its root
    // element keeps it out.
    m_directory.file("table.xml",
                     "<?xml version=\"1.0\"?><kv:item xmlns:kv=\"http://tolvane.invalid/schema/keyvalue\""
                     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xsi:schemaLocation=\"http://tolvane.invalid/schema/keyvalue keyvalue.xsd\""
                     " kv:key=\"Trenvik Vesk\"/>");
    const testing_support::CapturedLog log;
    ProfileRegistry::loadProfiles(m_directory.path());
    ProfileRegistry::loadProfiles(m_directory.path() / "missing");
    // A regular file given in place of a directory loads nothing either.
    ProfileRegistry::loadProfiles(m_directory.path() / "table.xml");
    EXPECT_TRUE(log.complaints().empty());
    EXPECT_EQ(registry().size(), 0u);
    EXPECT_TRUE(heardIds().empty());
}

TEST_F(ProfileRegistryTest, DoneEmptiesTheRegistryWhileHeldProfilesKeepTheirSettings) {
    m_directory.file("profiles.xml", profileFile(profile("Trenvik Vesk", "kept")));
    ProfileRegistry::loadProfiles(m_directory.path());
    // A second owner besides the registry, which keeps the profile alive after done().
    const ProfilePtr held = registry().getProfile(util::XmlString("Trenvik Vesk"));
    ASSERT_TRUE(held);
    ProfileRegistry::done();
    EXPECT_FALSE(registry().getProfile(util::XmlString("Trenvik Vesk")));
    // The id comes from the held profile; the entry has to be gone from the index by unique id as
    // well as from the one by XML id.
    EXPECT_FALSE(registry().getProfile(held->getId()));
    EXPECT_TRUE(registry().getByIdBegin() == registry().getByIdEnd());
    EXPECT_TRUE(registry().getByXmlIdBegin() == registry().getByXmlIdEnd());
    EXPECT_EQ(held->settings().getValue("mark", ""), "kept");
    // The observers stay: a later load is heard.
    ProfileRegistry::loadProfiles(m_directory.path());
    // One announcement comes from the load before done() and one from the load after it; emptying
    // the registry adds none.
    EXPECT_EQ(heardIds().size(), 2u);
}

} // namespace
