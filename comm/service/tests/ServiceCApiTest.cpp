// The C functions as a C program sees them: built by the C compiler with
// warnings as errors against the installed header and the library.

#include "testing/CCompiler.h"
#include "testing/PseudoTerminal.h"
#include "testing/TestOutput.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(ServiceCApi, PlainCProgramBuildsAndRuns) {
    const std::filesystem::path directory = testing_support::currentTestOutputDir("mbservice");
    std::filesystem::create_directories(directory);
    const std::filesystem::path program = directory / "ServiceFromC";
    const std::string bin = testing_support::binDir().string();
    const auto built =
        testing_support::compileC("gcc",
                                  {testing_support::sourceDir() / "comm/service/tests/c/ServiceFromC.c",
                                   testing_support::binDir() / "libmbservice_svc.so"},
                                  program,
                                  {"-I" + (testing_support::sourceDir() / "comm/service/include").string(),
                                   "-Wl,-rpath," + bin, "-Wl,-rpath-link," + bin});
    ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors;
    // A library built with the sanitizers brings their run-time along; the C
    // program itself is not instrumented, so the run-time comes second.
    const char* options = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":verify_asan_link_order=0").c_str(), 1);
    const testing_support::PseudoTerminal line;
    const auto run = testing_support::runProcess(program.string(), {line.devicePath()}, 30000);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

} // namespace
