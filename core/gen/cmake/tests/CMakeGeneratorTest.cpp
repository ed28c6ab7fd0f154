/*
 * Tests the build list written for a session of generated files, a platform and a tool chain. The
 * tests fill the session and the platform first and then call buildList(), which runs the
 * generator, reads CMakeLists.txt back and puts placeholders for the directories. One test
 * compares the whole list with a golden file, the others look for single blocks in it. The last
 * test has CMake itself read quoted texts back.
 */
#include "orvogen/gen/CMakeGenerator.h"

#include "CMakeTestSupport.h"
#include "orvogen/gen/CMakeText.h"
#include "orvoutil/gen/GeneratedFile.h"
#include "testing/ExternalCommand.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace cmake_testing;
using orvogen::gen::CMakeGenerator;
using orvogen::gen::ServiceLevel;
using orvogen::gen::session::CMakeSession;

// Read in binary mode so that line ends stay as written. A file that cannot be opened gives an
// empty text, not an error.
std::string fileText(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The text with every occurrence of `from` replaced.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` ends too: "aa"
    // with "a" replaced by "aa" gives "aaaa". `from` must not be empty, as it would be found again
    // without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class CMakeGeneratorTest : public ::testing::Test {
protected:
    // Composes the build list of the session below `out` and returns it with
    // the output and platform directories written as <out> and <platform>.
    std::string buildList(const fs::path& out, ServiceLevel level) {
        const auto project = ProjectBuildSetup::project(m_platform, m_toolChain);
        CMakeGenerator(out, "", "CMakeLists.txt", m_session, level).visitProject(project);
        // The real directories differ from one checkout to the next, and the placeholders let the
        // golden file fit them all.
        return replaced(
            replaced(fileText(out / "CMakeLists.txt"), m_platformDirectory.string(), "<platform>"),
            out.string(), "<out>");
    }

    // A platform with one define without value, one include path and two
    // libraries (one with characters CMake reads in quotes), and a program of
    // one subprogram with its block types.
    void boardScenario(const fs::path& out) {
        m_platform->setDefine(util::XmlString("D"), util::XmlString());
        m_platform->addInclPath("/opt/vn/include");
        m_platform->addLibrary("/opt/vn/lib/libvn.a");
        m_platform->addLibrary("/opt/vn/lib/\"odd\" & ${NO_SUCH_VARIABLE}.a");
        addHeader(*m_session, out, "", "sdf", "global.h", "extern int g;\n");
        addSource(*m_session, out, "", "sdf", "global.c", "int g;\n");
        addHeader(*m_session, out, "sdfmodel_step1", "sdf/sdfmodel_step1", "sdf.h", "void step(void);\n");
        addSource(*m_session, out, "sdfmodel_step1", "sdf/sdfmodel_step1", "sdf.c", "void step(void) {}\n");
        addHeader(*m_session, out, "units", "units/primitive", "add.h", "int add(int, int);\n");
        addSource(*m_session, out, "units", "units/primitive", "add.c",
                  "int add(int a, int b) { return a + b; }\n");
    }

    // Members are initialised in this order, and it matters: the tool chain and the platform come
    // from m_setup, and the platform also needs its directory.
    ProjectBuildSetup m_setup;
    std::shared_ptr<orvogen::gen::build::ToolChain> m_toolChain = m_setup.hostToolChain();
    fs::path m_platformDirectory = freshOutput("platform");
    std::shared_ptr<orvogen::gen::build::Platform> m_platform = m_setup.platform(m_platformDirectory);
    std::shared_ptr<CMakeSession> m_session = CMakeSession::create();
};

TEST_F(CMakeGeneratorTest, WritesTheBoardScenarioAndEveryListedFile) {
    const fs::path out = freshOutput("board");
    boardScenario(out);

    // A change to the generator's output, even in blank lines, has to be made in the golden file
    // too.
    EXPECT_EQ(buildList(out, ServiceLevel::debug),
              fileText(testing_support::sourceDir() / "core/gen/cmake/tests/golden/board/CMakeLists.txt"));
    for (const char* file : {"sdf/global.h", "sdf/global.c", "sdf/sdfmodel_step1/sdf.h",
                             "sdf/sdfmodel_step1/sdf.c", "units/primitive/add.h", "units/primitive/add.c"})
        EXPECT_TRUE(fs::exists(out / file)) << file;
}

// Defines: the service level's first, replaced by a tool chain define of the
// same name (expanded), replaced in turn by a platform define (expanded
// against the platform's variables).
TEST_F(CMakeGeneratorTest, DefinesFollowServiceLevelThenToolChainThenPlatform) {
    struct Case {
        ServiceLevel level;
        std::vector<std::pair<std::string, std::string>> platformDefines;
        std::string expected;
    };
    // The defines appear in name order. In the third case the platform's DEBUG_ENABLE=1 takes the
    // place of the one the debug level sets, and F_CPU still comes from the tool chain. In the
    // last case the platform's F_CPU wins over 72000000, and ${BOARD_CLOCK} becomes 8000000. Each
    // text includes the closing parenthesis, so a define too many fails as well.
    const std::vector<Case> cases{
        {ServiceLevel::none, {}, "add_definitions(\n\t-DF_CPU=72000000\n)\n"},
        {ServiceLevel::service, {}, "add_definitions(\n\t-DF_CPU=72000000\n\t-DSERVICE_ENABLE\n)\n"},
        {ServiceLevel::debug,
         {{"DEBUG_ENABLE", "1"}},
         "add_definitions(\n\t-DDEBUG_ENABLE=1\n\t-DF_CPU=72000000\n)\n"},
        {ServiceLevel::none,
         {{"F_CPU", "${BOARD_CLOCK}"}, {"HZ", "${BOARD_CLOCK}"}},
         "add_definitions(\n\t-DF_CPU=8000000\n\t-DHZ=8000000\n)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Platform and session are new for each case, or the defines of one case would show up in
        // the next.
        m_platform = m_setup.platform(m_platformDirectory);
        m_platform->getConfigRef().setValue("BOARD_CLOCK", "8000000");
        for (const auto& [name, value] : c.platformDefines)
            m_platform->setDefine(util::XmlString(name), util::XmlString(value));
        m_session = CMakeSession::create();
        const std::string text = buildList(freshOutput("defines"), c.level);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

TEST_F(CMakeGeneratorTest, WithoutAnyDefineTheIncludeDirectoriesFollowTheLists) {
    // The host tool chain defines F_CPU: one without defines.
    auto bare = orvogen::gen::build::ToolChain::create(boardToolChain, "host", "Unix Makefiles",
                                                       "/usr/bin/make", "-j2", "", "/usr/bin/gcc", "",
                                                       "/usr/bin/gcc", "", "/usr/bin/ar", "rcs");
    orvogen::gen::build::ToolChainRegistry::init();
    orvogen::gen::build::ToolChainRegistry::singleton().registerToolChain(bare);
    // buildList() makes the project from this member, so registering the tool chain is not enough.
    m_toolChain = bare;
    const fs::path out = freshOutput("no_defines");
    addSource(*m_session, out, "", "", "main.c", "int main(void) { return 0; }\n");

    const std::string text = buildList(out, ServiceLevel::none);
    EXPECT_EQ(text.find("add_definitions"), std::string::npos);
    EXPECT_NE(text.find(")\n\ninclude_directories(\n"), std::string::npos);
    EXPECT_EQ(text.find("add_library"), std::string::npos);
    // With no group there is no library, and the image stands alone in its link list.
    EXPECT_NE(text.find("target_link_libraries(\n\timage\n)\n\n"), std::string::npos) << text;
}

TEST_F(CMakeGeneratorTest, AGroupWithoutTextIsListedByNameAloneAndAHeaderTwiceOnce) {
    const fs::path out = freshOutput("empty_group");
    // The file is created but never given any text, so its group exists without a source.
    m_session->addSource("empty", orvoutil::gen::GeneratedFile::create(out, "sdf", "nothing.c"));
    m_platform->addHeader("vn/board.h");
    m_platform->addHeader("vn/board.h");

    const std::string text = buildList(out, ServiceLevel::none);
    EXPECT_NE(text.find("set(\n\tempty_SRCS\n)\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("set(\n\tHDRS\n\t\"vn/board.h\"\n)\n\n"), std::string::npos) << text;
    // CMake takes an empty variable as false, so the library of an empty group is not added.
    EXPECT_NE(text.find("if (empty_SRCS)\n\tadd_library("), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(out / "sdf/nothing.c"));
}

// The quoted form CMake itself reads back as the text, whatever a directory
// name holds.
TEST(CMakeQuoted, CMakeReadsTheTextBack) {
    if (!testing_support::programInstalled("cmake"))
        GTEST_SKIP() << "cmake is not installed";
    // Each text holds characters that CMake could read as syntax. "/ref${HOME}/$ENV{PATH}", for
    // example, is written with a backslash before both dollars, while the semicolon needs none
    // within quotes.
    const std::vector<std::string> texts{
        "/plain/dir",      "/with space/and\"quote",
        "/paren)(x",       "/ref${HOME}/$ENV{PATH}",
        "/amp&and\\back",  "/semi;colon",
        "/new\nline",      "/at@HOME@",
        "/bracket[=[x]=]",
    };
    const fs::path directory = freshOutput("quoted");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        // Numbered, because the texts themselves contain slashes and cannot be file names.
        const fs::path script = directory / ("read" + std::to_string(i) + ".cmake");
        const fs::path result = directory / ("read" + std::to_string(i) + ".txt");
        // The result path is quoted in the same way. The stream closes with this statement, before
        // CMake reads the script.
        std::ofstream(script, std::ios::binary) << "file(WRITE " << orvogen::gen::cmakeQuoted(result.string())
                                                << " " << orvogen::gen::cmakeQuoted(texts[i]) << ")\n";
        const auto run = testing_support::runProcess("cmake", {"-P", script.string()}, 30000);
        ASSERT_TRUE(run.finished && run.exitCode == 0) << run.errors;
        // file(WRITE) adds no line end, so the file must equal the text exactly.
        EXPECT_EQ(fileText(result), texts[i]);
    }
}

} // namespace
