/*
 * Builds a small project as XML text, runs the code generation passes on it and writes the C files
 * of its blocks, so that a test can compare them with expected ones. A test joins blocks into
 * subprograms, then calls readProject, startGeneration, prepare, writeInstanceFiles and
 * writeSpecializationFiles in that order. The session carries the results from pass to pass, and
 * the specialisations in it gather includes along the way, so a skipped or swapped step changes
 * the generated text. The block type and tool chain registries are process-wide, which is why the
 * fixture fills them before a test and resets them after it.
 */
#pragma once

// What the generators of block type and block instance files find when they
// run: installed hold element and constant block types with C code of their
// own, a project read from a validated text, the host tool chain current, and
// a generation session in which the earlier passes (program set,
// specialisation sessions, header includes, inline decisions) have left their
// results. The files are written as the standard and the dataflow
// generators write them.

#include "orvogen/CodeTemplate.h"
#include "orvogen/gen/InlineEvaluationGenerator.h"
#include "orvogen/gen/InlineGenerator.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActiveActorTypeSpecializationGenerator.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorImplementationGenerator.h"
#include "orvogen/sdf/ActorPrototypeGenerator.h"
#include "orvogen/sdf/ActorTypeCode.h"
#include "orvogen/sdf/ActorTypeImplementationGenerator.h"
#include "orvogen/sdf/ActorTypePrototypeGenerator.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/BasicActorType.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvoutil/gen/c/CHeaderFile.h"
#include "orvoutil/gen/c/CInclude.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "testing/BuildTree.h"
#include "testing/HostToolChain.h"
#include "testing/ProjectFiles.h"
#include "testing/TestOutput.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace units_testing {

using orvogen::CodeTemplate;
using orvogen::gen::ServiceLevel;
using orvogen::gen::session::CodegenSession;
using orvogen::model::Project;
using orvogen::sdf::ActorTypeSpecialization;
using orvogen::sdf::gen::session::ActorTypeSpecializationSession;
using orvoutil::gen::c::CHeaderFile;
using orvoutil::gen::c::CInclude;
using orvoutil::gen::c::CSourceFile;

inline std::filesystem::path unitsTestDir() {
    return testing_support::sourceDir() / "core/gen/units/tests";
}

using testing_support::readFile;

// Binds the type parameter T to one concrete type under an id that a block's md:utspec attribute
// refers to. As in the other text helpers here, arguments go into the XML unescaped, so they must
// not contain quotes, ampersands or angle brackets.
inline std::string typeChoice(const std::string& id, const std::string& type) {
    return "<md:utspec md:id=\"" + id + "\"><md:spec md:type=\"T\" md:curr=\"" + type + "\"/></md:utspec>";
}

// A block of the generic device.
inline std::string unit(const std::string& id, const std::string& type, const std::string& utspec) {
    // The id doubles as the block's name and the type as its variant name, so ids should differ
    // within a subprogram.
    return "<md:unit md:id=\"" + id + "\" md:type=\"" + type + "\" md:name=\"" + id +
           "\" md:deviceInstanceName=\"Generic\" md:variantName=\"" + type + "\" md:utspec=\"" + utspec +
           "\"/>";
}

// Refers to the type choice hold_int16, which readProject declares; constant relies on
// constant_float in the same way.
inline std::string hold(const std::string& id) {
    return unit(id, "ZEB GmbH Hold Element", "hold_int16");
}
inline std::string constant(const std::string& id) {
    return unit(id, "ZEB GmbH Constant", "constant_float");
}

// The blocks stay unconnected, as the edge list is empty. The name also makes the id: "main" gives
// sdfmodel_main, which reappears as the folder of the subprogram's instance files.
inline std::string subprogram(const std::string& name, const std::string& units) {
    return "<md:sdf md:name=\"" + name + "\" md:id=\"sdfmodel_" + name + "\"><md:units>" + units +
           "</md:units><md:edges/></md:sdf>";
}

// The files of one generation, by their paths below the output directory.
struct GeneratedFiles {
    // Both lists grow together, so equal positions hold the header and the source of one pair.
    std::vector<std::filesystem::path> headers;
    std::vector<std::filesystem::path> sources;
};

class UnitFilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables have to be loaded first, because holdType and constantType look their types
        // up in the registry this fills.
        project_file::loadInstalledTables(project_file::installedData());
        testing_support::useHostToolChain();
        // Clears what an earlier run left, so a file found afterwards was written by this test.
        std::filesystem::remove_all(outputDirectory());
        const auto data = unitsTestDir() / "data";
        // The three roles end up in different places of the generated source: local code as
        // file-scope functions ahead of the others, start and step code as the bodies of the two
        // exported functions.
        holdType()->setCodeTemplate(CodeTemplate::LocalRole, CodeTemplate::create(data / "hold_local.xml"));
        holdType()->setCodeTemplate(CodeTemplate::StartRole, CodeTemplate::create(data / "hold_start.xml"));
        holdType()->setCodeTemplate(CodeTemplate::StepRole, CodeTemplate::create(data / "hold_step.xml"));
        // Constants get step code only, so their generated start function has an empty body.
        constantType()->setCodeTemplate(CodeTemplate::StepRole,
                                        CodeTemplate::create(data / "constant_step.xml"));
    }

    // The installed block types lose the code given them here.
    void TearDown() override {
        orvogen::sdf::ActorTypeRegistry::singleton().done();
        orvogen::gen::build::ToolChainRegistry::init();
        orvogen::gen::build::ToolChainRegistry::setCurrent(util::XmlString());
    }

    // Gives null when the registered type is not a BasicActorType. SetUp dereferences the result
    // directly, so the id must name an installed basic type.
    static std::shared_ptr<orvogen::sdf::BasicActorType> installed(const char* unitId) {
        return std::dynamic_pointer_cast<orvogen::sdf::BasicActorType>(
            orvogen::sdf::ActorTypeRegistry::singleton().getType(util::XmlString(unitId)));
    }
    static std::shared_ptr<orvogen::sdf::BasicActorType> holdType() {
        return installed("ZEB GmbH Hold Element");
    }
    static std::shared_ptr<orvogen::sdf::BasicActorType> constantType() {
        return installed("ZEB GmbH Constant");
    }

    // A project of the generic device with the subprograms, hold elements of
    // int16 and constants of float.
    std::shared_ptr<Project> readProject(const std::string& subprograms) {
        // The opening leaves md:model open; the text below closes it. Both type choices are
        // declared even if the subprograms use just one of them.
        const std::string opening = project_file::openingWithGenericDevice();
        const std::string text = opening + "<md:utspecs>" + typeChoice("hold_int16", "int16") +
                                 typeChoice("constant_float", "float") + "</md:utspecs><md:sdfs>" +
                                 subprograms + "</md:sdfs><md:sfcs/></md:model>";
        auto project = project_file::read(*project_file::parseText(m_serializer, text));
        // Reading selects the tool chain the project names, none here.
        orvogen::gen::build::ToolChainRegistry::setCurrent(util::XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
        return project;
    }

    // Copies the shared pointers into a vector, in project order, so that the passes can use plain
    // range loops.
    static std::vector<std::shared_ptr<orvogen::sdf::Model>> subprogramsOf(const Project& project) {
        std::vector<std::shared_ptr<orvogen::sdf::Model>> subprograms;
        for (auto entry = project.getSDFModelsBegin(); entry != project.getSDFModelsEnd(); ++entry)
            subprograms.push_back(Project::sdfModelFromIterator(entry));
        return subprograms;
    }

    // Takes the tool chain that is current at this moment, so it has to follow readProject, which
    // selects one after parsing. The prefix starts the file names: "my_" leads to
    // my_zeb_gmbh_constant_float.h.
    std::shared_ptr<CodegenSession> startGeneration(const std::shared_ptr<Project>& project,
                                                    const std::string& prefix) {
        const auto session = CodegenSession::create(
            outputDirectory(), nullptr, orvogen::gen::build::ToolChainRegistry::singleton().getCurrent(),
            ServiceLevel::none, 2, nullptr, prefix);
        session->setProject(project);
        return session;
    }

    // The passes before the file generators: every subprogram generated, its
    // blocks collected, every specialisation given its header's include, the
    // inline decisions made.
    static void prepare(CodegenSession& session, Project& project) {
        for (const auto& model : subprogramsOf(project)) {
            session.getProgramSet()->insert(model);
            // The collector writes straight into the session's specialisation set for this model,
            // which the loops below and both file writers read back.
            orvogen::sdf::ActiveActorTypeSpecializationGenerator collecting(
                session.getActorTypeSpecializationSession(model.get()));
            model->acceptGenerator(collecting);
        }
        // The include is formed from the name alone, before the header exists, so folder, prefix
        // and identifier must match those in writeSpecializationFiles. For a hold of int16 with
        // prefix "my_" it is units/primitive/my_zeb_gmbh_hold_element_int16.h, which the instance
        // header needs for the state type.
        for (const auto& model : subprogramsOf(project))
            for (const auto& [specialization, kinds] :
                 *session.getActorTypeSpecializationSession(model.get()))
                specialization->addInclude(
                    CInclude::create(orvogen::gen::StandardGenerator::primitiveActorCodeFolderName /
                                         (session.getPrefix() + identifier(session, *specialization) + ".h"),
                                     CInclude::Quoted));
        // Two separate walks: the first covers the whole project before the second starts
        // deciding.
        orvogen::gen::InlineGenerator collectingTemplates(session.getPtr());
        project.acceptGenerator(collectingTemplates);
        orvogen::gen::InlineEvaluationGenerator deciding(session.getPtr());
        project.acceptGenerator(deciding);
    }

    // Passing no model gives the name used for the files shared by all subprograms, such as
    // zeb_gmbh_hold_element_int16; writeInstanceFiles passes the model instead.
    static const std::string& identifier(CodegenSession& session,
                                         const ActorTypeSpecialization& specialization) {
        return specialization.getIdentifier(*session.getSerializationIdSession(), nullptr);
    }

    // The instance files of every subprogram, as the dataflow generator
    // writes them, before any other file of the subprogram.
    static void writeInstanceFiles(CodegenSession& session, Project& project, GeneratedFiles& files) {
        // A specialisation used in two subprograms gets two pairs of files, one in each
        // subprogram's folder, since each subprogram holds its own block states.
        for (const auto& model : subprogramsOf(project)) {
            const std::filesystem::path folder = orvogen::gen::StandardGenerator::sdfCodeFolderName /
                                                 model->getIdentifier(*session.getSerializationIdSession());
            for (const auto& [specialization, kinds] :
                 *session.getActorTypeSpecializationSession(model.get())) {
                const std::string stem =
                    session.getPrefix() +
                    specialization->getIdentifier(*session.getSerializationIdSession(), model.get()) +
                    "_instance";
                const auto header = CHeaderFile::create(session.getOutputDirectory(), folder, stem + ".h");
                orvogen::sdf::ActorPrototypeGenerator declaring(header, session.getPtr());
                // The generator has to know the model before it meets the specialisation, because
                // the state array's name contains the model's identifier, as in
                // my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16.
                declaring.visitModel(model);
                specialization->acceptGenerator(declaring);
                // Added only once the header's generator has run, so that generator did not find
                // the header among the specialisation's own includes.
                specialization->addInclude(CInclude::create(header, CInclude::Quoted));
                const auto source = CSourceFile::create(session.getOutputDirectory(), folder, stem + ".c");
                orvogen::sdf::ActorImplementationGenerator defining(source, session.getPtr());
                defining.visitModel(model);
                specialization->acceptGenerator(defining);
                // Added for stateless types too: the constant's instance source holds nothing but
                // this include and comments.
                source->addInclude(CInclude::create(header, CInclude::Quoted));
                // Writing comes last, when generators and include calls have completed both files
                // in memory.
                header->write(true);
                source->write(true);
                files.headers.push_back(header->getRelativePath());
                files.sources.push_back(source->getRelativePath());
            }
        }
    }

    // The header and source of every specialisation of the run, once for
    // equal ones, as the standard generator writes them.
    static void writeSpecializationFiles(CodegenSession& session, Project& project, GeneratedFiles& files) {
        // Ordered by SpecializationOrder rather than by pointer, so equal specialisations
        // collected for different subprograms fall together and their files are written once. The
        // first one inserted stays and stands for the others.
        std::set<std::shared_ptr<ActorTypeSpecialization>,
                 ActorTypeSpecializationSession::SpecializationOrder>
            specializations;
        for (const auto& model : subprogramsOf(project))
            for (const auto& [specialization, kinds] :
                 *session.getActorTypeSpecializationSession(model.get()))
                specializations.insert(specialization);
        const std::filesystem::path folder = orvogen::gen::StandardGenerator::primitiveActorCodeFolderName;
        for (const auto& specialization : specializations) {
            const std::string stem = session.getPrefix() + identifier(session, *specialization);
            const auto header = CHeaderFile::create(session.getOutputDirectory(), folder, stem + ".h");
            {
                // The inner block ends the generator's life before the source is begun and the
                // header written.
                orvogen::sdf::ActorTypePrototypeGenerator declaring(header, session.getPtr());
                specialization->acceptGenerator(declaring);
                specialization->addInclude(CInclude::create(header, CInclude::Quoted));
            }
            const auto source = CSourceFile::create(session.getOutputDirectory(), folder, stem + ".c");
            {
                // Unlike the instance source, this one gets no include by hand; the specialisation
                // already carries the one for its header.
                orvogen::sdf::ActorTypeImplementationGenerator defining(source, session.getPtr());
                specialization->acceptGenerator(defining);
            }
            header->write(true);
            source->write(true);
            files.headers.push_back(header->getRelativePath());
            files.sources.push_back(source->getRelativePath());
        }
    }

    // SetUp empties the same directory that startGeneration hands to the session.
    static std::filesystem::path outputDirectory() { return testing_support::currentTestOutputDir("units"); }

    util::XmlSerializer m_serializer;
};

} // namespace units_testing
