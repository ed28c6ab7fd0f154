// Chart guards resolved over the sessions that the generation's own passes
// fill, with no guard parsed beforehand by the editor.

#include "../../../gen/service/tests/ServiceTestSupport.h"
#include "../src/SessionGuardScope.h"
#include "orvogen/gen/GlobalVariableAllocGenerator.h"
#include "orvogen/gen/GlobalVariablePrototypeGenerator.h"
#include "orvogen/gen/InterfaceAllocGenerator.h"
#include "orvogen/gen/ProgramAllocGenerator.h"
#include "orvogen/gen/session/CMakeSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Type.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/gen/PortAllocationGenerator.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCTransition.h"
#include "orvogen/sfc/gen/SFCGenerator.h"
#include "orvoutil/gen/c/CHeaderFile.h"
#include "orvoutil/gen/c/CInclude.h"
#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/CapturedLog.h"
#include "util/Exception.h"

#include <boost/range/iterator_range.hpp>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace guard_session_testing {

using namespace service_testing;
using orvogen::gen::session::CodegenSession;
namespace fs = std::filesystem;

// A subprogram that passes its input interface on as the output interface
// `output`, of the type that the type choice `typeChoiceId` sets (int16
// without one), through an edge that starts with `delay` tokens.
std::string passingOn(const std::string& name, const std::string& output,
                      const std::string& typeChoiceId = std::string(), unsigned delay = 0) {
    const std::string id = "actor_" + name + "_" + output;
    return subprogram(name,
                      unit(id + "_in", "ZEB GmbH Input Interface", output + "_in", "", typeChoiceId) +
                          unit(id, "ZEB GmbH Output Interface", output, "", typeChoiceId),
                      edge("edge_" + name + "_" + output, id + "_in", "value", id, "value", 1, 1, delay));
}

std::string jump(const std::string& id, const std::string& destination) {
    return "<md:sfcJump md:id=\"sfcitem_" + id + "\" md:dest=\"sfcitem_" + destination + "\"/>";
}

std::string textOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::shared_ptr<orvogen::sfc::Model> chartOf(const orvogen::model::Project& project) {
    return orvogen::model::Project::sfcModelFromIterator(project.getSFCModelsBegin());
}

class GuardSessionFixture : public ServiceFixture {
protected:
    // The sessions as a generation leaves them for its charts: the passes over
    // programs, interfaces and global variables, then the port buffers that
    // the dataflow code generation allocates for every subprogram it writes.
    static std::shared_ptr<CodegenSession> allocate(const std::shared_ptr<orvogen::model::Project>& project,
                                                    const std::string& prefix = "") {
        auto session = sessionFor(project, orvogen::gen::ServiceLevel::none, prefix, outputDirectory());
        orvogen::gen::ProgramAllocGenerator programs(session);
        project->acceptGenerator(programs);
        orvogen::gen::InterfaceAllocGenerator interfaces(session, &session->getInputInterfaceSessions(),
                                                         &session->getOutputInterfaceSessions());
        project->acceptGenerator(interfaces);
        orvogen::gen::GlobalVariableAllocGenerator globals(session);
        project->acceptGenerator(globals);
        for (auto entry = project->getSDFModelsBegin(); entry != project->getSDFModelsEnd(); ++entry) {
            const auto& subprogram = orvogen::model::Project::sdfModelFromIterator(entry);
            if (!session->getProgramSet()->contains(subprogram))
                continue;
            orvogen::sdf::gen::PortAllocationGenerator ports(
                session->getPortMappingSession(), static_cast<unsigned>(session->getServiceLevel()));
            subprogram->acceptGenerator(ports);
        }
        return session;
    }

    static fs::path outputDirectory() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        return testing_support::testOutputDir() / "sfc_gen_sessions" / name;
    }

    // The chart's files and the project's global header into a fresh output
    // directory.
    static void generate(orvogen::model::Project& project, const std::shared_ptr<CodegenSession>& session) {
        const fs::path directory = session->getOutputDirectory();
        fs::remove_all(directory);
        {
            orvogen::sfc::gen::SFCGenerator generator(directory,
                                                      orvogen::gen::session::CMakeSession::create(), session);
            chartOf(project)->acceptGenerator(generator);
        }
        const auto header =
            orvoutil::gen::c::CHeaderFile::create(directory, "sdf", session->getPrefix() + "global.h");
        orvogen::gen::GlobalVariablePrototypeGenerator declarations(header, session);
        project.acceptGenerator(declarations);
        header->addInclude(
            orvoutil::gen::c::CInclude::create("vn/stdtypes.h", orvoutil::gen::c::CInclude::Quoted));
        header->write(false);
    }

    // The names under which the subprogram's port buffers are declared, in
    // the order its blocks and connectors give them.
    static std::vector<std::string> portNames(const orvogen::sdf::Model& subprogram,
                                              const CodegenSession& session,
                                              std::vector<std::string>* declarations = nullptr) {
        std::vector<std::string> names;
        std::set<const orvogen::sdf::Port*> seen;
        const auto& graph = *subprogram.getSDFGraph();
        for (const auto vertex : boost::make_iterator_range(boost::vertices(graph.getGraph()))) {
            const orvogen::sdf::Actor& actor = *graph.getActor(vertex);
            std::vector<std::shared_ptr<orvogen::sdf::Connector>> connectors;
            for (auto entry = actor.getInConnectorsBegin(); entry != actor.getInConnectorsEnd(); ++entry)
                connectors.push_back(orvogen::sdf::Actor::connectorFromIterator(entry));
            for (auto entry = actor.getOutConnectorsBegin(); entry != actor.getOutConnectorsEnd(); ++entry)
                connectors.push_back(orvogen::sdf::Actor::connectorFromIterator(entry));
            for (const auto& connector : connectors) {
                const auto port = session.getPortMappingSession()->findPort(connector);
                if (!port || !seen.insert(port.get()).second)
                    continue;
                const std::string name =
                    session.getPrefix() + port->getIdentifier(*session.getSerializationIdSession());
                names.push_back(name);
                if (declarations)
                    declarations->push_back("extern " + port->getType()->getCIdentifier() + " " + name +
                                            ";\n");
            }
        }
        return names;
    }

    // Stand-ins for the subprogram headers, which the dataflow code
    // generation will write: the three functions of each generated
    // subprogram and its port buffers.
    static void writeSubprogramHeaders(const orvogen::model::Project& project,
                                       const CodegenSession& session) {
        const std::string& prefix = session.getPrefix();
        for (auto entry = project.getSDFModelsBegin(); entry != project.getSDFModelsEnd(); ++entry) {
            const auto& subprogram = orvogen::model::Project::sdfModelFromIterator(entry);
            if (!session.getProgramSet()->contains(subprogram))
                continue;
            const std::string id = subprogram->getIdentifier(*session.getSerializationIdSession());
            std::vector<std::string> declarations;
            portNames(*subprogram, session, &declarations);
            std::string text = "#include \"vn/stdtypes.h\"\n\nvoid " + prefix + "start_" + id +
                               " (uint32_t mu);\nvoid " + prefix + "step_" + id + " (void);\nvoid " + prefix +
                               "stop_" + id + " (void);\n";
            for (const std::string& declaration : declarations)
                text += declaration;
            const fs::path path = session.getOutputDirectory() / "sdf" / id / (prefix + "sdf.h");
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << text;
        }
    }

    static void expectCompiles(const CodegenSession& session) {
        const fs::path directory = session.getOutputDirectory();
        for (const std::string compiler : {"gcc", "arm-none-eabi-gcc"}) {
            if (compiler != "gcc" && !testing_support::programInstalled(compiler)) {
                ADD_FAILURE() << compiler << " is not installed";
                continue;
            }
            const auto built =
                testing_support::compileC(compiler, {directory / "sfc" / (session.getPrefix() + "sfc.c")},
                                          directory / (compiler + ".o"),
                                          {"-c", "-I", directory.string(), "-I",
                                           (testing_support::sourceDir() / "firmware/include").string()});
            EXPECT_TRUE(built.finished && built.exitCode == 0) << compiler << ":\n" << built.errors;
        }
    }
};

// Two steps, each reading its subprogram's output and a global variable in
// its guards: the opening conditions of an alternative read the step before
// it, the condition inside the branch the step in the branch.
class GuardsReadingSessions : public GuardSessionFixture,
                              public ::testing::WithParamInterface<std::string> {};

TEST_P(GuardsReadingSessions, NameThePortsAndGlobalVariablesTheGeneratedProgramDeclares) {
    const auto project = read(
        {variable("limit", "int16", "5"), passingOn("Drive", "speed") + passingOn("Check", "level", "float"),
         chart(step("Run", "Drive") +
               alternative("choice", {transition("fast", "speed &gt; limit") + step("Measure", "Check") +
                                          transition("measured", "level &gt;= limit") + jump("again", "Run"),
                                      transition("slow", "speed &lt;= limit") + step("Idle")})),
         typeChoice("float", "float")});
    const auto session = allocate(project, GetParam());
    testing_support::CapturedLog log;
    generate(*project, session);
    writeSubprogramHeaders(*project, *session);
    EXPECT_TRUE(log.complaints().empty()) << log.complaints().front();

    const std::string source = textOf(session->getOutputDirectory() / "sfc" / (GetParam() + "sfc.c"));
    std::vector<std::string> readNames = {GetParam() + "global_limit"};
    for (const char* name : {"Drive", "Check"}) {
        const auto ports = portNames(**project->findSDFModel(util::XmlString(name)), *session);
        ASSERT_EQ(ports.size(), 1u) << name;
        readNames.push_back(ports.front());
    }
    for (const std::string& name : readNames)
        EXPECT_NE(source.find(name), std::string::npos) << name << " is not read in:\n" << source;
    expectCompiles(*session);
}

INSTANTIATE_TEST_SUITE_P(Prefixes, GuardsReadingSessions, ::testing::Values("", "app_"),
                         [](const auto& info) { return info.param.empty() ? "None" : info.param; });

// After parallel branches a guard reads the outputs of the last step of each
// branch. Code generation refuses such charts before their guards, so the
// scope is asked as the chart's source generator asks it.
TEST_F(GuardSessionFixture, AnOutputNameOfTwoPrecedingStepsIsOneVariableWhenItsTypesAgreeAndRefusedWhenNot) {
    // Whether the guard parses, and the complaints logged meanwhile.
    const auto guardAfterJoin = [this](const std::string& rightTypeChoice) {
        auto project = read({"", passingOn("Left", "done") + passingOn("Right", "done", rightTypeChoice),
                             chart(parallel("both", {step("L", "Left"), step("R", "Right")}) +
                                   transition("joined", "done &gt; 0") + step("End")),
                             typeChoice("float", "float")});
        const auto session = allocate(project);
        auto& transition =
            dynamic_cast<orvogen::sfc::SFCTransition&>(*chartOf(*project)->getRootItem()->getNext());
        const testing_support::CapturedLog log;
        const bool parsed =
            transition.getExpr(orvogen::sfc::gen::detail::SessionGuardScope(*session)) != nullptr;
        return std::make_pair(parsed, log.complaints());
    };
    EXPECT_EQ(guardAfterJoin(""), std::make_pair(true, std::vector<std::string>{}));
    // Which step comes first is the order of the set of steps the transition
    // leaves, so either type may be the one held.
    const auto mismatch = [](const char* held, const char* offered) {
        return std::make_pair(
            false,
            std::vector<std::string>{std::string("Error: Interface variable \"done\" has been declared with "
                                                 "both type \"") +
                                     held + "\" as well as type \"" + offered + "\"!"});
    };
    const auto refused = guardAfterJoin("float");
    EXPECT_TRUE(refused == mismatch("int16", "float") || refused == mismatch("float", "int16"))
        << testing::PrintToString(refused);
}

// An edge with two delay tokens still leaves its port one value, the newest,
// which is what the simulation's conditions read too.
TEST_F(GuardSessionFixture, AnOutputBehindADelayedEdgeIsReadFromItsPort) {
    const auto project =
        read({"", passingOn("Drive", "speed", "", 2),
              chart(step("Run", "Drive") + transition("moving", "speed &gt; 0") + jump("again", "Run"))});
    const auto session = allocate(project);
    generate(*project, session);
    writeSubprogramHeaders(*project, *session);
    const auto ports = portNames(**project->findSDFModel(util::XmlString("Drive")), *session);
    ASSERT_EQ(ports.size(), 1u);
    const std::string source = textOf(session->getOutputDirectory() / "sfc/sfc.c");
    EXPECT_NE(source.find("(" + ports.front() + " > "), std::string::npos) << source;
    expectCompiles(*session);
}

// A guard may name an input interface of the step before it, as in the
// simulation; the board program cannot read one, which generation says.
TEST_F(GuardSessionFixture, AGuardOverAnInputInterfaceIsRefusedForWhatItReads) {
    const auto project = read(
        {"", passingOn("Drive", "speed"),
         chart(step("Run", "Drive") + transition("commanded", "speed_in &gt; 0") + jump("again", "Run"))});
    const auto session = allocate(project);
    EXPECT_THAT([&] { generate(*project, session); },
                testing::ThrowsMessage<util::Exception>(testing::HasSubstr(
                    "Transition conditions must not depend on the value of input interfaces!")));
}

} // namespace guard_session_testing
