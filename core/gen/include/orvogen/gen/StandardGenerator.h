#pragma once

#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/gen/ServiceLevel.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvoutil/gen/PathGenerator.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orvogen {
class CodeTemplate;
}

namespace orvogen::sdf {
class ActorTypeSpecialization;
class Model;
} // namespace orvogen::sdf

namespace orvogen::gen {
namespace report {
class ReportSet;
}
namespace session {
class CMakeSession;
class CodegenSession;
} // namespace session

// The C code generation of a project for the board: one call of visitProject
// runs the allocation passes, then writes every file of the source tree below
// the output directory in a fixed order (later passes rely on what earlier
// ones left in the sessions), ending with the build list and the report. Made for one project
// and one output directory; nothing is caught: the first exception ends the
// generation and reaches the caller, and the files written before it stay.
// What it wrote, the run's record of the directory holds (GenerationRecord),
// whether the run succeeded or not. A directory that the build could not
// take, a symbolic link or another user's directory is refused before
// anything is written (OutputDirectory.h).
class StandardGenerator : public orvoutil::gen::PathGenerator, public GenericVisitor, public ProjectVisitor {
public:
    // The layout of the output tree.
    static const std::filesystem::path primitiveActorCodeFolderName; // "units/primitive"
    static const std::filesystem::path sfcCodeFolderName;            // "sfc"
    static const std::filesystem::path sdfCodeFolderName;            // "sdf"
    static const std::filesystem::path cmakeListsFileName;           // "CMakeLists.txt"
    static const std::filesystem::path reportFileName;               // "report.xml"

    // A relative `outputDirectory` is taken from the working directory.
    // `objectIdUnit` is the number of data bytes one service object
    // identifier covers; `prefix` goes in front of every generated file name
    // and of the generated C names, so it must be empty or begin a C
    // identifier (util::Exception otherwise).
    StandardGenerator(const std::filesystem::path& outputDirectory, ServiceLevel serviceLevel,
                      std::uint16_t objectIdUnit, const std::shared_ptr<report::ReportSet>& reportSet,
                      const std::string& prefix);
    ~StandardGenerator() override;

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> /*settings*/) override {}
    // Expands the platform's code templates into files of the output
    // directory: a template without a destination is named after its file,
    // or "template", "template2", ... when it has none.
    void visitPlatform(std::shared_ptr<orvogen::gen::build::Platform> platform) override;

    // The name of a platform template's file, given the names used before:
    // its destination's, else its document's stem with ".c", else "template"
    // numbered from 2 until free. Throws DuplicateCodeTemplateNameException
    // for a name used before that is not numbered; empty, logged, when no
    // number is left.
    static std::string templateFileName(const orvogen::CodeTemplate& codeTemplate,
                                        const std::filesystem::path& templateFile,
                                        const std::filesystem::path& destination,
                                        const std::set<std::string>& used);

    const std::shared_ptr<session::CodegenSession>& session() const { return m_session; }
    const std::shared_ptr<session::CMakeSession>& buildList() const { return m_cmakeSession; }

private:
    // The passes and files of a run, between its checks and its cleanup.
    void generate(const std::shared_ptr<orvogen::model::Project>& project, build::Platform& platform);
    // Adds every file the run has written to the directory's record;
    // `completed` when the run wrote all of its files. Throws when the
    // record cannot be read or written.
    void recordWrittenFiles(bool completed);
    void recordFilesOfFailedRun() noexcept;

    // The block type specialisations the subprograms use: blocks of one type
    // with equal type choices share one pair of files, in every subprogram.
    using Specializations =
        std::set<std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>,
                 orvogen::sdf::gen::session::ActorTypeSpecializationSession::SpecializationOrder>;

    // Collects them and gives each the include of its header.
    Specializations
    includeSpecializationHeaders(const std::vector<std::shared_ptr<orvogen::sdf::Model>>& subprograms);
    // The name of a specialisation's files, without prefix and extension.
    std::string specializationFileStem(const orvogen::sdf::ActorTypeSpecialization& specialization) const;
    // The header and source of each, in the group "units".
    void writeSpecializationFiles(const Specializations& specializations);
    // The global variable, web page and configuration files.
    void writeProjectFiles(orvogen::model::Project& project);
    std::shared_ptr<session::CMakeSession> m_cmakeSession;
    std::shared_ptr<session::CodegenSession> m_session;
};

} // namespace orvogen::gen
