#pragma once

#include "../../tests/ChartTestSupport.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/ProjectFiles.h"
#include "testing/TestOutput.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace chart_code_testing {

inline std::filesystem::path firmwareIncludes() {
    return testing_support::sourceDir() / "firmware/include";
}

using testing_support::readFile;

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A tool chain that names the C types of the type table as the board's does.
inline void useBoardTypeNames() {
    using orvogen::gen::build::ToolChainRegistry;
    const util::XmlString none;
    const util::XmlString id("test-arm-gcc");
    const auto toolChain = orvogen::gen::build::ToolChain::create(id, none, none, none, none, none, none,
                                                                  none, none, none, none, none);
    const std::pair<const char*, const char*> names[] = {
        {"bool", "uint8_t"},    {"int8", "int8_t"},   {"uint8", "uint8_t"},   {"int16", "int16_t"},
        {"uint16", "uint16_t"}, {"int32", "int32_t"}, {"uint32", "uint32_t"}, {"int64", "int64_t"},
        {"uint64", "uint64_t"}, {"float", "float"},   {"double", "double"}};
    for (const auto& [type, name] : names)
        toolChain->setCTypeName(
            orvogen::model::TypeRegistry::singleton().getType(util::XmlString(type))->getId(false), name);
    ToolChainRegistry::init();
    ToolChainRegistry::singleton().registerToolChain(toolChain);
    ToolChainRegistry::setCurrent(id);
}

// A project with a chart, the installed tables, a generic device whose
// interface blocks make the variables of guards, and a generation session
// over it with the board's C types.
class ChartCodeFixture : public chart_testing::ChartFixture {
protected:
    // The base class's tables are the installed ones loaded here.
    void SetUp() override {
        project_file::loadInstalledTables(project_file::installedData());
        useBoardTypeNames();
        m_device = orvogen::device::model::DeviceTypeRegistry::singleton()
                       .getByXmlId(util::XmlString("Generic"))
                       ->createDeviceInstance(m_project.get(), util::XmlString("Generic"));
        m_project->addDeviceInstance(m_device);
        m_project->addSFCModel(m_chart);
        m_session = session(orvogen::gen::ServiceLevel::none, "");
    }

    void TearDown() override {
        orvogen::gen::build::ToolChainRegistry::init();
        orvogen::gen::build::ToolChainRegistry::setCurrent(util::XmlString());
    }

    std::shared_ptr<orvogen::gen::session::CodegenSession> session(orvogen::gen::ServiceLevel level,
                                                                   const std::string& prefix) const {
        return orvogen::gen::session::CodegenSession::create(outputDirectory(), nullptr, nullptr, level, 2,
                                                             nullptr, prefix);
    }

    static std::filesystem::path outputDirectory() {
        return testing_support::currentTestOutputDir("sfc_gen");
    }

    std::shared_ptr<orvogen::sdf::Model> program(const std::string& name) {
        auto made = orvogen::sdf::Model::create(m_project.get(), util::XmlString(name));
        m_project->addSDFModel(made);
        return made;
    }

    std::shared_ptr<chart_testing::SFCItem> running(const std::string& name,
                                                    const std::shared_ptr<orvogen::sdf::Model>& subprogram) {
        auto item = step(name);
        static_cast<orvogen::sfc::SFCSimple&>(*item).setSDFModel(subprogram);
        return item;
    }

    // An output interface of the program named `name`, fed by an input
    // interface, whose edge has a port in the generation session; the port's
    // identifier is fixed now, so ports are numbered in the order they are made.
    std::shared_ptr<orvogen::sdf::Connector> output(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                                    const std::string& name, const std::string& typeName) {
        const auto source = block(subprogram, "ZEB GmbH Input Interface", name + "_source", typeName);
        const auto sink = block(subprogram, "ZEB GmbH Output Interface", name, typeName);
        const auto out = orvogen::sdf::Actor::connectorFromIterator(source->getOutConnectorsSortedBegin());
        const auto in = orvogen::sdf::Actor::connectorFromIterator(sink->getInConnectorsSortedBegin());
        const auto edge = subprogram->getSDFGraph()->addEdge(source, sink, out, in);
        const auto port = orvogen::sdf::Port::create(out->getType(), 1);
        m_session->getPortMappingSession()->addPort(edge.value(), out, port);
        m_ports[subprogram].push_back({chart_testing::type(typeName)->getCIdentifier(), portName(in)});
        return in;
    }

    // Stand-ins for the headers the dataflow code generation writes: the
    // global and the configuration header and, for every program, its
    // functions and its ports.
    void writeProgramHeaders(const std::filesystem::path& directory) const {
        const std::string& prefix = m_session->getPrefix();
        writeFile(directory / "sdf" / (prefix + "global.h"), "#include \"vn/stdtypes.h\"\n");
        writeFile(directory / "sdf" / (prefix + "config.h"),
                  "#include \"vn/timer/syncedexec.h\"\n\nextern vn_syncedExec_handle_t syncedExec_handle;\n");
        for (auto entry = m_project->getSDFModelsBegin(); entry != m_project->getSDFModelsEnd(); ++entry) {
            const auto& subprogram = orvogen::model::Project::sdfModelFromIterator(entry);
            const std::string id = subprogram->getIdentifier(*m_session->getSerializationIdSession());
            std::string text = "#include \"vn/stdtypes.h\"\n\nvoid " + prefix + "start_" + id +
                               " (uint32_t mu);\nvoid " + prefix + "step_" + id + " (void);\nvoid " + prefix +
                               "stop_" + id + " (void);\n";
            const auto ports = m_ports.find(subprogram);
            if (ports != m_ports.end())
                for (const auto& [cType, name] : ports->second)
                    text += "extern " + cType + " " + name + ";\n";
            writeFile(directory / "sdf" / id / (prefix + "sdf.h"), text);
        }
    }

    // An interface block of the unit with a connector of the type `typeName`.
    std::shared_ptr<orvogen::sdf::Actor> block(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                               const std::string& unit, const std::string& name,
                                               const std::string& typeName) {
        const auto typeId = orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString(unit));
        const auto variant = m_project->actorVariantRegistry()->getAVD(subprogram, typeId,
                                                                       util::XmlString(unit), m_device.get());
        const auto actor = subprogram->getSDFGraph()->addVertex(typeId, util::XmlString(name), m_device.get(),
                                                                variant->getId());
        const auto connector =
            actor->getNumInConnectors()
                ? orvogen::sdf::Actor::connectorFromIterator(actor->getInConnectorsSortedBegin())
                : orvogen::sdf::Actor::connectorFromIterator(actor->getOutConnectorsSortedBegin());
        std::static_pointer_cast<orvogen::model::TypeTemplate>(connector->getType())
            ->setCurrentSpecializationId(chart_testing::type(typeName)->getId(false));
        return actor;
    }

    // The name generated code reads the output interface by.
    std::string portName(const std::shared_ptr<orvogen::sdf::Connector>& connector) const {
        const auto& port =
            m_session->getPortMappingSession()->getPort(connector->getConnectedEdgesBegin()->value());
        return m_session->getPrefix() + port->getIdentifier(*m_session->getSerializationIdSession());
    }

    std::shared_ptr<orvogen::device::model::DeviceInstance> m_device;
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
    // Per program, the C type and name of each port made by output().
    std::map<std::shared_ptr<orvogen::sdf::Model>, std::vector<std::pair<std::string, std::string>>> m_ports;
};

} // namespace chart_code_testing
