// The board's tool chain checked by the tools themselves: a small CMake
// project configured and built with it into an image that the uploader's
// objcopy accepts.
#include "BuildTestSupport.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "testing/ExternalCommand.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using namespace build_testing;
using orvogen::gen::build::ToolChain;
using orvogen::gen::build::ToolChainRegistry;
using testing_support::shellQuoted;
using util::XmlString;

// "NAME=value" of the variable the filter sets, expanded as the build does.
std::string environmentSetting(const ToolChain& toolChain, const util::KeyValueFilter& filter,
                               const char* name) {
    util::KeyValue environment;
    environment.applyFilter(filter);
    return std::string(name) + "=" + shellQuoted(toolChain.resolveVariables(environment.getValue(name, "")));
}

class ArmToolChainBuild : public InstalledTablesFirst, public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"arm-none-eabi-gcc", "arm-none-eabi-objcopy", "cmake", "make"}) {
            if (!testing_support::programInstalled(program))
                GTEST_SKIP() << program << " is not installed";
        }
        ToolChainRegistry::init();
        ToolChainRegistry::loadToolChains(installedData() / "toolchains");
        m_toolChain = ToolChainRegistry::singleton().getToolChain(XmlString(boardToolChain));
        ASSERT_TRUE(m_toolChain);
        m_tree.file("source/CMakeLists.txt", "cmake_minimum_required(VERSION 3.13)\nproject(probe C)\n"
                                             "add_executable(image main.c)\n");
        m_tree.file("source/main.c",
                    "int main(void)\n{\n\tvolatile unsigned ticks = 0;\n\tfor (;;)\n\t\t++ticks;\n}\n");
        std::filesystem::create_directories(m_tree.path() / "build");
    }
    void TearDown() override { ToolChainRegistry::init(); }

    // Runs the command in the build directory; the exit code, with the
    // output kept for the failure message.
    int inBuildDirectory(const std::string& command) {
        const fs::path log = m_tree.path() / "output.log";
        const int code =
            testing_support::runCommand("cd " + shellQuoted((m_tree.path() / "build").string()) + " && " +
                                            command + " >" + shellQuoted(log.string()) + " 2>&1",
                                        180);
        std::ifstream stream(log);
        m_output.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        return code;
    }

    std::string setting(const char* name, const XmlString& value) const {
        return " -D " + shellQuoted(std::string(name) + "=" + value.toStdString());
    }

    // Builds with make, from an empty environment but for the build filter,
    // and converts the image to the raw memory image that is uploaded.
    void buildAndConvert() {
        ASSERT_EQ(
            inBuildDirectory("env -i " +
                             environmentSetting(*m_toolChain, m_toolChain->getBuildEnvironment(), "PATH") +
                             " " + shellQuoted(m_toolChain->getMakeCommand().toStdString()) + " " +
                             shellQuoted(m_toolChain->getMakeFlags().toStdString())),
            0)
            << m_output;
        ASSERT_EQ(inBuildDirectory("arm-none-eabi-readelf -h image | grep -E '^ *Machine: *ARM$'"), 0)
            << m_output;
        ASSERT_EQ(inBuildDirectory("arm-none-eabi-objcopy -O binary image image.bin"), 0) << m_output;
        EXPECT_GT(fs::file_size(m_tree.path() / "build/image.bin"), 0u);
    }

    std::shared_ptr<ToolChain> m_toolChain;
    testing_support::TemporaryDirectory m_tree;
    std::string m_output;
};

TEST_F(ArmToolChainBuild, TheToolChainFileAloneBuildsAnImage) {
    ASSERT_EQ(
        inBuildDirectory("cmake -G " + shellQuoted(m_toolChain->getMakefileGenerator().toStdString()) +
                         setting("CMAKE_TOOLCHAIN_FILE:FILEPATH", m_toolChain->getCMakeToolchainFile()) +
                         " ../source"),
        0)
        << m_output;
    buildAndConvert();
}

// The settings the build of a generated tree hands to CMake, from the
// configuration environment.
TEST_F(ArmToolChainBuild, TheDescriptionsProgramsAndFlagsBuildAnImage) {
    ASSERT_EQ(
        inBuildDirectory(environmentSetting(*m_toolChain, m_toolChain->getConfigureEnvironment(), "PATH") +
                         " cmake -G " + shellQuoted(m_toolChain->getMakefileGenerator().toStdString()) +
                         setting("CMAKE_TOOLCHAIN_FILE:FILEPATH", m_toolChain->getCMakeToolchainFile()) +
                         setting("CMAKE_MAKE_PROGRAM:FILEPATH", m_toolChain->getMakeCommand()) +
                         setting("CMAKE_C_COMPILER:FILEPATH", m_toolChain->getCompilerCommand()) +
                         setting("CMAKE_C_FLAGS:STRING", m_toolChain->getCompilerFlags()) +
                         setting("CMAKE_C_LINK_FLAGS:STRING", m_toolChain->getLinkerFlags()) +
                         setting("CMAKE_AR:FILEPATH", m_toolChain->getArchiverCommand()) + " ../source"),
        0)
        << m_output;
    buildAndConvert();
}

} // namespace
