#include "orvogen/gen/CMakeGenerator.h"

#include "orvogen/gen/CMakeText.h"
#include "orvogen/gen/build/Platform.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/session/CMakeSession.h"
#include "orvogen/model/Project.h"
#include "orvoutil/gen/GeneratedFile.h"
#include "util/Exception.h"
#include "util/IndentStream.h"
#include "util/XmlString.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvogen::gen {

namespace {

// A command whose arguments stand one per line, one level deeper.
void cmakeCommandLines(std::ostream& out, const std::string& command,
                       const std::vector<std::string>& arguments) {
    out << command << "(\n" << util::indent;
    for (const std::string& argument : arguments)
        out << argument << '\n';
    out << util::rev_indent << ")\n";
}

// A command as a block of its own, which an empty line ends.
void cmakeCommand(std::ostream& out, const std::string& command, const std::vector<std::string>& arguments) {
    cmakeCommandLines(out, command, arguments);
    out << '\n';
}

std::string cmakeQuotedPath(const std::filesystem::path& path) {
    return cmakeQuoted(path.string());
}

// The commands of a named group's library, given only when the group has
// sources: CMake cannot make a library of headers alone.
void ifGroupHasSources(std::ostream& out, const std::string& group, const std::string& command,
                       const std::vector<std::string>& arguments, const std::string& after = std::string()) {
    out << "if (" << group << "_SRCS)\n" << util::indent;
    cmakeCommandLines(out, command, arguments);
    out << after;
    out << util::rev_indent << "endif (" << group << "_SRCS)\n\n";
}

} // namespace

CMakeGenerator::CMakeGenerator(const std::filesystem::path& outputDirectory,
                               const std::filesystem::path& subFolder, const std::filesystem::path& fileName,
                               std::shared_ptr<session::CMakeSession> session, ServiceLevel serviceLevel)
    : FileGenerator(outputDirectory, subFolder, fileName), m_session(std::move(session)),
      m_serviceLevel(serviceLevel) {}

CMakeGenerator::CMakeGenerator(std::shared_ptr<orvoutil::gen::GeneratedFile> file,
                               std::shared_ptr<session::CMakeSession> session, ServiceLevel serviceLevel)
    : FileGenerator(std::move(file)), m_session(std::move(session)), m_serviceLevel(serviceLevel) {}

CMakeGenerator::~CMakeGenerator() = default;

void CMakeGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    m_toolChain = project->getToolChain();
    if (!m_toolChain)
        throw util::Exception("The project names no tool chain to build the generated code with!");
    const std::shared_ptr<build::Platform> platform = project->getPlatform();
    if (!platform)
        throw util::Exception("The project names no platform to generate code for!");
    visitPlatform(platform);
    // Written here rather than when the last owner goes, where a failure
    // could only be logged.
    file().write(false);
}

void CMakeGenerator::visitPlatform(std::shared_ptr<build::Platform> platform) {
    if (!m_toolChain)
        throw util::Exception("No tool chain to write the build list for!");
    std::ostream& out = file();
    // The CMake this system needs: with the policies of an older one, CMake
    // would expand variable references in the include directories again,
    // escaped or not, and a directory would no longer mean itself.
    out << "cmake_minimum_required(VERSION 3.25)\n\n";
    cmakeCommand(out, "set", {"CMAKE_COLOR_MAKEFILE", "OFF"});
    cmakeCommand(out, "project", {"image", "C"});

    for (const std::filesystem::path& header : platform->getHeaders())
        m_session->addHeader("", header);
    for (const std::filesystem::path& source : platform->getSources())
        m_session->addSource("", source);

    writeFileLists();
    writeDefinitions(*platform);
    writeSearchPaths(*platform);
    writeTargets(*platform);
}

void CMakeGenerator::writeFileLists() {
    for (const auto& [group, lists] : m_session->getGroups()) {
        for (const std::string& list : lists) {
            std::vector<std::string> arguments{list};
            for (const session::CMakeSession::Entry& entry : m_session->getLists().at(list)) {
                if (entry.file) {
                    entry.file->write(false);
                    if (!entry.file->isWritten())
                        continue;
                }
                arguments.push_back(cmakeQuotedPath(entry.path));
            }
            cmakeCommand(file(), "set", arguments);
        }
    }
}

void CMakeGenerator::writeDefinitions(const build::Platform& platform) {
    std::map<util::XmlString, util::XmlString> defines;
    if (m_serviceLevel == ServiceLevel::service)
        defines[util::XmlString("SERVICE_ENABLE")] = util::XmlString();
    else if (m_serviceLevel == ServiceLevel::debug)
        defines[util::XmlString("DEBUG_ENABLE")] = util::XmlString();
    // A platform define refers to the platform's variables as a tool chain
    // define does to its own; left unexpanded, CMake would read the
    // reference as one of its variables.
    for (const auto& [name, value] : m_toolChain->getDefines())
        defines[m_toolChain->resolveVariables(name)] = m_toolChain->resolveVariables(value);
    for (const auto& [name, value] : platform.getDefines())
        defines[platform.resolveVariables(name)] = platform.resolveVariables(value);
    if (defines.empty())
        return;
    std::vector<std::string> arguments;
    for (const auto& [name, value] : defines)
        arguments.push_back("-D" + name.toStdString() + (value.isEmpty() ? "" : "=" + value.toStdString()));
    cmakeCommand(file(), "add_definitions", arguments);
}

void CMakeGenerator::writeSearchPaths(const build::Platform& platform) {
    std::vector<std::string> includes;
    for (const std::filesystem::path& directory : platform.getInclPaths())
        includes.push_back(cmakeQuotedPath(directory));
    // The generated tree's own directory, without a separator at its end.
    const auto& subFolder = file().subDir();
    includes.push_back(cmakeQuotedPath(subFolder.empty() ? file().baseDir() : file().baseDir() / subFolder));
    includes.push_back(cmakeQuotedPath(platform.getDirectory()));
    cmakeCommand(file(), "include_directories", includes);

    if (platform.getLdPaths().empty())
        return;
    std::vector<std::string> links;
    for (const std::filesystem::path& directory : platform.getLdPaths())
        links.push_back(cmakeQuotedPath(directory));
    cmakeCommand(file(), "link_directories", links);
}

void CMakeGenerator::writeTargets(const build::Platform& platform) {
    std::ostream& out = file();
    const session::CMakeSession::Groups& groups = m_session->getGroups();
    for (const auto& [group, lists] : groups) {
        if (group.empty())
            continue;
        std::vector<std::string> arguments{group, "STATIC"};
        for (const std::string& list : lists)
            arguments.push_back("${" + list + "}");
        ifGroupHasSources(out, group, "add_library", arguments,
                          "set_target_properties(" + group + " PROPERTIES LINKER_LANGUAGE C)\n");
    }

    std::vector<std::string> image{"image"};
    if (const auto program = groups.find(""); program != groups.end())
        for (const std::string& list : program->second)
            image.push_back("${" + list + "}");
    cmakeCommand(out, "add_executable", image);

    for (const auto& [group, lists] : groups)
        if (!group.empty())
            ifGroupHasSources(out, group, "target_link_libraries", {"image", group});

    std::vector<std::string> libraries{"image"};
    for (const std::filesystem::path& library : platform.getLibraries())
        libraries.push_back(cmakeQuotedPath(platform.resolveVariables(library)));
    cmakeCommand(out, "target_link_libraries", libraries);
}

} // namespace orvogen::gen
