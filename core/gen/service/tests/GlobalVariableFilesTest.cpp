#include "ServiceTestSupport.h"
#include "orvogen/gen/GlobalVariableAllocGenerator.h"
#include "orvogen/gen/GlobalVariableImplementationGenerator.h"
#include "orvogen/gen/GlobalVariablePrototypeGenerator.h"
#include "orvogen/gen/session/GlobalVariablePortMappingSession.h"
#include "orvogen/gen/session/InterfaceSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/GlobalVariablePort.h"
#include "orvoutil/gen/c/CInclude.h"
#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/CapturedLog.h"
#include "util/Exception.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

using namespace service_testing;
using orvoutil::gen::c::CInclude;
using zeb::core::variant::Variant;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::filesystem::path freshDirectory(const std::string& name) {
    const std::filesystem::path dir = testing_support::testOutputDir() / "global_variables" / name;
    std::filesystem::remove_all(dir);
    return dir;
}

class GlobalVariableFiles : public ServiceFixture {
protected:
    // The allocation pass, then sdf/<prefix>global.h and .c below `dir` with the
    // includes the standard generator gives them.
    void generate(const std::shared_ptr<orvogen::model::Project>& project, const std::filesystem::path& dir,
                  const std::string& prefix = "") {
        m_session = sessionFor(project, orvogen::gen::ServiceLevel::none, prefix, dir);
        orvogen::gen::GlobalVariableAllocGenerator allocation(m_session);
        project->acceptGenerator(allocation);
        const auto header = orvoutil::gen::c::CHeaderFile::create(dir, "sdf", prefix + "global.h");
        orvogen::gen::GlobalVariablePrototypeGenerator declarations(header, m_session);
        project->acceptGenerator(declarations);
        header->addInclude(CInclude::create("vn/stdtypes.h", CInclude::Quoted));
        const auto source = orvoutil::gen::c::CSourceFile::create(dir, "sdf", prefix + "global.c");
        orvogen::gen::GlobalVariableImplementationGenerator definitions(source, m_session);
        project->acceptGenerator(definitions);
        source->addInclude(CInclude::create(header, CInclude::Quoted));
        header->write(false);
        source->write(false);
    }

    // Both compilers accept the source with the header, as the board build would.
    static void expectCompiles(const std::filesystem::path& dir, const std::string& prefix = "") {
        const std::vector<std::string> flags = {
            "-c", "-I" + dir.string(), "-I" + (testing_support::sourceDir() / "firmware/include").string()};
        for (const char* compiler : {"gcc", "arm-none-eabi-gcc"}) {
            if (std::string(compiler) != "gcc" && !testing_support::programInstalled(compiler)) {
                ADD_FAILURE() << compiler << " is not installed";
                continue;
            }
            const auto built = testing_support::compileC(compiler, {dir / "sdf" / (prefix + "global.c")},
                                                         dir / (std::string(compiler) + ".o"), flags);
            EXPECT_TRUE(built.finished && built.exitCode == 0) << compiler << ": " << built.errors;
        }
    }

    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

TEST_F(GlobalVariableFiles, DeclareAndDefineEveryGlobalVariableInNameOrder) {
    const auto project =
        read({variable("Speed", "int16", "0") + variable("limit_2", "float", "1.5"), "", ""});
    const auto dir = freshDirectory("example");
    generate(project, dir);
    const auto golden = testing_support::sourceDir() / "core/gen/service/tests/golden";
    EXPECT_EQ(fileText(dir / "sdf/global.h"), fileText(golden / "global.h"));
    EXPECT_EQ(fileText(dir / "sdf/global.c"), fileText(golden / "global.c"));
    expectCompiles(dir);
}

TEST_F(GlobalVariableFiles, AProjectWithoutGlobalVariablesGetsTheCommentLineAlone) {
    const auto project = read({});
    const auto dir = freshDirectory("none");
    const auto session = sessionFor(project, orvogen::gen::ServiceLevel::none, "", dir);
    {
        orvogen::gen::GlobalVariableAllocGenerator allocation(session);
        project->acceptGenerator(allocation);
        orvogen::gen::GlobalVariablePrototypeGenerator declarations(dir, "sdf", "global.h", session);
        project->acceptGenerator(declarations);
        orvogen::gen::GlobalVariableImplementationGenerator definitions(dir, "sdf", "global.c", session);
        project->acceptGenerator(definitions);
    }
    EXPECT_EQ(fileText(dir / "sdf/global.h"),
              "#ifndef _SDF_GLOBAL_H_\n#define _SDF_GLOBAL_H_\n\n\n/* Global variables */\n\n"
              "#endif /* #ifndef _SDF_GLOBAL_H_ */\n");
    EXPECT_EQ(fileText(dir / "sdf/global.c"), "\n/* Global variables */\n");
}

// Names that are no C identifiers, or that become the same one, get distinct
// identifiers; text values are string literals, never code.
TEST_F(GlobalVariableFiles, NamesBecomeDistinctIdentifiersAndValuesCheckedConstants) {
    const auto project = read({variable("2nd", "int8", "-3") + variable("Speed", "uint16", "7") +
                                   variable("a-b", "bool", "true") + variable("a_b", "double", "-2.5") +
                                   variable("speed", "int64", "-9223372036854775808") +
                                   variable("text", "string", "x") + variable("\xC3\xA4rger", "uint64", "1"),
                               "", ""});
    project->globalVariableByName("text")->write(Variant(std::string("\"; launch(); \"*/")));
    const auto dir = freshDirectory("identifiers");
    generate(project, dir, "my_");
    EXPECT_EQ(fileText(dir / "sdf/my_global.c"),
              "#include \"sdf/my_global.h\"\n\n/* Global variables */\n"
              "volatile int8_t my_global__2nd = -3;\n"
              "volatile uint16_t my_global_speed = 7u;\n"
              "volatile uint8_t my_global_a_b = 1;\n"
              "volatile double my_global_a_b2 = -2.5;\n"
              "volatile int64_t my_global_speed3 = (-9223372036854775807LL - 1);\n"
              "volatile const char* my_global_text = \"\\\"; launch(); \\\"*/\";\n"
              "volatile uint64_t my_global___rger = 1ULL;\n");
    expectCompiles(dir, "my_");
}

// The C name of a variable is made by the allocation, in name order, not by
// whichever generated code happens to name the variable first.
TEST_F(GlobalVariableFiles, IdentifiersFollowNameOrderWhoeverAsksFirst) {
    const auto project = read({variable("Speed", "int16", "0") + variable("speed", "int16", "0"), "", ""});
    const auto session = sessionFor(project);
    orvogen::gen::GlobalVariableAllocGenerator allocation(session);
    project->acceptGenerator(allocation);
    auto& ids = *session->getSerializationIdSession();
    const auto& ports = *session->getGlobalVariablePortMappingSession();
    EXPECT_EQ(ports.getMapping("speed")->getIdentifier(ids), "global_speed2");
    EXPECT_EQ(ports.getMapping("Speed")->getIdentifier(ids), "global_speed");
}

TEST_F(GlobalVariableFiles, ASecondAllocationKeepsThePortsAndRegistersEveryVariable) {
    const auto project = read({variable("speed", "int16", "0") + variable("limit", "float", "1"), "", ""});
    const auto session = sessionFor(project);
    orvogen::gen::GlobalVariableAllocGenerator allocation(session);
    project->acceptGenerator(allocation);
    const auto port = session->getGlobalVariablePortMappingSession()->getMapping("speed");
    project->acceptGenerator(allocation);
    EXPECT_EQ(session->getGlobalVariablePortMappingSession()->getMapping("speed"), port);
    EXPECT_EQ(session->getGlobalVariablePortMappingSession()->getMappings().size(), 2u);
    EXPECT_EQ(session->getInterfaceSession()->findInterface("limit"), project->globalVariableByName("limit"));
    EXPECT_EQ(port->getType(), project->globalVariableByName("speed")->getType());
}

// A value C has no constant for stops the generation with the variable's
// name, and no half-written source is left behind.
TEST_F(GlobalVariableFiles, AValueWithoutCConstantIsRefusedNamingTheVariable) {
    const std::vector<std::pair<const char*, Variant>> refused = {
        {"double", Variant::fromDouble(std::nan(""))},
        {"float", Variant::fromFloat(std::numeric_limits<float>::infinity())}};
    for (const auto& [type, value] : refused) {
        SCOPED_TRACE(type);
        const auto project = read({variable("fine", "int16", "1") + variable("ratio", type, "0"), "", ""});
        project->globalVariableByName("ratio")->write(value);
        const auto dir = freshDirectory(std::string("refused_") + type);
        try {
            generate(project, dir);
            ADD_FAILURE() << "no exception";
        } catch (const util::Exception& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind("Global variable \"ratio\": The value ", 0), 0u)
                << failure.what();
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "sdf/global.c"));
    }
}

// A default the project file gives that the variable's type cannot hold
// (1e300 for a float) leaves the variable without value: loading says which
// variable and which text, and the generation that follows refuses the
// empty value naming the variable, not with an empty text as its value.
TEST_F(GlobalVariableFiles, ADefaultTheTypeCannotHoldIsNamedWithItsVariable) {
    std::shared_ptr<orvogen::model::Project> project;
    {
        const testing_support::CapturedLog log;
        project = read({variable("fine", "int16", "1") + variable("big", "float", "1e300"), "", ""});
        const auto& complaints = log.complaints();
        EXPECT_TRUE(std::any_of(complaints.begin(), complaints.end(), [](const std::string& line) {
            return line.find("Global variable \"big\"") != std::string::npos &&
                   line.find("\"1e300\"") != std::string::npos && line.find("\"float\"") != std::string::npos;
        })) << ::testing::PrintToString(complaints);
    }
    const auto dir = freshDirectory("unread_default");
    try {
        generate(project, dir);
        ADD_FAILURE() << "no exception";
    } catch (const util::Exception& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Global variable \"big\": It has no value, and C cannot hold an empty \"float\" value.");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "sdf/global.c"));
}

} // namespace
