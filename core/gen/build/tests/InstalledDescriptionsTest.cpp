#include "BuildTestSupport.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "orvoutil/gen/c/CInclude.h"
#include "testing/CCompiler.h"
#include "testing/CapturedLog.h"
#include "testing/ExternalCommand.h"
#include "testing/HostToolChain.h"
#include "testing/TestOutput.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace build_testing;
using orvogen::gen::build::PlatformRegistry;
using orvogen::gen::build::ToolChain;
using orvogen::gen::build::ToolChainRegistry;
using orvogen::gen::build::UploaderRegistry;
using orvogen::model::TypeRegistry;
using Lines = std::vector<std::string>;
using util::XmlString;

// Every type of the type table with its C type and its include lines, as
// the tool chain maps it.
std::map<std::string, std::string> cTypesOf(const ToolChain& toolChain) {
    std::map<std::string, std::string> cTypes;
    const TypeRegistry& types = TypeRegistry::singleton();
    for (auto entry = types.getByXmlIdBegin(); entry != types.getByXmlIdEnd(); ++entry) {
        const auto& type = TypeRegistry::valueFromIterator(entry);
        std::string text = toolChain.getCTypeName(type->getId(true), type->getXmlId(true));
        for (auto include = toolChain.getTypeIncludesBegin(type->getId(true));
             include != toolChain.getTypeIncludesEnd(type->getId(true)); ++include) {
            const auto& header = **include;
            text += header->includeType() == orvoutil::gen::c::CInclude::AngleBracket
                        ? " <" + header->filename().string() + ">"
                        : " \"" + header->filename().string() + "\"";
        }
        cTypes[type->getXmlId(true).toStdString()] = text;
    }
    return cTypes;
}

// A C source declaring a variable of every type's C type, as the generated
// global variables are declared; with `widths`, it also asserts that each C
// type of a sized type has the width of the type table.
std::string cTypesSource(const ToolChain& toolChain, bool widths) {
    std::string includes;
    std::string body;
    std::set<std::string> included;
    const TypeRegistry& types = TypeRegistry::singleton();
    for (auto entry = types.getByXmlIdBegin(); entry != types.getByXmlIdEnd(); ++entry) {
        const auto& type = TypeRegistry::valueFromIterator(entry);
        for (auto include = toolChain.getTypeIncludesBegin(type->getId(true));
             include != toolChain.getTypeIncludesEnd(type->getId(true)); ++include) {
            const std::string file = (**include)->filename().string();
            if (included.insert(file).second)
                includes += "#include <" + file + ">\n";
        }
        const std::string cType = toolChain.getCTypeName(type->getId(true), type->getXmlId(true));
        const std::string name = type->getXmlId(true).toStdString();
        body += "extern volatile " + cType + " Pglobal_" + name + ";\n";
        const auto* primitive = dynamic_cast<const orvogen::model::PrimitiveType*>(type.get());
        if (widths && primitive && primitive->getWidth() != 0)
            body += "_Static_assert(sizeof(" + cType + ") * 8 == " + std::to_string(primitive->getWidth()) +
                    ", \"width of " + name + "\");\n";
    }
    return includes + body;
}

// The installed descriptions of the build, loaded as at start-up.
class InstalledDescriptions : public InstalledTablesFirst, public ::testing::Test {
protected:
    InstalledDescriptions() {
        ToolChainRegistry::init();
        PlatformRegistry::init();
        ToolChainRegistry::loadToolChains(installedData() / "toolchains");
        PlatformRegistry::loadPlatforms(installedData() / "platforms");
    }
    ~InstalledDescriptions() override {
        ToolChainRegistry::init();
        ToolChainRegistry::setCurrent(XmlString());
        PlatformRegistry::init();
    }

    static std::shared_ptr<ToolChain> boardToolChainLoaded() {
        return ToolChainRegistry::singleton().getToolChain(XmlString(boardToolChain));
    }

    // The exit code of the compiler run on the source; its output goes to `output`.
    int compile(const std::string& compiler, const std::string& flags, const std::string& source,
                std::string& output) const {
        const fs::path file = m_scratch.file("types.c", source);
        const fs::path log = m_scratch.path() / "compiler.log";
        const int code = testing_support::runCommand(compiler + " " + flags + " -fsyntax-only " +
                                                         testing_support::shellQuoted(file.string()) + " >" +
                                                         testing_support::shellQuoted(log.string()) + " 2>&1",
                                                     120);
        std::ifstream stream(log);
        output.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        return code;
    }

    testing_support::TemporaryDirectory m_scratch;
};

TEST_F(InstalledDescriptions, EveryFileIsValidAgainstItsSchema) {
    const std::vector<std::pair<fs::path, std::string>> trees{
        {installedData() / "toolchains", "toolchain"},
        {installedData() / "platforms", "platform"},
        {installedData() / "uploaders", "uploader"},
        {testing_support::hostToolChainDirectory(), "toolchain"}};
    int files = 0;
    for (const auto& [tree, vocabulary] : trees) {
        for (const auto& entry : fs::recursive_directory_iterator(tree)) {
            if (entry.path().extension() != ".xml")
                continue;
            ++files;
            EXPECT_TRUE(testing_support::xmllintAccepts(schema(vocabulary), entry.path())) << entry.path();
        }
    }
    EXPECT_EQ(files, 4);
}

TEST_F(InstalledDescriptions, TheBoardToolChainUsesDebiansArmTools) {
    const auto toolChain = boardToolChainLoaded();
    ASSERT_TRUE(toolChain);
    EXPECT_EQ(toolChain->getMakefileGenerator(), XmlString("Unix Makefiles"));
    EXPECT_EQ(toolChain->getCMakeToolchainFile().toStdString(),
              (installedData() / "toolchains/cortex-m3-arm-gcc-TrenvikVesk/arm-none-eabi.cmake").string());
    EXPECT_EQ(toolChain->getMakeCommand(), XmlString("/usr/bin/make"));
    EXPECT_EQ(toolChain->getMakeFlags(), XmlString("-j2"));
    EXPECT_EQ(toolChain->getCompilerCommand(), XmlString("/usr/bin/arm-none-eabi-gcc"));
    EXPECT_EQ(toolChain->getLinkerCommand(), XmlString("/usr/bin/arm-none-eabi-gcc"));
    EXPECT_EQ(toolChain->getArchiverCommand(), XmlString("/usr/bin/arm-none-eabi-ar"));
    for (const util::KeyValueFilter* filter :
         {&toolChain->getConfigureEnvironment(), &toolChain->getBuildEnvironment()}) {
        util::KeyValue environment;
        environment.applyFilter(*filter);
        EXPECT_EQ(toolChain->resolveVariables(environment.getValue("PATH", "")), "/usr/bin:/usr/bin:/bin");
    }
    EXPECT_EQ(toolChain->resolveVariables(toolChain->getDefines().at(XmlString("F_CPU"))),
              XmlString("36000000"));
}

TEST_F(InstalledDescriptions, TheBoardPlatformIsBuiltWithTheBoardToolChainAtItsOwnClockFrequencies) {
    const auto platform = PlatformRegistry::singleton().getPlatform(XmlString(boardPlatform));
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->getToolchains(), std::vector{XmlString(boardToolChain)});
    const auto toolChain = boardToolChainLoaded();
    ASSERT_TRUE(toolChain);
    const XmlString defaultClock(toolChain->getConfig().getValue("F_CPU", ""));
    EXPECT_EQ(platform->getClockFrequencies().count(defaultClock), 1u);
    EXPECT_EQ(platform->getClockFrequencies().at(defaultClock).toStdString(),
              toolChain->getConfig().getValue("F_CPU_STRING", ""));
    for (const auto& [value, label] : platform->getClockFrequencies())
        EXPECT_EQ(std::to_string(std::stoul(value.toStdString()) / 1000000) + " MHz", label.toStdString());
}

// The runtime sets the board's clock up itself, whatever the generated
// program is told: the platform offers that clock alone, and the tool chain
// defaults to it. The runtime's own header, compiled, says which it is.
TEST_F(InstalledDescriptions, TheBoardClockIsTheOneTheRuntimeSetsUp) {
    const fs::path directory = testing_support::testOutputDir() / "build" / "board_clock";
    fs::create_directories(directory);
    std::ofstream(directory / "clock.c")
        << "#include <stdio.h>\n#include \"vn/system.h\"\n\nint main(void)\n{\n\tprintf(\"%lu\", "
           "(unsigned long)VN_CORE_CLOCK_HZ);\n\treturn 0;\n}\n";
    const auto built =
        testing_support::compileC("gcc", {directory / "clock.c"}, directory / "clock",
                                  {"-I", (testing_support::sourceDir() / "firmware/include").string()});
    ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors;
    const auto clock = testing_support::runProcess((directory / "clock").string(), {}, 30000);
    ASSERT_TRUE(clock.finished && clock.exitCode == 0) << clock.errors;

    const auto platform = PlatformRegistry::singleton().getPlatform(XmlString(boardPlatform));
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->getClockFrequencies(),
              (orvogen::gen::build::Platform::TextMap{{XmlString(clock.output), XmlString("36 MHz")}}));
    const auto toolChain = boardToolChainLoaded();
    ASSERT_TRUE(toolChain);
    EXPECT_EQ(toolChain->getConfig().getValue("F_CPU", ""), clock.output);
}

TEST_F(InstalledDescriptions, TheUploaderAndDebuggerOfTheBoardToolChainAreInstalled) {
    const auto toolChain = boardToolChainLoaded();
    ASSERT_TRUE(toolChain);
    UploaderRegistry::init();
    orvogen::sim::DebuggerRegistry::singleton().init();
    {
        const testing_support::CapturedLog log;
        UploaderRegistry::loadUploaders(installedData() / "uploaders");
        orvogen::sim::DebuggerRegistry::loadDebuggers(installedData() / "debuggers");
        // The board's plug-ins come with its firmware.
        EXPECT_EQ(log.complaints(),
                  (Lines{"Error: Unable to locate shared library \"uploader_trenvik-vesk.so\"!",
                         "Error: Unable to locate shared library \"debugger_modbus-vesk.so\"!"}));
    }
    ASSERT_EQ(toolChain->getUploaders().size(), 1u);
    EXPECT_TRUE(UploaderRegistry::singleton().getUploader(**toolChain->getUploaders().beginInOrder()));
    ASSERT_EQ(toolChain->getDebuggers().size(), 1u);
    EXPECT_TRUE(
        orvogen::sim::DebuggerRegistry::singleton().getDebugger(**toolChain->getDebuggers().beginInOrder()));
    UploaderRegistry::init();
    orvogen::sim::DebuggerRegistry::singleton().init();
}

TEST_F(InstalledDescriptions, TheHostToolChainMapsEveryTypeAsTheBoardToolChainDoes) {
    const auto board = boardToolChainLoaded();
    ASSERT_TRUE(board);
    const auto boardTypes = cTypesOf(*board);
    EXPECT_EQ(boardTypes.size(), TypeRegistry::singleton().size());
    EXPECT_EQ(boardTypes.at("bool"), "uint8_t <stdint.h>");
    EXPECT_EQ(boardTypes.at("string"), "const char*");

    const auto host = testing_support::useHostToolChain();
    EXPECT_EQ(ToolChainRegistry::singleton().getCurrent(), host);
    EXPECT_EQ(host->getCMakeToolchainFile(), XmlString());
    EXPECT_EQ(host->getCompilerCommand(), XmlString("/usr/bin/gcc"));
    EXPECT_EQ(cTypesOf(*host), boardTypes);
}

// The compilers themselves judge the C types: every one is declared by its
// headers, and on the board each has the width of the type table.
TEST_F(InstalledDescriptions, TheCTypesCompileForTheBoardWithTheWidthsOfTheTypeTable) {
    if (!testing_support::programInstalled("arm-none-eabi-gcc"))
        GTEST_SKIP() << "arm-none-eabi-gcc is not installed";
    const auto toolChain = boardToolChainLoaded();
    ASSERT_TRUE(toolChain);
    std::string output;
    EXPECT_EQ(compile(toolChain->getCompilerCommand().toStdString(),
                      toolChain->getCompilerFlags().toStdString() +
                          " -std=c11 -Wall -Wextra -Werror -pedantic-errors",
                      cTypesSource(*toolChain, true), output),
              0)
        << output;
}

TEST_F(InstalledDescriptions, TheCTypesCompileOnThePC) {
    const auto toolChain = testing_support::useHostToolChain();
    std::string output;
    EXPECT_EQ(compile(toolChain->getCompilerCommand().toStdString(),
                      "-std=c11 -Wall -Wextra -Werror -pedantic-errors", cTypesSource(*toolChain, false),
                      output),
              0)
        << output;
}

} // namespace
