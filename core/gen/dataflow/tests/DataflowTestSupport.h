#pragma once

// A dataflow subprogram read from project file text, block types of the
// installed unit library given start, step and stop code, and the
// generation steps that run before the subprogram's files are written.

#include "orvogen/CodeTemplate.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/session/CMakeSession.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActiveActorTypeSpecializationGenerator.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/BasicActorType.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/gen/SDFGenerator.h"
#include "orvogen/sdf/gen/SDFInlineGenerator.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/ExternalCommand.h"
#include "testing/HostToolChain.h"
#include "testing/ProjectFiles.h"
#include "testing/TestOutput.h"
#include "util/XmlVocabulary.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace dataflow_testing {

using orvogen::gen::ServiceLevel;
using orvogen::gen::session::CodegenSession;
using orvogen::model::Project;

using testing_support::readFile;

inline std::string golden(const std::string& name) {
    return readFile(testing_support::sourceDir() / "core/gen/dataflow/tests/golden" / name);
}

inline std::string typeChoice(const std::string& id, const std::string& type) {
    return "<md:utspec md:id=\"" + id + "\"><md:spec md:type=\"T\" md:curr=\"" + type + "\"/></md:utspec>";
}

inline std::string unit(const std::string& id, const std::string& type, const std::string& utspec,
                        const std::string& values = "") {
    return "<md:unit md:id=\"" + id + "\" md:type=\"" + type + "\" md:name=\"" + id +
           "\" md:deviceInstanceName=\"Generic\" md:variantName=\"" + type + "\" md:utspec=\"" + utspec +
           "\">" + (values.empty() ? "" : "<md:inVarExprs>" + values + "</md:inVarExprs>") + "</md:unit>";
}

inline std::string value(const std::string& connector, const std::string& text) {
    return "<md:varExpr md:varname=\"" + connector + "\" md:value=\"" + text + "\"/>";
}

inline std::string edge(const std::string& id, const std::string& from, const std::string& out,
                        const std::string& to, const std::string& in, unsigned production = 1,
                        unsigned consumption = 1, unsigned delay = 0) {
    return "<md:edge md:id=\"" + id + "\" md:prod=\"" + std::to_string(production) + "\" md:cons=\"" +
           std::to_string(consumption) + "\" md:delay=\"" + std::to_string(delay) + "\"><md:from md:unit=\"" +
           from + "\" md:con=\"" + out + "\"/><md:to md:unit=\"" + to + "\" md:con=\"" + in +
           "\"/></md:edge>";
}

inline std::string subprogram(const std::string& name, const std::string& units,
                              const std::string& edges = "") {
    return "<md:sdf md:name=\"" + name + "\" md:id=\"sdfmodel_" + name + "\"><md:units>" + units +
           "</md:units><md:edges>" + edges + "</md:edges></md:sdf>";
}

// The code sections the tests give the installed block types: none of them
// is expanded in place.
inline std::string codeTemplateText(const std::string& code) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmpl:template xmlns:tmpl=\"" +
           util::vocabularyNamespace("template") +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation("template") +
           "\"><tmpl:toolchain tmpl:name=\"default\"><tmpl:variant><tmpl:content><tmpl:code><![CDATA[" +
           code + "]]></tmpl:code></tmpl:content></tmpl:variant></tmpl:toolchain></tmpl:template>\n";
}

class DataflowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        project_file::loadInstalledTables(project_file::installedData());
        testing_support::useHostToolChain();
        std::filesystem::remove_all(outputDirectory());
        std::filesystem::create_directories(outputDirectory());
    }

    // The block types were given code: the unit library is read again by the next test.
    void TearDown() override {
        orvogen::sdf::ActorTypeRegistry::singleton().done();
        orvogen::gen::build::ToolChainRegistry::init();
        orvogen::gen::build::ToolChainRegistry::setCurrent(util::XmlString());
    }

    std::filesystem::path outputDirectory() const {
        return testing_support::currentTestOutputDir("dataflow");
    }

    // Gives the installed block type code of its own for the roles (2 start, 3 step, 4 stop).
    void giveCode(const char* unitId, std::initializer_list<int> roles,
                  const std::string& code = "/* code */\n") {
        const auto type = std::dynamic_pointer_cast<orvogen::sdf::BasicActorType>(
            orvogen::sdf::ActorTypeRegistry::singleton().getType(util::XmlString(unitId)));
        ASSERT_TRUE(type) << unitId;
        for (const int role : roles) {
            const auto file = outputDirectory() / ("template" + std::to_string(m_templates++) + ".xml");
            std::ofstream(file, std::ios::binary) << codeTemplateText(code);
            type->setCodeTemplate(role, orvogen::CodeTemplate::create(file));
        }
    }

    std::shared_ptr<orvogen::sdf::Model> readSubprogram(const std::string& utspecs,
                                                        const std::string& subprograms) {
        const std::string text = project_file::openingWithGenericDevice() + "<md:utspecs>" + utspecs +
                                 "</md:utspecs><md:sdfs>" + subprograms + "</md:sdfs><md:sfcs/></md:model>";
        m_project = project_file::read(*project_file::parseText(m_serializer, text));
        orvogen::gen::build::ToolChainRegistry::setCurrent(util::XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
        return Project::sdfModelFromIterator(m_project->getSDFModelsBegin());
    }

    // What the standard generator has done before it writes a subprogram:
    // the specialisations collected and named, the block types' code
    // registered in the inline session.
    std::shared_ptr<CodegenSession> prepare(const std::shared_ptr<orvogen::sdf::Model>& model,
                                            ServiceLevel level = ServiceLevel::none,
                                            const std::string& prefix = "") {
        auto session = CodegenSession::create(outputDirectory(), nullptr, nullptr, level, 2, nullptr, prefix);
        session->setProject(m_project);
        const auto specializations = session->getActorTypeSpecializationSession(model.get());
        orvogen::sdf::ActiveActorTypeSpecializationGenerator collecting(specializations);
        model->acceptGenerator(collecting);
        for (const auto& [specialization, kinds] : *specializations)
            specialization->getIdentifier(*session->getSerializationIdSession(), nullptr);
        orvogen::sdf::gen::SDFInlineGenerator inlining(session);
        model->acceptGenerator(inlining);
        return session;
    }

    // Runs the subprogram generator and writes its files.
    void generate(const std::shared_ptr<CodegenSession>& session,
                  const std::shared_ptr<orvogen::sdf::Model>& model) {
        auto buildList = orvogen::gen::session::CMakeSession::create();
        {
            orvogen::sdf::gen::SDFGenerator generator(outputDirectory(), buildList, session);
            model->acceptGenerator(generator);
        }
        for (const auto& [list, entries] : buildList->getLists())
            for (const auto& entry : entries)
                m_buildList.push_back(list + " " + entry.path.generic_string());
        buildList.reset();
    }

    std::string generated(const std::string& subprogramId, const std::string& file) const {
        return readFile(outputDirectory() / "sdf" / subprogramId / file);
    }

    std::shared_ptr<Project> m_project;
    // "list path" per registered file, in list order.
    std::vector<std::string> m_buildList;
    util::XmlSerializer m_serializer;
    unsigned m_templates = 0;
};

} // namespace dataflow_testing
