#pragma once

#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/gen/ServiceLevel.h"
#include "orvoutil/gen/FileGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen {
namespace build {
class ToolChain;
}
namespace session {
class CMakeSession;
}

// Writes the build list of a generated tree, CMakeLists.txt: one static
// library per named build group, the executable "image" from the empty group
// and the platform's own files, linked against those libraries and the
// platform's libraries, with the defines of the service level, the tool chain
// and the platform. Every path is written as a quoted CMake argument, so no
// directory name changes the meaning of the text. Made for one visitProject
// call, after every generated file has been registered in the session.
class CMakeGenerator : public orvoutil::gen::FileGenerator, public GenericVisitor, public ProjectVisitor {
public:
    CMakeGenerator(const std::filesystem::path& outputDirectory, const std::filesystem::path& subFolder,
                   const std::filesystem::path& fileName, std::shared_ptr<session::CMakeSession> session,
                   ServiceLevel serviceLevel);
    CMakeGenerator(std::shared_ptr<orvoutil::gen::GeneratedFile> file,
                   std::shared_ptr<session::CMakeSession> session, ServiceLevel serviceLevel);
    ~CMakeGenerator() override;

    // Writes the build list for the project's tool chain and platform, and
    // writes it to disk; throws util::Exception when the project names no
    // tool chain or no platform, and what writing a listed file throws.
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> /*settings*/) override {}
    // Registers the platform's headers and sources in the empty group and
    // composes the build list with the tool chain visitProject took; each
    // listed generated file is written to disk on the way, and one without
    // text is left out.
    void visitPlatform(std::shared_ptr<orvogen::gen::build::Platform> platform) override;

private:
    void writeFileLists();
    void writeDefinitions(const build::Platform& platform);
    void writeSearchPaths(const build::Platform& platform);
    void writeTargets(const build::Platform& platform);

    std::shared_ptr<build::ToolChain> m_toolChain;
    std::shared_ptr<session::CMakeSession> m_session;
    ServiceLevel m_serviceLevel;
};

} // namespace orvogen::gen
