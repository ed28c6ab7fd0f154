#pragma once

// What the configuration and web page generators find when they run: a
// project read from a validated file text, the board tool chain current, and
// a generation session in which the earlier steps of a generation (program
// set, specialisation and configuration sessions, port buffers and their
// names) have left their results.

#include "orvogen/gen/GlobalConfigurationImplementationGenerator.h"
#include "orvogen/gen/GlobalConfigurationPrototypeGenerator.h"
#include "orvogen/gen/WebPageImplementationGenerator.h"
#include "orvogen/gen/WebPagePrototypeGenerator.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActiveActorTypeSpecializationGenerator.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorConfigurationGenerator.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/gen/PortAllocationGenerator.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "orvoutil/gen/c/CHeaderFile.h"
#include "orvoutil/gen/c/CInclude.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "testing/BuildTree.h"
#include "testing/HostToolChain.h"
#include "testing/ProjectFiles.h"
#include "testing/TestOutput.h"

#include <boost/range/iterator_range.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace config_testing {

using orvogen::gen::ServiceLevel;
using orvogen::gen::session::CodegenSession;
using orvogen::model::Project;
using orvoutil::gen::c::CInclude;

using testing_support::readFile;

inline std::filesystem::path goldenDir() {
    return testing_support::sourceDir() / "core/gen/config/tests/golden";
}

// A golden file with its program identifier placeholder filled in: a
// generation draws its identifier at random, written in lower-case hex
// without leading zeros.
inline std::string golden(const std::string& name, std::uint32_t programId = 0) {
    std::string text = readFile(goldenDir() / name);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", programId);
    const std::string placeholder = "@PROGRAM_ID@";
    if (const auto at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), hex);
    return text;
}

// The type choice `id` of a block type with one template.
inline std::string typeChoice(const std::string& id, const std::string& templateName,
                              const std::string& type) {
    return "<md:utspec md:id=\"" + id + "\"><md:spec md:type=\"" + templateName + "\" md:curr=\"" + type +
           "\"/></md:utspec>";
}

// A block of the generic device.
inline std::string unit(const std::string& id, const std::string& type, const std::string& utspec = "",
                        const std::string& expressions = "") {
    return "<md:unit md:id=\"" + id + "\" md:type=\"" + type + "\" md:name=\"" + id +
           "\" md:deviceInstanceName=\"Generic\" md:variantName=\"" + type + "\"" +
           (utspec.empty() ? "" : " md:utspec=\"" + utspec + "\"") + ">" + expressions + "</md:unit>";
}

inline std::string edge(const std::string& id, const std::string& from, const std::string& out,
                        const std::string& to, const std::string& in) {
    return "<md:edge md:id=\"" + id + "\" md:prod=\"1\" md:cons=\"1\" md:delay=\"0\"><md:from md:unit=\"" +
           from + "\" md:con=\"" + out + "\"/><md:to md:unit=\"" + to + "\" md:con=\"" + in +
           "\"/></md:edge>";
}

inline std::string subprogram(const std::string& name, const std::string& units,
                              const std::string& edges = "") {
    return "<md:sdf md:name=\"" + name + "\" md:id=\"sdfmodel_" + name + "\"><md:units>" + units +
           "</md:units><md:edges>" + edges + "</md:edges></md:sdf>";
}

class GenerationFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }

    // The board's C types, through the tool chain that builds on the PC.
    void SetUp() override {
        testing_support::useHostToolChain();
        std::filesystem::remove_all(outputDirectory());
    }

    void TearDown() override {
        orvogen::gen::build::ToolChainRegistry::init();
        orvogen::gen::build::ToolChainRegistry::setCurrent(util::XmlString());
    }

    // A project of the generic device, `devices` besides, and the subprograms.
    std::shared_ptr<Project> readProject(const std::string& utspecs, const std::string& subprograms,
                                         const std::string& devices = "") {
        const std::string opening = project_file::openingWithGenericDevice();
        const std::string text = opening.substr(0, opening.size() - std::string("</md:device>").size()) +
                                 devices + "</md:device><md:utspecs>" + utspecs + "</md:utspecs><md:sdfs>" +
                                 subprograms + "</md:sdfs><md:sfcs/></md:model>";
        auto project = project_file::read(*project_file::parseText(m_serializer, text));
        // Reading selects the tool chain the project names, none here.
        orvogen::gen::build::ToolChainRegistry::setCurrent(util::XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
        return project;
    }

    // Two hold elements of one specialisation (the first holding 5), a
    // read-only service value that feeds the first, a service interface whose
    // default value a constant feeds, and one left unconnected.
    std::shared_ptr<Project> serviceBlocks() {
        const std::string readOnly =
            "<md:inVarExprs><md:varExpr md:varname=\"read_only\" md:value=\"true\"/></md:inVarExprs>";
        const auto project = readProject(
            typeChoice("hold_int16", "T", "int16") + typeChoice("constant_float", "T", "float") +
                typeChoice("service_float", "T", "float") + typeChoice("service_int16", "T", "int16"),
            subprogram("Main",
                       unit("speed", "HNT Service Interface", "service_int16", readOnly) +
                           unit("first", "ZEB GmbH Hold Element", "hold_int16") +
                           unit("second", "ZEB GmbH Hold Element", "hold_int16") +
                           unit("offset", "ZEB GmbH Constant", "constant_float") +
                           unit("gain", "HNT Service Interface", "service_float") +
                           unit("spare", "HNT Service Interface"),
                       edge("e1", "speed", "value", "first", "input") +
                           edge("e2", "first", "output", "second", "input") +
                           edge("e3", "offset", "out", "gain", "default_value")));
        block(*project, "first")
            ->getStateVariable("value")
            ->write(zeb::core::variant::Variant(std::int16_t{5}));
        return project;
    }

    static std::shared_ptr<orvogen::sdf::Model> subprogramOf(const Project& project,
                                                             std::size_t position = 0) {
        return Project::sdfModelFromIterator(project.getSDFModelsBegin() +
                                             static_cast<std::ptrdiff_t>(position));
    }

    static std::shared_ptr<orvogen::sdf::Actor> block(const Project& project, const std::string& name,
                                                      std::size_t position = 0) {
        return subprogramOf(project, position)->getSDFGraph()->getActorByName(util::XmlString(name));
    }

    std::shared_ptr<CodegenSession> startGeneration(ServiceLevel level, const std::string& prefix = "") {
        return CodegenSession::create(outputDirectory(), nullptr, nullptr, level, 2, nullptr, prefix);
    }

    // What the generation's earlier steps leave for the configuration files:
    // every subprogram of the project in the program set, its blocks in its
    // specialisation session, the header include of every specialisation,
    // its configuration session filled and, unless `withPorts` is false, its
    // port buffers allocated and named in graph order.
    static void prepare(CodegenSession& session, const Project& project, bool withPorts = true) {
        auto& identifiers = *session.getSerializationIdSession();
        for (auto entry = project.getSDFModelsBegin(); entry != project.getSDFModelsEnd(); ++entry) {
            const auto& model = Project::sdfModelFromIterator(entry);
            session.getProgramSet()->insert(model);
            const auto specializations = session.getActorTypeSpecializationSession(model.get());
            orvogen::sdf::ActiveActorTypeSpecializationGenerator collecting(specializations);
            model->acceptGenerator(collecting);
            for (const auto& [specialization, kinds] : *specializations)
                specialization->addInclude(
                    CInclude::create("units/primitive/" + session.getPrefix() +
                                         specialization->getIdentifier(identifiers, nullptr) + ".h",
                                     CInclude::Quoted));
            for (const auto& [specialization, kinds] : *specializations) {
                orvogen::sdf::ActorConfigurationGenerator configuring(session.getPtr(), model);
                specialization->acceptGenerator(configuring);
            }
            if (!withPorts)
                continue;
            orvogen::sdf::gen::PortAllocationGenerator allocating(
                session.getPortMappingSession(), static_cast<unsigned>(session.getServiceLevel()));
            model->acceptGenerator(allocating);
            nameBufferPorts(session, *model);
        }
    }

    static void nameBufferPorts(CodegenSession& session, const orvogen::sdf::Model& model) {
        const auto& ports = *session.getPortMappingSession();
        const orvogen::sdf::SDFGraph& graph = *model.getSDFGraph();
        for (const auto vertex : boost::make_iterator_range(boost::vertices(graph.getGraph()))) {
            const orvogen::sdf::Actor& actor = *graph.getActor(vertex);
            for (auto entry = actor.getInConnectorsBegin(); entry != actor.getInConnectorsEnd(); ++entry)
                if (const auto port = ports.findPort(orvogen::sdf::Actor::connectorFromIterator(entry)))
                    port->getIdentifier(*session.getSerializationIdSession());
            for (auto entry = actor.getOutConnectorsBegin(); entry != actor.getOutConnectorsEnd(); ++entry)
                if (const auto port = ports.findPort(orvogen::sdf::Actor::connectorFromIterator(entry)))
                    port->getIdentifier(*session.getSerializationIdSession());
        }
    }

    struct Files {
        std::string header;
        std::string source;
    };

    // The configuration header and source as the standard generator makes
    // them: each generator applied to the project, then the includes the
    // standard generator adds.
    Files generateConfiguration(const std::shared_ptr<CodegenSession>& session,
                                const std::shared_ptr<Project>& project) {
        const std::string& prefix = session->getPrefix();
        const auto header =
            orvoutil::gen::c::CHeaderFile::create(outputDirectory(), "sdf", prefix + "config.h");
        {
            orvogen::gen::GlobalConfigurationPrototypeGenerator generator(header, session);
            project->acceptGenerator(generator);
        }
        header->addInclude(CInclude::create("vn/stdtypes.h", CInclude::Quoted));
        const auto source =
            orvoutil::gen::c::CSourceFile::create(outputDirectory(), "sdf", prefix + "config.c");
        {
            orvogen::gen::GlobalConfigurationImplementationGenerator generator(source, session);
            project->acceptGenerator(generator);
        }
        source->addInclude(CInclude::create(header, CInclude::Quoted));
        header->write(true);
        source->write(true);
        return {readFile(header->getFullPath()), readFile(source->getFullPath())};
    }

    // The web page header and source as the standard generator makes them,
    // beside a global header.
    Files generateWebPage(const std::shared_ptr<CodegenSession>& session,
                          const std::shared_ptr<Project>& project) {
        const std::string& prefix = session->getPrefix();
        const auto global =
            orvoutil::gen::c::CHeaderFile::create(outputDirectory(), "sdf", prefix + "global.h");
        const auto header =
            orvoutil::gen::c::CHeaderFile::create(outputDirectory(), "sdf", prefix + "webpage.h");
        {
            orvogen::gen::WebPagePrototypeGenerator generator(header, session);
            project->acceptGenerator(generator);
        }
        header->addInclude(CInclude::create("vn/stdtypes.h", CInclude::Quoted));
        const auto source =
            orvoutil::gen::c::CSourceFile::create(outputDirectory(), "sdf", prefix + "webpage.c");
        {
            orvogen::gen::WebPageImplementationGenerator generator(source, session);
            project->acceptGenerator(generator);
        }
        source->addInclude(CInclude::create(header, CInclude::Quoted));
        source->addInclude(CInclude::create(global, CInclude::Quoted));
        source->addInclude(CInclude::create("string.h", CInclude::Quoted));
        global->write(true);
        header->write(true);
        source->write(true);
        return {readFile(header->getFullPath()), readFile(source->getFullPath())};
    }

    static std::filesystem::path outputDirectory() { return testing_support::currentTestOutputDir("config"); }

    util::XmlSerializer m_serializer;
};

} // namespace config_testing
