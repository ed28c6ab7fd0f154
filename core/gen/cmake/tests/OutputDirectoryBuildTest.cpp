// Output directories that a user or a project file may name, each run through
// the standard generator and then built by the build runner with CMake, make
// and the PC's gcc: each one builds a program that runs, or is refused before
// anything is written, with a message that says why.

#include "CMakeTestSupport.h"
#include "RecordingLog.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/CMakeCompiler.h"
#include "testing/ExternalCommand.h"
#include "testing/ForeignDirectory.h"
#include "testing/ReportSections.h"
#include "testing/TestOutput.h"
#include "util/Exception.h"
#include "util/XmlSerializer.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace cmake_testing;

// One chart step that runs a subprogram of one addition for a period; the
// chart ends after it.
std::string oneStepProject() {
    // The closing md:model tag matches an element that openingWithGenericDevice() leaves open, so
    // the two texts only parse when joined in this order. The chart step finds its subprogram
    // through the identifier sdfmodel_add, which must stay the same in both places; its time slice
    // of 10000000 ns makes a period of 10 ms.
    return project_file::openingWithGenericDevice() +
           R"(<md:utspecs/><md:sdfs><md:sdf md:name="Add" md:id="sdfmodel_add"><md:units>)"
           R"(<md:unit md:id="actor_a" md:type="ZEB GmbH Addition" md:name="a" md:deviceInstanceName="Generic" )"
           R"(md:variantName="ZEB GmbH Addition"/></md:units><md:edges/></md:sdf></md:sdfs>)"
           R"(<md:sfcs><md:sfc md:id="sfcmodel_main"><md:sfcSequence>)"
           R"(<md:sfcSimple md:id="sfcitem_add" md:sdfModel="sdfmodel_add" md:name="add">)"
           R"(<md:timeslice md:sec="0" md:nsec="10000000"/></md:sfcSimple>)"
           R"(</md:sfcSequence></md:sfc></md:sfcs></md:model>)";
}

// The board program's skeleton and the runtime functions the generated code
// calls, for a run on the PC: the chart's steps until it ends.
const char* const hostSkeleton = R"(#include "vn/codegen.h"
#include "vn/memory.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/syncedexec.h"

#include <stdio.h>
#include <string.h>

vn_sfc_itemCallback_t sfc_step(vn_sfc_itemCallback_t current);

vn_alarm_t vn_alarm0;

void vn_memcpyRomToRam(void *destination, VN_ROM_CONST(void) *source, size_t size) {
	memcpy(destination, source, size);
}
int8_t vn_syncedExec_init(vn_syncedExec_handle_t *handle, vn_alarm_t *alarm, uint32_t period, uint8_t *slot) {
	(void)handle; (void)alarm; (void)period; *slot = 0; return 0;
}
int8_t vn_syncedExec_reset(vn_syncedExec_handle_t *handle) { (void)handle; return 0; }
void vn_syncedExec_sync(vn_syncedExec_handle_t *handle, vn_syncedExec_callback_t wait) { (void)handle; (void)wait; }
int8_t vn_syncedExec_done(vn_syncedExec_handle_t *handle) { (void)handle; return 0; }

int main(void) {
	vn_sfc_itemCallback_t item = 0;
	do {
		item = sfc_step(item);
	} while (item);
	puts("the chart ended");
	return 0;
}
)";

// The directory is a function rather than a path because the root is known only once a case runs,
// and because some cases have to create something on disk first.
struct OutputCase {
    const char* name;
    // The directory below the test's own, which the case may make.
    std::filesystem::path (*directory)(const fs::path& root);
    // What the refusal says; empty for a directory that builds.
    const char* refusal;
};

// GoogleTest finds this overload through the namespace of OutputCase and shows the case's name in
// its messages; without it, it would print the raw bytes of the struct.
void PrintTo(const OutputCase& given, std::ostream* out) {
    *out << given.name;
}

// Appends the name as one path component; a name with a slash in it would make nested directories
// instead.
fs::path named(const fs::path& root, const char* name) {
    return root / name;
}

// Each refusal is a part of the expected message, compared as a substring, so rewording a message
// in the generator means changing it here too. The cases with an empty text mark the other side of
// the border: a blank at the start is accepted while one at the end is refused, and a lone "$"
// builds while "${" does not.
const OutputCase outputCases[] = {
    // Taken from the working directory, which the test makes the root.
    {"relative", [](const fs::path&) { return fs::path("relative") / "out"; }, ""},
    {"spaces", [](const fs::path& root) { return named(root, "with some spaces"); }, ""},
    {"non-ASCII", [](const fs::path& root) { return named(root, "\xc3\xa9t\xc3\xa9-\xe4\xb8\xad"); }, ""},
    {"shell and make characters", [](const fs::path& root) { return named(root, "a#b%c&d'e(f)g`h$i@j@"); },
     ""},
    {"variable reference", [](const fs::path& root) { return named(root, "at${HOME}"); },
     "holds \"${\", which the programs that start the build tools replace by a variable's value"},
    {"double quote", [](const fs::path& root) { return named(root, "say\"cheese"); },
     "holds \"\"\", which ends a quoted argument in the files CMake writes for itself"},
    {"semicolon", [](const fs::path& root) { return named(root, "semi;colon"); },
     "holds \";\", which CMake reads as a list separator"},
    {"colon", [](const fs::path& root) { return named(root, "co:lon"); },
     "holds \":\", which make reads as the end of a rule's target"},
    {"backslash", [](const fs::path& root) { return named(root, "back\\slash"); },
     "holds \"\\\", which CMake reads as the start of an escape sequence"},
    {"pipe", [](const fs::path& root) { return named(root, "this|that"); },
     "holds \"|\", which make reads as the start of a rule's order-only prerequisites"},
    {"bracket", [](const fs::path& root) { return named(root, "br[a]ckets"); },
     "holds \"[\", which make reads as part of a wildcard pattern"},
    {"closing bracket", [](const fs::path& root) { return named(root, "a]b"); },
     "holds \"]\", which make reads as part of a wildcard pattern"},
    {"blank at the end", [](const fs::path& root) { return named(root, "ends with a blank "); },
     "holds \" \", a blank at the end, which CMake drops from the directories it hands to the compiler"},
    {"blank at the start and other punctuation",
     [](const fs::path& root) { return named(root, " a!b+c,d=e^f{g}h~i"); }, ""},
    {"line break", [](const fs::path& root) { return named(root, "line\nbreak"); },
     "holds \"\\x0a\", a control character"},
    {"symbolic link",
     [](const fs::path& root) {
         // The link is made here, before the test looks whether the directory exists; as that look
         // follows links, the case counts as one whose directory was there already.
         fs::create_directories(root / "target");
         fs::create_directory_symlink(root / "target", root / "link");
         return root / "link";
     },
     "is a symbolic link"},
    {"another user's", [](const fs::path& root) { return testing_support::directoryOfAnotherUser(root); },
     "belongs to another user"},
};

// GoogleTest makes a new fixture for each case and calls SetUp() before the body. The body then
// calls project() once, which relies on the root directory that SetUp() made.
class OutputDirectoryBuild : public ::testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        // A skip returns from SetUp() at once and GoogleTest leaves out the body, so m_root stays
        // empty without harm.
        for (const char* program : {"cmake", "make", "gcc"})
            if (!testing_support::programInstalled(program))
                GTEST_SKIP() << program << " is not installed";
        // Qt keeps references to argc and argv for as long as the application object lives. They
        // are static for that reason, as the application itself outlives this call and serves the
        // later cases too.
        static int argc = 1;
        static char name[] = "orvogen_cmake_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            static QCoreApplication application(argc, argv);
        // A number names the directory, so the root itself adds none of the characters under test;
        // only the last part of the path varies from case to case.
        m_root = freshOutput(std::string("output_directories/") + std::to_string(m_index++));
    }

    std::shared_ptr<orvogen::model::Project> project() {
        // Kept in a member because the test hands the same tool chain to the build runner after
        // generation.
        m_toolChain = m_setup.hostToolChain();
        const fs::path platformDirectory = m_root / "platform";
        fs::create_directories(platformDirectory);
        // The stream is a temporary that closes at the end of the statement, so the skeleton is
        // complete on disk before the platform refers to it. Its synchronization function returns
        // at once, so the chart's period causes no real waiting when the program runs.
        std::ofstream(platformDirectory / "skeleton.c") << hostSkeleton;
        const auto platform = m_setup.platform(platformDirectory);
        platform->addToolchain(boardToolChain);
        platform->addInclPath(testing_support::sourceDir() / "firmware/include");
        platform->addSource(platformDirectory / "skeleton.c");
        auto project = project_file::read(*project_file::parseText(m_serializer, oneStepProject()));
        // Reading a project selects the tool chain its settings name: none here.
        orvogen::gen::build::ToolChainRegistry::setCurrent(boardToolChain);
        // By now m_setup.platform() has registered the test's platform under this identifier, so
        // the step above that fills it must come first.
        project->setPlatform(boardPlatform);
        project->setToolChain(boardToolChain);
        return project;
    }

    // Shared by all fixtures of the process. A plain member would start at 0 for each case, and
    // freshOutput() would then empty the directory of the case before.
    static inline int m_index = 0;
    // Declared first so that it is destroyed last: its destructor resets the registries only after
    // the tool chain, serializer and log below are gone.
    ProjectBuildSetup m_setup;
    std::shared_ptr<orvogen::gen::build::ToolChain> m_toolChain;
    util::XmlSerializer m_serializer;
    fs::path m_root;
    RecordingLog m_log;
};

// One body serves both kinds of case: generate, build if nothing was refused, then check either
// the refusal or the program's output.
TEST_P(OutputDirectoryBuild, BuildsOrIsRefusedWithItsReason) {
    const OutputCase& given = GetParam();
    const auto project = this->project();
    const fs::path saved = fs::current_path();
    // The relative case gives "relative/out", which has to land below this test's root and not
    // wherever the tests were started.
    fs::current_path(m_root);
    const fs::path out = given.directory(m_root);
    // Must be read before the generator runs, since afterwards a directory could be the
    // generator's own work.
    const bool existed = fs::exists(out);

    std::string refusal;
    try {
        // Only util::Exception counts as a refusal. Its text is kept and checked later, once the
        // working directory is back in place.
        orvogen::gen::StandardGenerator(out, orvogen::gen::ServiceLevel::none, 2,
                                        testing_support::allReportSections(), "")
            .visitProject(project);
    } catch (const util::Exception& error) {
        refusal = error.what();
    }
    bool built = false;
    if (refusal.empty()) {
        const auto compiler = orvogen::gen::build::CMakeCompiler::create(
            m_toolChain, out, QStandardPaths::findExecutable("cmake").toStdString());
        compiler->setTimeLimit(std::chrono::minutes(3));
        // The build starts only if the makefile step succeeded; built stays false if either fails,
        // and the log then explains the failure.
        built = compiler->generateMakefile(m_log) && compiler->compile(m_log, nullptr);
    }
    // Resolved while the root is still the working directory. After the next line "relative/out"
    // would point below the saved directory, and the checks would look in the wrong place.
    const fs::path absolute = fs::absolute(out);
    fs::current_path(saved);

    // An empty text starts with the terminating zero, so this branch is taken just for cases that
    // expect a refusal.
    if (*given.refusal) {
        EXPECT_NE(refusal.find(given.refusal), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(absolute.string()), std::string::npos) << refusal;
        // A directory that was there may stay but must not have received the build list; one that
        // was not there must not have been created.
        EXPECT_TRUE(existed ? !fs::exists(out / "CMakeLists.txt") : !fs::exists(out));
        // Guards the symbolic link case, where output written through the link would turn up in
        // its target. The other cases make no such directory, so it holds for them trivially.
        EXPECT_FALSE(fs::exists(m_root / "target" / "CMakeLists.txt"));
        return;
    }
    // Comes before the look at built, which is false after a refusal too, so that an unexpected
    // refusal is reported with its own text.
    ASSERT_EQ(refusal, "");
    ASSERT_TRUE(built) << m_log.all();
    const auto run = testing_support::runProcess((absolute / "build" / "image").string(), {}, 30000);
    ASSERT_TRUE(run.finished) << run.errors;
    EXPECT_EQ(run.output, "the chart ended\n");
}

INSTANTIATE_TEST_SUITE_P(Directories, OutputDirectoryBuild, ::testing::ValuesIn(outputCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique: "another user's" becomes
                             // "another_user_s". Two cases that differ only in punctuation would
                             // collide.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
