#include "BoardBuild.h"

#include <gmock/gmock.h>

namespace {

using namespace config_testing;
using orvogen::model::VariableType;
using testing::HasSubstr;

// The generated service functions linked with a driver that calls them as the
// board's service does (tests/driver/service_driver.c), run on the host.
class ServiceAccessTest : public GenerationFixture {
protected:
    // a and b (float), c (uint8) with the ports port_1 to port_3, and the
    // int16 state of a hold element; b and the state are read-only.
    void SetUp() override {
        GenerationFixture::SetUp();
        project =
            readProject(typeChoice("hold_int16", "T", "int16") + typeChoice("constant_float", "T", "float") +
                            typeChoice("constant_uint8", "T", "uint8"),
                        subprogram("M", unit("hold", "ZEB GmbH Hold Element", "hold_int16") +
                                            unit("a", "ZEB GmbH Constant", "constant_float") +
                                            unit("b", "ZEB GmbH Constant", "constant_float") +
                                            unit("c", "ZEB GmbH Constant", "constant_uint8")));
        session = startGeneration(ServiceLevel::debug);
        prepare(*session, *project, false);
        for (const char* name : {"a", "b", "c"}) {
            const auto connector = block(*project, name)->getInConnector("value");
            const auto port = orvogen::sdf::Port::create(connector->getType(), 1);
            port->getIdentifier(*session->getSerializationIdSession());
            session->getPortMappingSession()->addPort(0, connector, port);
        }
        block(*project, "b")->getInConnector("value")->setAccessMode(VariableType::ReadOnly);
        block(*project, "hold")->getStateVariable("value")->setAccessMode(VariableType::ReadOnly);
    }

    // What the driver prints.
    std::string run() {
        generateConfiguration(session, project);
        writeNeighbourFiles(*session, *project, outputDirectory());
        const auto program = outputDirectory() / "service_driver";
        const auto built = testing_support::compileC(
            "gcc",
            {outputDirectory() / "sdf/config.c",
             testing_support::sourceDir() / "core/gen/config/tests/driver/service_driver.c"},
            program, boardIncludes(outputDirectory()));
        EXPECT_TRUE(built.finished && built.exitCode == 0) << built.errors;
        const auto& remote = *session->getRemoteSession();
        std::vector<std::string> ids;
        for (const auto& variable :
             {block(*project, "a")->getInConnector("value"), block(*project, "b")->getInConnector("value")})
            ids.push_back(std::to_string(remote.getObjectId(variable)));
        ids.push_back(std::to_string(remote.getObjectId(block(*project, "hold")->getStateVariable("value"))));
        ids.push_back(std::to_string(remote.getObjectId(block(*project, "c")->getInConnector("value"))));
        const auto ran = testing_support::runProcess(program.string(), ids);
        EXPECT_TRUE(ran.finished && ran.exitCode == 0) << ran.errors;
        return ran.output;
    }

    std::shared_ptr<Project> project;
    std::shared_ptr<CodegenSession> session;
};

// Values travel most significant byte first; a 1-byte value fills its 16-bit
// register with 0xCC. A request whose size is not the object's is refused and
// leaves the caller's buffer and the variable alone, and so is a write to a
// read-only variable.
TEST_F(ServiceAccessTest, ReadOnlyWritesAndMismatchedSizesAreRefused) {
    const std::string output = run();
    for (const char* line : {"read a: 0 4 3f c0 00 00 aa aa\n", "read hold: 0 2 ff fe aa aa aa aa\n",
                             "read c: 0 1 07 cc aa aa aa aa\n", "read a as 2 bytes: 3 2 aa aa aa aa aa aa\n",
                             "read 9999: 1 0 aa aa aa aa aa aa\n", "write hold: 2 -2\n",
                             "write a as 1 byte: 3 1.5\n", "write a: 0 2.5\n", "write c: 0 9\n"})
        EXPECT_THAT(output, HasSubstr(line));
}

// MODE_READ is 1, MODE_WRITE 2; an unknown object leaves the flags alone.
TEST_F(ServiceAccessTest, FlagsAreAnsweredForEveryObject) {
    EXPECT_THAT(run(), HasSubstr("flags a: 0 3\nflags hold: 0 1\nflags c: 0 3\nflags 5: 1 255\n"));
}

// b shares its C type with a, which may be written.
TEST_F(ServiceAccessTest, EachVariableKeepsItsOwnAccess) {
    const std::string output = run();
    EXPECT_THAT(output, HasSubstr("flags b: 0 1\n"));
    EXPECT_THAT(output, HasSubstr("write b: 2 -0.25\n"));
    // One row per type and access, read-only first; the tables of a type
    // with several rows name their access.
    const std::string source = readFile(outputDirectory() / "sdf/config.c");
    EXPECT_THAT(source, HasSubstr("VN_RAM_CONST(void)* object_id_to_address_float_read_table[1] =\n{\n"
                                  "\t(VN_RAM_CONST(void)*)&port_2, /* #16 (0x10) */\n};\n"));
    EXPECT_THAT(source, HasSubstr("VN_RAM_CONST(void)* object_id_to_address_float_read_write_table[1] =\n{\n"
                                  "\t(VN_RAM_CONST(void)*)&port_1, /* #18 (0x12) */\n};\n"));
    EXPECT_THAT(source,
                HasSubstr("\t{ 0x10, 0x10, 4, MODE_READ, &vn_service_marshal_float, "
                          "&vn_service_demarshal_float, &object_id_to_address_float_read_table[0] }, "
                          "/* 1x */\n"
                          "\t{ 0x12, 0x12, 4, MODE_READ | MODE_WRITE, &vn_service_marshal_float, "
                          "&vn_service_demarshal_float, &object_id_to_address_float_read_write_table[0] }, "
                          "/* 1x */\n"
                          "\t{ 0x14, 0x14, 2, MODE_READ, &vn_service_marshal_int16_t, "
                          "&vn_service_demarshal_int16_t, &object_id_to_address_int16_t_table[0] }, "
                          "/* 1x */\n"));
}

// An access mode of no known meaning grants nothing.
TEST_F(ServiceAccessTest, AnUnknownAccessModeGrantsNoAccess) {
    block(*project, "c")
        ->getInConnector("value")
        ->setProperty(orvogen::model::Variable::accessModeProperty, zeb::core::variant::Variant(5));
    const std::string output = run();
    EXPECT_THAT(output, HasSubstr("flags c: 0 0\n"));
    EXPECT_THAT(output, HasSubstr("read c: 2 0 aa aa aa aa aa aa\n"));
    EXPECT_THAT(output, HasSubstr("write c: 2 7\n"));
}

} // namespace
