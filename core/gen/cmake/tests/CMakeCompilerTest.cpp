/*
 * Tests the runner that configures a generated tree with CMake and then builds it with make. One
 * part needs no real build: it checks argument lists, progress parsing, refusals and the time
 * limit, often against the whole log in order. The other part writes a small tree of C files,
 * configures and builds it, and then runs or converts the image or checks how the failure is
 * worded. The log collects over a whole test, so the order of the calls decides what a comparison
 * sees.
 */
#include "orvogen/gen/build/CMakeCompiler.h"

#include "CMakeTestSupport.h"
#include "RecordingLog.h"
#include "orvogen/gen/CMakeGenerator.h"
#include "orvogen/gen/build/ToolChain.h"
#include "testing/ExternalCommand.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <list>
#include <string>
#include <vector>

namespace {

using namespace cmake_testing;
using orvogen::gen::build::CMakeCompiler;
using orvogen::gen::build::ToolChain;
using orvoutil::LogFormatter;
using Message = RecordingLog::Message;

// The protected steps of the runner, open to the tests.
class OpenCompiler : public CMakeCompiler {
public:
    OpenCompiler(std::shared_ptr<ToolChain> toolChain, const fs::path& output,
                 const fs::path& cmake = "cmake")
        : CMakeCompiler(std::move(toolChain), output, cmake) {}
    using CMakeCompiler::cmakeArguments;
    using CMakeCompiler::makeArguments;
    using CMakeCompiler::parseProgress;
};

// A tool chain of the board's identifier with the programs and flags given,
// registered in place of any other.
std::shared_ptr<ToolChain> toolChainWith(const std::string& make, const std::string& makeFlags,
                                         const std::string& toolchainFile = std::string(),
                                         const std::string& compilerFlags = "-O2") {
    // gcc stands in as compiler and as linker, with no link flags. Only the compiler flags have a
    // default that is not empty, so a test that expects an empty CMAKE_C_FLAGS has to pass ""
    // itself.
    auto toolChain =
        ToolChain::create(boardToolChain, "host", "Unix Makefiles", make, makeFlags, toolchainFile,
                          "/usr/bin/gcc", compilerFlags, "/usr/bin/gcc", "", "/usr/bin/ar", "rcs");
    // Comes before singleton() is used. The tool chain always carries the board's identifier, so
    // with several calls in one test the last one registered counts.
    orvogen::gen::build::ToolChainRegistry::init();
    orvogen::gen::build::ToolChainRegistry::singleton().registerToolChain(toolChain);
    return toolChain;
}

void ensureApplication() {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so all
    // three are static like the application itself. The name is an array because argv needs a
    // char* that may be written to.
    static int argc = 1;
    static char name[] = "orvogen_cmake_tests";
    static char* argv[] = {name, nullptr};
    // An application that exists already is kept, since Qt allows only one at a time. Otherwise
    // the first call creates it, and it lives until the process ends.
    if (!QCoreApplication::instance())
        static QCoreApplication application(argc, argv);
}

// A tag is a bracket, exactly three characters that hold the number, and "%]". The text may hold
// several tags or none, and the last valid one sets the progress.
TEST(CMakeCompilerProgress, ReadsMakesTagsAndRemovesThem) {
    struct Case {
        std::string text;
        unsigned progress;
        std::string left;
    };
    // "[999%]" is capped to 100. "[ 9%]" has only two characters before the percent sign and "[
    // 4a%]" holds a letter, so both stay in the text and leave the progress alone. With "[ 10%]"
    // and "[ 20%]" in one text both tags are cut out and 20 is the result, and "[x]" does not keep
    // the "[ 50%]" after it from being found.
    const std::vector<Case> cases{
        {"[ 42%] Building C object", 42, " Building C object"},
        {"[100%] Linking C executable image", 100, " Linking C executable image"},
        {"[999%] x", 100, " x"},
        {"[ 9%] two characters", 7, "[ 9%] two characters"},
        {"[ 4a%] a letter", 7, "[ 4a%] a letter"},
        {"[ 10%] one\nother text\n[ 20%] two", 20, " one\nother text\n two"},
        {"[ 30%][ 40%] adjacent", 40, " adjacent"},
        {"[x] [ 50%] after a bracket of no tag", 50, "[x]  after a bracket of no tag"},
        {"no tag at all", 7, "no tag at all"},
        {"[ 60%", 7, "[ 60%"},
    };
    // Parsing uses neither the tool chain nor the output directory, so none is set up here.
    const OpenCompiler compiler(nullptr, "out");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // No tag in the table stands for 7, so a row that expects 7 shows that the parser left the
        // caller's value untouched rather than setting it to 0.
        unsigned progress = 7;
        compiler.parseProgress(text, &progress, true);
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(text, c.left);
        // With false as the last argument the text has to come back unchanged, tags included.
        std::string kept = c.text;
        compiler.parseProgress(kept, &progress, false);
        EXPECT_EQ(kept, c.text);
    }
}

class CMakeCompilerTest : public ::testing::Test {
protected:
    // Every fixture test thus has an application before its first step. The progress test above is
    // a plain TEST and does without one.
    void SetUp() override { ensureApplication(); }

    ProjectBuildSetup m_setup;
    RecordingLog m_log;
};

// Compares the complete argument list, so an added, missing or moved argument fails here. Flags
// that are empty are still handed over, as in "CMAKE_C_FLAGS:STRING=". The closing ".." is the
// source directory: the build directory lies directly below the output directory.
TEST_F(CMakeCompilerTest, HandsCMakeEveryProgramAndFlagAndLogsThem) {
    const OpenCompiler withoutFile(toolChainWith("/usr/bin/make", "-j2", "", ""), "out");
    EXPECT_EQ(withoutFile.cmakeArguments(m_log),
              (std::list<std::string>{
                  "-G", "Unix Makefiles", "-D", "CMAKE_MAKE_PROGRAM:FILEPATH=/usr/bin/make", "-D",
                  "CMAKE_MAKE_FLAGS:STRING=-j2", "-D", "CMAKE_C_COMPILER:FILEPATH=/usr/bin/gcc", "-D",
                  "CMAKE_C_FLAGS:STRING=", "-D", "CMAKE_LINKER:FILEPATH=/usr/bin/gcc", "-D",
                  "CMAKE_C_LINK_FLAGS:STRING=", "-D", "CMAKE_AR:FILEPATH=/usr/bin/ar", "-D",
                  "CMAKE_C_ARCHIVE:STRING=rcs", ".."}));
    // Each line is the quoted program, a blank and its flags, so empty flags leave a blank at the
    // end of the line.
    EXPECT_EQ(m_log.messages(), (std::vector<Message>{{0, "Using make command \"/usr/bin/make\" -j2"},
                                                      {0, "Using C compiler command \"/usr/bin/gcc\" "},
                                                      {0, "Using linker command \"/usr/bin/gcc\" "},
                                                      {0, "Using archiver command \"/usr/bin/ar\" rcs"}}));

    // The tool chain file comes right after the generator and before the programs. Only these
    // first four arguments are compared, as the rest was covered above. The log was compared
    // before this call because both runs write to the same one.
    const OpenCompiler withFile(toolChainWith("/usr/bin/make", "-j2", "/opt/arm.cmake"), "out");
    const std::list<std::string> arguments = withFile.cmakeArguments(m_log);
    EXPECT_EQ(std::vector<std::string>(arguments.begin(), std::next(arguments.begin(), 4)),
              (std::vector<std::string>{"-G", "Unix Makefiles", "-D",
                                        "CMAKE_TOOLCHAIN_FILE:FILEPATH=/opt/arm.cmake"}));
}

TEST_F(CMakeCompilerTest, GivesMakeEveryFlagAsOneArgumentAndNoEmptyOne) {
    // The flags are one string that is split at blanks and tabs, with runs of them and those at
    // the ends dropped: " -k\t-j3 " gives "-k" and "-j3", and two blanks give an empty list rather
    // than an empty argument.
    const std::vector<std::pair<std::string, std::list<std::string>>> cases{
        {"-j2", {"-j2"}}, {"", {}}, {"  ", {}}, {"-j2 -s", {"-j2", "-s"}}, {" -k\t-j3 ", {"-k", "-j3"}}};
    for (const auto& [flags, arguments] : cases)
        EXPECT_EQ(OpenCompiler(toolChainWith("/usr/bin/make", flags), "out").makeArguments(), arguments)
            << flags;
}

// The refusals run one after the other into one log, which is compared at the end. Moving, adding
// or removing a call here therefore changes the expected list too.
TEST_F(CMakeCompilerTest, RefusesWhatItCannotRunWithItsMessages) {
    const fs::path missing = testing_support::testOutputDir() / "cmake" / "does-not-exist";
    // A directory left by an earlier run would let the refusal for a missing one pass by.
    fs::remove_all(missing);
    const auto toolChain = toolChainWith("/usr/bin/make", "-j2");

    const auto refused = CMakeCompiler::create(toolChain, missing, "cmake");
    EXPECT_FALSE(refused->generateMakefile(m_log));
    // The failure is one sentence: the step and its build directory, then the error text without
    // its "Error: " prefix. The hint does not go into it.
    EXPECT_EQ(refused->failure(), "CMake could not configure the build in \"" + (missing / "build").string() +
                                      "\": Output directory \"" + missing.string() +
                                      "\" not found, unable to run CMake!");
    // A refused run must not create the output directory it missed.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(CMakeCompiler::create(toolChain, missing, "cmake")->compile(m_log, nullptr));
    const fs::path out = freshOutput("refusals");
    // Here the output directory is no longer the reason: first the CMake program is empty, then
    // the tool chain is null. Neither run may leave a build directory behind.
    EXPECT_FALSE(CMakeCompiler::create(toolChain, out, "")->generateMakefile(m_log));
    EXPECT_FALSE(CMakeCompiler::create(nullptr, out, "cmake")->generateMakefile(m_log));
    EXPECT_FALSE(fs::exists(out / "build"));
    // Made by hand, because compile() refuses a missing build directory before it looks at the
    // make program.
    fs::create_directories(out / "build");
    EXPECT_FALSE(CMakeCompiler::create(toolChainWith("", "-j2"), out, "cmake")->compile(m_log, nullptr));
    // Unlike an empty program, one that does not exist is noticed only when it is started, so the
    // "Executing Make" line is logged before the error.
    EXPECT_FALSE(CMakeCompiler::create(toolChainWith("/nonexistent/make", "-j2"), out, "cmake")
                     ->compile(m_log, nullptr));

    const std::string build = "\"" + (missing / "build").string() + "\"";
    const std::string output = "\"" + missing.string() + "\"";
    // In the order of the calls above: two lines each for the missing output directory, the
    // missing build directory and the empty CMake program, one each for the null tool chain and
    // the empty make program, and three for the make that cannot start.
    EXPECT_EQ(
        m_log.messages(),
        (std::vector<Message>{
            {5, "Error: Output directory " + output + " not found, unable to run CMake!"},
            {6, "Hint: Check whether the specified directory exists and is writable."},
            {5, "Error: Build directory " + build + " not found, unable to run Make!"},
            {6, "Hint: Check whether the specified directory exists and is writeable."},
            {5, "Error: \"cmake\" setting in Velorin configuration file is not set, unable to run CMake!"},
            {6, "Hint: Set the \"cmake\" setting in tolvane.ini to the location where the CMake executable "
                "is installed."},
            {5, "Error: No tool chain available."},
            {5, "Error: \"make\" program not set in toolchain, unable to run Make!"},
            {3, "Executing Make (\"/nonexistent/make\")..."},
            {3, ""},
            {5, "Error: Executing Make failed!"},
        }))
        << m_log.all();
}

// CMake cannot configure below a path with a semicolon: the run is refused
// before a build directory is made, with a message that says why.
TEST_F(CMakeCompilerTest, RefusesAnOutputDirectoryWithASemicolon) {
    const fs::path out = freshOutput("semi;colon");
    // Tool chain and CMake program are both given, so the path is what the refusal is about.
    EXPECT_FALSE(
        CMakeCompiler::create(toolChainWith("/usr/bin/make", "-j2"), out, "cmake")->generateMakefile(m_log));
    EXPECT_FALSE(fs::exists(out / "build"));
    EXPECT_EQ(m_log.messages(),
              (std::vector<Message>{
                  {5, "Error: Output directory \"" + out.string() +
                          "\" contains a \";\", which CMake reads as a list separator, unable to run CMake!"},
                  {6, "Hint: Generate the code into a directory whose path holds no \";\"."}}))
        << m_log.all();
}

// Make that runs past the time limit is stopped, and the build fails.
TEST_F(CMakeCompilerTest, StopsMakeAtTheTimeLimit) {
    const fs::path out = freshOutput("time_limit");
    // No CMake runs in this test, so the build directory that compile() asks for is made here.
    fs::create_directories(out / "build");
    // sleep takes the place of make and gets the make flags as its argument, so the command is
    // "sleep 30", a hundred times the limit of 300 ms set below.
    const auto compiler = CMakeCompiler::create(toolChainWith("/bin/sleep", "30"), out, "cmake");
    compiler->setTimeLimit(std::chrono::milliseconds(300));
    EXPECT_FALSE(compiler->compile(m_log, nullptr));
    EXPECT_TRUE(m_log.holds({5, "Error: Make did not finish within 300 ms!"})) << m_log.all();
    EXPECT_EQ(compiler->failure(), "make could not build the image in \"" + (out / "build").string() +
                                       "\": Make did not finish within 300 ms!");
}

// A generated tree of two C files, one in the program and one in the
// library of the group "units", built with real CMake and make.
class GeneratedTreeBuild : public CMakeCompilerTest {
protected:
    // GTEST_SKIP returns from here and gtest then leaves out the test body, so no test of this
    // fixture runs without all three programs. The base class goes first to have the application
    // in place.
    void SetUp() override {
        CMakeCompilerTest::SetUp();
        for (const char* program : {"cmake", "make", "gcc"})
            if (!testing_support::programInstalled(program))
                GTEST_SKIP() << program << " is not installed";
        m_cmake = QStandardPaths::findExecutable("cmake").toStdString();
    }

    // Writes the tree below `out` and its build list, with the platform's
    // include paths.
    void generate(const fs::path& out, const std::shared_ptr<ToolChain>& toolChain, const std::string& main,
                  const std::vector<fs::path>& includePaths = {}) {
        // The group decides where a file ends up: main.c has the empty group and goes into the
        // program, while add.h and add.c have the group "units" and go into its library. main.c
        // can call add() only if the program is linked with that library.
        const auto session = orvogen::gen::session::CMakeSession::create();
        addSource(*session, out, "", "", "main.c", main);
        addHeader(*session, out, "units", "units", "add.h", "int add(int a, int b);\n");
        addSource(*session, out, "units", "units", "add.c",
                  "#include \"units/add.h\"\n\nint add(int a, int b)\n{\n\treturn a + b;\n}\n");
        const auto platform = m_setup.platform(freshOutput("tree_platform"));
        // Has to happen before the generator visits the project, which is when the build list is
        // composed.
        for (const fs::path& includePath : includePaths)
            platform->addInclPath(includePath);
        orvogen::gen::CMakeGenerator(out, "", "CMakeLists.txt", session, orvogen::gen::ServiceLevel::none)
            .visitProject(ProjectBuildSetup::project(platform, toolChain));
    }

    bool build(const fs::path& out, const std::shared_ptr<ToolChain>& toolChain) {
        const auto compiler = CMakeCompiler::create(toolChain, out, m_cmake);
        compiler->setTimeLimit(std::chrono::minutes(3));
        // make runs only if CMake succeeded. The percentages are appended to m_progress, which is
        // not emptied between two builds of one test.
        return compiler->generateMakefile(m_log) &&
               compiler->compile(m_log, [this](unsigned percent) { m_progress.push_back(percent); });
    }

    fs::path m_cmake;
    std::vector<unsigned> m_progress;
};

TEST_F(GeneratedTreeBuild, BuildsAProgramThatRunsOnThePC) {
    // Blank and parentheses in the name have a meaning in CMake and in a shell, so the build works
    // only if the path is quoted all the way.
    const fs::path out = freshOutput("host build (1)");
    const auto toolChain = m_setup.hostToolChain();
    // Prints a sum from the library and F_CPU, which no source defines. The output thus shows that
    // the library was linked and that the tool chain's define reached the compiler.
    generate(out, toolChain,
             "#include \"units/add.h\"\n#include <stdio.h>\n\nint main(void)\n{\n\tprintf(\"%d %d\\n\", "
             "add(40, 2), "
             "F_CPU);\n\treturn 0;\n}\n");

    ASSERT_TRUE(build(out, toolChain)) << m_log.all();
    EXPECT_TRUE(m_log.holds({2, "Created build directory"})) << m_log.all();
    EXPECT_TRUE(m_log.holds({3, "Make returned with exit code 0"}));
    EXPECT_TRUE(m_log.holds({2, "Make returned successfully"}));
    const auto make = m_log.from({3, "Executing Make (\"/usr/bin/make\")..."});
    ASSERT_FALSE(make.empty()) << m_log.all();
    // Once make has started, no empty message of this type may be logged.
    EXPECT_EQ(std::count(make.begin(), make.end(), Message{6, ""}), 0) << m_log.all();
    ASSERT_GE(m_progress.size(), 3u);
    EXPECT_EQ(m_progress.front(), 0u);
    EXPECT_EQ(m_progress.back(), 100u);
    // Repeated values are allowed, but the progress may not go back: 0, 50, 50, 100 passes and 0,
    // 50, 40, 100 does not.
    EXPECT_TRUE(std::is_sorted(m_progress.begin(), m_progress.end()));
    // The progress tags are for the callback and must be cut out of what is logged.
    for (const Message& message : m_log.messages())
        EXPECT_EQ(message.text.find("%]"), std::string::npos) << message.text;

    const auto run = testing_support::runProcess((out / "build/image").string(), {}, 30000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.output, "42 72000000\n");

    // Again in the build directory that is there now.
    m_log.clear();
    // The log was emptied first, as the message about the created directory from the first build
    // would otherwise still be found below.
    ASSERT_TRUE(build(out, toolChain)) << m_log.all();
    EXPECT_FALSE(m_log.holds({2, "Created build directory"}));
}

// A directory of the build list means itself to the build, also where CMake
// would read a variable reference in it.
TEST_F(GeneratedTreeBuild, AnIncludeDirectoryWithAVariableReferenceMeansItself) {
    const fs::path out = freshOutput("include_reference");
    // If CMake put in the value of HOME in either notation, the path would name another directory,
    // own.h would not be found and the build would fail.
    const fs::path headers = freshOutput("include_reference_headers") / "at${HOME}@HOME@";
    fs::create_directories(headers);
    // The temporary stream closes at the end of the statement, so the header is complete on disk
    // before the build reads it.
    std::ofstream(headers / "own.h") << "#define OWN 40\n";
    const auto toolChain = m_setup.hostToolChain();
    generate(out, toolChain,
             "#include \"own.h\"\n#include \"units/add.h\"\n#include <stdio.h>\n\nint main(void)\n{\n"
             "\tprintf(\"%d\\n\", add(OWN, 2));\n\treturn 0;\n}\n",
             {headers});

    ASSERT_TRUE(build(out, toolChain)) << m_log.all();
    const auto run = testing_support::runProcess((out / "build/image").string(), {}, 30000);
    ASSERT_TRUE(run.finished);
    // OWN is 40 from the header in the odd directory, and add(40, 2) gives 42.
    EXPECT_EQ(run.output, "42\n");
}

TEST_F(GeneratedTreeBuild, AFailedCompileReportsMakesErrorsAndFails) {
    const fs::path out = freshOutput("host_failure");
    const auto toolChain = m_setup.hostToolChain();
    generate(out, toolChain, "int main(void)\n{\n\treturn undeclared;\n}\n");

    // The two steps are called one by one instead of through build(): configuring must succeed and
    // only compiling may fail, and the compiler object is needed later for failure().
    const auto compiler = CMakeCompiler::create(toolChain, out, m_cmake);
    ASSERT_TRUE(compiler->generateMakefile(m_log)) << m_log.all();
    EXPECT_FALSE(compiler->compile(m_log, [this](unsigned percent) { m_progress.push_back(percent); }));
    // GNU make ends with 2 when a recipe fails, whatever code the compiler itself returned.
    EXPECT_TRUE(m_log.holds({3, "Make returned with exit code 2"})) << m_log.all();
    EXPECT_TRUE(m_log.holds({5, "Error: Make failed!"}));
    // One red message that names the identifier is enough, since gcc spreads its report over
    // several lines.
    bool errorsInRed = false;
    for (const Message& message : m_log.messages())
        errorsInRed |= message.type == 5 && message.text.find("undeclared") != std::string::npos;
    EXPECT_TRUE(errorsInRed) << m_log.all();
    // The progress ends at 100 after a failed build too.
    EXPECT_EQ(m_progress.back(), 100u);
    // The compiler's own line names the file and the reason.
    const std::string failure = compiler->failure();
    // Searching backwards from position 0 can match only at the start, so this checks for a
    // prefix. The rest of gcc's line, with line and column, is left open.
    EXPECT_EQ(failure.rfind("make could not build the image in \"" + (out / "build").string() + "\": " +
                                (out / "main.c").string() + ":",
                            0),
              0u)
        << failure;
    EXPECT_NE(failure.find("error: 'undeclared' undeclared"), std::string::npos) << failure;
}

// CMake's compiler check fails for a compiler that starts but fails: the
// failure is CMake's own sentence and the file it wrote more into.
TEST_F(GeneratedTreeBuild, ACompilerCMakeCannotUseIsNamedWithCMakesReason) {
    const fs::path out = freshOutput("broken_compiler");
    const fs::path tools = freshOutput("broken_tools");
    fs::create_directories(tools);
    // The script starts like any program but ends with 1, which makes CMake's test compile fail
    // rather than the start of the compiler.
    std::ofstream(tools / "gcc") << "#!/bin/sh\necho broken tool >&2\nexit 1\n";
    // A file written through a stream is not executable by itself.
    fs::permissions(tools / "gcc", fs::perms::owner_all);
    // Created directly because toolChainWith() always uses the installed gcc.
    const auto toolChain =
        ToolChain::create(boardToolChain, "broken", "Unix Makefiles", "/usr/bin/make", "", "",
                          (tools / "gcc").string(), "", (tools / "gcc").string(), "", "/usr/bin/ar", "rcs");
    orvogen::gen::build::ToolChainRegistry::init();
    orvogen::gen::build::ToolChainRegistry::singleton().registerToolChain(toolChain);
    generate(out, toolChain, "int main(void)\n{\n\treturn 0;\n}\n");
    const auto compiler = CMakeCompiler::create(toolChain, out, m_cmake);
    EXPECT_FALSE(compiler->generateMakefile(m_log));
    EXPECT_EQ(compiler->failure(), "CMake could not configure the build in \"" + (out / "build").string() +
                                       "\": The C compiler \"" + (tools / "gcc").string() +
                                       "\" is not able to compile a simple test program. CMake wrote more "
                                       "into \"" +
                                       (out / "build/CMakeFiles/CMakeError.log").string() + "\".")
        << m_log.all();

    // The compiler mended, nothing is left of the failure.
    std::ofstream(tools / "gcc") << "#!/bin/sh\nexec /usr/bin/gcc \"$@\"\n";
    // Writing to the existing script keeps its permissions, and it now passes all its arguments on
    // to the real gcc. The same compiler object runs again, so this also shows that a new run
    // drops the old failure text.
    EXPECT_TRUE(compiler->generateMakefile(m_log)) << m_log.all();
    EXPECT_EQ(compiler->failure(), "");
}

TEST_F(GeneratedTreeBuild, BuildsABoardImageThatObjcopyConverts) {
    // Needed in addition to the programs SetUp() looks for, so a PC without the ARM tools skips
    // only this test.
    for (const char* program : {"arm-none-eabi-gcc", "arm-none-eabi-objcopy"})
        if (!testing_support::programInstalled(program))
            GTEST_SKIP() << program << " is not installed";
    const fs::path out = freshOutput("board_build");
    const auto toolChain = m_setup.boardToolChainInstalled();
    ASSERT_TRUE(toolChain);
    generate(out, toolChain, "#include \"units/add.h\"\n\nint main(void)\n{\n\treturn add(1, 2);\n}\n");

    ASSERT_TRUE(build(out, toolChain)) << m_log.all();
    // Converts the image once to a raw binary and once to Intel HEX. The exit code is checked
    // before the size, because file_size() throws for a file that is not there.
    for (const char* format : {"binary", "ihex"}) {
        const fs::path converted = out / "build" / (std::string("image.") + format);
        const auto run = testing_support::runProcess(
            "arm-none-eabi-objcopy", {"-O", format, (out / "build/image").string(), converted.string()},
            30000);
        ASSERT_TRUE(run.finished && run.exitCode == 0) << run.errors;
        EXPECT_GT(fs::file_size(converted), 0u);
    }
}

} // namespace
