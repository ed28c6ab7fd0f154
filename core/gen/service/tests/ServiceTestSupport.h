#pragma once

// Projects for the allocation passes and the report, read from project file
// text through the project reader, so that charts, subprograms, blocks,
// edges and schedules are those the model makes; and the generation session
// and tool chain the passes run with.

#include "orvogen/gen/ServiceLevel.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/report/ReportSet.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/model/Project.h"
#include "testing/BuildTree.h"
#include "testing/HostToolChain.h"
#include "testing/ProjectFiles.h"
#include "testing/ReportSections.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace service_testing {

// A block of the generic device: "md:id" `id`, unit type `type`, block name
// `name`; `values` holds its md:inVarExprs content, if any, `typeChoiceId`
// names its md:utspec.
inline std::string unit(const std::string& id, const std::string& type, const std::string& name,
                        const std::string& values = std::string(),
                        const std::string& typeChoiceId = std::string()) {
    return "<md:unit md:id=\"" + id + "\" md:type=\"" + type + "\" md:name=\"" + name +
           "\" md:deviceInstanceName=\"Generic\" md:variantName=\"" + type + "\"" +
           (typeChoiceId.empty() ? std::string() : " md:utspec=\"" + typeChoiceId + "\"") + ">" +
           (values.empty() ? std::string() : "<md:inVarExprs>" + values + "</md:inVarExprs>") + "</md:unit>";
}

// A unit's choice of the type of its template "T".
inline std::string typeChoice(const std::string& id, const std::string& type) {
    return "<md:utspec md:id=\"" + id + "\"><md:spec md:type=\"T\" md:curr=\"" + type + "\"/></md:utspec>";
}

inline std::string value(const std::string& connector, const std::string& text) {
    return "<md:varExpr md:varname=\"" + connector + "\" md:value=\"" + text + "\"/>";
}

inline std::string edge(const std::string& id, const std::string& from, const std::string& fromConnector,
                        const std::string& to, const std::string& toConnector, unsigned production = 1,
                        unsigned consumption = 1, unsigned delay = 0) {
    return "<md:edge md:id=\"" + id + "\" md:prod=\"" + std::to_string(production) + "\" md:cons=\"" +
           std::to_string(consumption) + "\" md:delay=\"" + std::to_string(delay) + "\"><md:from md:unit=\"" +
           from + "\" md:con=\"" + fromConnector + "\"/><md:to md:unit=\"" + to + "\" md:con=\"" +
           toConnector + "\"/></md:edge>";
}

// A dataflow subprogram named `name` whose file identifier is "sdfmodel_" + name.
inline std::string subprogram(const std::string& name, const std::string& units,
                              const std::string& edges = std::string()) {
    return "<md:sdf md:name=\"" + name + "\" md:id=\"sdfmodel_" + name + "\"><md:units>" + units +
           "</md:units><md:edges>" + edges + "</md:edges></md:sdf>";
}

// Chart items; a step runs the subprogram `runs` names, none when empty.
inline std::string step(const std::string& name, const std::string& runs = std::string()) {
    return "<md:sfcSimple md:id=\"sfcitem_" + name + "\"" +
           (runs.empty() ? std::string() : " md:sdfModel=\"sdfmodel_" + runs + "\"") + " md:name=\"" + name +
           "\"/>";
}

inline std::string transition(const std::string& id, const std::string& guard = "true") {
    return "<md:sfcTransition md:id=\"sfcitem_" + id + "\" md:guard=\"" + guard + "\"/>";
}

inline std::string branches(const char* element, const std::string& id,
                            std::initializer_list<std::string> sequences) {
    std::string text = std::string("<") + element + " md:id=\"sfcitem_" + id + "\">";
    for (const std::string& sequence : sequences)
        text += "<md:sfcSequence>" + sequence + "</md:sfcSequence>";
    return text + "</" + element + ">";
}

inline std::string parallel(const std::string& id, std::initializer_list<std::string> sequences) {
    return branches("md:sfcParallel", id, sequences);
}

inline std::string alternative(const std::string& id, std::initializer_list<std::string> sequences) {
    return branches("md:sfcAlternative", id, sequences);
}

inline std::string chart(const std::string& sequence) {
    return "<md:sfc md:id=\"sfcmodel_1\"><md:sfcSequence>" + sequence + "</md:sfcSequence></md:sfc>";
}

// A global variable of the type with its initial value.
inline std::string variable(const std::string& name, const std::string& type, const std::string& initial) {
    return "<md:variable var:varname=\"" + name + "\" var:type=\"" + type + "\"><var:default var:val=\"" +
           initial + "\"/></md:variable>";
}

struct ProjectText {
    std::string variables;
    std::string subprograms;
    std::string charts;
    std::string typeChoices;     // md:utspec elements, which units name in md:utspec
    std::string codegenSettings; // kv:item elements of the "codegen" settings group
};

inline std::string projectFile(const ProjectText& text) {
    return project_file::modelRootStart() +
           "<md:settings kv:key=\"settings\"><kv:item kv:key=\"codegen\" kv:value=\"\">" +
           text.codegenSettings + "</kv:item></md:settings><md:variables>" + text.variables +
           "</md:variables><md:device><md:instance md:deviceType=\"Generic\" "
           "md:instanceName=\"Generic\"/></md:device><md:utspecs>" +
           text.typeChoices + "</md:utspecs><md:sdfs>" + text.subprograms + "</md:sdfs><md:sfcs>" +
           text.charts + "</md:sfcs></md:model>";
}

// A generation session for the project with every report section.
inline std::shared_ptr<orvogen::gen::session::CodegenSession>
sessionFor(const std::shared_ptr<orvogen::model::Project>& project,
           orvogen::gen::ServiceLevel level = orvogen::gen::ServiceLevel::none,
           const std::string& prefix = "",
           const std::filesystem::path& output = testing_support::testOutputDir() / "service") {
    auto session = orvogen::gen::session::CodegenSession::create(
        output, nullptr, nullptr, level, 2, testing_support::allReportSections(), prefix);
    session->setProject(project);
    return session;
}

// The installed tables and the board's C types, through the tool chain that builds on the PC.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        project_file::loadInstalledTables(project_file::installedData());
        testing_support::useHostToolChain();
    }
    void TearDown() override {
        orvogen::gen::build::ToolChainRegistry::init();
        orvogen::gen::build::ToolChainRegistry::setCurrent(util::XmlString());
    }

    std::shared_ptr<orvogen::model::Project> read(const ProjectText& text) {
        const auto document = project_file::parseText(m_serializer, projectFile(text));
        auto project = project_file::read(*document);
        // Reading selects the tool chain the project names, none here.
        orvogen::gen::build::ToolChainRegistry::setCurrent(util::XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
        return project;
    }

    util::XmlSerializer m_serializer;
};

} // namespace service_testing
