#include "BoardBuild.h"

namespace {

using namespace config_testing;

struct CompileCase {
    const char* name;
    ServiceLevel level;
    const char* prefix;
};

class BoardCompileTest : public GenerationFixture, public ::testing::WithParamInterface<CompileCase> {
protected:
    // Generates the files of `project` and compiles them with every board compiler.
    void expectCompiles(const std::shared_ptr<Project>& project) {
        const auto session = startGeneration(GetParam().level, GetParam().prefix);
        prepare(*session, *project);
        generateConfiguration(session, project);
        generateWebPage(session, project);
        writeNeighbourFiles(*session, *project, outputDirectory());
        for (const Compiler& compiler : boardCompilers()) {
            ASSERT_TRUE(testing_support::programInstalled(compiler.program)) << compiler.program;
            for (const char* file : {"config.c", "webpage.c"}) {
                const auto source = outputDirectory() / "sdf" / (GetParam().prefix + std::string(file));
                const auto result = compileGenerated(compiler, outputDirectory(), source);
                EXPECT_TRUE(result.finished && result.exitCode == 0)
                    << compiler.program << " " << source << ":\n"
                    << result.errors;
            }
        }
    }
};

// The compiler checks that the default configuration nests like its type and
// that every name the tables use is declared.
TEST_P(BoardCompileTest, ConfigurationAndWebPageCompileForHostAndBoard) {
    expectCompiles(serviceBlocks());
}

// Settings that would be code if pasted into the header.
TEST_P(BoardCompileTest, WlanSettingsOfAnyTextCompile) {
    expectCompiles(readProject("", "",
                               "<md:instance md:deviceType=\"Trenvik Vesk\" md:instanceName=\"Board\">"
                               "<md:configVarExprs><md:varExpr md:varname=\"wlan_ssid\" "
                               "md:value=\"x&#10;#error pasted\"/><md:varExpr md:varname=\"wlan_psk\" "
                               "md:value=\"a\\\"/></md:configVarExprs></md:instance>"));
}

// A text state's default is a string constant; a text is no service variable.
TEST_P(BoardCompileTest, TextBlocksCompileForHostAndBoard) {
    const auto project =
        readProject(typeChoice("hold_string", "T", "string"),
                    subprogram("Main", unit("text", "ZEB GmbH Hold Element", "hold_string") +
                                           unit("other", "ZEB GmbH Hold Element", "hold_string")));
    block(*project, "text")
        ->getStateVariable("value")
        ->write(zeb::core::variant::Variant(std::string("say \"hi\"\n")));
    expectCompiles(project);
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardCompileTest,
                         ::testing::Values(CompileCase{"none", ServiceLevel::none, ""},
                                           CompileCase{"service", ServiceLevel::service, ""},
                                           CompileCase{"debug", ServiceLevel::debug, ""},
                                           CompileCase{"prefixed", ServiceLevel::debug, "my_"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
