#include "UnitsTestSupport.h"
#include "testing/CCompiler.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace units_testing;
using Kinds = ActorTypeSpecializationSession::FunctionKinds;

class UnitFiles : public UnitFilesFixture {
protected:
    // Main holds the hold elements first and second and the constant c, Other
    // the hold element third; Main's code calls `called` of the hold elements.
    GeneratedFiles generate(const std::string& prefix, const Kinds& called) {
        project = readProject(subprogram("Main", hold("first") + constant("c") + hold("second")) +
                              subprogram("Other", hold("third")));
        session = startGeneration(project, prefix);
        prepare(*session, *project);
        const auto main = subprogramsOf(*project).front();
        const auto holdElement =
            main->getSDFGraph()->getActorByName(util::XmlString("first"))->getActorTypeSpecialization();
        for (const int kind : called)
            session->getActorTypeSpecializationSession(main.get())->markUsed(holdElement, kind);
        GeneratedFiles files;
        writeInstanceFiles(*session, *project, files);
        writeSpecializationFiles(*session, *project, files);
        return files;
    }

    std::string written(const std::filesystem::path& file) const {
        return readFile(outputDirectory() / file);
    }

    std::shared_ptr<Project> project;
    std::shared_ptr<CodegenSession> session;
};

TEST_F(UnitFiles, AreWrittenAsTheGoldenFiles) {
    const GeneratedFiles files = generate(
        "my_", {ActorTypeSpecializationSession::startFunction, ActorTypeSpecializationSession::stepFunction});
    std::vector<std::filesystem::path> all = files.headers;
    all.insert(all.end(), files.sources.begin(), files.sources.end());
    ASSERT_EQ(all.size(), 10u);
    for (const auto& file : all)
        EXPECT_EQ(written(file), readFile(unitsTestDir() / "golden" / file)) << file;
}

// Every source, and through it every header, as the board's build compiles it.
TEST_F(UnitFiles, CompileForThePcAndTheBoard) {
    const GeneratedFiles files = generate(
        "", {ActorTypeSpecializationSession::startFunction, ActorTypeSpecializationSession::stepFunction});
    for (const auto& source : files.sources)
        for (const auto& [compiler, options] : {std::pair<std::string, std::vector<std::string>>{"gcc", {}},
                                                {"arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb"}}}) {
            std::vector<std::string> arguments = {
                "-c", "-I" + outputDirectory().string(),
                "-I" + (testing_support::sourceDir() / "firmware/include").string()};
            arguments.insert(arguments.end(), options.begin(), options.end());
            const auto compiled = testing_support::compileC(
                compiler, {outputDirectory() / source},
                outputDirectory() / (source.stem().string() + "." + compiler + ".o"), arguments);
            EXPECT_TRUE(compiled.finished && compiled.exitCode == 0) << compiler << " " << source << ":\n"
                                                                     << compiled.errors;
        }
}

// Code that expands every block in place calls no block function: the
// headers keep their state types, the sources the local scope functions that
// must not be expanded in place.
TEST_F(UnitFiles, WithoutCallsHoldNoFunctions) {
    generate("", {});
    const std::string header = written("units/primitive/zeb_gmbh_hold_element_int16.h");
    EXPECT_NE(header.find("} state_zeb_gmbh_hold_element_int16_t;"), std::string::npos) << header;
    EXPECT_EQ(header.find("Prototype"), std::string::npos) << header;
    EXPECT_EQ(written("units/primitive/zeb_gmbh_hold_element_int16.c"),
              "#include \"units/primitive/zeb_gmbh_hold_element_int16.h\"\n\n"
              "/* Local scope functions for zeb_gmbh_hold_element_int16 */\n"
              "static double hold_next(double input) {\n\treturn input;\n}\n"
              "/* End of local scope functions for zeb_gmbh_hold_element_int16 */\n\n");
    // A source without body is written without its include line too.
    EXPECT_EQ(written("units/primitive/zeb_gmbh_constant_float.c"), "");
}

// Some of the hold element's code may be expanded in place and some not: its
// local scope functions go into the subprogram's source too, and a block type
// without them writes nothing there.
TEST_F(UnitFiles, LocalFunctionsGoWhereTheHoldElementIsExpandedInPlace) {
    generate("", {});
    const auto source = CSourceFile::create(outputDirectory(), "sdf", "sdf.c");
    orvogen::sdf::ActorTypeImplementationGenerator writer(source, session);
    for (const auto& [specialization, kinds] :
         *session->getActorTypeSpecializationSession(subprogramsOf(*project).front().get()))
        writer.writeLocalFunctions(specialization, CodeTemplate::LocalRole, true);
    source->write(true);
    EXPECT_EQ(readFile(source->getFullPath()),
              "\n/* Local scope functions for zeb_gmbh_hold_element_int16 */\n"
              "static double hold_next(double input) {\n\treturn input;\n}\n"
              "/* End of local scope functions for zeb_gmbh_hold_element_int16 */\n\n");
}

// A call of one function anywhere gives every specialisation that function;
// a block type without code for it gets an empty body.
TEST_F(UnitFiles, OneCallGivesEverySpecializationTheFunction) {
    generate("", {ActorTypeSpecializationSession::stopFunction});
    EXPECT_NE(written("units/primitive/zeb_gmbh_constant_float.h")
                  .find("extern void stop_zeb_gmbh_constant_float (void);\n"),
              std::string::npos);
    EXPECT_NE(written("units/primitive/zeb_gmbh_constant_float.c")
                  .find("void stop_zeb_gmbh_constant_float (void) {\n}\n\n"),
              std::string::npos);
    EXPECT_NE(
        written("units/primitive/zeb_gmbh_hold_element_int16.c")
            .find(
                "void stop_zeb_gmbh_hold_element_int16 (state_zeb_gmbh_hold_element_int16_t* state) {\n}\n"),
        std::string::npos);
}

// The token expansion takes the C type of a $type reference from the head.
TEST_F(UnitFiles, TheStepHeadRecordsTheConnectorTypes) {
    generate("", {});
    const auto specialization = subprogramsOf(*project)
                                    .front()
                                    ->getSDFGraph()
                                    ->getActorByName(util::XmlString("first"))
                                    ->getActorTypeSpecialization();
    EXPECT_EQ(orvogen::sdf::getStepSignature(session, specialization),
              "void step_zeb_gmbh_hold_element_int16 (state_zeb_gmbh_hold_element_int16_t* state, "
              "int16_t* output, int16_t input)");
    EXPECT_EQ(session->getTokenMap().at("output"), (std::pair<std::string, std::string>{"int16_t", ""}));
    EXPECT_EQ(session->getTokenMap().at("input"), (std::pair<std::string, std::string>{"int16_t ", ""}));
}

} // namespace
