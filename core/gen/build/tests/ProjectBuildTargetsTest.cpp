#include "BuildTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/build/CodegenSettings.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/Project.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace build_testing;
using orvogen::gen::build::CodegenSettings;
using orvogen::gen::build::PlatformRegistry;
using orvogen::gen::build::ToolChainRegistry;
using orvogen::model::Project;
using util::XmlString;

// A project file whose code generation settings hold the items.
std::string projectWithCodegenSettings(const std::string& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><md:model xmlns:md=\"" +
           util::vocabularyNamespace("model") + "\" xmlns:kv=\"" + util::vocabularyNamespace("keyvalue") +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation("model") +
           "\"><md:settings kv:key=\"settings\"><kv:item kv:key=\"codegen\">" + items +
           "</kv:item></md:settings><md:device/><md:sdfs/><md:sfcs/></md:model>";
}

std::string toolChainSetting(const std::string& id) {
    return "<kv:item kv:key=\"toolchain\" kv:value=\"" + id + "\"/>";
}

// The installed platform and tool chain, registered.
class ProjectBuildTargets : public InstalledTablesFirst, public ::testing::Test {
protected:
    ProjectBuildTargets() {
        ToolChainRegistry::init();
        ToolChainRegistry::loadToolChains(installedData() / "toolchains");
        PlatformRegistry::init();
        PlatformRegistry::loadPlatforms(installedData() / "platforms");
    }
    ~ProjectBuildTargets() override {
        ToolChainRegistry::init();
        ToolChainRegistry::setCurrent(XmlString());
        PlatformRegistry::init();
    }

    static util::KeyValue& codegen(const Project& project) {
        return project.settings()->getChildren(orvogen::model::ProjectSettings::CODEGEN);
    }

    std::shared_ptr<Project> read(const std::string& text) {
        const auto document = project_file::parseText(m_serializer, text);
        return project_file::read(*document);
    }

    util::XmlSerializer m_serializer;
};

TEST_F(ProjectBuildTargets, ANewProjectNamesNone) {
    const auto project = Project::create();
    EXPECT_FALSE(project->getPlatform());
    EXPECT_FALSE(project->getToolChain());
}

TEST_F(ProjectBuildTargets, TheSettingsKeepTheIdentifiersOfRegisteredOnes) {
    const auto project = Project::create();
    const auto platform = PlatformRegistry::singleton().getPlatform(XmlString(boardPlatform));
    const auto toolChain = ToolChainRegistry::singleton().getToolChain(XmlString(boardToolChain));
    ASSERT_TRUE(platform && toolChain);

    project->setPlatform(platform);
    project->setToolChain(XmlString(boardToolChain));
    EXPECT_EQ(codegen(*project).getValue(CodegenSettings::PLATFORM, "none"), "st-cortex-m3-TrenvikVesk");
    EXPECT_EQ(codegen(*project).getValue(CodegenSettings::TOOLCHAIN, "none"),
              "cortex-m3-arm-gcc-TrenvikVesk");
    EXPECT_EQ(project->getPlatform(), platform);
    EXPECT_EQ(project->getToolChain(), toolChain);
    // Only reading a project selects the current tool chain.
    EXPECT_FALSE(ToolChainRegistry::singleton().getCurrent());
}

TEST_F(ProjectBuildTargets, AnIdentifierThatIsNotRegisteredIsRefused) {
    const auto project = Project::create();
    project->setPlatform(XmlString(boardPlatform));
    try {
        project->setPlatform(XmlString("st-cortex-m4"));
        FAIL() << "an unknown platform was taken";
    } catch (const orvogen::PlatformNotFound& exception) {
        EXPECT_EQ(std::string(exception.what()), "Platform st-cortex-m4 not found.");
    }
    EXPECT_EQ(codegen(*project).getValue(CodegenSettings::PLATFORM, "none"), "st-cortex-m3-TrenvikVesk");
    try {
        project->setToolChain(XmlString("host-gcc"));
        FAIL() << "an unknown tool chain was taken";
    } catch (const orvogen::ToolChainNotFound& exception) {
        EXPECT_EQ(std::string(exception.what()), "Tool chain host-gcc not found.");
    }
    EXPECT_FALSE(codegen(*project).isSet(CodegenSettings::TOOLCHAIN));
}

TEST_F(ProjectBuildTargets, AStoredIdentifierThatIsNotRegisteredFailsWhenAskedFor) {
    const auto project = Project::create();
    codegen(*project).setValue(CodegenSettings::PLATFORM, "st-cortex-m4");
    codegen(*project).setValue(CodegenSettings::TOOLCHAIN, "host-gcc");
    EXPECT_THROW(project->getPlatform(), orvogen::PlatformNotFound);
    EXPECT_THROW(project->getToolChain(), orvogen::ToolChainNotFound);
}

TEST_F(ProjectBuildTargets, ReadingAProjectSelectsItsToolChain) {
    read(projectWithCodegenSettings(toolChainSetting(boardToolChain)));
    EXPECT_EQ(ToolChainRegistry::singleton().getCurrent(),
              ToolChainRegistry::singleton().getToolChain(XmlString(boardToolChain)));
    EXPECT_EQ(orvogen::model::TypeRegistry::singleton().getType(XmlString("uint16"))->getCIdentifier(),
              "uint16_t");

    const auto other = read(projectWithCodegenSettings(toolChainSetting("host-gcc")));
    EXPECT_FALSE(ToolChainRegistry::singleton().getCurrent());
    EXPECT_THROW(other->getToolChain(), orvogen::ToolChainNotFound);

    read(projectWithCodegenSettings(toolChainSetting(boardToolChain)));
    read(projectWithCodegenSettings(""));
    EXPECT_FALSE(ToolChainRegistry::singleton().getCurrent());
}

TEST_F(ProjectBuildTargets, AProjectThatFailsToReadLeavesTheCurrentToolChain) {
    ToolChainRegistry::setCurrent(XmlString(boardToolChain));
    std::string broken = projectWithCodegenSettings(toolChainSetting("host-gcc"));
    broken.replace(broken.find("<md:sdfs/>"), 10, "");
    EXPECT_THROW(project_file::read(*project_file::UncheckedDocument(broken).document()), util::Exception);
    EXPECT_EQ(ToolChainRegistry::singleton().getCurrent(),
              ToolChainRegistry::singleton().getToolChain(XmlString(boardToolChain)));
}

} // namespace
