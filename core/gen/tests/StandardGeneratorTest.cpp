/*
 * Runs the generator on small projects and judges it by what it leaves behind: the output tree,
 * the record of written files, the sessions on the project and the exception when it refuses. The
 * fixture loads the installed tables and platforms, prepares the demonstration project and clears
 * an output directory on request. Tests that need templates of their own first swap the installed
 * platforms for a single empty one. The platform registry is shared by the whole process, so it is
 * initialised again before and after each test.
 */
#include "orvogen/gen/StandardGenerator.h"

#include "orvogen/CodeTemplate.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenerationRecord.h"
#include "orvogen/gen/build/Platform.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/report/ReportSet.h"
#include "orvogen/gen/session/CMakeSession.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/model/Project.h"
#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/HostToolChain.h"
#include "testing/ProjectFiles.h"
#include "testing/ReportSections.h"
#include "testing/SmallFileSystem.h"
#include "testing/TestOutput.h"
#include "util/Exception.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

using orvogen::gen::ServiceLevel;
using orvogen::gen::StandardGenerator;
namespace fs = std::filesystem;

// Both the installed platform and the one made by ownPlatform go by this identifier, so a
// demonstration project resolves to whichever of them is registered when the run starts.
const util::XmlString boardPlatform("st-cortex-m3-TrenvikVesk");

// Every file below the directory, relative to it, sorted.
std::vector<std::string> treeOf(const fs::path& directory) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(directory))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), directory).generic_string());
    // The directory iterator promises no order, so whole lists could not be compared without
    // sorting.
    std::sort(files.begin(), files.end());
    return files;
}

// The source paths of the build list's program (the empty group).
std::vector<std::string> programSources(const StandardGenerator& generator) {
    std::vector<std::string> paths;
    for (const auto& entry : generator.buildList()->getLists().at("SRCS"))
        paths.push_back(entry.path.generic_string());
    return paths;
}

// A platform code template whose code defines one function.
fs::path templateFile(const fs::path& directory, const std::string& name, const std::string& function) {
    // An output stream creates no directories, so the folder has to exist before the file is
    // opened. A folder that is already there is no error, which lets several templates share one.
    fs::create_directories(directory);
    std::ofstream(directory / name) << R"(<?xml version="1.0" encoding="UTF-8"?>
<tmpl:template xmlns:tmpl="http://tolvane.invalid/schema/template"
               xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
               xsi:schemaLocation="http://tolvane.invalid/schema/template template.xsd">
  <tmpl:toolchain tmpl:name="default"><tmpl:variant><tmpl:content>
    <tmpl:code><![CDATA[int )" << function
                                    << R"((void) { return 42; }
]]></tmpl:code>
  </tmpl:content></tmpl:variant></tmpl:toolchain>
</tmpl:template>
)";
    return directory / name;
}

// Each source compiles on its own with the host's compiler and the board's,
// against the output tree and the board runtime headers.
void expectGeneratedSourcesCompile(const fs::path& out, const std::vector<std::string>& sources) {
    // With -c each source is compiled but not linked, so neither a main function nor the board's
    // start-up code is needed to check it.
    const std::vector<std::string> options = {
        "-I" + out.string(), "-I" + (testing_support::sourceDir() / "firmware/include").string(), "-c"};
    for (const std::string compiler : {"gcc", "arm-none-eabi-gcc"}) {
        // The check covers the compilers found on this system, so a PC without the board's
        // compiler still runs the test with the other one.
        if (!testing_support::programInstalled(compiler))
            continue;
        for (const std::string& source : sources) {
            // The object file lands in the output tree under the compiler's name, and the next
            // source overwrites it, since only the exit code counts. A test that lists the tree
            // must therefore do so before it compiles.
            const auto built =
                testing_support::compileC(compiler, {out / source}, out / (compiler + ".o"), options);
            EXPECT_TRUE(built.finished && built.exitCode == 0) << compiler << " " << source << "\n"
                                                               << built.errors;
        }
    }
}

class StandardGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        project_file::loadInstalledTables(project_file::installedData());
        // Initialising comes before the base path is added, because the registry may still hold
        // what an earlier user of the singleton registered.
        orvogen::gen::build::PlatformRegistry::init();
        // As the start-up registers it; the platform's template lives in the runtime.
        orvogen::gen::build::PlatformRegistry::singleton().addBasePath(
            util::XmlString("runtime"), testing_support::sourceDir() / "firmware");
        orvogen::gen::build::PlatformRegistry::loadPlatforms(project_file::installedData() / "platforms");
    }
    void TearDown() override { orvogen::gen::build::PlatformRegistry::init(); }

    // A demonstration project for the board, with the tool chain that builds
    // on the PC current.
    std::shared_ptr<orvogen::model::Project> demo(const std::string& name) {
        const auto document =
            project_file::parse(m_serializer, project_file::fixture(name));
        auto project = project_file::read(*document);
        // The project as read from the fixture is refused by the generator until a platform is
        // set, as a later test relies on.
        project->setPlatform(boardPlatform);
        testing_support::useHostToolChain();
        project->setToolChain(util::XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
        return project;
    }

    // A platform of its own, registered under the board's identifier in
    // place of the installed one.
    std::shared_ptr<orvogen::gen::build::Platform> ownPlatform(const util::XmlString& id = boardPlatform) {
        auto platform = orvogen::gen::build::Platform::create(id, outputFor("platform"));
        orvogen::gen::build::PlatformRegistry::init();
        // The registry and the caller share one platform object, so templates that a test adds
        // after this call are still seen by the run. The platform starts without any template.
        orvogen::gen::build::PlatformRegistry::singleton().addPlatform(platform->getId(), id, platform);
        return platform;
    }

    // Deletes whatever an earlier run left and returns a path that does not exist yet. Calling it
    // again with the same name throws away the files written there in between, so a test that
    // still needs them must keep the path instead.
    static fs::path outputFor(const std::string& test) {
        const fs::path directory = testing_support::testOutputDir() / "standard_generator" / test;
        fs::remove_all(directory);
        return directory;
    }

    util::XmlSerializer m_serializer;
};

TEST_F(StandardGeneratorTest, WritesATreeWhoseSourcesCompileForHostAndBoardAndAReportThatValidates) {
    const fs::path out = outputFor("blink");
    const auto project = demo("Blink.xml");
    StandardGenerator(out, ServiceLevel::service, 2, testing_support::allReportSections(), "")
        .visitProject(project);

    // The list is taken before anything is compiled, because the object files are written into the
    // same tree.
    const auto files = treeOf(out);
    for (const char* expected :
         {"CMakeLists.txt", "report.xml", "sdf/config.c", "sdf/config.h", "sdf/global.c", "sdf/global.h",
          "sdf/webpage.c", "sdf/webpage.h", "sfc/sfc.c", "sfc/sfc.h", "sdf/sdfmodel_light_on/sdf.c",
          "sdf/sdfmodel_light_on/sdf.h", "sdf/sdfmodel_light_off/sdf.c", "sdf/sdfmodel_light_off/sdf.h",
          "units/primitive/zeb_gmbh_addition.h", "units/primitive/zeb_gmbh_port_pin_writer.h"})
        EXPECT_EQ(std::count(files.begin(), files.end(), expected), 1) << expected;
    const fs::path schema = testing_support::sourceDir() / "data/schemas/report.xsd";
    EXPECT_TRUE(testing_support::xmllintAccepts(schema, out / "report.xml"));
    // Takes in each C file found in the tree, not just the names above, so a source that the list
    // does not mention must compile as well.
    std::vector<std::string> sources;
    for (const std::string& file : files)
        if (fs::path(file).extension() == ".c")
            sources.push_back(file);
    expectGeneratedSourcesCompile(out, sources);
}

// The demonstration's guards read global variables, resolved in the sessions
// the run's passes fill: the chart source reads them under the names the
// generated global header declares.
TEST_F(StandardGeneratorTest, WritesChartGuardsThatReadTheGlobalVariablesOfTheGlobalHeader) {
    const fs::path out = outputFor("guards");
    const auto project = demo("Blink.xml");
    StandardGenerator generator(out, ServiceLevel::none, 2, testing_support::allReportSections(), "");
    generator.visitProject(project);

    const std::string source = testing_support::readFile(out / "sfc/sfc.c");
    // The searched text starts at the parenthesis, for example "if (global_lit_periods", so the
    // variable has to be the first thing the guard reads. A mention elsewhere in the source does
    // not satisfy it.
    for (const char* name : {"global_lit_periods", "global_dark_periods"})
        EXPECT_NE(source.find(std::string("if (") + name), std::string::npos) << name << " in:\n" << source;
    // Compiling proves the other half: the names used by the guards are declared by the headers
    // that the source includes.
    expectGeneratedSourcesCompile(out, {"sfc/sfc.c"});
}

TEST_F(StandardGeneratorTest, OnlyADebugGenerationLeavesItsRemoteSessionOnTheProject) {
    const auto project = demo("Blink.xml");
    const auto stale = orvogen::gen::session::RemoteSession::create(2);
    for (const ServiceLevel level : {ServiceLevel::none, ServiceLevel::service}) {
        // Set again before each run, so that the null found afterwards shows that the run removed
        // a session, and not merely that none was there.
        project->setRemoteSession(stale);
        StandardGenerator(outputFor("levels"), level, 2, testing_support::allReportSections(), "")
            .visitProject(project);
        EXPECT_EQ(project->remoteSession(), nullptr);
    }
    // A named generator, unlike the temporaries above, because its session is compared with the
    // project's after the run.
    StandardGenerator generator(outputFor("levels"), ServiceLevel::debug, 2,
                                testing_support::allReportSections(), "");
    generator.visitProject(project);
    EXPECT_EQ(project->remoteSession(), generator.session()->getRemoteSession());
    // The remote session must lead to the same state session that the code was generated with, or
    // state numbers looked up through it could differ from those in the code.
    EXPECT_EQ(project->remoteSession()->getStateSession(), generator.session()->getStateSession());
}

TEST_F(StandardGeneratorTest, NamesPlatformTemplateFilesAfterTheirDestinationOrTheirFile) {
    const auto platform = ownPlatform();
    const fs::path templates = outputFor("templates");
    // The three templates cover the naming cases. Without a destination the file's stem gets ".c",
    // so main.xml becomes main.c; "startup.s" keeps its own extension; "board" stays without one.
    // The run's prefix goes in front of each, which gives my_main.c, my_startup.s and my_board.
    platform->addTemplate(templateFile(templates, "main.xml", "board_main"), "");
    platform->addTemplate(templateFile(templates, "vectors.xml", "board_vectors"), "startup.s");
    platform->addTemplate(templateFile(templates, "header.xml", "board_header"), "board");

    const auto project = demo("Blink.xml");
    const fs::path out = outputFor("template_names");
    StandardGenerator generator(out, ServiceLevel::none, 2, testing_support::allReportSections(), "my_");
    generator.visitProject(project);

    const std::vector<std::string> sources = programSources(generator);
    for (const char* expected : {"my_main.c", "my_startup.s", "my_board"})
        EXPECT_NE(std::find(sources.begin(), sources.end(), expected), sources.end()) << expected;
    // The build list alone would not show that the file was written, so its content is searched
    // for the template's function.
    std::ifstream main(out / "my_main.c");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(main), {}).find("int board_main(void)"),
              std::string::npos);
}

TEST_F(StandardGeneratorTest, TemplatesWithoutFileOrDestinationAreNumbered) {
    // A template that cannot be read has no file to be named after.
    const auto unread = orvogen::CodeTemplate::create(outputFor("unread") / "missing.xml");
    // Holds the names already taken. The test enters each result itself, so the next call finds it
    // in use and moves on from template.c to template2.c and then to template3.c.
    std::set<std::string> used;
    for (const char* expected : {"template.c", "template2.c", "template3.c"}) {
        const std::string name = StandardGenerator::templateFileName(*unread, "missing.xml", "", used);
        EXPECT_EQ(name, expected);
        used.insert(name);
    }
}

TEST_F(StandardGeneratorTest, ATemplateDestinationUsedTwiceStopsTheGenerationAfterTheFirst) {
    const auto platform = ownPlatform();
    const fs::path templates = outputFor("duplicates");
    platform->addTemplate(templateFile(templates, "a.xml", "first"), "");
    // Another folder, the same stem: only the fallback name is numbered.
    platform->addTemplate(templateFile(templates / "other", "a.xml", "second"), "");

    const fs::path out = outputFor("duplicate_names");
    try {
        StandardGenerator(out, ServiceLevel::none, 2, testing_support::allReportSections(), "")
            .visitProject(demo("Blink.xml"));
        FAIL() << "a second a.c was accepted";
    } catch (const orvogen::DuplicateCodeTemplateNameException& refused) {
        EXPECT_STREQ(refused.what(), "Code template destination name \"a.c\" used more than once!");
    }
}

// What a run adds to the block types' include lists is taken back when the
// run fails as when it ends: the next run, under a prefix, includes its own
// block type headers only.
TEST_F(StandardGeneratorTest, AFailedRunLeavesNothingForTheNextRun) {
    const auto platform = ownPlatform();
    const fs::path templates = outputFor("failed_run_templates");
    platform->addTemplate(templateFile(templates, "a.xml", "first"), "");
    platform->addTemplate(templateFile(templates / "other", "a.xml", "second"), "");
    // The same project serves both runs, because anything the failed run left on its block types
    // would show up in the second one.
    const auto project = demo("Blink.xml");
    const fs::path failed = outputFor("failed_run");
    EXPECT_THROW(StandardGenerator(failed, ServiceLevel::none, 2, testing_support::allReportSections(), "")
                     .visitProject(project),
                 orvogen::DuplicateCodeTemplateNameException);
    // What the failed run wrote is in its record, and only that.
    ASSERT_TRUE(fs::exists(failed / "a.c"));
    // The build file is absent since the run stopped at the second template, before reaching it.
    EXPECT_FALSE(fs::exists(failed / "CMakeLists.txt"));
    std::string failure;
    // removeFrom reports success as its result and puts the reason for a failure into the string,
    // which is printed if the check fails.
    EXPECT_TRUE(orvogen::gen::GenerationRecord::read(failed).removeFrom(failed, failure)) << failure;
    // An empty directory means that the record itself is gone too, along with the folders made for
    // the generated files.
    EXPECT_TRUE(fs::is_empty(failed));

    // Registers a fresh platform without templates, since the two clashing ones would stop the
    // second run as well.
    ownPlatform();
    const fs::path out = outputFor("run_after_failure");
    StandardGenerator(out, ServiceLevel::none, 2, testing_support::allReportSections(), "dt_")
        .visitProject(project);
    for (const std::string& file : treeOf(out)) {
        if (fs::path(file).extension() != ".h")
            continue;
        const std::string text = testing_support::readFile(out / file);
        // The prefix "dt_" keeps this run's own includes from matching the searched text. A match
        // could therefore only be an include without prefix, as the failed run would have added
        // it.
        EXPECT_EQ(text.find("#include \"units/primitive/zeb_"), std::string::npos) << file << ":\n" << text;
    }
}

TEST_F(StandardGeneratorTest, OnlyTheBoardPlatformGetsTheWebPage) {
    const auto project = demo("Blink.xml");
    // Registering the other platform drops the board's, so the project has to be switched to the
    // new identifier as well or the run would not find its platform.
    ownPlatform(util::XmlString("some-other-board"));
    project->setPlatform(util::XmlString("some-other-board"));
    const fs::path out = outputFor("other_platform");
    StandardGenerator(out, ServiceLevel::none, 2, testing_support::allReportSections(), "")
        .visitProject(project);
    const auto files = treeOf(out);
    EXPECT_EQ(std::count(files.begin(), files.end(), "sdf/webpage.h"), 0);
    // The configuration header shows that the run did generate files, so the missing web page is
    // not just the result of an empty tree.
    EXPECT_EQ(std::count(files.begin(), files.end(), "sdf/config.h"), 1);
}

TEST_F(StandardGeneratorTest, RefusesAProjectWithoutPlatformOrChartAndAPrefixThatIsNoCName) {
    const auto document =
        project_file::parse(m_serializer, project_file::fixture("Blink.xml"));
    const auto project = project_file::read(*document);
    EXPECT_THROW(StandardGenerator(outputFor("no_platform"), ServiceLevel::none, 2,
                                   testing_support::allReportSections(), "")
                     .visitProject(project),
                 util::Exception);
    // The board program steps the project's chart: a project of dataflow
    // programs alone would leave it nothing to call.
    const auto chartless = project_file::read(*project_file::parseText(
        m_serializer,
        project_file::modelRootStart() + "<md:variables/>" + project_file::genericDevice() +
            "<md:utspecs/><md:sdfs><md:sdf md:name=\"Alone\" md:id=\"sdfmodel_alone\"><md:units/>"
            "<md:edges/></md:sdf></md:sdfs><md:sfcs/></md:model>"));
    // With a platform set, the missing chart is what remains to be refused, and the message below
    // confirms that this was the reason.
    chartless->setPlatform(boardPlatform);
    try {
        StandardGenerator(outputFor("no_chart"), ServiceLevel::none, 2, testing_support::allReportSections(),
                          "")
            .visitProject(chartless);
        ADD_FAILURE() << "a project without chart was generated";
    } catch (const util::Exception& refused) {
        EXPECT_STREQ(refused.what(), "The project has no chart for the board to run!");
    }
    // The constructor alone must throw, so no project is visited. The prefixes begin with a digit
    // or hold a hyphen, a blank, or quotes and parentheses, none of which can be part of a C name.
    for (const char* prefix : {"2nd_", "my-", "a b", "x\"); evil(\""})
        EXPECT_THROW(StandardGenerator(outputFor("prefix"), ServiceLevel::none, 2,
                                       testing_support::allReportSections(), prefix),
                     util::Exception)
            << prefix;
}

// The run records every file it wrote, platform files included, so that the
// record takes the whole tree away again and leaves what was there before.
TEST_F(StandardGeneratorTest, RecordsEveryFileItWrote) {
    const auto platform = ownPlatform();
    platform->addTemplate(templateFile(outputFor("recorded_templates"), "main.xml", "board_main"), "");
    const fs::path out = outputFor("recorded");
    // A file that was in the directory before the run stands for the user's own work, which the
    // removal must leave alone.
    fs::create_directories(out / "mine");
    std::ofstream(out / "mine" / "notes.txt") << "the user's";
    StandardGenerator(out, ServiceLevel::debug, 2, testing_support::allReportSections(), "p_")
        .visitProject(demo("Blink.xml"));
    // Makes sure that the platform's file exists first, because its absence after the removal
    // would otherwise prove nothing.
    ASSERT_TRUE(fs::exists(out / "p_main.c"));
    ASSERT_TRUE(orvogen::gen::GenerationRecord::isKeptIn(out));

    std::string failure;
    EXPECT_TRUE(orvogen::gen::GenerationRecord::read(out).removeFrom(out, failure)) << failure;
    EXPECT_EQ(treeOf(out), std::vector<std::string>{"mine/notes.txt"});
    std::vector<std::string> left;
    // Unlike treeOf, this loop lists directories too, so a generated folder that was emptied but
    // not removed would show up.
    for (const auto& entry : fs::recursive_directory_iterator(out))
        left.push_back(fs::relative(entry.path(), out).generic_string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"mine", "mine/notes.txt"}));
}

// A directory the build could not take, a link or another user's directory
// is refused before anything is written, and the project keeps its state.
TEST_F(StandardGeneratorTest, RefusesADirectoryTheBuildCannotTakeBeforeWritingAnything) {
    const fs::path out = outputFor("semi;colon");
    const auto project = demo("Blink.xml");
    // A debug run that succeeds puts its own remote session on the project. Finding this one still
    // there shows that the refusal came before the project was changed.
    const auto stale = orvogen::gen::session::RemoteSession::create(2);
    project->setRemoteSession(stale);
    try {
        StandardGenerator(out, ServiceLevel::debug, 2, testing_support::allReportSections(), "")
            .visitProject(project);
        ADD_FAILURE() << "generated into " << out;
    } catch (const util::Exception& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "The output directory \"" + out.string() +
                "\" holds \";\", which CMake reads as a list separator: generate into a directory whose "
                "path holds none.");
    }
    // Not even the directory may exist, as outputFor returned a path that had been cleared.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(project->remoteSession(), stale);

    // What make misreads: its order-only separator, its wildcard brackets,
    // and a blank CMake drops from the end of the tree's own directory.
    for (const char* name : {"pi|pe", "br[ack", "ack]et", "blank "}) {
        // Cleared for each name, so a directory found after the refusal could only come from this
        // run.
        const fs::path misread = outputFor(name);
        EXPECT_THROW(StandardGenerator(misread, ServiceLevel::none, 2, testing_support::allReportSections(), "")
                         .visitProject(project),
                     util::Exception)
            << name;
        EXPECT_FALSE(fs::exists(misread)) << name;
    }
}

// A file system that runs full in the middle of a generation: the run fails
// naming the file and the reason, and every file of the earlier generation
// in the directory stays whole.
TEST_F(StandardGeneratorTest, AFullFileSystemFailsTheRunAndLeavesTheEarlierFilesWhole) {
    const auto project = demo("Blink.xml");
    const fs::path directory = outputFor("full_disk");
    // outputFor leaves no directory behind, so the one handed to the small file system has to be
    // made here.
    fs::create_directories(directory);
    const fs::path out = directory / "out";
    // The callback gives its findings back as one text, the failure and the changed files with a
    // bar between them, and the checks follow outside. A result without value means that the file
    // system could not be set up.
    const auto outcome = testing_support::onSmallFileSystem(directory, [&] {
        const auto generate = [&] {
            StandardGenerator(out, ServiceLevel::none, 2, testing_support::allReportSections(), "")
                .visitProject(project);
        };
        // Reads the tree into a map from path to content, so that the states before and after the
        // second run can be compared. The report is left out of the comparison.
        const auto contents = [&] {
            std::map<std::string, std::string> files;
            for (const std::string& file : treeOf(out))
                if (file != "report.xml")
                    files[file] = testing_support::readFile(out / file);
            return files;
        };
        try {
            generate();
        } catch (const std::exception& error) {
            return std::string("the first run failed: ") + error.what();
        }
        const auto earlier = contents();
        // All but one page taken: the smaller files still fit, the first larger one does not.
        {
            std::ofstream filler(directory / "filler", std::ios::binary);
            const std::string block(4096, 'f');
            // The stream turns false once a write fails, which ends the loop when the file system
            // has no room left.
            while (filler.write(block.data(), block.size()))
                ;
        }
        // The inner block has closed the filler by now, so its size on disk is final. Cutting 4096
        // bytes off gives that much space back.
        fs::resize_file(directory / "filler", fs::file_size(directory / "filler") - 4096);
        // Stays in place if the second run does not throw, and the expression at the end then
        // fails to match.
        std::string failure = "generated";
        try {
            generate();
        } catch (const util::Exception& error) {
            failure = error.what();
        }
        std::string changed;
        // Collects files that are new or whose content differs from the first run, so a partly
        // written file would be named here whether or not it existed before.
        for (const auto& [file, content] : contents())
            if (!earlier.contains(file) || earlier.at(file) != content)
                changed += " " + file;
        return failure + "|" + changed;
    }, "1m");
    if (!outcome)
        GTEST_SKIP() << "this system lets no ordinary user mount a small file system";
    // The whole text has to match, and the expression ends at the bar, so the list of changed
    // files must be empty. The file name is left open, because which file fails first depends on
    // the sizes.
    EXPECT_TRUE(std::regex_match(*outcome, std::regex("Error writing to file \"" + out.string() +
                                                      "/[^\"]+\": No space left on device\\.\\|")))
        << *outcome;
}

// A record the run cannot read or replace fails the run, which would
// otherwise leave files that no clean removes; one that is a FIFO holds
// nothing up.
TEST_F(StandardGeneratorTest, ARecordThatCannotBeKeptFailsTheRunNamingIt) {
    const fs::path out = outputFor("fifo_record");
    fs::create_directories(out);
    const fs::path record = out / orvogen::gen::GenerationRecord::fileName;
    // The mode lets the owner read and write, so the run cannot be refused for lack of permission
    // but only for the kind of file. An ordinary open for reading would wait for a writer, and the
    // test would hang instead of failing.
    ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
    try {
        StandardGenerator(out, ServiceLevel::none, 2, testing_support::allReportSections(), "")
            .visitProject(demo("Blink.xml"));
        ADD_FAILURE() << "generated";
    } catch (const util::Exception& error) {
        // The message joins what the run was doing with the reason given for the record, and both
        // parts name the record's path.
        EXPECT_EQ(std::string(error.what()), "Unable to record the generated files in \"" + record.string() +
                                                 "\": The generation record \"" + record.string() +
                                                 "\" is not a regular file.");
    }
}

} // namespace
