/*
 * Checks reading a project from its XML file and writing it back. Most tests put a small file
 * together from the string helpers, read it without schema validation, and look at the project,
 * the captured log or the message of the refusal. Others load fixture files and compare or search
 * what the writer makes of them. The device type registry outlives a test, so a test whose
 * embedded type gets registered removes it again at its end.
 */
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sfc/Model.h"
#include "testing/CapturedLog.h"
#include "testing/ProjectFiles.h"
#include "util/Exception.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvogen::model::Project;
using testing::HasSubstr;
using testing_support::CapturedLog;

// The output of a command, or a failure of the test when it does not succeed.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // fread gives 0 at the end of the output, which ends the loop. Reading everything before
    // pclose keeps the command from blocking on a full pipe.
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, read);
    // The status is 0 only when the command ran and exited with 0. The check does not stop the
    // test, so the output read so far is still returned.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// Opens the root element and leaves it open for model() to close. The prefixes md, var, kv and dev
// are declared here once, so the pieces of content below can use them without declaring them
// again.
const std::string head = "<md:model xmlns:md=\"" + util::vocabularyNamespace("model") + "\" xmlns:var=\"" +
                         util::vocabularyNamespace("variable") + "\" xmlns:kv=\"" +
                         util::vocabularyNamespace("keyvalue") + "\" xmlns:dev=\"" +
                         util::vocabularyNamespace("device") + "\">";

std::string model(const std::string& content) {
    return head + content + "</md:model>";
}

// The three parts that the reader insists on, all empty. The refusal cases further down leave out
// one at a time and expect an error for it.
const std::string containers = "<md:device/><md:sdfs/><md:sfcs/>";

class ProjectFileTest : public ::testing::Test {
protected:
    // Loads the installed types that the file texts refer to, such as "Generic" and
    // "MyFuncBlocks". Suites derived from this fixture inherit it and run it for themselves.
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }

    // The project of a file text the schema is not asked about.
    static std::shared_ptr<Project> readUnchecked(const std::string& text) {
        // Without the schema in front, content goes straight to the reader, so the tests see its
        // own checks and messages.
        const project_file::UncheckedDocument parsed(text);
        return project_file::read(*parsed.document());
    }

    // The file the project writer makes of the project, saved under `name`.
    std::filesystem::path save(const std::shared_ptr<Project>& project, const std::string& name) {
        const auto document = project_file::write(m_serializer, project);
        // The file lies in the directory of the running test and is gone after TearDown, so the
        // returned path is of use only within the test.
        const std::filesystem::path file = m_directory / name;
        m_serializer.save(document.get(), file);
        return file;
    }

    static std::string canonical(const std::filesystem::path& file) {
        // Canonical form settles attribute order, quoting and empty-element tags, so a comparison
        // sees the content and not the way it was written down. The path stands in single quotes
        // for the shell and must hold none itself.
        return run("xmllint --c14n '" + file.string() + "'");
    }

    std::vector<std::string> instanceNames(const Project& project) {
        std::vector<std::string> names;
        // Keeps the project's order, which the tests compare along with the names.
        for (const auto& instance : project.deviceInstances())
            names.push_back(instance->instanceName().toStdString());
        return names;
    }

    util::XmlSerializer m_serializer;
    // Runs while the fixture is being constructed, when the current test is already known. The
    // name of a parameterized test contains a slash, as in "WritingWhatWasReadIsStableAndValid/0",
    // so the path can gain a level; create_directories makes both levels where create_directory
    // would fail.
    const std::filesystem::path m_directory = [] {
        auto directory = std::filesystem::temp_directory_path() /
                         ("projfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
        return directory;
    }();

    // Runs after a failed assertion too, so files of a failing test do not stay behind in this
    // directory.
    void TearDown() override { std::filesystem::remove_all(m_directory); }
};

class ProjectFixtureTest : public ProjectFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProjectFixtureTest, WritingWhatWasReadIsStableAndValid) {
    // The fixture is not compared with the first saved file, because reading may bring old forms
    // up to date: an old type name of a global variable, for instance, is replaced by the current
    // one. Only the second saved file has to match the first.
    const auto first =
        project_file::read(*project_file::parse(m_serializer, project_file::fixture(GetParam())));
    const std::filesystem::path once = save(first, "once.xml");
    // Loading validates the written file against the schemas it names.
    const auto second = project_file::read(*project_file::parse(m_serializer, once));
    const std::filesystem::path twice = save(second, "twice.xml");
    EXPECT_EQ(canonical(once), canonical(twice));
    // A second opinion on validity from a separate program. Its messages are sent into the pipe
    // and dropped, so the exit status that run() checks decides.
    run("xmllint --noout --schema '" + (project_file::installedData() / "schemas/model.xsd").string() +
        "' '" + once.string() + "' 2>&1");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProjectFixtureTest,
                         ::testing::Values("branches.xml", "compact.xml", "empty.xml", "globals.xml"));

TEST_F(ProjectFileTest, EveryPartOfAFullFileIsRead) {
    const auto project =
        project_file::read(*project_file::parse(m_serializer, project_file::fixture("branches.xml")));
    // Mode 1 is what the text "interpretation" stands for in the mode cases below.
    EXPECT_EQ(project->executionMode(), 1);
    // The following lines dereference this variable, so the test has to end here if it is missing.
    ASSERT_TRUE(project->globalVariableByName("count"));
    // An old type name of a global variable is read as the current one.
    EXPECT_EQ(project->globalVariableByName("count")->getType()->getXmlId(false).toStdString(), "int16");
    EXPECT_EQ(project->globalVariableByName("speed")->read().toString(), "1.5");
    EXPECT_EQ(instanceNames(*project),
              (std::vector<std::string>{"Generic", "Modbus", "Functions", "Variables"}));
    // The index follows the order of the names compared just above, so a change in that order has
    // to be carried over here and to the functions instance below.
    const auto& modbus = project->deviceInstances()[1];
    EXPECT_EQ(modbus->getConfigVar("slaveId")->read().toString(), "7");
    const auto& functions = project->deviceInstances()[2];
    EXPECT_TRUE(functions->hasDynamicVariable("level", orvogen::device::model::DeviceInstance::Input));
    EXPECT_TRUE(functions->hasDynamicVariable("alarm", orvogen::device::model::DeviceInstance::Output));
    EXPECT_TRUE(functions->hasDynamicActorVariant(util::XmlString("Scaled sum")));
    EXPECT_EQ(project->getSDFModelCount(), 2u);
    EXPECT_EQ(project->getSFCModelCount(), 1u);
    // With a single chart in the file, the first chart is also the last one added and thus the
    // main program.
    EXPECT_EQ(project->getProgramRef(), Project::sfcModelFromIterator(project->getSFCModelsBegin()));
    const auto main = Project::sdfModelFromIterator(project->findSDFModel(util::XmlString("Main")));
    EXPECT_EQ(project->getSFCSimples(main).size(), 2u);
    EXPECT_EQ(boost::num_edges(main->getSDFGraph()->getGraph()), 2u);
    // Blocks of the generic device keep it in the project.
    EXPECT_FALSE(project->removeDeviceInstance(project->deviceInstances()[0]));
    // The refused removal must leave the list as it was, with all four instances.
    EXPECT_EQ(project->getDeviceInstancesCount(), 4u);
}

TEST_F(ProjectFileTest, TheLastChartOfTheFileIsTheMainProgram) {
    const auto project =
        project_file::read(*project_file::parse(m_serializer, project_file::fixture("compact.xml")));
    ASSERT_EQ(project->getSFCModelCount(), 2u);
    // The project hands out its main program under a more general type. The cast gives null if it
    // is not a chart, and the assertion stops the test before that is used.
    const auto main = std::dynamic_pointer_cast<orvogen::sfc::Model>(project->getProgramRef());
    ASSERT_TRUE(main);
    // Finding the step "Two" tells which of the two charts became the main program.
    EXPECT_EQ(main->findSFCSimple("Two") != nullptr, true);
    EXPECT_EQ(project->globalVariableByName("a")->read().toString(), "4");
}

TEST_F(ProjectFileTest, AnEmptyProjectIsWrittenAsTheSixContainersInOrder) {
    const auto project = Project::create();
    const std::string written =
        project_file::text(m_serializer, project_file::write(m_serializer, project).get());
    std::vector<std::size_t> positions;
    // The names are searched without a closing bracket, because a container may carry attributes
    // or be written as an empty element.
    for (const char* name :
         {"<md:settings", "<md:variables", "<md:device", "<md:utspecs", "<md:sdfs", "<md:sfcs"})
        positions.push_back(written.find(name));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // Being sorted is not enough: if "<md:sfcs" were missing, its position would be npos, the
    // largest value, and the list would still be in order.
    EXPECT_EQ(std::count(positions.begin(), positions.end(), std::string::npos), 0);
    EXPECT_THAT(written, HasSubstr("kv:key=\"settings\""));
    EXPECT_THAT(written, HasSubstr("kv:key=\"executionMode\" kv:value=\"simulation\""));
}

TEST_F(ProjectFileTest, GlobalVariablesAreWrittenByNameWithTheirValues) {
    const auto project = Project::create();
    const auto type = orvogen::model::TypeRegistry::singleton().getType(util::XmlString("double"));
    // Added in neither the written order nor its reverse. The file is expected to have Mid, alpha,
    // zeta: comparison goes by character code, where 'M' is 77 and 'a' is 97, so upper case comes
    // first.
    for (const char* name : {"zeta", "alpha", "Mid"})
        project->addGlobalVariable(name, type);
    // Only this variable is given a value, and the text 2.25 has to come back unchanged as its
    // default in the file.
    project->globalVariableByName("alpha")->write(type->createInstance(util::XmlString("2.25")));
    const std::string written =
        project_file::text(m_serializer, project_file::write(m_serializer, project).get());
    EXPECT_LT(written.find("\"Mid\""), written.find("\"alpha\""));
    EXPECT_LT(written.find("\"alpha\""), written.find("\"zeta\""));
    EXPECT_THAT(written, HasSubstr("<var:default var:val=\"2.25\"/>"));
}

TEST_F(ProjectFileTest, AFileWithoutSettingsOrVariablesLoadsAsANewProject) {
    // The content has the three required containers and nothing else, so settings, variables and
    // mode must come from the defaults of a new project.
    const auto project = readUnchecked(model(containers));
    EXPECT_EQ(project->executionMode(), 0);
    EXPECT_EQ(project->getGlobalVariableCount(), 0u);
    EXPECT_EQ(instanceNames(*project), std::vector<std::string>{"Variables"});
    EXPECT_TRUE(project->settings()->getChildren("codegen").empty());
}

TEST_F(ProjectFileTest, StoredProgramNamesAreKeptAsTheyAre) {
    std::string programs;
    // Two programs share the name "Main". Unlike device instances, programs are not renamed to
    // make them unique; what has to differ is the id, since a repeated one is refused.
    for (const auto& [name, id] : {std::pair{"Main", "first"}, {"Main", "second"}, {"", "third"}})
        programs += "<md:sdf md:name=\"" + std::string(name) + "\" md:id=\"" + id +
                    "\"><md:units/><md:edges/></md:sdf>";
    const auto project = readUnchecked(model("<md:device/><md:sdfs>" + programs + "</md:sdfs><md:sfcs/>"));
    std::vector<std::string> names;
    for (auto entry = project->getSDFModelsBegin(); entry != project->getSDFModelsEnd(); ++entry)
        names.push_back(Project::sdfModelFromIterator(entry)->getName().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "Main", ""}));
}

// Serving each variable must not cost more the more variables are served
// already: that made a project of many variables impossible to open.
TEST_F(ProjectFileTest, TwentyThousandGlobalVariablesLoadEachWithItsReaderAndWriter) {
    // Large enough that work growing with the square of the count shows: a step repeated for each
    // variable already served would run about 200 million times here.
    constexpr int count = 20000;
    std::string variables = "<md:variables>";
    std::set<std::string> expected;
    for (int index = 0; index < count; ++index) {
        const std::string name = "v" + std::to_string(index);
        variables += "<md:variable var:varname=\"" + name + "\" var:type=\"int16\"/>";
        // Both blocks of a variable are expected, each written as its name and its actor type
        // joined by a bar: variable v7 gives one entry starting "v7 reader|" and another starting
        // "v7 writer|".
        expected.insert({name + " reader|ZEB GmbH Global Variable Reader",
                         name + " writer|ZEB GmbH Global Variable Writer"});
    }

    const auto project = readUnchecked(model(variables + "</md:variables>" + containers));

    EXPECT_EQ(project->getGlobalVariableCount(), static_cast<std::size_t>(count));
    char** names = nullptr;
    char** types = nullptr;
    int offered = 0;
    // Fills two parallel arrays and their common length: names[i] and types[i] describe the same
    // block. They are joined below in the form used for `expected`.
    project->variableDevice()->getActorVariants(&names, &types, &offered);
    // As a set, the blocks compare equal in whatever order the device offers them.
    std::set<std::string> served;
    for (int index = 0; index < offered; ++index)
        served.insert(std::string(names[index]) + "|" + types[index]);
    EXPECT_EQ(served, expected);
}

// The text is written into the settings as the value of executionMode; the mode is the number the
// loaded project must then report.
struct ModeCase {
    const char* text;
    int mode;
};

class ProjectModeFileTest : public ProjectFileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ProjectModeFileTest, OnlyTheExactTextsChooseAMode) {
    // The entry has to sit in the item "generic" inside the settings, the place this file gives
    // it. The settings come before the required containers.
    const auto project =
        readUnchecked(model("<md:settings kv:key=\"settings\"><kv:item kv:key=\"generic\"><kv:item "
                            "kv:key=\"executionMode\" kv:value=\"" +
                            std::string(GetParam().text) + "\"/></kv:item></md:settings>" + containers));
    EXPECT_EQ(project->executionMode(), GetParam().mode);
}

// Matching is case-sensitive: "Interpretation" is not taken for "interpretation" and leaves the
// mode at 0, without the file being refused.
INSTANTIATE_TEST_SUITE_P(Modes, ProjectModeFileTest,
                         ::testing::Values(ModeCase{"interpretation", 1}, ModeCase{"codeGeneration", 2},
                                           ModeCase{"Interpretation", 0}, ModeCase{"", 0}));

// The name becomes part of the test's name, so it may hold only letters and digits here and must
// be unique within its list. The content goes between the opening and closing tags of model().
struct RefusedCase {
    const char* name;
    std::string content;
    std::string message;
};

class ProjectRefusedFileTest : public ProjectFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ProjectRefusedFileTest, IsRefusedWithItsMessage) {
    try {
        readUnchecked(model(GetParam().content));
        // Reached only when the reader accepts the file. Without it, a missing refusal would let
        // the test pass, as nothing would be compared.
        ADD_FAILURE() << "read";
    } catch (const util::Exception& refused) {
        // The whole message is compared, so a change in the reader's wording has to be made in the
        // cases as well. An exception of another kind is not caught here and fails the test.
        EXPECT_EQ(std::string(refused.what()), GetParam().message);
    }
}

// Pieces of files whose programs hold additions of the generic device.
std::string addition(const std::string& id, const std::string& name) {
    // The unit names the device instance "Generic", so a program holding it needs the device
    // section that withGenericDevice supplies.
    return "<md:unit md:id=\"" + id + "\" md:type=\"ZEB GmbH Addition\" md:name=\"" + name +
           "\" md:deviceInstanceName=\"Generic\" md:variantName=\"ZEB GmbH Addition\"/>";
}

std::string sum(const std::string& id, const std::string& from, const std::string& to) {
    // Leads from the output "sum" of one unit to the input "summand1" of another. The ends are
    // given by unit id, not by unit name: sum("e1", "u1", "u2") joins the units with the ids u1
    // and u2.
    return "<md:edge md:id=\"" + id + "\" md:prod=\"1\" md:cons=\"1\" md:delay=\"0\"><md:from md:unit=\"" +
           from + "\" md:con=\"sum\"/><md:to md:unit=\"" + to + "\" md:con=\"summand1\"/></md:edge>";
}

// Takes the id before the name, although the element lists the name first. Both are plain strings,
// so swapping them would compile and go unnoticed until a message or lookup differs.
std::string program(const std::string& id, const std::string& name, const std::string& units,
                    const std::string& edges = std::string()) {
    return "<md:sdf md:name=\"" + name + "\" md:id=\"" + id + "\"><md:units>" + units +
           "</md:units><md:edges>" + edges + "</md:edges></md:sdf>";
}

std::string withGenericDevice(const std::string& programs) {
    // Supplies all three required containers, so its result is passed to model() without
    // `containers`.
    return "<md:device><md:instance md:deviceType=\"Generic\" md:instanceName=\"Generic\"/></md:device>"
           "<md:sdfs>" +
           programs + "</md:sdfs><md:sfcs/>";
}

// References find units, programs and edges by identifier, so one identifier
// held twice within its kind, in one program or across programs, is refused.
INSTANTIATE_TEST_SUITE_P(
    TakenIdentifiers, ProjectRefusedFileTest,
    ::testing::Values(
        RefusedCase{
            "TwoUnitsOfOneProgram",
            withGenericDevice(program("main", "Main", addition("u1", "a1") + addition("u1", "a2"))),
            "The id \"u1\" of unit \"a2\" in subprogram \"Main\" is taken by unit \"a1\" in subprogram "
            "\"Main\"."},
        RefusedCase{"UnitsOfTwoPrograms",
                    withGenericDevice(program("main", "Main", addition("u1", "a1")) +
                                      program("other", "Other", addition("u1", "b1"))),
                    "The id \"u1\" of unit \"b1\" in subprogram \"Other\" is taken by unit \"a1\" in "
                    "subprogram \"Main\"."},
        // Identifiers are compared as lower-case C identifiers.
        RefusedCase{
            "UnitIdsAlikeAsIdentifiers",
            withGenericDevice(program("main", "Main", addition("unit_1", "a1") + addition("Unit 1", "a2"))),
            "The id \"Unit 1\" of unit \"a2\" in subprogram \"Main\" is taken by unit \"a1\" in "
            "subprogram \"Main\"."},
        RefusedCase{"TwoPrograms", withGenericDevice(program("p1", "Main", "") + program("p1", "Other", "")),
                    "The id \"p1\" of subprogram \"Other\" is taken by subprogram \"Main\"."},
        RefusedCase{"TwoEdgesOfOneProgram",
                    withGenericDevice(program(
                        "main", "Main", addition("u1", "a1") + addition("u2", "a2") + addition("u3", "a3"),
                        sum("e1", "u1", "u2") + sum("e1", "u2", "u3"))),
                    "The id \"e1\" of an edge in subprogram \"Main\" is taken by another edge."},
        RefusedCase{"EdgesOfTwoPrograms",
                    withGenericDevice(program("main", "Main", addition("u1", "a1") + addition("u2", "a2"),
                                              sum("e1", "u1", "u2")) +
                                      program("other", "Other", addition("u3", "b1") + addition("u4", "b2"),
                                              sum("e1", "u3", "u4"))),
                    "The id \"e1\" of an edge in subprogram \"Other\" is taken by another edge."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileTest, OneIdentifierMayNameOneUnitOneProgramAndOneEdge) {
    // Program, unit and edge all have the id "x" and still load, since ids are compared only
    // within one kind. The second unit "y" is there because the edge needs another end.
    const auto project = readUnchecked(model(withGenericDevice(
        program("x", "Main", addition("x", "a1") + addition("y", "a2"), sum("x", "x", "y")))));
    const auto main = Project::sdfModelFromIterator(project->getSDFModelsBegin());
    EXPECT_EQ(boost::num_vertices(main->getSDFGraph()->getGraph()), 2u);
    EXPECT_EQ(boost::num_edges(main->getSDFGraph()->getGraph()), 1u);
}

// The first three cases each leave out one of the required containers, and the message names the
// element that is missing. The others have all three and fail on what stands inside or beside
// them.
INSTANTIATE_TEST_SUITE_P(
    Errors, ProjectRefusedFileTest,
    ::testing::Values(
        RefusedCase{"NoDevice", "<md:sdfs/><md:sfcs/>", "Error fetching child element 'md:device'."},
        RefusedCase{"NoPrograms", "<md:device/><md:sfcs/>", "Error fetching child element 'md:sdfs'."},
        RefusedCase{"NoCharts", "<md:device/><md:sdfs/>", "Error fetching child element 'md:sfcs'."},
        // The chart holds two transitions in a row: no editor makes that, and
        // neither the simulation nor the board could run it.
        RefusedCase{"MalformedChart",
                    "<md:device/><md:sdfs/><md:sfcs><md:sfc md:id=\"c\"><md:sfcSequence>"
                    "<md:sfcSimple md:id=\"s\" md:name=\"Start\"/>"
                    "<md:sfcTransition md:id=\"t1\" md:guard=\"true\"/>"
                    "<md:sfcTransition md:id=\"t2\" md:guard=\"false\"/>"
                    "</md:sfcSequence></md:sfc></md:sfcs>",
                    "The main program is malformed: transition \"false\" follows transition \"true\" without a "
                    "step between them in the top-level sequence."},
        RefusedCase{"UnknownVariableType",
                    "<md:variables><md:variable var:varname=\"x\" var:type=\"nonsense\"/></md:variables>" +
                        containers,
                    "Unknown type \"nonsense\" of md:variable \"x\"."},
        // Dynamic variables take the type name as written: no old names there.
        RefusedCase{
            "OldDynamicInputType",
            "<md:device><md:instance md:deviceType=\"Generic\" md:instanceName=\"G\"><md:dynamicInputs>"
            "<md:input var:varname=\"in\" var:type=\"int\"/></md:dynamicInputs></md:instance></md:device>"
            "<md:sdfs/><md:sfcs/>",
            "Unknown type \"int\" of md:input \"in\"."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileTest, AnInstanceOfAnUnknownTypeIsLeftOutWithOneErrorLine) {
    // Created before the file is read, so that the lines written during loading are recorded.
    const CapturedLog log;
    const auto project = readUnchecked(model(
        "<md:device><md:instance md:deviceType=\"Nowhere\" md:instanceName=\"Lost\"/>"
        "<md:instance md:deviceType=\"Generic\" md:instanceName=\"Kept\"/></md:device><md:sdfs/><md:sfcs/>"));
    // The instance after the unknown one is still read. "Variables" is not in the file: the
    // project brings it along, and in a loaded project it comes after the instances of the file.
    EXPECT_EQ(instanceNames(*project), (std::vector<std::string>{"Kept", "Variables"}));
    // Counts by the start of the message alone, so a second line about another instance would be
    // noticed as well. The check below then looks at the full text.
    EXPECT_EQ(std::count_if(log.complaints().begin(), log.complaints().end(),
                            [](const std::string& line) {
                                return line.find("Unable to resolve device instance") != std::string::npos;
                            }),
              1);
    EXPECT_THAT(log.complaints(), testing::Contains(HasSubstr(
                                      "Unable to resolve device instance \"Lost\" of type \"Nowhere\"!")));
}

// A dynamic variable whose default value cannot be read is left out with a
// warning that names it and the value; the instance keeps its other
// variables and the project loads.
TEST_F(ProjectFileTest, ADynamicVariableWithAnInvalidDefaultIsLeftOutWithAWarning) {
    const CapturedLog log;
    // The values 2.5 and 7 are proper numbers; what makes the defaults unreadable is their
    // specialization. For "bad" it names an unknown type, and for "worse" there are two of them.
    const auto project = readUnchecked(
        model("<md:device><md:instance md:deviceType=\"Generic\" md:instanceName=\"G\"><md:dynamicInputs>"
              "<md:input var:varname=\"bad\" var:type=\"double\"><var:default var:val=\"2.5\">"
              "<var:specialization var:type=\"nonsense\"/></var:default></md:input>"
              "<md:input var:varname=\"good\" var:type=\"double\"><var:default var:val=\"1.5\"/></md:input>"
              "</md:dynamicInputs><md:dynamicOutputs>"
              "<md:output var:varname=\"worse\" var:type=\"double\"><var:default var:val=\"7\">"
              "<var:specialization var:type=\"double\"/><var:specialization var:type=\"double\"/>"
              "</var:default></md:output>"
              "</md:dynamicOutputs></md:instance></md:device><md:sdfs/><md:sfcs/>"));
    // The instance from the file stands before the project's own variable device, so the first
    // entry is "G". The assertion on its name stops the test if that order changes.
    const auto instance = *project->getDeviceInstancesBeginInOrder();
    ASSERT_EQ(instance->instanceName().toStdString(), "G");
    EXPECT_TRUE(instance->hasDynamicVariable("good", orvogen::device::model::DeviceInstance::Input));
    EXPECT_FALSE(instance->hasDynamicVariable("bad", orvogen::device::model::DeviceInstance::Input));
    EXPECT_FALSE(instance->hasDynamicVariable("worse", orvogen::device::model::DeviceInstance::Output));
    // The message gives the value as written and says whether an input or an output was dropped;
    // the second check covers the output.
    EXPECT_THAT(log.complaints(),
                testing::Contains("Warning: Invalid default value \"2.5\" of md:input \"bad\" of device "
                                  "instance \"G\": the input is left out."));
    EXPECT_THAT(log.complaints(),
                testing::Contains("Warning: Invalid default value \"7\" of md:output \"worse\" of device "
                                  "instance \"G\": the output is left out."));
}

// A top-level type with one configuration variable, "address", whose default is 5. The instances
// below set no value for it.
const std::string detectedType(const std::string& id) {
    return "<md:type dev:id=\"" + id +
           "\" dev:toplevel=\"true\"><dev:config><dev:configvar var:type=\"uint8\" var:varname=\"address\">"
           "<var:default var:val=\"5\"/></dev:configvar></dev:config></md:type>";
}

TEST_F(ProjectFileTest, EmbeddedDeviceTypesJoinTheRegistryOnceTheFileHasLoaded) {
    auto& registry = orvogen::device::model::DeviceTypeRegistry::singleton();
    const util::XmlString id("Detected Module A");
    // The same type is embedded twice. The repetition must not make the load fail, and the
    // instance of the type is still created.
    const auto project = readUnchecked(model("<md:device>" + detectedType("Detected Module A") +
                                             detectedType("Detected Module A") +
                                             "<md:instance md:deviceType=\"Detected Module A\" "
                                             "md:instanceName=\"Module\"/></md:device><md:sdfs/><md:sfcs/>"));
    ASSERT_TRUE(registry.getByXmlId(id));
    EXPECT_EQ(instanceNames(*project), (std::vector<std::string>{"Module", "Variables"}));
    // Saved again, the type goes with the project.
    const std::string written =
        project_file::text(m_serializer, project_file::write(m_serializer, project).get());
    EXPECT_THAT(written, HasSubstr("<md:type dev:id=\"Detected Module A\" dev:toplevel=\"true\""));
    // The type is written ahead of the instance that refers to it.
    EXPECT_LT(written.find("<md:type"), written.find("<md:instance"));
    // The registry is shared with the tests that follow, so the type is taken out again. Removal
    // asks for the registry's own id as well as the XML id, hence the lookup first.
    registry.removeDeviceType(registry.getByXmlId(id)->getId(), id);
}

TEST_F(ProjectFileTest, AFileThatFailsLeavesTheDeviceTypeRegistryAsItWas) {
    auto& registry = orvogen::device::model::DeviceTypeRegistry::singleton();
    // A copy taken before the load, to be compared as a whole list afterwards.
    const auto before = registry.typesByXmlId();
    // The type and its instance are as in the test above; what fails the load is the absent
    // md:sfcs. A type registered as soon as it was read would therefore show up in the comparison
    // below.
    EXPECT_THROW(readUnchecked(model("<md:device>" + detectedType("Detected Module B") +
                                     "<md:instance md:deviceType=\"Detected Module B\" "
                                     "md:instanceName=\"Module\"/></md:device><md:sdfs/>")),
                 util::ErrorFetchingChildElementException);
    EXPECT_EQ(registry.typesByXmlId(), before);
}

TEST_F(ProjectFileTest, AnEmbeddedTypeThatCannotBeReadIsLoggedAndSkipped) {
    const CapturedLog log;
    // The type has an input of unknown type. The file as a whole is still accepted: reading goes
    // on without the type, and the registry does not get it.
    const auto project =
        readUnchecked(model("<md:device><md:type dev:id=\"Broken\"><dev:inputs><dev:input "
                            "var:type=\"nonsense\" var:varname=\"x\"/></dev:inputs></md:type>"
                            "</md:device><md:sdfs/><md:sfcs/>"));
    EXPECT_FALSE(
        orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(util::XmlString("Broken")));
    // Guards the access to the first complaint on the next line.
    ASSERT_FALSE(log.complaints().empty());
    EXPECT_THAT(log.complaints()[0], HasSubstr("Error loading embedded device type."));
}

// A device that offers a unit with chosen types: a block made from it has
// those types, its preset value is one of the chosen type, and the saved
// project keeps the device's choice.
TEST_F(ProjectFileTest, ABlockTakesTheTypesItsDeviceVariantChooses) {
    auto& registry = orvogen::device::model::DeviceTypeRegistry::singleton();
    const std::string opening = project_file::openingWithGenericDevice();
    // Keeps the opening up to its device section and puts a section with this test's own type in
    // its place. The type chooses int32 for S and double for D and presets "source" to 70000. That
    // number is beyond 16 bits, whose largest unsigned value is 65535, so it comes back intact
    // only if it is read as the wider type.
    const std::string text =
        opening.substr(0, opening.find("<md:device>")) +
        "<md:device><md:type dev:id=\"Typed Module\" dev:toplevel=\"true\"><dev:utspecs><dev:utspec "
        "md:id=\"wide_to_double\"><md:spec md:type=\"S\" md:curr=\"int32\"/><md:spec md:type=\"D\" "
        "md:curr=\"double\"/></dev:utspec></dev:utspecs><dev:units><dev:unit dev:type=\"ZEB GmbH Type Cast\" "
        "dev:name=\"Cast\" dev:utspec=\"wide_to_double\"><dev:inConnectorExprs><md:varExpr "
        "md:varname=\"source\" md:value=\"70000\"/></dev:inConnectorExprs></dev:unit></dev:units></md:type>"
        "<md:instance md:deviceType=\"Typed Module\" md:instanceName=\"Module\"/></md:device><md:sdfs>" +
        program("main", "Main",
                "<md:unit md:id=\"cast\" md:type=\"ZEB GmbH Type Cast\" md:name=\"c\" "
                "md:deviceInstanceName=\"Module\" md:variantName=\"Cast\"/>") +
        "</md:sdfs><md:sfcs/></md:model>";
    const auto project = project_file::read(*project_file::parseText(m_serializer, text));
    const auto main = Project::sdfModelFromIterator(project->getSDFModelsBegin());
    const auto cast = main->getSDFGraph()->getActorByName(util::XmlString("c"));
    ASSERT_TRUE(cast);
    // The input "source" follows the choice for S and the output "destination" the one for D.
    EXPECT_EQ(cast->getInConnector("source")->getType()->getXmlId(false).toStdString(), "int32");
    EXPECT_EQ(cast->getOutConnector("destination")->getType()->getXmlId(false).toStdString(), "double");
    EXPECT_EQ(cast->getInConnector("source")->read().toString(), "70000");

    const std::string written =
        project_file::text(m_serializer, project_file::write(m_serializer, project).get());
    // The choice is saved under a new id, not as "wide_to_double": the name of the unit type with
    // underscores for spaces, then the chosen types, double for D ahead of int32 for S. This line
    // checks the reference and the next one the definition; the two must agree.
    EXPECT_THAT(written, HasSubstr("dev:utspec=\"ZEB_GmbH_Type_Cast_double_int32\""));
    EXPECT_THAT(written, HasSubstr("<dev:utspec md:id=\"ZEB_GmbH_Type_Cast_double_int32\">"));
    // The saved file is valid: both its own type choices and the device's are
    // named by document-wide identifiers.
    EXPECT_NO_THROW(project_file::parseText(m_serializer, written)) << written;
    const util::XmlString id("Typed Module");
    registry.removeDeviceType(registry.getByXmlId(id)->getId(), id);
}

// What a dynamic unit of a device instance lacks is reported with the
// instance, its type and the file that describes the type.
TEST_F(ProjectFileTest, TheWarningsOfADynamicUnitNameItsDeviceInstance) {
    const CapturedLog log;
    // The project itself is not looked at, only the log. The unit "Lost" has an actor type that
    // does not exist, while "Timed" has a known type but asks for a resource class.
    readUnchecked(
        model("<md:device><md:instance md:deviceType=\"MyFuncBlocks\" md:instanceName=\"F\"><md:dynamicUnits>"
              "<md:unit dev:name=\"Lost\" dev:type=\"ZEB GmbH Nowhere\"/>"
              "<md:unit dev:name=\"Timed\" dev:type=\"ZEB GmbH Addition\"><dev:unitRequirements>"
              "<dev:resourceclass dev:name=\"timers\"/></dev:unitRequirements></md:unit>"
              "</md:dynamicUnits></md:instance></md:device><md:sdfs/><md:sfcs/>"));
    // The part that both messages share. It ends with an open quotation mark because the path of
    // the describing file follows, and that depends on where the data is installed; the matchers
    // therefore check the start and the end of the line separately.
    const std::string instance = "device instance \"F\" of type \"MyFuncBlocks\" defined in \"";
    EXPECT_THAT(
        log.complaints(),
        testing::Contains(testing::AllOf(
            testing::StartsWith("Warning: Actor type \"ZEB GmbH Nowhere\", which is needed for " + instance),
            testing::EndsWith(".xml\", could not be found in the unit library!"))));
    // AllOf inside Contains asks for one line that has both the start and the end. Two separate
    // Contains checks could be met by different lines.
    EXPECT_THAT(
        log.complaints(),
        testing::Contains(testing::AllOf(
            testing::StartsWith("Warning: The actor variant \"Timed\", which is needed for " + instance),
            testing::EndsWith(".xml\", requires resource classes, which are not yet implemented!"))));
}

TEST_F(ProjectFileTest, ALongDisplayNameOfADynamicUnitIsCutToFiftyCharacters) {
    // Sixty times the same letter, so that the length of a run in the file tells how much of the
    // name was kept.
    const std::string name(60, 'n');
    const auto project = readUnchecked(model(
        "<md:device><md:instance md:deviceType=\"MyFuncBlocks\" md:instanceName=\"F\"><md:dynamicUnits>"
        "<md:unit dev:name=\"Long\" dev:type=\"ZEB GmbH Addition\"><dev:guiinfo><dev:description><dev:name>" +
        name +
        "</dev:name></dev:description></dev:guiinfo></md:unit></md:dynamicUnits></md:instance></md:device>"
        "<md:sdfs/><md:sfcs/>"));
    const std::string written =
        project_file::text(m_serializer, project_file::write(m_serializer, project).get());
    EXPECT_THAT(written, HasSubstr("<dev:name>" + std::string(50, 'n') + "</dev:name>"));
    // The search covers the whole file: the uncut name must not turn up in some other place
    // either.
    EXPECT_EQ(written.find(std::string(51, 'n')), std::string::npos);
}

} // namespace
