#pragma once

// Service and debug builds on the PC: a project's configuration source,
// generated at that service level, compiled with gcc and the address and
// undefined-behaviour sanitizers together with the board's holding-register
// map, the service dispatcher, the debug stack, the runtime's marshalling and
// a driver of the test's (in tests/remote/) that takes requests and prints
// answers, so that a request reaching past a buffer fails the run.

#include "BoardBuild.h"
#include "BoardImage.h"

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace remote_testing {

using config_testing::boardIncludes;
using config_testing::CodegenSession;
using config_testing::GenerationFixture;
using config_testing::Project;
using config_testing::ServiceLevel;
using config_testing::subprogram;
using config_testing::typeChoice;
using config_testing::unit;
using config_testing::writeNeighbourFiles;
using orvogen::model::VariableType;
namespace fs = std::filesystem;

// A variable the test defines beside the generated source, by its block.
struct RemoteVariable {
    std::string block;
    std::string type;
    std::string initial;
};

// The driver that calls the holding-register callback as the slave does.
inline std::vector<fs::path> registerDriver() {
    return {firmware_testing::firmwareDir() / "tests/remote/driver.c"};
}

// The holding registers a value of each type takes.
const std::map<std::string, unsigned> registersOfType = {
    {"int8", 1},   {"uint8", 1}, {"int16", 1}, {"bool", 1},   {"int32", 2},
    {"uint32", 2}, {"float", 2}, {"int64", 4}, {"double", 4},
};

class RemoteAccess : public GenerationFixture {
protected:
    // Generates the configuration source and builds the driver with it;
    // `connectors` are the variables the driver defines, by block name, and
    // `driverSources` the driver with what it needs of the firmware beyond
    // the register map and the service and debug access.
    void build(ServiceLevel level, const std::vector<std::pair<std::string, std::string>>& connectors,
               const std::vector<fs::path>& driverSources) {
        generateConfiguration(session, project);
        writeNeighbourFiles(*session, *project, outputDirectory());
        const fs::path ports = outputDirectory() / "ports.c";
        std::ofstream(ports) << portsSource(connectors);
        const fs::path firmware = firmware_testing::firmwareDir();
        driver = outputDirectory() / "driver";
        std::vector<std::string> options = boardIncludes(outputDirectory());
        options.insert(options.end(), {"-I" + (firmware / "modbus/include").string(),
                                       level == ServiceLevel::debug ? "-DDEBUG_ENABLE" : "-DSERVICE_ENABLE",
                                       "-fsanitize=address,undefined", "-fno-sanitize-recover=all"});
        std::vector<fs::path> sources = {outputDirectory() / "sdf/config.c", ports};
        sources.insert(sources.end(), driverSources.begin(), driverSources.end());
        for (const char* part : {"modbus/src/registermap.c", "src/remote.c", "src/debug.c", "src/program.c",
                                 "src/marshal.c"})
            sources.push_back(firmware / part);
        const auto built = testing_support::compileC("gcc", sources, driver, options);
        ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors;
    }

    // The definitions of the connectors' port buffers, each holding its
    // block's initial value, and the driver's function that prints them.
    std::string portsSource(const std::vector<std::pair<std::string, std::string>>& connectors) {
        std::string definitions = "#include \"vn/stdtypes.h\"\n#include <stdio.h>\n";
        std::string prints = "void driver_printPorts(void);\nvoid driver_printPorts(void) {\n";
        for (const auto& [name, initial] : connectors) {
            const auto port = session->getPortMappingSession()->findPort(connector(name));
            const std::string cType = port->getType()->getCIdentifier();
            const std::string id = port->getIdentifier(*session->getSerializationIdSession());
            definitions +=
                cType + " " + id + "[" + std::to_string(port->getCount()) + "] = {" + initial + "};\n";
            const bool real = cType == "float" || cType == "double";
            prints += "\tprintf(\"" + name + (real ? "=%.17g \", (double)" : "=%lld \", (long long)") + id +
                      "[0]);\n";
        }
        return definitions + prints + "\tprintf(\"\\n\");\n}\n";
    }

    virtual std::shared_ptr<orvogen::sdf::Connector> connector(const std::string& block) const = 0;

    // The object identifier the generation gave the variable of the block.
    std::string objectId(const std::string& block) const {
        std::ostringstream text;
        text << std::hex << session->getRemoteSession()->getObjectId(connector(block));
        return text.str();
    }

    std::string programIdRegisters() const {
        char text[32];
        const std::uint32_t id = session->getRemoteSession()->getProgramId();
        std::snprintf(text, sizeof text, "ok %04X %04X", id >> 16, id & 0xFFFF);
        return text;
    }

    // What the driver printed for the requests, one line each.
    std::vector<std::string> run(const std::vector<std::string>& requests) const {
        const auto ran = testing_support::runProcess(driver.string(), requests);
        EXPECT_TRUE(ran.finished && ran.exitCode == 0) << ran.errors;
        std::vector<std::string> lines;
        std::istringstream output(ran.output);
        for (std::string line; std::getline(output, line);)
            lines.push_back(line);
        return lines;
    }

    std::shared_ptr<Project> project;
    std::shared_ptr<CodegenSession> session;
    fs::path driver;
};

// Constants whose inputs have port buffers, at service level debug, where
// every port is a service object; the `readOnly` blocks' values are read only.
class ConstantsBuild : public RemoteAccess {
protected:
    void buildWith(const std::vector<RemoteVariable>& variables, const std::vector<std::string>& readOnly,
                   const std::vector<fs::path>& driverSources) {
        std::string choices, units;
        for (const RemoteVariable& variable : variables) {
            choices += typeChoice("constant_" + variable.block, "T", variable.type);
            units += unit(variable.block, "ZEB GmbH Constant", "constant_" + variable.block);
        }
        project = readProject(choices, subprogram("M", units));
        session = startGeneration(ServiceLevel::debug);
        prepare(*session, *project, false);
        std::vector<std::pair<std::string, std::string>> connectors;
        for (const RemoteVariable& variable : variables) {
            const auto input = connector(variable.block);
            const auto port = orvogen::sdf::Port::create(input->getType(), 1);
            port->getIdentifier(*session->getSerializationIdSession());
            session->getPortMappingSession()->addPort(0, input, port);
            connectors.emplace_back(variable.block, variable.initial);
        }
        for (const std::string& block : readOnly)
            connector(block)->setAccessMode(VariableType::ReadOnly);
        build(ServiceLevel::debug, connectors, driverSources);
    }

    std::shared_ptr<orvogen::sdf::Connector> connector(const std::string& block) const override {
        return GenerationFixture::block(*project, block)->getInConnector("value");
    }
};

} // namespace remote_testing
