/*
 * Turns a project into a tree of C headers and sources, a CMake list and a report. The session
 * carries what the passes find out about the project, and the CMake session lists the files as
 * they are made; the record of generated files is later drawn from that list. Control runs from
 * visitProject through its checks into generate, where allocation comes before evaluation and
 * writing, and the build list is written after the last source has joined it. Once generation has
 * started, success and failure both lead to taking back the includes left on the blocks and to
 * recording the files.
 */
#include "orvogen/gen/StandardGenerator.h"

#include "orvogen/CleanupGenerator.h"
#include "orvogen/CodeTemplate.h"
#include "orvogen/CodeTemplateGenerator.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/CMakeGenerator.h"
#include "orvogen/gen/GenerationRecord.h"
#include "orvogen/gen/GlobalConfigurationImplementationGenerator.h"
#include "orvogen/gen/GlobalConfigurationPrototypeGenerator.h"
#include "orvogen/gen/GlobalVariableAllocGenerator.h"
#include "orvogen/gen/GlobalVariableImplementationGenerator.h"
#include "orvogen/gen/GlobalVariablePrototypeGenerator.h"
#include "orvogen/gen/InlineEvaluationGenerator.h"
#include "orvogen/gen/InlineGenerator.h"
#include "orvogen/gen/InterfaceAllocGenerator.h"
#include "orvogen/gen/OutputDirectory.h"
#include "orvogen/gen/ProgramAllocGenerator.h"
#include "orvogen/gen/WebPageImplementationGenerator.h"
#include "orvogen/gen/WebPagePrototypeGenerator.h"
#include "orvogen/gen/build/Platform.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/report/ReportGenerator.h"
#include "orvogen/gen/session/CMakeSession.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActiveActorTypeSpecializationGenerator.h"
#include "orvogen/sdf/ActorTypeImplementationGenerator.h"
#include "orvogen/sdf/ActorTypePrototypeGenerator.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/gen/SDFGenerator.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/gen/SFCGenerator.h"
#include "orvoutil/Log.h"
#include "orvoutil/gen/GeneratedFile.h"
#include "orvoutil/gen/c/CHeaderFile.h"
#include "orvoutil/gen/c/CInclude.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace orvogen::gen {

using orvoutil::gen::c::CHeaderFile;
using orvoutil::gen::c::CInclude;
using orvoutil::gen::c::CSourceFile;

// Taken relative to the output directory. The folder goes both into the include lines of
// includeSpecializationHeaders and into the files of writeSpecializationFiles; if the two
// differed, the generated code would not find its headers.
const std::filesystem::path StandardGenerator::primitiveActorCodeFolderName = "units/primitive";
const std::filesystem::path StandardGenerator::sfcCodeFolderName = "sfc";
const std::filesystem::path StandardGenerator::sdfCodeFolderName = "sdf";
const std::filesystem::path StandardGenerator::cmakeListsFileName = "CMakeLists.txt";
const std::filesystem::path StandardGenerator::reportFileName = "report.xml";

namespace {

// The only platform whose board serves a web page.
const util::XmlString webPagePlatform("st-cortex-m3-TrenvikVesk");

// A header joins the build list, the target writes itself into it, and the
// files generated for the target after it include it.
template <class FileGenerator, class Target>
void writeHeader(session::CMakeSession& buildList, const std::shared_ptr<CHeaderFile>& header,
                 FileGenerator& generator, Target& target, const std::string& group) {
    // The file joins the list before its content is made: if the generator throws,
    // recordWrittenFiles still finds the file there and can write or discard it.
    buildList.addHeader(group, header);
    target.acceptGenerator(generator);
    target.addInclude(CInclude::create(header, CInclude::Quoted));
}

// Works like writeHeader, but leaves the target's include list alone, as other files do not
// include a source.
template <class FileGenerator, class Target>
void writeSource(session::CMakeSession& buildList, const std::shared_ptr<CSourceFile>& source,
                 FileGenerator& generator, Target& target, const std::string& group) {
    buildList.addSource(group, source);
    target.acceptGenerator(generator);
}

// Applies a pass made with the session to the project.
template <class Pass, class... Arguments>
void runPass(orvogen::model::Project& project, Arguments&&... arguments) {
    // Each call makes a fresh pass, so nothing a pass gathers in its own members carries over to
    // the next one; what has to last goes through the session in the arguments.
    Pass pass(std::forward<Arguments>(arguments)...);
    project.acceptGenerator(pass);
}

// The project's programs of one kind that the generation writes, in the
// project's order.
template <class Program, class Iterator>
std::vector<std::shared_ptr<Program>> generatedPrograms(Iterator begin, Iterator end,
                                                        const session::ProgramSet& programs) {
    std::vector<std::shared_ptr<Program>> generated;
    for (Iterator entry = begin; entry != end; ++entry)
        if (programs.contains(*entry))
            generated.push_back(*entry);
    return generated;
}

} // namespace

// The build list names the tree's own directory for the compiler, which runs
// elsewhere: a relative directory is taken from the working directory now.
StandardGenerator::StandardGenerator(const std::filesystem::path& outputDirectory, ServiceLevel serviceLevel,
                                     std::uint16_t objectIdUnit,
                                     const std::shared_ptr<report::ReportSet>& reportSet,
                                     const std::string& prefix)
    : PathGenerator(std::filesystem::absolute(outputDirectory)),
      m_cmakeSession(session::CMakeSession::create()),
      m_session(session::CodegenSession::create(path(), nullptr, nullptr, serviceLevel, objectIdUnit,
                                                reportSet, prefix)) {}

StandardGenerator::~StandardGenerator() = default;

// Runs one whole generation. The checks throw before generate has started, so they need no
// clean-up; from there on both outcomes pass through CleanupGenerator and the record. The remote
// session is handed over last.
void StandardGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    if (const OutputDirectoryProblem problem = outputDirectoryProblem(path());
        problem.kind != OutputDirectoryProblem::Kind::none)
        throw util::Exception(describe(problem, path()));
    // Drops the remote session of an earlier run first: a run that fails, or one below the debug
    // level, then leaves the project with none instead of one whose identifiers belong to older
    // code.
    project->setRemoteSession(nullptr);
    m_session->setProject(project);
    const std::shared_ptr<build::Platform> platform = project->getPlatform();
    if (!platform)
        throw util::Exception("The project names no platform to generate code for!");
    // The board program steps the project's chart; without one it could not
    // be linked.
    if (!project->getProgramRef())
        throw util::Exception("The project has no chart for the board to run!");
    // Platform and tool chain have to be set before generate: writeProjectFiles asks the session
    // for the platform, and CodeTemplateGenerator throws when no tool chain is current.
    m_session->setPlatform(platform);
    m_session->setToolChain(build::ToolChainRegistry::singleton().getCurrent());

    try {
        generate(project, *platform);
    } catch (...) {
        // The passes leave includes on the block types, which outlive the
        // run: a failed run takes them back too, or the next run writes them.
        runPass<orvogen::CleanupGenerator>(*project);
        // This call lets no exception out, so the bare throw below passes on the one that ended
        // the generation.
        recordFilesOfFailedRun();
        throw;
    }
    runPass<orvogen::CleanupGenerator>(*project);
    try {
        recordWrittenFiles(true);
    } catch (const std::exception& error) {
        // The error is wrapped to name the record's path. As it leaves here, the project stays
        // without a remote session although its files were generated.
        throw util::Exception("Unable to record the generated files in " +
                              util::inQuotes((path() / GenerationRecord::fileName).string()) + ": " +
                              error.what());
    }

    // Reached only after files and record are complete. The state session travels inside the
    // remote session, so whoever holds the project can reach object identifiers and state numbers
    // together.
    if (m_session->isServiceLevelDebug()) {
        m_session->getRemoteSession()->setStateSession(m_session->getStateSession());
        project->setRemoteSession(m_session->getRemoteSession());
    }
}

// The order matters: the allocation passes fill the session, the specializations are collected and
// given their includes, the programs are written, and only then come the files that depend on
// everything before them. An exception from a step skips the rest and is dealt with in
// visitProject.
void StandardGenerator::generate(const std::shared_ptr<orvogen::model::Project>& project,
                                 build::Platform& platform) {
    runPass<ProgramAllocGenerator>(*project, m_session);
    runPass<InlineGenerator>(*project, m_session);
    runPass<InterfaceAllocGenerator>(*project, m_session, &m_session->getInputInterfaceSessions(),
                                     &m_session->getOutputInterfaceSessions());
    runPass<GlobalVariableAllocGenerator>(*project, m_session);

    // Read after the allocation passes, and used for both kinds of program below, so that
    // subprograms and charts are chosen by the same set.
    const session::ProgramSet& programs = *m_session->getProgramSet();
    const auto subprograms = generatedPrograms<orvogen::sdf::Model>(project->getSDFModelsBegin(),
                                                                    project->getSDFModelsEnd(), programs);
    for (const auto& subprogram : subprograms) {
        // Gathers the block type specializations of this subprogram into a session of its own,
        // which includeSpecializationHeaders reads back by the same subprogram pointer. The loop
        // therefore has to finish before that call.
        orvogen::sdf::ActiveActorTypeSpecializationGenerator collect(
            m_session->getActorTypeSpecializationSession(subprogram.get()));
        subprogram->acceptGenerator(collect);
    }
    // The include lines are put on the specializations before SDFGenerator runs, although the
    // headers they name are made only by writeSpecializationFiles. This works because the file
    // names can be computed in advance.
    const Specializations specializations = includeSpecializationHeaders(subprograms);
    runPass<InlineEvaluationGenerator>(*project, m_session);
    for (const auto& subprogram : subprograms) {
        orvogen::sdf::gen::SDFGenerator generator(path(), m_cmakeSession, m_session);
        subprogram->acceptGenerator(generator);
    }
    writeSpecializationFiles(specializations);

    for (const auto& chart : generatedPrograms<orvogen::sfc::Model>(project->getSFCModelsBegin(),
                                                                    project->getSFCModelsEnd(), programs)) {
        orvogen::sfc::gen::SFCGenerator generator(path(), m_cmakeSession, m_session);
        chart->acceptGenerator(generator);
    }
    writeProjectFiles(*project);
    // The platform gets this generator as its visitor, and visitPlatform adds the sources made
    // from its templates to the build list. This has to come before CMakeGenerator, or the list
    // would lack them.
    platform.acceptGenerator(*this);
    CMakeGenerator(path(), "", cmakeListsFileName, m_cmakeSession, m_session->getServiceLevel())
        .visitProject(project);
    report::ReportGenerator report(path() / reportFileName, m_session);
    report.visitProject(project);
    report.write();
}

// Added to what earlier runs recorded, when they were not cleaned away. A
// run that failed writes the files it made now, rather than when their last
// owner lets them go, so that the record holds them too; one that cannot be
// written then is dropped, as the run has failed already. The build list and
// the report are this run's only when it completed; before, files of those
// names may be anybody's. A completed run whose record cannot be written
// fails: a later clean would miss its files.
void StandardGenerator::recordWrittenFiles(bool completed) {
    // Asked before anything is written, because it decides at the end whether the record is
    // written even when this run adds no file to it.
    const bool recordedBefore = GenerationRecord::isKeptIn(path());
    GenerationRecord record = GenerationRecord::read(path());
    bool wrote = false;
    for (const auto& [list, entries] : m_cmakeSession->getLists())
        for (const session::CMakeSession::Entry& entry : entries) {
            // An entry of the build list may come without a generated file; there is nothing to
            // write or record for it.
            if (!entry.file)
                continue;
            if (!completed) {
                try {
                    entry.file->write(false);
                } catch (const std::exception&) {
                    entry.file->discard();
                }
            }
            // Tested after the attempt above, so a file of a failed run that could be written just
            // now is recorded and one that could not is left out.
            if (entry.file->isWritten()) {
                record.addFile(entry.file->getRelativePath());
                wrote = true;
            }
        }
    for (const std::filesystem::path& file : {cmakeListsFileName, reportFileName}) {
        std::error_code ignored;
        // symlink_status does not follow links, so a link under one of these names is not taken
        // for a generated file. With the error code, a missing file gives a status that fails the
        // test instead of an exception.
        if (completed &&
            std::filesystem::is_regular_file(std::filesystem::symlink_status(path() / file, ignored))) {
            record.addFile(file);
            wrote = true;
        }
    }
    // A run that wrote nothing into a directory without a record does not create one there.
    if (wrote || recordedBefore)
        record.write(path());
}

// What the failed run wrote stays recorded where it can; its own failure is
// the one that is reported.
void StandardGenerator::recordFilesOfFailedRun() noexcept {
    try {
        recordWrittenFiles(false);
    } catch (const std::exception& error) {
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "Unable to record the generated files in "
                                   << util::inQuotes((path() / GenerationRecord::fileName).string()) << ": "
                                   << error.what() << '\n';
    }
}

// Returns the specializations of all given subprograms and gives each the include line of its
// future header. With the prefix "demo_" and the stem "Gain" the line names
// units/primitive/demo_Gain.h, the path under which writeSpecializationFiles later creates the
// file.
StandardGenerator::Specializations StandardGenerator::includeSpecializationHeaders(
    const std::vector<std::shared_ptr<orvogen::sdf::Model>>& subprograms) {
    Specializations specializations;
    const std::string& prefix = m_session->getPrefix();
    for (const auto& subprogram : subprograms)
        for (const auto& [specialization, used] :
             *m_session->getActorTypeSpecializationSession(subprogram.get())) {
            specializations.insert(specialization);
            specialization->addInclude(CInclude::create(
                primitiveActorCodeFolderName / (prefix + specializationFileStem(*specialization) + ".h"),
                CInclude::Quoted));
        }
    return specializations;
}

// Called once for the include line and again for the file itself, so it has to give the same name
// both times within a run. Both calls therefore draw on the serialization identifiers of the one
// session.
std::string
StandardGenerator::specializationFileStem(const orvogen::sdf::ActorTypeSpecialization& specialization) const {
    return specialization.getIdentifier(*m_session->getSerializationIdSession(), nullptr);
}

// Has to build the names just as includeSpecializationHeaders does: prefix, then stem, then
// extension. The header is made before the source, so its include is on the specialization when
// the source is generated.
void StandardGenerator::writeSpecializationFiles(const Specializations& specializations) {
    const std::string& prefix = m_session->getPrefix();
    for (const auto& specialization : specializations) {
        const std::string stem = prefix + specializationFileStem(*specialization);
        const auto header = CHeaderFile::create(path(), primitiveActorCodeFolderName, stem + ".h");
        {
            orvogen::sdf::ActorTypePrototypeGenerator generator(header, m_session);
            writeHeader(*m_cmakeSession, header, generator, *specialization, "units");
        }
        const auto source = CSourceFile::create(path(), primitiveActorCodeFolderName, stem + ".c");
        orvogen::sdf::ActorTypeImplementationGenerator generator(source, m_session);
        writeSource(*m_cmakeSession, source, generator, *specialization, "units");
    }
}

// Writes the files that exist once per project, each header before its source. The includes can be
// added after a generator has run, since a file keeps its include list apart from its body.
void StandardGenerator::writeProjectFiles(orvogen::model::Project& project) {
    const std::string& prefix = m_session->getPrefix();
    const auto stdtypes = CInclude::create("vn/stdtypes.h", CInclude::Quoted);

    const auto globalHeader = CHeaderFile::create(path(), sdfCodeFolderName, prefix + "global.h");
    {
        GlobalVariablePrototypeGenerator generator(globalHeader, m_session);
        writeHeader(*m_cmakeSession, globalHeader, generator, project, "");
        globalHeader->addInclude(stdtypes);
    }
    {
        const auto source = CSourceFile::create(path(), sdfCodeFolderName, prefix + "global.c");
        GlobalVariableImplementationGenerator generator(source, m_session);
        writeSource(*m_cmakeSession, source, generator, project, "");
        source->addInclude(CInclude::create(globalHeader, CInclude::Quoted));
    }

    // Other platforms get neither of the two web page files, and as the files never join the build
    // list, the CMake list does not name them either.
    if (m_session->getPlatform()->getXmlId() == webPagePlatform) {
        const auto header = CHeaderFile::create(path(), sdfCodeFolderName, prefix + "webpage.h");
        {
            WebPagePrototypeGenerator generator(header, m_session);
            writeHeader(*m_cmakeSession, header, generator, project, "");
            header->addInclude(stdtypes);
        }
        const auto source = CSourceFile::create(path(), sdfCodeFolderName, prefix + "webpage.c");
        WebPageImplementationGenerator generator(source, m_session);
        writeSource(*m_cmakeSession, source, generator, project, "");
        source->addInclude(CInclude::create(header, CInclude::Quoted));
        source->addInclude(CInclude::create(globalHeader, CInclude::Quoted));
        source->addInclude(CInclude::create("string.h", CInclude::Quoted));
    }

    const auto configHeader = CHeaderFile::create(path(), sdfCodeFolderName, prefix + "config.h");
    {
        GlobalConfigurationPrototypeGenerator generator(configHeader, m_session);
        writeHeader(*m_cmakeSession, configHeader, generator, project, "");
        configHeader->addInclude(stdtypes);
    }
    const auto configSource = CSourceFile::create(path(), sdfCodeFolderName, prefix + "config.c");
    GlobalConfigurationImplementationGenerator generator(configSource, m_session);
    writeSource(*m_cmakeSession, configSource, generator, project, "");
    configSource->addInclude(CInclude::create(configHeader, CInclude::Quoted));
}

// Makes one source per platform template, directly in the output directory. The set holds the
// names without the prefix; as all files get the same prefix, comparing the bare names is enough
// to keep them apart.
void StandardGenerator::visitPlatform(std::shared_ptr<build::Platform> platform) {
    std::set<std::string> used;
    for (const auto& [templateFile, destination] : platform->getTemplates()) {
        const std::shared_ptr<orvogen::CodeTemplate> codeTemplate =
            orvogen::CodeTemplate::create(templateFile);
        const std::string name = templateFileName(*codeTemplate, templateFile, destination, used);
        // An empty name means that none was free. The error is already logged, so this template is
        // skipped and the others are still written.
        if (name.empty())
            continue;
        used.insert(name);
        const auto source = CSourceFile::create(path(), "", m_session->getPrefix() + name);
        orvogen::CodeTemplateGenerator generator(source, nullptr, m_session);
        // Listed before the template is expanded, so that a template that throws still leaves its
        // file where recordWrittenFiles looks.
        m_cmakeSession->addSource("", source);
        codeTemplate->acceptGenerator(generator);
    }
}

// Picks the name from the destination, else from the template's document, else the word
// "template". Only the last may be numbered, because nobody chose it; a clash between chosen names
// throws.
std::string StandardGenerator::templateFileName(const orvogen::CodeTemplate& codeTemplate,
                                                const std::filesystem::path& templateFile,
                                                const std::filesystem::path& destination,
                                                const std::set<std::string>& used) {
    std::string base;
    std::string extension = ".c";
    bool numberable = false;
    if (!destination.empty()) {
        // Only the file name of the destination counts, not its folder: "boot/startup.s" gives
        // "startup.s". Its extension replaces ".c", even when it is empty.
        base = destination.stem().string();
        extension = destination.extension().string();
    } else if (const std::filesystem::path location = codeTemplate.getDocumentPath(); !location.empty()) {
        base = location.stem().string();
    } else {
        base = "template";
        numberable = true;
    }
    if (!used.contains(base + extension))
        return base + extension;
    if (!numberable)
        throw orvogen::DuplicateCodeTemplateNameException(base + extension);
    // Starts at 2, as the plain name counts as the first: three templates without destination or
    // location become template.c, template2.c and template3.c. The bound ends the loop before the
    // counter could wrap to 0.
    for (std::uint32_t number = 2; number < std::numeric_limits<std::uint32_t>::max(); ++number) {
        const std::string numbered = base + std::to_string(number) + extension;
        if (!used.contains(numbered))
            return numbered;
    }
    orvoutil::Log::singleton() << orvoutil::Log::Error
                               << "Unable to generate unique filename for code template "
                               << util::inQuotes(templateFile.string()) << "!" << '\n';
    return std::string();
}

} // namespace orvogen::gen
