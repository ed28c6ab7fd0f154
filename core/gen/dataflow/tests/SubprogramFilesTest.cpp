#include "DataflowTestSupport.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/LoopImplementationGenerator.h"
#include "orvogen/sdf/PortAllocImplementationGenerator.h"
#include "orvogen/sdf/SimpleCodeGenerator.h"
#include "orvogen/sdf/StopImplementationGenerator.h"
#include "orvogen/sdf/gen/session/InlineSession.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "testing/CapturedLog.h"
#include "testing/TestOutput.h"
#include "util/Exception.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace dataflow_testing;

constexpr const char* holdType = "ZEB GmbH Hold Element";
constexpr const char* constantType = "ZEB GmbH Constant";

// A constant (fed by its own value 5) into a hold element into another,
// whose output is left unconnected: ports, state, values and dummies.
class SubprogramFiles : public DataflowFixture {
protected:
    std::shared_ptr<orvogen::sdf::Model> chain(const std::string& edges = "") {
        giveCode(holdType, {2, 3, 4});
        giveCode(constantType, {3});
        return readSubprogram(
            typeChoice("hold_int16", "int16") + typeChoice("constant_int16", "int16"),
            subprogram("Main",
                       unit("c", constantType, "constant_int16", value("value", "5")) +
                           unit("a", holdType, "hold_int16") + unit("b", holdType, "hold_int16"),
                       edges.empty()
                           ? edge("e1", "c", "out", "a", "input") + edge("e2", "a", "output", "b", "input")
                           : edges));
    }

    // The file compiles with the host's compiler and the board's, against the
    // board runtime's headers and the declarations below.
    void expectCompiles(const std::filesystem::path& source);
};

TEST_F(SubprogramFiles, ChainWritesBuffersStartStepAndStop) {
    const auto model = chain();
    const auto session = prepare(model);
    generate(session, model);
    EXPECT_EQ(generated("sdfmodel_main", "sdf.c"), golden("chain_sdf.c"));
    EXPECT_EQ(generated("sdfmodel_main", "sdf.h"), golden("chain_sdf.h"));
}

TEST_F(SubprogramFiles, PrefixStandsBeforeFilesFunctionsAndBuffers) {
    const auto model = chain();
    const auto session = prepare(model, ServiceLevel::none, "my_");
    generate(session, model);
    EXPECT_EQ(generated("sdfmodel_main", "my_sdf.c"), golden("chain_prefixed_sdf.c"));
    EXPECT_EQ(generated("sdfmodel_main", "my_sdf.h"), golden("chain_prefixed_sdf.h"));
}

// At service level debug every unconnected connector has a buffer, one
// holding its value, and every firing is marked with its state number.
TEST_F(SubprogramFiles, DebugLevelMarksFiringsAndBuffersUnconnectedConnectors) {
    const auto model = chain();
    const auto session = prepare(model, ServiceLevel::debug);
    generate(session, model);
    EXPECT_EQ(generated("sdfmodel_main", "sdf.c"), golden("chain_debug_sdf.c"));
}

TEST_F(SubprogramFiles, EveryFileIsRegisteredInTheSubprogramsGroup) {
    const auto model = chain();
    generate(prepare(model), model);
    EXPECT_EQ(m_buildList,
              (std::vector<std::string>{
                  "sdfmodel_main_HDRS sdf/sdfmodel_main/sdf.h",
                  "sdfmodel_main_HDRS sdf/sdfmodel_main/zeb_gmbh_constant_int16_instance.h",
                  "sdfmodel_main_HDRS sdf/sdfmodel_main/zeb_gmbh_hold_element_int16_instance.h",
                  "sdfmodel_main_SRCS sdf/sdfmodel_main/sdf.c",
                  "sdfmodel_main_SRCS sdf/sdfmodel_main/zeb_gmbh_constant_int16_instance.c",
                  "sdfmodel_main_SRCS sdf/sdfmodel_main/zeb_gmbh_hold_element_int16_instance.c"}));
}

// Rates above 1 and delays leave each port one value, the newest, as in the
// simulation; the hold elements' inputs behind delayed edges take their own
// value for the edges' first firings, counted per edge from the start.
TEST_F(SubprogramFiles, DelayedEdgesHandTheirConsumersTheInputsOwnValueFirst) {
    const auto model = chain(edge("e1", "c", "out", "a", "input", 1, 2, 1) +
                             edge("e2", "a", "output", "b", "input", 2, 1, 2));
    ASSERT_TRUE(model->getSchedule());
    generate(prepare(model), model);
    EXPECT_EQ(generated("sdfmodel_main", "sdf.c"), golden("delayed_sdf.c"));
    EXPECT_EQ(generated("sdfmodel_main", "sdf.h"), golden("chain_sdf.h"));
}

// An input value C cannot hold (here the empty value a type change leaves
// when it cannot read the old value's text) stops the generation, naming
// whose value it is.
TEST_F(SubprogramFiles, AValueCCannotHoldNamesItsConnectorBlockAndSubprogram) {
    const auto model = chain();
    model->getSDFGraph()
        ->getActorByName(util::XmlString("c"))
        ->getInConnector("value")
        ->write(zeb::core::variant::Variant());
    try {
        generate(prepare(model), model);
        FAIL() << "an empty value was written into C";
    } catch (const util::Exception& refused) {
        EXPECT_STREQ(refused.what(),
                     "The connector \"value\" of block \"c\" in subprogram \"Main\": It has no "
                     "value, and C cannot hold an empty \"int16\" value.");
    }
}

// What the block type and instance files and the configuration header
// declare, as far as the chain's code names it.
constexpr const char* chainDeclarations = R"(#include <stdint.h>
#include "vn/timer/syncedexec.h"
typedef struct { int16_t value; } state_zeb_gmbh_hold_element_int16_t;
extern state_zeb_gmbh_hold_element_int16_t state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[2];
void step_zeb_gmbh_hold_element_int16(state_zeb_gmbh_hold_element_int16_t *state, int16_t *output, int16_t input);
void stop_zeb_gmbh_hold_element_int16(state_zeb_gmbh_hold_element_int16_t *state);
void step_zeb_gmbh_constant_int16(int16_t *out, int16_t value);
extern vn_syncedExec_handle_t syncedExec_handle;
extern vn_syncedExec_callback_t syncedExec_callback;
)";

// The buffers, the step and the stop function compile with the host's
// compiler and the board's, against the board runtime's headers.
TEST_F(SubprogramFiles, BuffersStepAndStopCompile) {
    for (const std::string& edges : {std::string(), edge("e1", "c", "out", "a", "input", 1, 2, 1) +
                                                        edge("e2", "a", "output", "b", "input", 2, 1, 2)}) {
        SCOPED_TRACE(edges.empty() ? "single rate" : "delayed and multirate");
        const auto model = chain(edges);
        const auto session = prepare(model);
        const auto source = orvoutil::gen::c::CSourceFile::create(outputDirectory(), "", "chain.c");
        {
            orvogen::sdf::PortAllocImplementationGenerator buffers(source, session);
            orvogen::sdf::LoopImplementationGenerator step(source, session);
            orvogen::sdf::StopImplementationGenerator stop(source, session);
            model->acceptGenerator(buffers);
            model->acceptGenerator(step);
            model->acceptGenerator(stop);
        }
        source->write(true);
        expectCompiles(source->getFullPath());
        TearDown();
        SetUp();
    }
}

// A generator on SimpleCodeGenerator: the visits it leaves to the one that
// derives from it do nothing here.
class BuffersAndStep : public orvogen::sdf::SimpleCodeGenerator {
public:
    using SimpleCodeGenerator::SimpleCodeGenerator;
    void visitActor(std::shared_ptr<orvogen::sdf::Actor>) override {}
    void visitActorTypeSpecialization(std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>) override {}
    void visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph>) override {}
    void visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode>) override {}
};

// The simple generator writes into the one file it is given the port buffers
// and the step function, as the buffer and the step generators write them
// there in turn, and nothing else; the file compiles.
TEST_F(SubprogramFiles, TheSimpleGeneratorWritesTheBuffersAndTheStepFunctionIntoOneFile) {
    const auto reference = orvoutil::gen::c::CSourceFile::create(outputDirectory(), "", "reference.c");
    {
        const auto model = chain();
        const auto session = prepare(model);
        orvogen::sdf::PortAllocImplementationGenerator buffers(reference, session);
        buffers.visitModel(model);
        orvogen::sdf::LoopImplementationGenerator step(reference, session);
        step.visitModel(model);
    }
    reference->write(true);
    const std::string expected = testing_support::readFile(reference->getFullPath());
    TearDown();
    SetUp();

    const auto model = chain();
    const auto session = prepare(model);
    {
        BuffersAndStep simple(outputDirectory(), "", "simple.c", session);
        model->acceptGenerator(simple);
    }
    const std::filesystem::path simple = outputDirectory() / "simple.c";
    const std::string text = testing_support::readFile(simple);
    EXPECT_EQ(text, expected);
    EXPECT_NE(text.find("void step_sdfmodel_main (void) {"), std::string::npos) << text;
    EXPECT_EQ(text.find("start_sdfmodel_main"), std::string::npos) << text;
    EXPECT_EQ(text.find("stop_sdfmodel_main"), std::string::npos) << text;
    expectCompiles(simple);

    // The form given the file writes into that file.
    const auto given = orvoutil::gen::c::CSourceFile::create(outputDirectory(), "", "given.c");
    {
        const auto again = chain();
        BuffersAndStep generator(given, prepare(again));
        again->acceptGenerator(generator);
    }
    given->write(true);
    EXPECT_NE(testing_support::readFile(given->getFullPath()).find("void step_sdfmodel_main (void) {"),
              std::string::npos);
}

void SubprogramFiles::expectCompiles(const std::filesystem::path& source) {
    std::filesystem::create_directories(outputDirectory() / "sdf");
    std::ofstream(outputDirectory() / "sdf/global.h") << "";
    std::ofstream(outputDirectory() / "sdf/config.h") << "";
    std::ofstream(outputDirectory() / "blocks.h") << chainDeclarations;
    for (const std::string compiler : {"gcc", "arm-none-eabi-gcc"}) {
        if (!testing_support::programInstalled(compiler)) {
            ADD_FAILURE() << compiler << " is not installed";
            continue;
        }
        const auto built = testing_support::compileC(
            compiler, {source}, outputDirectory() / (compiler + ".o"),
            {"-c", "-include", (outputDirectory() / "blocks.h").string(), "-I", outputDirectory().string(),
             "-I", (testing_support::sourceDir() / "firmware/include").string()});
        EXPECT_TRUE(built.finished && built.exitCode == 0) << compiler << ":\n" << built.errors;
    }
}

} // namespace

namespace {

using namespace dataflow_testing;

class EmptySubprogram : public DataflowFixture {};

// A subprogram without blocks has no schedule: a note says so, and its files
// hold the functions without firings, marked as one state at debug level.
TEST_F(EmptySubprogram, NoteIsLoggedAndFunctionsHoldNoFirings) {
    const auto model = readSubprogram("", subprogram("Step2", ""));
    ASSERT_FALSE(model->getSchedule());
    const auto session = prepare(model, ServiceLevel::debug);
    testing_support::CapturedLog log;
    generate(session, model);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) {
                                return line.find("Code generation: SDF model \"Step2\" is empty.") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_EQ(generated("sdfmodel_step2", "sdf.c"), golden("empty_debug_sdf.c"));
    EXPECT_EQ(m_buildList, (std::vector<std::string>{"sdfmodel_step2_HDRS sdf/sdfmodel_step2/sdf.h",
                                                     "sdfmodel_step2_SRCS sdf/sdfmodel_step2/sdf.c"}));
}

} // namespace

namespace {

using namespace dataflow_testing;

class InlineExpansion : public DataflowFixture {};

// Code expanded in place names the block's buffers, values and state
// directly; no call is written and no use recorded.
TEST_F(InlineExpansion, StartAndStepCodeNameBuffersValuesAndState) {
    giveCode("ZEB GmbH Hold Element", {2}, "/*$state(\"value\")*/ v /**/ = 0;\n");
    giveCode("ZEB GmbH Hold Element", {3},
             "/*$out(\"output\")*/ out /**/ = /*$in(\"input\")*/ in /**/ + /*$state(\"value\")*/ v /**/;\n");
    giveCode("ZEB GmbH Constant", {3});
    const auto model =
        readSubprogram(typeChoice("hold_int16", "int16") + typeChoice("constant_int16", "int16"),
                       subprogram("Main",
                                  unit("c", "ZEB GmbH Constant", "constant_int16", value("value", "5")) +
                                      unit("a", "ZEB GmbH Hold Element", "hold_int16") +
                                      unit("b", "ZEB GmbH Hold Element", "hold_int16", value("input", "-7")),
                                  edge("e1", "c", "out", "a", "input")));
    const auto session = prepare(model);
    const auto hold =
        orvogen::sdf::ActorTypeRegistry::singleton().getType(util::XmlString("ZEB GmbH Hold Element"));
    for (auto& [role, entry] : session->getInlineSession()->getTemplates().at(hold))
        entry.flags = orvogen::sdf::gen::session::InlineSession::MayInline;
    generate(session, model);
    EXPECT_EQ(generated("sdfmodel_main", "sdf.c"), golden("inline_sdf.c"));
    const auto specializations = session->getActorTypeSpecializationSession(model.get());
    for (const auto& [specialization, kinds] : *specializations)
        if (specialization->getActorType() == hold) {
            EXPECT_TRUE(kinds.empty());
        }
}

} // namespace
