#pragma once

// What the tests of code templates share: a current tool chain whose C types
// are the board's, a generation session, template documents written into a
// temporary directory, projects read from text, and the text of a generated file.

#include "orvogen/CodeTemplate.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvoutil/gen/GeneratedText.h"
#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/CapturedLog.h"
#include "testing/ProjectFiles.h"
#include "testing/TemporaryDirectory.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace template_testing {

using orvogen::CodeTemplate;
using orvogen::gen::ServiceLevel;
using orvogen::gen::build::ToolChain;
using orvogen::gen::build::ToolChainRegistry;
using orvogen::gen::session::CodegenSession;
using testing_support::CapturedLog;

inline const char* const boardToolChainId = "cortex-m3-arm-gcc-TrenvikVesk";

inline std::filesystem::path fixtures() {
    return testing_support::sourceDir() / "core/gen/template/tests/data";
}

inline std::filesystem::path golden(const std::string& name) {
    return testing_support::sourceDir() / "core/gen/template/tests/golden" / name;
}

using testing_support::TemporaryDirectory;

// A template file holding `toolChains` (tmpl:toolchain elements).
inline std::string templateDocument(const std::string& toolChains) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmpl:template xmlns:tmpl=\"" +
           util::vocabularyNamespace("template") + "\" xmlns:kv=\"" + util::vocabularyNamespace("keyvalue") +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation("template") + "\">" + toolChains + "</tmpl:template>\n";
}

inline std::string toolChainElement(const std::string& name, const std::string& variants) {
    return "<tmpl:toolchain tmpl:name=\"" + name + "\">" + variants + "</tmpl:toolchain>";
}

// A variant whose content is `content`, after `before` (type templates, attributes).
inline std::string variant(const std::string& content, const std::string& before = std::string()) {
    return "<tmpl:variant>" + before + "<tmpl:content>" + content + "</tmpl:content></tmpl:variant>";
}

inline std::string code(const std::string& text) {
    return "<tmpl:code><![CDATA[" + text + "]]></tmpl:code>";
}

inline std::string typeTemplate(const std::string& name, const std::string& choices) {
    return "<tmpl:typeTemplate tmpl:name=\"" + name + "\">" + choices + "</tmpl:typeTemplate>";
}

inline std::string specialization(const std::string& type) {
    return "<tmpl:specialization tmpl:type=\"" + type + "\"/>";
}

inline std::string specializationGroup(const std::string& group) {
    return "<tmpl:specializationGroup tmpl:group=\"" + group + "\"/>";
}

inline std::string inlineAllowed(const std::string& value) {
    return "<tmpl:attributes><kv:item kv:key=\"inline-allowed\" kv:value=\"" + value +
           "\"/></tmpl:attributes>";
}

// Whether the host's gcc and the board's cross compiler accept the C source
// (C11, every warning an error), against the board runtime's headers and the
// test's own; the compiler's complaints go to the test's output.
inline ::testing::AssertionResult compiles(const std::string& source,
                                           const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / "compiled.c";
    std::ofstream(file, std::ios::binary) << source;
    for (const char* compiler : {"gcc", "arm-none-eabi-gcc"}) {
        const auto checked =
            testing_support::compileC(compiler, {file}, directory / "compiled.o",
                                      {"-fsyntax-only", "-I" + (fixtures() / "include").string(),
                                       "-I" + (testing_support::sourceDir() / "firmware/include").string()});
        if (!checked.finished || checked.exitCode != 0)
            return ::testing::AssertionFailure() << compiler << ": " << checked.errors << "in:\n" << source;
    }
    return ::testing::AssertionSuccess();
}

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {});
}

// The whole text of a generated file, as it would be written.
inline std::string textOf(const orvoutil::gen::GeneratedText& file) {
    return file.content();
}

// The installed type table, unit library and device types; the board's tool
// chain, with C types for a few data types, registered and current.
class TemplateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        project_file::loadInstalledTables(project_file::installedData());
        ToolChainRegistry::init();
        toolChain = ToolChain::create(boardToolChainId, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
        for (const auto& [type, cType] : {std::pair{"float", "float"},
                                          {"double", "double"},
                                          {"int16", "int16_t"},
                                          {"uint8", "uint8_t"},
                                          {"bool", "bool"}})
            toolChain->setCTypeName(
                orvogen::model::TypeRegistry::singleton().getType(util::XmlString(type))->getId(false),
                cType);
        ASSERT_TRUE(ToolChainRegistry::singleton().registerToolChain(toolChain));
        ToolChainRegistry::setCurrent(util::XmlString(boardToolChainId));
    }
    void TearDown() override {
        ToolChainRegistry::init();
        ToolChainRegistry::setCurrent(util::XmlString());
    }

    std::shared_ptr<CodegenSession> sessionAt(ServiceLevel level, const std::string& prefix = "my_") const {
        const auto session =
            CodegenSession::create(m_directory.path() / "out", nullptr, toolChain, level, 2, nullptr, prefix);
        session->setProject(project);
        return session;
    }

    // A template read from a file of that content in the temporary directory.
    std::shared_ptr<CodeTemplate> templateFrom(const std::string& content,
                                               const std::filesystem::path& name = "template.xml") const {
        return CodeTemplate::create(m_directory.file(name, content));
    }

    // A template whose variant for `toolChainName` carries the attribute
    // "inline-allowed" with that value (none when empty), in a file of its own.
    std::shared_ptr<CodeTemplate> templateAllowing(const std::string& allowed,
                                                   const std::string& toolChainName = "default") {
        return templateFrom(
            templateDocument(toolChainElement(
                toolChainName, variant(code(""), allowed.empty() ? "" : inlineAllowed(allowed)))),
            "allowing" + std::to_string(++m_templateFiles) + ".xml");
    }

    // Reads a project file's text; the document stays alive with the fixture.
    std::shared_ptr<orvogen::model::Project> readProject(const std::string& text) {
        m_projectDocuments.push_back(project_file::parseText(m_serializer, text));
        return project_file::read(*m_projectDocuments.back());
    }

    util::XmlSerializer m_serializer;
    TemporaryDirectory m_directory;
    std::shared_ptr<ToolChain> toolChain;
    std::shared_ptr<orvogen::model::Project> project;

private:
    std::vector<project_file::DocumentPtr> m_projectDocuments;
    unsigned m_templateFiles = 0;
};

// A dataflow subprogram of a project file holding `units`, without edges.
inline std::string subprogram(const std::string& name, const std::string& units) {
    return "<md:sdf md:name=\"" + name + "\" md:id=\"sdfmodel_" + name + "\"><md:units>" + units +
           "</md:units><md:edges/></md:sdf>";
}

// The text of a project with the generic device, the devices `devices`
// (md:instance elements), the utspecs `utspecs` and the subprograms `subprograms`.
inline std::string projectWithSubprograms(const std::string& devices, const std::string& utspecs,
                                          const std::string& subprograms) {
    const std::string deviceEnd = "</md:device>";
    std::string opening = project_file::openingWithGenericDevice();
    opening.erase(opening.size() - deviceEnd.size());
    return opening + devices + deviceEnd + "<md:utspecs>" + utspecs + "</md:utspecs><md:sdfs>" + subprograms +
           "</md:sdfs><md:sfcs/></md:model>";
}

// The same with one subprogram "Main" holding `units`.
inline std::string projectText(const std::string& devices, const std::string& utspecs,
                               const std::string& units) {
    return projectWithSubprograms(devices, utspecs, subprogram("Main", units));
}

// A block of the installed unit library on the generic device.
inline std::string installedBlock(const std::string& id, const std::string& unitId) {
    return "<md:unit md:id=\"" + id + "\" md:type=\"" + unitId + "\" md:name=\"" + id +
           "\" md:deviceInstanceName=\"Generic\" md:variantName=\"" + unitId + "\"/>";
}

// A constant block of the installed unit library whose type template T is
// bound as the utspec `utspec` says.
inline std::string constantBlock(const std::string& id, const std::string& utspec) {
    return "<md:unit md:id=\"" + id + "\" md:type=\"ZEB GmbH Constant\" md:name=\"" + id +
           "\" md:deviceInstanceName=\"Generic\" md:variantName=\"ZEB GmbH Constant\" md:utspec=\"" + utspec +
           "\"/>";
}

inline std::string constantSpecialization(const std::string& utspec, const std::string& type) {
    return "<md:utspec md:id=\"" + utspec + "\"><md:spec md:type=\"T\" md:curr=\"" + type +
           "\"/></md:utspec>";
}

} // namespace template_testing
