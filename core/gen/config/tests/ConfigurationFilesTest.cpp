#include "ConfigTestSupport.h"
#include "testing/CapturedLog.h"
#include "util/Exception.h"

#include <gmock/gmock.h>
#include <limits>

namespace {

using namespace config_testing;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class ServiceBlocksTest : public GenerationFixture {};

TEST_F(ServiceBlocksTest, WithoutServiceOnlyTheDefaultConfigurationAndTheSynchronizationAreWritten) {
    const auto project = serviceBlocks();
    const auto session = startGeneration(ServiceLevel::none);
    prepare(*session, *project);
    const Files files = generateConfiguration(session, project);
    EXPECT_EQ(files.header, golden("service_blocks/config-none.h"));
    EXPECT_EQ(files.source, golden("service_blocks/config-none.c"));
    EXPECT_EQ(session->getRemoteSession()->getVariable(16), nullptr);
}

TEST_F(ServiceBlocksTest, AtTheServiceLevelTheValuesOfTheServiceInterfacesAreOffered) {
    const auto project = serviceBlocks();
    const auto session = startGeneration(ServiceLevel::service);
    prepare(*session, *project);
    const testing_support::CapturedLog log;
    const Files files = generateConfiguration(session, project);
    const std::uint32_t programId = session->getRemoteSession()->getProgramId();
    EXPECT_EQ(files.header, golden("service_blocks/config-service.h"));
    EXPECT_EQ(files.source, golden("service_blocks/config-service.c", programId));
    EXPECT_THAT(log.lines(), Contains(HasSubstr("Ignoring unconnected service variable!")));
    const auto& remote = *session->getRemoteSession();
    EXPECT_EQ(remote.getObjectId(block(*project, "gain")->getInConnector("default_value")), 16);
    EXPECT_EQ(remote.getObjectId(block(*project, "speed")->getOutConnector("value")), 18);
}

// The prefix goes before every file name and generated symbol but those the
// board runtime looks up by itself.
TEST_F(ServiceBlocksTest, ThePrefixGoesBeforeTheGeneratedNames) {
    const auto project = serviceBlocks();
    const auto session = startGeneration(ServiceLevel::service, "my_");
    prepare(*session, *project);
    const Files files = generateConfiguration(session, project);
    for (const char* line :
         {"my_state_zeb_gmbh_hold_element_int16_t config_state_zeb_gmbh_hold_element_int16[2];\n",
          "} my_config_t;\n", "extern VN_ROM_CONST(my_config_t) my_default_config;\n",
          "extern VN_RAM_CONST(uint32_t) service_program_id;\n",
          "extern vn_syncedExec_handle_t syncedExec_handle;\n"})
        EXPECT_THAT(files.header, HasSubstr(line));
    for (const char* line :
         {"#include \"sdf/sdfmodel_main/my_sdf.h\"\n", "#include \"sdf/my_config.h\"\n",
          "VN_RAM_CONST(uint32_t) service_program_id = 0x", "} my_object_id_table_t;\n",
          "VN_RAM_CONST(void)* my_object_id_to_address_float_table[1] "
          "=\n{\n\t(VN_RAM_CONST(void)*)&my_port_3,",
          "VN_RAM_CONST(my_object_id_table_t) my_object_id_tables[2] =\n",
          "&my_object_id_to_address_int16_t_table[0] }", "VN_ROM_CONST(my_config_t) my_default_config =\n",
          "vn_syncedExec_callback_t syncedExec_callback = 0;\n",
          "\t\tif (my_object_id_tables[i].base <= object && object <= my_object_id_tables[i].max && (object - "
          "my_object_id_tables[i].base) * OBJECT_ID_ALIGNMENT % ((my_object_id_tables[i].size < (uint8_t)2) ? 2 : "
          "my_object_id_tables[i].size) == 0) {\n",
          "vn_service_status_t vn_localService_write (void* internal, "})
        EXPECT_THAT(files.source, HasSubstr(line));
}

// As the generation report tells the service tool: the block's "read_only"
// decides, whichever of its connectors carries the value.
TEST_F(ServiceBlocksTest, AServiceVariableIsReadOnlyExactlyWhenItsBlockSaysSo) {
    const auto project = serviceBlocks();
    block(*project, "speed")->getInConnector("read_only")->write(zeb::core::variant::Variant(false));
    block(*project, "gain")->getInConnector("read_only")->write(zeb::core::variant::Variant(true));
    const auto session = startGeneration(ServiceLevel::service);
    prepare(*session, *project);
    const Files files = generateConfiguration(session, project);
    EXPECT_THAT(files.source, HasSubstr("\t{ 0x10, 0x10, 4, MODE_READ, &vn_service_marshal_float, "));
    EXPECT_THAT(files.source,
                HasSubstr("\t{ 0x12, 0x12, 2, MODE_READ | MODE_WRITE, &vn_service_marshal_int16_t, "));
}

class EdgeCasesTest : public GenerationFixture {};

TEST_F(EdgeCasesTest, WithoutServiceInterfaceBlocksTheServiceIsEmpty) {
    const auto project = readProject("", subprogram("Main", unit("hold", "ZEB GmbH Hold Element")));
    const auto session = startGeneration(ServiceLevel::service);
    prepare(*session, *project);
    const Files files = generateConfiguration(session, project);
    EXPECT_THAT(files.source, StartsWith("#include \"sdf/config.h\"\n\n/* Note: "));
    EXPECT_THAT(files.source, Not(HasSubstr("OBJECT_ID_ALIGNMENT")));
    EXPECT_THAT(
        files.source,
        HasSubstr("vn_service_status_t vn_localService_write (void* internal, vn_service_object_t object, "
                  "void* value, uint8_t* size) {\n"
                  "\t/* The service interface for this model is empty */\n"
                  "\t(void)internal; (void)object; (void)value; (void)size;\n"
                  "\treturn VN_SERVICE_STATUS_INVALID_OBJECT_ID;\n}\n"));
}

TEST_F(EdgeCasesTest, WithoutBlockStateThereIsNoDefaultConfiguration) {
    const auto project = readProject("", subprogram("Main", unit("constant", "ZEB GmbH Constant")));
    const auto session = startGeneration(ServiceLevel::none);
    prepare(*session, *project);
    const Files files = generateConfiguration(session, project);
    const std::string none = "/* No global configuration since the model contains no internal state */\n";
    EXPECT_THAT(files.header, HasSubstr("\n\n" + none + "\n/* Synchronized execution handle */\n"));
    EXPECT_THAT(files.header, Not(HasSubstr("default_config")));
    EXPECT_THAT(files.source, StartsWith("#include \"sdf/config.h\"\n\n" + none + "\n/* Synchronized"));
}

// In program set order, each named after its subprogram.
TEST_F(EdgeCasesTest, TwoSubprogramsNestTheirConfigurationsAlike) {
    const auto project = readProject(typeChoice("hold_int16", "T", "int16"),
                                     subprogram("Second", unit("b", "ZEB GmbH Hold Element", "hold_int16")) +
                                         subprogram("First", unit("a", "ZEB GmbH Hold Element")));
    const auto session = startGeneration(ServiceLevel::none);
    prepare(*session, *project);
    const Files files = generateConfiguration(session, project);
    EXPECT_THAT(files.header, HasSubstr("\tstruct /* config_sdfmodel_second_t */\n\t{\n"
                                        "\t\tstate_zeb_gmbh_hold_element_int16_t "
                                        "config_state_zeb_gmbh_hold_element_int16[1];\n"
                                        "\t} config_sdfmodel_second;\n"
                                        "\tstruct /* config_sdfmodel_first_t */\n\t{\n"
                                        "\t\tstate_zeb_gmbh_hold_element_float_t "
                                        "config_state_zeb_gmbh_hold_element_float[1];\n"
                                        "\t} config_sdfmodel_first;\n"));
    EXPECT_THAT(
        files.source,
        HasSubstr("\t/* sdfmodel_second */\n\t{\n\t\t/* config_state_zeb_gmbh_hold_element_int16 */\n"));
    EXPECT_THAT(
        files.source,
        HasSubstr("\t},\n\t/* sdfmodel_first */\n\t{\n\t\t/* config_state_zeb_gmbh_hold_element_float */\n"
                  "\t\t{\n\t\t\t/* config_state_zeb_gmbh_hold_element_float[0] */\n\t\t\t{\n"
                  "\t\t\t\t0.0f, /* value */\n"));
}

class TextBlocksTest : public GenerationFixture {};

// A text is a pointer on the board: its bytes cannot be sent as a value of
// fixed size.
TEST_F(TextBlocksTest, TextIsNoServiceVariable) {
    const auto project =
        readProject(typeChoice("hold_string", "T", "string") + typeChoice("hold_int16", "T", "int16"),
                    subprogram("Main", unit("text", "ZEB GmbH Hold Element", "hold_string") +
                                           unit("number", "ZEB GmbH Hold Element", "hold_int16")));
    const auto session = startGeneration(ServiceLevel::debug);
    prepare(*session, *project);
    const testing_support::CapturedLog log;
    const Files files = generateConfiguration(session, project);

    const auto& remote = *session->getRemoteSession();
    const auto text = block(*project, "text");
    EXPECT_EQ(remote.getObjectId(text->getStateVariable("value")), 0);
    EXPECT_EQ(remote.getObjectId(text->getInConnector("input")), 0);
    EXPECT_EQ(remote.getObjectId(text->getOutConnector("output")), 0);
    EXPECT_NE(remote.getObjectId(block(*project, "number")->getStateVariable("value")), 0);
    EXPECT_THAT(files.source, Not(HasSubstr("const char")));
    EXPECT_THAT(log.lines(), Contains(HasSubstr("Not offered to the service: \"output\" of block \"text\" in "
                                                "subprogram \"Main\" has the type \"string\", which has no "
                                                "fixed size.")));
}

// C has no constant for a NaN; the message says whose value it is.
TEST_F(TextBlocksTest, AValueCWouldNotHoldEndsTheGenerationNamingItsBlock) {
    const auto project = readProject(typeChoice("hold_float", "T", "float"),
                                     subprogram("Main", unit("held", "ZEB GmbH Hold Element", "hold_float")));
    block(*project, "held")
        ->getStateVariable("value")
        ->write(zeb::core::variant::Variant(std::numeric_limits<float>::quiet_NaN()));
    const auto session = startGeneration(ServiceLevel::none);
    prepare(*session, *project);
    try {
        generateConfiguration(session, project);
        FAIL() << "a NaN was written";
    } catch (const util::Exception& refused) {
        EXPECT_THAT(refused.what(), HasSubstr("\"value\" of block \"held\" in subprogram \"Main\""));
    }
}

// Two float connectors with the ports port_3 and port_5 and the int16 state
// of instance 0 of a hold element: float sorts first, so its variables get
// 16 and 18, the state 20.
class WorkedExampleTest : public GenerationFixture {};

TEST_F(WorkedExampleTest, ObjectIdentifiersAreHandedOutRowAfterRowInTypeOrder) {
    const auto project =
        readProject(typeChoice("hold_int16", "T", "int16") + typeChoice("constant_float", "T", "float"),
                    subprogram("M", unit("hold", "ZEB GmbH Hold Element", "hold_int16") +
                                        unit("a", "ZEB GmbH Constant", "constant_float") +
                                        unit("b", "ZEB GmbH Constant", "constant_float")));
    const auto session = startGeneration(ServiceLevel::debug);
    prepare(*session, *project, false);
    std::vector<std::shared_ptr<orvogen::sdf::Port>> ports;
    for (int made = 0; made < 5; ++made) {
        ports.push_back(
            orvogen::sdf::Port::create(block(*project, "a")->getInConnector("value")->getType(), 1));
        ports.back()->getIdentifier(*session->getSerializationIdSession());
    }
    const auto a = block(*project, "a")->getInConnector("value");
    const auto b = block(*project, "b")->getInConnector("value");
    session->getPortMappingSession()->addPort(0, a, ports[2]);
    session->getPortMappingSession()->addPort(0, b, ports[4]);
    const auto state = block(*project, "hold")->getStateVariable("value");
    state->setAccessMode(orvogen::model::VariableType::ReadOnly);

    const Files files = generateConfiguration(session, project);
    EXPECT_EQ(files.header, golden("worked_example/config-debug.h"));
    EXPECT_EQ(files.source,
              golden("worked_example/config-debug.c", session->getRemoteSession()->getProgramId()));
    const auto& remote = *session->getRemoteSession();
    EXPECT_EQ(remote.getObjectId(a), 16);
    EXPECT_EQ(remote.getObjectId(b), 18);
    EXPECT_EQ(remote.getObjectId(state), 20);
    EXPECT_EQ(remote.getVariable(20), state);
}

} // namespace
