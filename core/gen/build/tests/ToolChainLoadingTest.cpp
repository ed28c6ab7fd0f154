/*
 * Checks how XML tool chain descriptions become registered tool chains. Each test writes
 * descriptions into a temporary directory tree, lets the registry walk that tree, and then looks
 * at the registered tool chain, the notifications heard and the lines logged. The registry is one
 * object shared by the whole process, so the fixture resets it before and after each test. The
 * parameterised suites build on the same fixture to cover which files are read, which descriptions
 * are refused and how the path of a CMake tool chain file is resolved.
 */
#include "BuildTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvoutil/gen/c/CInclude.h"
#include "testing/CapturedLog.h"
#include "testing/ExternalCommand.h"
#include "testing/HeardNotifications.h"
#include "testing/Utf8FileNames.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace build_testing;
using orvogen::gen::build::ToolChain;
using orvogen::gen::build::ToolChainRegistry;
using orvoutil::gen::c::CInclude;
using Lines = std::vector<std::string>;
using util::XmlString;

// The tool chain registry, emptied for each test, over a directory tree of
// the test's own.
class ToolChainLoading : public InstalledTablesFirst, public ::testing::Test {
protected:
    // The observer is attached after the reset and before any loading, so m_heard holds just what
    // the test itself causes.
    ToolChainLoading() {
        ToolChainRegistry::init();
        ToolChainRegistry::singleton().registerObserver(orvogen::observer::DataRole::RegistryEntryAdded,
                                                        &m_heard);
    }
    // A destructor's body runs before the members are destroyed, so the registry is reset while
    // m_heard, whose address it was given, still exists.
    ~ToolChainLoading() override {
        ToolChainRegistry::init();
        ToolChainRegistry::setCurrent(XmlString());
    }

    // Loads one description file holding the elements, and gives the board's
    // tool chain, if registered.
    std::shared_ptr<ToolChain> load(const std::string& elements) {
        // The file name is fixed, but the registry is given the whole tree, so files a test wrote
        // into m_tree beforehand are read as well.
        m_tree.file("toolchain.xml", toolChainDescription(elements));
        ToolChainRegistry::loadToolChains(m_tree.path());
        return ToolChainRegistry::singleton().getToolChain(XmlString(boardToolChain));
    }

    static std::size_t registered() { return ToolChainRegistry::singleton().size(); }

    // The name has to be in the type table, because the result of the lookup is dereferenced
    // without a check.
    static ToolChain::TypeId typeId(const char* name) {
        return orvogen::model::TypeRegistry::singleton().getType(XmlString(name))->getId(true);
    }

    // The includes of a type as "<file>" or "\"file\"".
    static Lines includes(const ToolChain& toolChain, const char* type) {
        Lines lines;
        // The bounds come from the type's ID, and the order of the entries is kept, so callers can
        // compare the result with an ordered list. Each entry leads to a shared pointer, hence the
        // double dereference.
        for (auto entry = toolChain.getTypeIncludesBegin(typeId(type));
             entry != toolChain.getTypeIncludesEnd(typeId(type)); ++entry) {
            const std::shared_ptr<CInclude>& include = **entry;
            const std::string file = include->filename().string();
            // An angle bracket include of stdint.h becomes <stdint.h>; every other include type is
            // written in double quotes.
            lines.push_back(include->includeType() == CInclude::AngleBracket ? "<" + file + ">"
                                                                             : "\"" + file + "\"");
        }
        return lines;
    }

    testing_support::TemporaryDirectory m_tree;
    testing_support::CapturedLog m_log;
    testing_support::HeardNotifications m_heard;
};

TEST_F(ToolChainLoading, ReadsEveryPartOfADescription) {
    ToolChainParts parts;
    // MODE is defined twice on purpose: the map checked below has one entry for it, with the later
    // value 2. The value of F_CPU refers to a configuration variable, to show that defines are
    // handed out unexpanded.
    parts.defines =
        R"(<tc:defines><tc:define tc:name="F_CPU" tc:value="${F_CPU}"/>)"
        R"(<tc:define tc:name="MODE" tc:value="1"/><tc:define tc:name="MODE" tc:value="2"/></tc:defines>)";
    // The uploader is listed twice and has to count once. TOOLS gets its default here and is used
    // both by the build environment and by the make command, which treat it differently.
    parts.more = R"(<tc:config><cfg:variable cfg:name="F_CPU" cfg:default="8000000"/>)"
                 R"(<cfg:variable cfg:name="TOOLS" cfg:default="/opt/arm/bin"/></tc:config>)"
                 R"(<tc:environment><tc:buildEnvironment><env:set env:variable="PATH" env:value="${TOOLS}"/>)"
                 R"(</tc:buildEnvironment></tc:environment>)"
                 R"(<tc:uploaders><tc:uploader tc:id="trenvik-vesk"/><tc:uploader tc:id="trenvik-vesk"/>)"
                 R"(</tc:uploaders><tc:debuggers><tc:debugger tc:id="modbus-vesk"/></tc:debuggers>)";
    parts.make = R"(<tc:make tc:command="${TOOLS}/make" tc:flags="-j4"/>)";
    const auto toolChain = load(toolChainElement(boardToolChain, "cortex-m3", parts));

    ASSERT_TRUE(toolChain);
    EXPECT_EQ(toolChain->getArch(), XmlString("cortex-m3"));
    EXPECT_EQ(toolChain->getMakefileGenerator(), XmlString("Unix Makefiles"));
    // The command is expanded from the configuration: ${TOOLS}/make with the default /opt/arm/bin
    // gives /opt/arm/bin/make.
    EXPECT_EQ(toolChain->getMakeCommand(), XmlString("/opt/arm/bin/make"));
    EXPECT_EQ(toolChain->getMakeFlags(), XmlString("-j4"));
    // This test sets no compiler, linker or archiver, so the values checked from here on have to
    // match what toolChainElement() writes around the given parts.
    EXPECT_EQ(toolChain->getCompilerCommand(), XmlString("/usr/bin/cc"));
    EXPECT_EQ(toolChain->getCompilerFlags(), XmlString("-O2"));
    EXPECT_EQ(toolChain->getLinkerFlags(), XmlString());
    EXPECT_EQ(toolChain->getArchiverCommand(), XmlString("/usr/bin/ar"));
    EXPECT_EQ(toolChain->getCMakeToolchainFile(), XmlString());
    EXPECT_TRUE(toolChain->getConfigureEnvironment().empty());
    // The build environment is a filter, not a map, so it is applied to an empty set of values
    // first. PATH then holds ${TOOLS} as written: unlike the make command, it is not expanded by
    // the tool chain.
    util::KeyValue environment;
    environment.applyFilter(toolChain->getBuildEnvironment());
    EXPECT_EQ(environment.getValue("PATH", "none"), "${TOOLS}");
    const ToolChain::DefineMap defines{{XmlString("F_CPU"), XmlString("${F_CPU}")},
                                       {XmlString("MODE"), XmlString("2")}};
    EXPECT_EQ(toolChain->getDefines(), defines);
    EXPECT_EQ(toolChain->getUploaders().size(), 1u);
    EXPECT_EQ(toolChain->getDebuggers().size(), 1u);
    EXPECT_EQ(**toolChain->getDebuggers().beginInOrder(), XmlString("modbus-vesk"));

    // One tool chain gives one notification, whose value is the identifier and not the tool chain
    // object.
    EXPECT_EQ(m_heard.roles, std::vector{orvogen::observer::DataRole::RegistryEntryAdded});
    EXPECT_EQ(m_heard.values.front().get<XmlString>(), XmlString(boardToolChain));
    // This looks at all lines, not only at complaints: a sound description is loaded without any
    // message.
    EXPECT_TRUE(m_log.lines().empty());
}

// The default parts do contain a defines element, since a description without one is refused (see
// WithoutDefines below). It may be empty, though, and the getters then give empty collections.
TEST_F(ToolChainLoading, ADescriptionWithoutUploadersAndDebuggersHasNone) {
    const auto toolChain = load(toolChainElement(boardToolChain));
    ASSERT_TRUE(toolChain);
    EXPECT_TRUE(toolChain->getUploaders().empty());
    EXPECT_TRUE(toolChain->getDebuggers().empty());
    EXPECT_TRUE(toolChain->getDefines().empty());
}

// Which entries of a tool chain directory are read as descriptions.
struct ToolChainEntry {
    const char* title;
    // Relative to the root of the test's tree; missing directories are part of the path, as in
    // a/b/c/arm.xml.
    const char* path;
    bool read;
};

// GoogleTest finds this overload through the parameter's namespace, so it has to stay beside the
// struct. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ToolChainEntry& entry, std::ostream* stream) {
    *stream << entry.title;
}

class ToolChainDirectoryEntry : public ToolChainLoading,
                                public ::testing::WithParamInterface<ToolChainEntry> {};

TEST_P(ToolChainDirectoryEntry, IsReadOnlyWhenItIsAnXmlFileAnywhereInTheTree) {
    // The same sound description is written in every case, so the path alone decides whether it is
    // registered.
    m_tree.file(GetParam().path, toolChainDescription(toolChainElement(boardToolChain)));
    ToolChainRegistry::loadToolChains(m_tree.path());
    EXPECT_EQ(registered(), GetParam().read ? 1u : 0u);
    // A file that is passed over is no error, so the cases that register nothing must not complain
    // either.
    EXPECT_TRUE(m_log.complaints().empty());
}

INSTANTIATE_TEST_SUITE_P(ToolChainLoading, ToolChainDirectoryEntry,
                         ::testing::Values(ToolChainEntry{"TopLevel", "arm.xml", true},
                                           ToolChainEntry{"DeepSubDirectory", "a/b/c/arm.xml", true},
                                           ToolChainEntry{"HiddenDirectory", ".arm/arm.xml", true},
                                           ToolChainEntry{"UpperCaseExtension", "arm.XML", false},
                                           ToolChainEntry{"OtherExtension", "arm.xml.orig", false},
                                           ToolChainEntry{"NoExtension", "arm", false}),
                         [](const ::testing::TestParamInfo<ToolChainEntry>& info) {
                             // GoogleTest appends this to the test's name, so titles have to be
                             // unique within the suite and made of letters, digits and
                             // underscores.
                             return std::string(info.param.title);
                         });

TEST_F(ToolChainLoading, AFileWhoseNameIsNoUtf8IsReportedAndTheWalkGoesOn) {
    const testing_support::Utf8Transcoder utf8;
    // The byte E4 announces a three-byte UTF-8 sequence, but a plain full stop follows, which
    // makes the name invalid. The full stop also ends the hexadecimal escape in the literal.
    m_tree.file("a/arm\xe4.xml", toolChainDescription(toolChainElement(boardToolChain, "unreadable")));
    m_tree.file("b/arm.xml", toolChainDescription(toolChainElement(boardToolChain, "sound")));
    ToolChainRegistry::loadToolChains(m_tree.path());
    const auto toolChain = ToolChainRegistry::singleton().getToolChain(XmlString(boardToolChain));
    ASSERT_TRUE(toolChain);
    // Both files carry the same identifier, so the architecture tells which one was registered:
    // "sound" shows that the bad name neither stopped the walk nor took the identifier.
    EXPECT_EQ(toolChain->getArch(), XmlString("sound"));
    ASSERT_EQ(m_log.complaints().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the line begins with this text.
    EXPECT_EQ(m_log.complaints().front().rfind("Error: Error loading tool chain: ", 0), 0u);
}

TEST_F(ToolChainLoading, PassesOverOtherIdentifiersInSilence) {
    // Each identifier misses the board's by little: one lacks the ending, one differs in case and
    // one has a trailing blank. The comparison therefore has to be exact, without trimming or
    // folding case.
    load(toolChainElement("cortex-m3-arm-gcc") + toolChainElement("Cortex-M3-arm-gcc-TrenvikVesk") +
         toolChainElement(boardToolChain + " "));
    EXPECT_EQ(registered(), 0u);
    EXPECT_TRUE(m_heard.roles.empty());
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(ToolChainLoading, KeepsTheFirstOfTwoToolChainsWithOneIdentifier) {
    const auto toolChain =
        load(toolChainElement(boardToolChain, "first") + toolChainElement(boardToolChain, "second"));
    ASSERT_TRUE(toolChain);
    EXPECT_EQ(toolChain->getArch(), XmlString("first"));
    // The refused second tool chain must not be announced, so observers hear of one addition
    // although two elements were read.
    EXPECT_EQ(m_heard.roles.size(), 1u);
    EXPECT_EQ(
        m_log.complaints(),
        Lines{"Warning: Could not register toolchain \"cortex-m3-arm-gcc-TrenvikVesk\" : duplicate ID."});
}

// Descriptions the schema refuses. Make takes its flags as one argument, and
// GNU make takes an empty argument for a file name and two flags in one
// argument for one unknown flag, so a description whose build could only
// fail is refused when it is read.
struct RefusedToolChain {
    const char* title;
    // The parts put into an otherwise ordinary description; they hold the one fault that the case
    // is about.
    ToolChainParts parts;
};

void PrintTo(const RefusedToolChain& refused, std::ostream* stream) {
    *stream << refused.title;
}

class ToolChainRefused : public ToolChainLoading, public ::testing::WithParamInterface<RefusedToolChain> {};

TEST_P(ToolChainRefused, IsLoggedAndTheNextFileIsRead) {
    const fs::path refused = m_tree.file(
        "a/refused.xml", toolChainDescription(toolChainElement(boardToolChain, "refused", GetParam().parts)));
    // An outside validator checks the file against the schema as well, so the case fails if the
    // refusal came from the loader's own code while the schema let the file through.
    EXPECT_FALSE(testing_support::xmllintAccepts(schema("toolchain"), refused));
    // The sound file uses the same identifier as the refused one. Had the refused one been
    // registered, this one would be a duplicate and the architecture below would not be "sound".
    m_tree.file("b/sound.xml", toolChainDescription(toolChainElement(boardToolChain, "sound")));
    ToolChainRegistry::loadToolChains(m_tree.path());

    const auto toolChain = ToolChainRegistry::singleton().getToolChain(XmlString(boardToolChain));
    ASSERT_TRUE(toolChain);
    EXPECT_EQ(toolChain->getArch(), XmlString("sound"));
    ASSERT_EQ(m_log.complaints().size(), 1u);
    EXPECT_EQ(m_log.complaints().front().rfind("Error: Error loading tool chain: ", 0), 0u)
        << m_log.complaints().front();
    // The complaint has to name the refused file, since a tree may hold many descriptions.
    EXPECT_NE(m_log.complaints().front().find(refused.string()), std::string::npos)
        << m_log.complaints().front();
}

ToolChainParts withMake(const char* make) {
    ToolChainParts parts;
    parts.make = make;
    return parts;
}

// Clearing the text removes the whole defines element, which is not the same as leaving it without
// entries.
ToolChainParts withoutDefines() {
    ToolChainParts parts;
    parts.defines.clear();
    return parts;
}

// A single flag without blanks, such as the -j4 used further up, is accepted. Refused are a
// missing attribute, an empty one, two flags separated by a blank and one flag with a leading
// blank.
INSTANTIATE_TEST_SUITE_P(
    ToolChainLoading, ToolChainRefused,
    ::testing::Values(
        RefusedToolChain{"WithoutDefines", withoutDefines()},
        RefusedToolChain{"EmptyMakeFlags", withMake(R"(<tc:make tc:command="make" tc:flags=""/>)")},
        RefusedToolChain{"NoMakeFlags", withMake(R"(<tc:make tc:command="make"/>)")},
        RefusedToolChain{"TwoMakeFlags", withMake(R"(<tc:make tc:command="make" tc:flags="-j2 -s"/>)")},
        RefusedToolChain{"BlankMakeFlag", withMake(R"(<tc:make tc:command="make" tc:flags=" -j2"/>)")}),
    [](const ::testing::TestParamInfo<RefusedToolChain>& info) { return std::string(info.param.title); });

// Where the CMake tool chain file of a description in directory D is.
struct CMakeFileCase {
    const char* title;
    // Content for the tc:cmake element; an empty text stands for a description that names no CMake
    // file.
    const char* file;
    // "D/" stands for the description's directory.
    const char* expected;
};

void PrintTo(const CMakeFileCase& c, std::ostream* stream) {
    *stream << c.title;
}

class ToolChainCMakeFile : public ToolChainLoading, public ::testing::WithParamInterface<CMakeFileCase> {};

TEST_P(ToolChainCMakeFile, IsTakenAgainstTheDescriptionsDirectoryOnlyWithBaseToolchain) {
    ToolChainParts parts;
    parts.cmake = std::string(R"(<tc:cmake tc:makefileGenerator="Ninja">)") + GetParam().file + "</tc:cmake>";
    // The description lies in arm/ and not at the root, so that its own directory differs from the
    // one handed to loadToolChains() and the two cannot be confused.
    const fs::path file =
        m_tree.file("arm/toolchain.xml", toolChainDescription(toolChainElement(boardToolChain, "", parts)));
    ToolChainRegistry::loadToolChains(m_tree.path());
    const auto toolChain = ToolChainRegistry::singleton().getToolChain(XmlString(boardToolChain));
    ASSERT_TRUE(toolChain);
    std::string expected = GetParam().expected;
    // For example, D/cmake/arm.cmake loses its first two characters and is joined to the
    // description's directory, which gives arm/cmake/arm.cmake below the tree's root. Expectations
    // without the marker are compared as they stand.
    if (expected.rfind("D/", 0) == 0)
        expected = (file.parent_path() / expected.substr(2)).string();
    EXPECT_EQ(toolChain->getCMakeToolchainFile().toStdString(), expected);
}

// An absolute path stays as it is even with the base "toolchain". With another base or none, the
// path comes back as written, still relative and with ${TOOLS} unexpanded.
INSTANTIATE_TEST_SUITE_P(
    ToolChainLoading, ToolChainCMakeFile,
    ::testing::Values(
        CMakeFileCase{"BaseToolchain", R"(<tc:toolchain path:base="toolchain" path:path="cmake/arm.cmake"/>)",
                      "D/cmake/arm.cmake"},
        CMakeFileCase{"BaseToolchainAbsolute",
                      R"(<tc:toolchain path:base="toolchain" path:path="/opt/arm.cmake"/>)",
                      "/opt/arm.cmake"},
        CMakeFileCase{"OtherBase", R"(<tc:toolchain path:base="platform" path:path="cmake/arm.cmake"/>)",
                      "cmake/arm.cmake"},
        CMakeFileCase{"NoBase", R"(<tc:toolchain path:path="${TOOLS}/arm.cmake"/>)", "${TOOLS}/arm.cmake"},
        CMakeFileCase{"NoFile", "", ""}),
    [](const ::testing::TestParamInfo<CMakeFileCase>& info) { return std::string(info.param.title); });

TEST_F(ToolChainLoading, MapsTheTypesOfTheTypeTableToCTypesWithTheirHeaders) {
    ToolChainParts parts;
    // The maps cover the special cases: int16 lists stdint.h twice, complex is not in the type
    // table, float needs no header, and bool is mapped twice.
    parts.ptmaps =
        R"(<tc:ptmaps>)"
        R"(<tc:ptmap tc:typeid="int16" tc:name="int16_t"><tc:include tc:file="stdint.h" tc:type="system"/>)"
        R"(<tc:include tc:file="stdint.h" tc:type="system"/><tc:include tc:file="vn/stdtypes.h" tc:type="user"/>)"
        R"(</tc:ptmap>)"
        R"(<tc:ptmap tc:typeid="complex" tc:name="double _Complex"/>)"
        R"(<tc:ptmap tc:typeid="float" tc:name="float"/>)"
        R"(<tc:ptmap tc:typeid="bool" tc:name="uint8_t"><tc:include tc:file="stdint.h" tc:type="system"/></tc:ptmap>)"
        R"(<tc:ptmap tc:typeid="bool" tc:name="bool"><tc:include tc:file="stdbool.h" tc:type="system"/></tc:ptmap>)"
        R"(</tc:ptmaps>)";
    const auto toolChain = load(toolChainElement(boardToolChain, "", parts));
    ASSERT_TRUE(toolChain);

    EXPECT_EQ(toolChain->getCTypeName(typeId("int16"), XmlString("int16")), "int16_t");
    // The repeated stdint.h appears once, and the headers keep the order of the description.
    EXPECT_EQ(includes(*toolChain, "int16"), (Lines{"<stdint.h>", "\"vn/stdtypes.h\""}));
    EXPECT_EQ(toolChain->getCTypeName(typeId("float"), XmlString("float")), "float");
    EXPECT_EQ(toolChain->getTypeIncludeCount(typeId("float")), 0u);
    // A second map of a type gives its name and adds its headers to the first map's.
    EXPECT_EQ(toolChain->getCTypeName(typeId("bool"), XmlString("bool")), "bool");
    EXPECT_EQ(includes(*toolChain, "bool"), (Lines{"<stdint.h>", "<stdbool.h>"}));
    // A type the table lacks is passed over; one without a map fails where it is used.
    EXPECT_TRUE(m_log.lines().empty());
    // Asking for the headers of an unmapped type is no error and gives an empty range; only asking
    // for its C name throws.
    EXPECT_EQ(toolChain->getTypeIncludesBegin(typeId("double")),
              toolChain->getTypeIncludesEnd(typeId("double")));
    // The exception is caught by hand because its message is compared too. If nothing is thrown,
    // FAIL() ends the test there.
    try {
        toolChain->getCTypeName(typeId("double"), XmlString("double"));
        FAIL() << "double is mapped";
    } catch (const orvogen::TypeNotMapped& exception) {
        EXPECT_EQ(std::string(exception.what()), "There is no mapping for type with name \"double\" (ID " +
                                                     typeId("double").toString() +
                                                     ") in the current toolchain definition.");
    }
}

TEST_F(ToolChainLoading, ExpandsProgramsAndFlagsFromItsConfigurationAtEveryCall) {
    ToolChainParts parts;
    parts.more = R"(<tc:config><cfg:variable cfg:name="F_CPU" cfg:default="8000000"/></tc:config>)";
    parts.make = R"(<tc:make tc:command="/usr/bin/make" tc:flags="-DF_CPU=${F_CPU}"/>)";
    const auto toolChain = load(toolChainElement(boardToolChain, "", parts));
    ASSERT_TRUE(toolChain);
    EXPECT_EQ(toolChain->getMakeFlags(), XmlString("-DF_CPU=8000000"));
    // The changed configuration takes effect once it is handed back through setConfig(). Had the
    // flags been expanded while loading, the second check would still see 8000000.
    util::Config config = toolChain->getConfig();
    config.setValue("F_CPU", "72000000");
    toolChain->setConfig(config);
    EXPECT_EQ(toolChain->getMakeFlags(), XmlString("-DF_CPU=72000000"));
}

} // namespace
