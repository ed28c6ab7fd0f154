#include "orvogen/gen/build/PlatformRegistry.h"

#include "BuildTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"
#include "testing/CapturedLog.h"
#include "testing/ExternalCommand.h"
#include "testing/HeardNotifications.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace build_testing;
using orvogen::gen::build::Platform;
using orvogen::gen::build::PlatformRegistry;
using Lines = std::vector<std::string>;
using util::XmlString;

// The platform registry, emptied for each test, with the base paths
// "runtime" and "runtimelib", over a directory tree of the test's own.
class PlatformLoading : public InstalledTablesFirst, public ::testing::Test {
protected:
    PlatformLoading() {
        PlatformRegistry::done();
        registry().addBasePath(XmlString("runtime"), "/opt/vesk/runtime");
        registry().addBasePath(XmlString("runtimelib"), "/opt/vesk/lib");
        registry().registerObserver(orvogen::observer::DataRole::RegistryEntryAdded, &m_heard);
    }
    ~PlatformLoading() override { PlatformRegistry::done(); }

    static PlatformRegistry& registry() { return PlatformRegistry::singleton(); }

    // Loads the tree and gives the board's platform, if registered.
    std::shared_ptr<Platform> loadTree() {
        PlatformRegistry::loadPlatforms(m_tree.path());
        return registry().getPlatform(XmlString(boardPlatform));
    }

    std::shared_ptr<Platform> load(const PlatformParts& parts) {
        m_tree.file("board/platform.xml", platformDescription(parts));
        return loadTree();
    }

    testing_support::TemporaryDirectory m_tree;
    testing_support::CapturedLog m_log;
    testing_support::HeardNotifications m_heard;
};

TEST_F(PlatformLoading, ReadsEveryListOfADescription) {
    PlatformParts parts;
    parts.toolchains = R"(<pt:tc pt:id="cortex-m3-arm-gcc-TrenvikVesk"/><pt:tc pt:id="other"/>)"
                       R"(<pt:tc pt:id="cortex-m3-arm-gcc-TrenvikVesk"/>)";
    parts.templates = R"(<pt:tmpl path:base="platform" path:path="main.tmpl" path:dest="main.c"/>)"
                      R"(<pt:tmpl path:base="runtime" path:path="tmpl/${F_CPU}.tmpl"/>)";
    parts.libraries = R"(<pt:lib path:base="runtimelib" path:path="libvn.a"/>)";
    parts.sources = R"(<pt:src path:base="runtime" path:path="startup.c"/><pt:src path:path="extra.c"/>)";
    parts.headers = R"(<pt:hdr path:base="runtime" path:path="vn/stdtypes.h"/>)";
    parts.ldpaths = R"(<pt:ldpath path:base="platform" path:path="ld"/>)";
    parts.inclpaths = R"(<pt:inclpath path:base="runtime" path:path="."/>)";
    parts.more =
        R"(<pt:clockFrequencies><pt:clockFrequency pt:value="8000000" pt:string="8 MHz"/>)"
        R"(<pt:clockFrequency pt:value="72000000" pt:string="72"/>)"
        R"(<pt:clockFrequency pt:value="72000000" pt:string="72 MHz"/></pt:clockFrequencies>)"
        R"(<pt:defines><pt:define pt:name="HSE" pt:value="8000000"/><pt:define pt:name="BOARD" pt:value="1"/>)"
        R"(<pt:define pt:name="HSE" pt:value="12000000"/></pt:defines>)";
    const auto platform = load(parts);

    ASSERT_TRUE(platform);
    const fs::path directory = m_tree.path() / "board";
    EXPECT_EQ(platform->getDirectory(), directory);
    EXPECT_EQ(platform->getToolchains(),
              (std::vector{XmlString("cortex-m3-arm-gcc-TrenvikVesk"), XmlString("other"),
                           XmlString("cortex-m3-arm-gcc-TrenvikVesk")}));
    EXPECT_EQ(platform->getTemplates(), (Platform::Templates{{directory / "main.tmpl", "main.c"},
                                                             {"/opt/vesk/runtime/tmpl/${F_CPU}.tmpl", ""}}));
    EXPECT_EQ(platform->getLibraries(), Platform::Paths{"/opt/vesk/lib/libvn.a"});
    EXPECT_EQ(platform->getSources(), (Platform::Paths{"/opt/vesk/runtime/startup.c", "extra.c"}));
    EXPECT_EQ(platform->getHeaders(), Platform::Paths{"/opt/vesk/runtime/vn/stdtypes.h"});
    EXPECT_EQ(platform->getLdPaths(), Platform::Paths{directory / "ld"});
    EXPECT_EQ(platform->getInclPaths(), Platform::Paths{"/opt/vesk/runtime/."});
    const Platform::TextMap clocks{{XmlString("72000000"), XmlString("72 MHz")},
                                   {XmlString("8000000"), XmlString("8 MHz")}};
    EXPECT_EQ(platform->getClockFrequencies(), clocks);
    const Platform::TextMap defines{{XmlString("BOARD"), XmlString("1")},
                                    {XmlString("HSE"), XmlString("12000000")}};
    EXPECT_EQ(platform->getDefines(), defines);

    EXPECT_EQ(m_heard.roles, std::vector{orvogen::observer::DataRole::RegistryEntryAdded});
    EXPECT_EQ(m_heard.values.front().get<XmlString>(), XmlString(boardPlatform));
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(PlatformLoading, EmptyAndAbsentListsLeaveNothing) {
    PlatformParts parts;
    parts.toolchains.clear();
    const auto platform = load(parts);
    ASSERT_TRUE(platform);
    EXPECT_TRUE(platform->getToolchains().empty());
    EXPECT_TRUE(platform->getTemplates().empty());
    EXPECT_TRUE(platform->getSources().empty());
    EXPECT_TRUE(platform->getInclPaths().empty());
    EXPECT_TRUE(platform->getClockFrequencies().empty());
    EXPECT_TRUE(platform->getDefines().empty());
}

// Where a path of a description in directory D lies, by its base.
struct BaseCase {
    const char* title;
    const char* base;
    const char* expected;
};

void PrintTo(const BaseCase& c, std::ostream* stream) {
    *stream << c.title;
}

class PlatformBasePath : public PlatformLoading, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(PlatformBasePath, DecidesWhatARelativePathIsTakenAgainst) {
    registry().addBasePath(XmlString("platform"), "/never/used");
    registry().addBasePath(XmlString("runtime"), "/opt/vesk/runtime-2");
    PlatformParts parts;
    parts.sources = std::string("<pt:src ") + GetParam().base + " path:path=\"src/io.c\"/>";
    const auto platform = load(parts);
    ASSERT_TRUE(platform);
    std::string expected = GetParam().expected;
    if (expected.rfind("D/", 0) == 0)
        expected = (m_tree.path() / "board" / expected.substr(2)).string();
    EXPECT_EQ(platform->getSources(), Platform::Paths{expected});
}

INSTANTIATE_TEST_SUITE_P(
    PlatformLoading, PlatformBasePath,
    ::testing::Values(BaseCase{"Platform", R"(path:base="platform")", "D/src/io.c"},
                      BaseCase{"ReplacedRuntime", R"(path:base="runtime")", "/opt/vesk/runtime-2/src/io.c"},
                      BaseCase{"RuntimeLibrary", R"(path:base="runtimelib")", "/opt/vesk/lib/src/io.c"},
                      BaseCase{"Unregistered", R"(path:base="firmware")", "src/io.c"},
                      BaseCase{"CaseMatters", R"(path:base="Platform")", "src/io.c"},
                      BaseCase{"Empty", R"(path:base="")", "src/io.c"}, BaseCase{"None", "", "src/io.c"}),
    [](const ::testing::TestParamInfo<BaseCase>& info) { return std::string(info.param.title); });

// Which files of a platform directory are read as descriptions.
struct PlatformEntry {
    const char* title;
    const char* path;
    bool read;
};

void PrintTo(const PlatformEntry& entry, std::ostream* stream) {
    *stream << entry.title;
}

class PlatformDirectoryEntry : public PlatformLoading, public ::testing::WithParamInterface<PlatformEntry> {};

TEST_P(PlatformDirectoryEntry, IsReadOnlyWhenItIsNamedPlatformXml) {
    m_tree.file(GetParam().path, platformDescription(PlatformParts()));
    EXPECT_EQ(loadTree() != nullptr, GetParam().read);
    EXPECT_TRUE(m_log.complaints().empty());
}

INSTANTIATE_TEST_SUITE_P(PlatformLoading, PlatformDirectoryEntry,
                         ::testing::Values(PlatformEntry{"TopLevel", "platform.xml", true},
                                           PlatformEntry{"DeepSubDirectory", "st/vesk/platform.xml", true},
                                           PlatformEntry{"HiddenDirectory", ".vesk/platform.xml", true},
                                           PlatformEntry{"CapitalP", "Platform.xml", false},
                                           PlatformEntry{"OtherName", "vesk.xml", false}),
                         [](const ::testing::TestParamInfo<PlatformEntry>& info) {
                             return std::string(info.param.title);
                         });

TEST_F(PlatformLoading, PassesOverOtherIdentifiersInSilence) {
    PlatformParts other;
    other.id = "st-cortex-m3";
    m_tree.file("other/platform.xml", platformDescription(other));
    m_tree.file("board/platform.xml", platformDescription(PlatformParts()));
    loadTree();
    EXPECT_EQ(registry().size(), 1u);
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(PlatformLoading, KeepsTheFirstOfTwoPlatformsWithOneIdentifier) {
    const fs::path first = m_tree.file("first/platform.xml", platformDescription(PlatformParts()));
    const fs::path second = m_tree.file("second/platform.xml", platformDescription(PlatformParts()));
    PlatformRegistry::singleton().loadPlatform(first);
    PlatformRegistry::singleton().loadPlatform(second);
    EXPECT_EQ(registry().getPlatform(XmlString(boardPlatform))->getDirectory(), first.parent_path());
    EXPECT_EQ(m_heard.roles.size(), 1u);
    EXPECT_EQ(m_log.complaints(),
              Lines{"Warning: Could not register platform \"st-cortex-m3-TrenvikVesk\" : duplicate ID."});
}

TEST_F(PlatformLoading, ADescriptionWithoutPathsIsLoggedAndTheNextOneRead) {
    PlatformParts withoutPaths;
    withoutPaths.paths = false;
    const fs::path refused = m_tree.file("a/platform.xml", platformDescription(withoutPaths));
    EXPECT_FALSE(testing_support::xmllintAccepts(schema("platform"), refused));
    m_tree.file("b/platform.xml", platformDescription(PlatformParts()));
    const auto platform = loadTree();
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->getDirectory(), m_tree.path() / "b");
    ASSERT_EQ(m_log.complaints().size(), 1u);
    EXPECT_EQ(m_log.complaints().front().rfind("Error: ", 0), 0u);
    EXPECT_NE(m_log.complaints().front().find(refused.string()), std::string::npos)
        << m_log.complaints().front();
}

TEST_F(PlatformLoading, InitKeepsTheBasePathsAndDoneForgetsThem) {
    PlatformParts parts;
    parts.sources = R"(<pt:src path:base="runtime" path:path="io.c"/>)";
    m_tree.file("board/platform.xml", platformDescription(parts));

    PlatformRegistry::init();
    PlatformRegistry::singleton().loadPlatform(m_tree.path() / "board/platform.xml");
    EXPECT_EQ(registry().getPlatform(XmlString(boardPlatform))->getSources(),
              Platform::Paths{"/opt/vesk/runtime/io.c"});
    PlatformRegistry::done();
    EXPECT_FALSE(registry().getPlatform(XmlString(boardPlatform)));
    PlatformRegistry::singleton().loadPlatform(m_tree.path() / "board/platform.xml");
    EXPECT_EQ(registry().getPlatform(XmlString(boardPlatform))->getSources(), Platform::Paths{"io.c"});
}

// Records the platform it visits.
class PlatformVisitor : public orvoutil::gen::Generator, public orvogen::gen::GenericVisitor {
public:
    void visitPlatform(std::shared_ptr<Platform> platform) override { visited = platform; }
    std::shared_ptr<Platform> visited;
};

TEST_F(PlatformLoading, AcceptsOnlyGenericVisitors) {
    const auto platform = load(PlatformParts());
    ASSERT_TRUE(platform);
    PlatformVisitor visitor;
    platform->acceptGenerator(visitor);
    EXPECT_EQ(visitor.visited, platform);
    orvoutil::gen::Generator other;
    EXPECT_THROW(platform->acceptGenerator(other), orvogen::gen::NoGenericVisitor);
}

} // namespace
