#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/GlobalVariable.h"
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
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, read);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

const std::string head = "<md:model xmlns:md=\"" + util::vocabularyNamespace("model") + "\" xmlns:var=\"" +
                         util::vocabularyNamespace("variable") + "\" xmlns:kv=\"" +
                         util::vocabularyNamespace("keyvalue") + "\" xmlns:dev=\"" +
                         util::vocabularyNamespace("device") + "\">";

std::string model(const std::string& content) {
    return head + content + "</md:model>";
}

const std::string containers = "<md:device/><md:sdfs/><md:sfcs/>";

class ProjectFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }

    // The project of a file text the schema is not asked about.
    static std::shared_ptr<Project> readUnchecked(const std::string& text) {
        const project_file::UncheckedDocument parsed(text);
        return project_file::read(*parsed.document());
    }

    // The file the project writer makes of the project, saved under `name`.
    std::filesystem::path save(const std::shared_ptr<Project>& project, const std::string& name) {
        const auto document = project_file::write(m_serializer, project);
        const std::filesystem::path file = m_directory / name;
        m_serializer.save(document.get(), file);
        return file;
    }

    static std::string canonical(const std::filesystem::path& file) {
        return run("xmllint --c14n '" + file.string() + "'");
    }

    std::vector<std::string> instanceNames(const Project& project) {
        std::vector<std::string> names;
        for (const auto& instance : project.deviceInstances())
            names.push_back(instance->instanceName().toStdString());
        return names;
    }

    util::XmlSerializer m_serializer;
    const std::filesystem::path m_directory = [] {
        auto directory = std::filesystem::temp_directory_path() /
                         ("projfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
        return directory;
    }();

    void TearDown() override { std::filesystem::remove_all(m_directory); }
};

class ProjectFixtureTest : public ProjectFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProjectFixtureTest, WritingWhatWasReadIsStableAndValid) {
    const auto first =
        project_file::read(*project_file::parse(m_serializer, project_file::fixture(GetParam())));
    const std::filesystem::path once = save(first, "once.xml");
    // Loading validates the written file against the schemas it names.
    const auto second = project_file::read(*project_file::parse(m_serializer, once));
    const std::filesystem::path twice = save(second, "twice.xml");
    EXPECT_EQ(canonical(once), canonical(twice));
    run("xmllint --noout --schema '" + (project_file::installedData() / "schemas/model.xsd").string() +
        "' '" + once.string() + "' 2>&1");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProjectFixtureTest,
                         ::testing::Values("branches.xml", "compact.xml", "empty.xml", "globals.xml"));

TEST_F(ProjectFileTest, EveryPartOfAFullFileIsRead) {
    const auto project =
        project_file::read(*project_file::parse(m_serializer, project_file::fixture("branches.xml")));
    EXPECT_EQ(project->executionMode(), 1);
    ASSERT_TRUE(project->globalVariableByName("count"));
    // An old type name of a global variable is read as the current one.
    EXPECT_EQ(project->globalVariableByName("count")->getType()->getXmlId(false).toStdString(), "int16");
    EXPECT_EQ(project->globalVariableByName("speed")->read().toString(), "1.5");
    EXPECT_EQ(instanceNames(*project),
              (std::vector<std::string>{"Generic", "Modbus", "Functions", "Variables"}));
    const auto& modbus = project->deviceInstances()[1];
    EXPECT_EQ(modbus->getConfigVar("slaveId")->read().toString(), "7");
    const auto& functions = project->deviceInstances()[2];
    EXPECT_TRUE(functions->hasDynamicVariable("level", orvogen::device::model::DeviceInstance::Input));
    EXPECT_TRUE(functions->hasDynamicVariable("alarm", orvogen::device::model::DeviceInstance::Output));
    EXPECT_TRUE(functions->hasDynamicActorVariant(util::XmlString("Scaled sum")));
    EXPECT_EQ(project->getSDFModelCount(), 2u);
    EXPECT_EQ(project->getSFCModelCount(), 1u);
    EXPECT_EQ(project->getProgramRef(), Project::sfcModelFromIterator(project->getSFCModelsBegin()));
    const auto main = Project::sdfModelFromIterator(project->findSDFModel(util::XmlString("Main")));
    EXPECT_EQ(project->getSFCSimples(main).size(), 2u);
    EXPECT_EQ(boost::num_edges(main->getSDFGraph()->getGraph()), 2u);
    // Blocks of the generic device keep it in the project.
    EXPECT_FALSE(project->removeDeviceInstance(project->deviceInstances()[0]));
    EXPECT_EQ(project->getDeviceInstancesCount(), 4u);
}

TEST_F(ProjectFileTest, TheLastChartOfTheFileIsTheMainProgram) {
    const auto project =
        project_file::read(*project_file::parse(m_serializer, project_file::fixture("compact.xml")));
    ASSERT_EQ(project->getSFCModelCount(), 2u);
    const auto main = std::dynamic_pointer_cast<orvogen::sfc::Model>(project->getProgramRef());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->findSFCSimple("Two") != nullptr, true);
    EXPECT_EQ(project->globalVariableByName("a")->read().toString(), "4");
}

TEST_F(ProjectFileTest, AnEmptyProjectIsWrittenAsTheSixContainersInOrder) {
    const auto project = Project::create();
    const std::string written =
        project_file::text(m_serializer, project_file::write(m_serializer, project).get());
    std::vector<std::size_t> positions;
    for (const char* name :
         {"<md:settings", "<md:variables", "<md:device", "<md:utspecs", "<md:sdfs", "<md:sfcs"})
        positions.push_back(written.find(name));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(std::count(positions.begin(), positions.end(), std::string::npos), 0);
    EXPECT_THAT(written, HasSubstr("kv:key=\"settings\""));
    EXPECT_THAT(written, HasSubstr("kv:key=\"executionMode\" kv:value=\"simulation\""));
}

TEST_F(ProjectFileTest, GlobalVariablesAreWrittenByNameWithTheirValues) {
    const auto project = Project::create();
    const auto type = orvogen::model::TypeRegistry::singleton().getType(util::XmlString("double"));
    for (const char* name : {"zeta", "alpha", "Mid"})
        project->addGlobalVariable(name, type);
    project->globalVariableByName("alpha")->write(type->createInstance(util::XmlString("2.25")));
    const std::string written =
        project_file::text(m_serializer, project_file::write(m_serializer, project).get());
    EXPECT_LT(written.find("\"Mid\""), written.find("\"alpha\""));
    EXPECT_LT(written.find("\"alpha\""), written.find("\"zeta\""));
    EXPECT_THAT(written, HasSubstr("<var:default var:val=\"2.25\"/>"));
}

TEST_F(ProjectFileTest, AFileWithoutSettingsOrVariablesLoadsAsANewProject) {
    const auto project = readUnchecked(model(containers));
    EXPECT_EQ(project->executionMode(), 0);
    EXPECT_EQ(project->getGlobalVariableCount(), 0u);
    EXPECT_EQ(instanceNames(*project), std::vector<std::string>{"Variables"});
    EXPECT_TRUE(project->settings()->getChildren("codegen").empty());
}

// Serving each variable must not cost more the more variables are served
// already: that made a project of many variables impossible to open.
TEST_F(ProjectFileTest, TwentyThousandGlobalVariablesLoadEachWithItsReaderAndWriter) {
    constexpr int count = 20000;
    std::string variables = "<md:variables>";
    std::set<std::string> expected;
    for (int index = 0; index < count; ++index) {
        const std::string name = "v" + std::to_string(index);
        variables += "<md:variable var:varname=\"" + name + "\" var:type=\"int16\"/>";
        expected.insert({name + " reader|ZEB GmbH Global Variable Reader",
                         name + " writer|ZEB GmbH Global Variable Writer"});
    }

    const auto project = readUnchecked(model(variables + "</md:variables>" + containers));

    EXPECT_EQ(project->getGlobalVariableCount(), static_cast<std::size_t>(count));
    char** names = nullptr;
    char** types = nullptr;
    int offered = 0;
    project->variableDevice()->getActorVariants(&names, &types, &offered);
    std::set<std::string> served;
    for (int index = 0; index < offered; ++index)
        served.insert(std::string(names[index]) + "|" + types[index]);
    EXPECT_EQ(served, expected);
}

struct ModeCase {
    const char* text;
    int mode;
};

class ProjectModeFileTest : public ProjectFileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ProjectModeFileTest, OnlyTheExactTextsChooseAMode) {
    const auto project =
        readUnchecked(model("<md:settings kv:key=\"settings\"><kv:item kv:key=\"generic\"><kv:item "
                            "kv:key=\"executionMode\" kv:value=\"" +
                            std::string(GetParam().text) + "\"/></kv:item></md:settings>" + containers));
    EXPECT_EQ(project->executionMode(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, ProjectModeFileTest,
                         ::testing::Values(ModeCase{"interpretation", 1}, ModeCase{"codeGeneration", 2},
                                           ModeCase{"Interpretation", 0}, ModeCase{"", 0}));

struct RefusedCase {
    const char* name;
    std::string content;
    std::string message;
};

class ProjectRefusedFileTest : public ProjectFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ProjectRefusedFileTest, IsRefusedWithItsMessage) {
    try {
        readUnchecked(model(GetParam().content));
        ADD_FAILURE() << "read";
    } catch (const util::Exception& refused) {
        EXPECT_EQ(std::string(refused.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ProjectRefusedFileTest,
    ::testing::Values(
        RefusedCase{"NoDevice", "<md:sdfs/><md:sfcs/>", "Error fetching child element 'md:device'."},
        RefusedCase{"NoPrograms", "<md:device/><md:sfcs/>", "Error fetching child element 'md:sdfs'."},
        RefusedCase{"NoCharts", "<md:device/><md:sdfs/>", "Error fetching child element 'md:sfcs'."},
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
    const CapturedLog log;
    const auto project = readUnchecked(model(
        "<md:device><md:instance md:deviceType=\"Nowhere\" md:instanceName=\"Lost\"/>"
        "<md:instance md:deviceType=\"Generic\" md:instanceName=\"Kept\"/></md:device><md:sdfs/><md:sfcs/>"));
    EXPECT_EQ(instanceNames(*project), (std::vector<std::string>{"Kept", "Variables"}));
    EXPECT_EQ(std::count_if(log.complaints().begin(), log.complaints().end(),
                            [](const std::string& line) {
                                return line.find("Unable to resolve device instance") != std::string::npos;
                            }),
              1);
    EXPECT_THAT(log.complaints(), testing::Contains(HasSubstr(
                                      "Unable to resolve device instance \"Lost\" of type \"Nowhere\"!")));
}

const std::string detectedType(const std::string& id) {
    return "<md:type dev:id=\"" + id +
           "\" dev:toplevel=\"true\"><dev:config><dev:configvar var:type=\"uint8\" var:varname=\"address\">"
           "<var:default var:val=\"5\"/></dev:configvar></dev:config></md:type>";
}

TEST_F(ProjectFileTest, EmbeddedDeviceTypesJoinTheRegistryOnceTheFileHasLoaded) {
    auto& registry = orvogen::device::model::DeviceTypeRegistry::singleton();
    const util::XmlString id("Detected Module A");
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
    EXPECT_LT(written.find("<md:type"), written.find("<md:instance"));
    registry.removeDeviceType(registry.getByXmlId(id)->getId(), id);
}

TEST_F(ProjectFileTest, AFileThatFailsLeavesTheDeviceTypeRegistryAsItWas) {
    auto& registry = orvogen::device::model::DeviceTypeRegistry::singleton();
    const auto before = registry.typesByXmlId();
    EXPECT_THROW(readUnchecked(model("<md:device>" + detectedType("Detected Module B") +
                                     "<md:instance md:deviceType=\"Detected Module B\" "
                                     "md:instanceName=\"Module\"/></md:device><md:sdfs/>")),
                 util::ErrorFetchingChildElementException);
    EXPECT_EQ(registry.typesByXmlId(), before);
}

TEST_F(ProjectFileTest, AnEmbeddedTypeThatCannotBeReadIsLoggedAndSkipped) {
    const CapturedLog log;
    const auto project =
        readUnchecked(model("<md:device><md:type dev:id=\"Broken\"><dev:inputs><dev:input "
                            "var:type=\"nonsense\" var:varname=\"x\"/></dev:inputs></md:type>"
                            "</md:device><md:sdfs/><md:sfcs/>"));
    EXPECT_FALSE(
        orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(util::XmlString("Broken")));
    ASSERT_FALSE(log.complaints().empty());
    EXPECT_THAT(log.complaints()[0], HasSubstr("Error loading embedded device type."));
}

TEST_F(ProjectFileTest, ALongDisplayNameOfADynamicUnitIsCutToFiftyCharacters) {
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
    EXPECT_EQ(written.find(std::string(51, 'n')), std::string::npos);
}

} // namespace
