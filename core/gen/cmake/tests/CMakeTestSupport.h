#pragma once

// What the tests of the build list and of the build runner share: a project
// whose tool chain is the PC's (or the board's) and whose platform the test
// makes, and a small generated tree registered in a build-list session.

#include "orvogen/gen/build/Platform.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/session/CMakeSession.h"
#include "orvogen/model/Project.h"
#include "orvoutil/gen/c/CHeaderFile.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "testing/BuildTree.h"
#include "testing/HostToolChain.h"
#include "testing/ProjectFiles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace cmake_testing {

namespace fs = std::filesystem;

inline const util::XmlString boardPlatform("st-cortex-m3-TrenvikVesk");
inline const util::XmlString boardToolChain("cortex-m3-arm-gcc-TrenvikVesk");

// An empty directory below the test output directory.
inline fs::path freshOutput(const std::string& name) {
    const fs::path directory = testing_support::testOutputDir() / "cmake" / name;
    fs::remove_all(directory);
    fs::create_directories(directory);
    return directory;
}

// The installed tables first, then the tool chains and platforms of a test.
class ProjectBuildSetup {
public:
    ProjectBuildSetup() {
        project_file::loadInstalledTables(project_file::installedData());
        orvogen::gen::build::PlatformRegistry::init();
    }
    ~ProjectBuildSetup() {
        orvogen::gen::build::PlatformRegistry::init();
        orvogen::gen::build::ToolChainRegistry::init();
    }
    ProjectBuildSetup(const ProjectBuildSetup&) = delete;
    ProjectBuildSetup& operator=(const ProjectBuildSetup&) = delete;

    // A platform under the board's identifier, read from `directory`, in
    // place of the one registered before.
    std::shared_ptr<orvogen::gen::build::Platform> platform(const fs::path& directory) {
        orvogen::gen::build::PlatformRegistry::init();
        auto platform = orvogen::gen::build::Platform::create(boardPlatform, directory);
        orvogen::gen::build::PlatformRegistry::singleton().addPlatform(platform->getId(), boardPlatform,
                                                                       platform);
        return platform;
    }

    std::shared_ptr<orvogen::gen::build::ToolChain> hostToolChain() {
        return testing_support::useHostToolChain();
    }

    std::shared_ptr<orvogen::gen::build::ToolChain> boardToolChainInstalled() {
        orvogen::gen::build::ToolChainRegistry::init();
        orvogen::gen::build::ToolChainRegistry::loadToolChains(project_file::installedData() / "toolchains");
        return orvogen::gen::build::ToolChainRegistry::singleton().getToolChain(boardToolChain);
    }

    static std::shared_ptr<orvogen::model::Project>
    project(const std::shared_ptr<orvogen::gen::build::Platform>& platform,
            const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain) {
        auto project = orvogen::model::Project::create();
        project->setPlatform(platform);
        project->setToolChain(toolChain);
        return project;
    }
};

// A C file of the generated tree with the text, registered under the group.
inline void addSource(orvogen::gen::session::CMakeSession& session, const fs::path& out,
                      const std::string& group, const fs::path& subFolder, const std::string& name,
                      const std::string& text) {
    const auto source = orvoutil::gen::c::CSourceFile::create(out, subFolder, name);
    *source << text;
    session.addSource(group, source);
}

inline void addHeader(orvogen::gen::session::CMakeSession& session, const fs::path& out,
                      const std::string& group, const fs::path& subFolder, const std::string& name,
                      const std::string& text) {
    const auto header = orvoutil::gen::c::CHeaderFile::create(out, subFolder, name);
    *header << text;
    session.addHeader(group, header);
}

} // namespace cmake_testing
