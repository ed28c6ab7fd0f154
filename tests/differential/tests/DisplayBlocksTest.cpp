// The display blocks' generated code draws what the simulation draws. A
// graph of drawing blocks on the board runs in the engine, whose board device
// holds the frame the blocks drew in each period, and as generated C linked
// with the runtime's drawing code, whose frame buffer the program prints
// after each period, as the board's main loop sends it. The frames must agree
// pixel by pixel, with the step code expanded and called.

#include "DifferentialFixture.h"
#include "EngineTrace.h"
#include "GeneratedTrace.h"
#include "StepCodeForms.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/CMakeCompiler.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "testing/BuildTree.h"
#include "testing/ExternalCommand.h"
#include "testing/HostToolChain.h"
#include "testing/ProjectFiles.h"
#include "testing/ReportSections.h"
#include "testing/TestOutput.h"
#include "orvoutil/TextLog.h"
#include "zeb/core/variant/Variant.h"

#include <QStandardPaths>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sstream>

namespace differential {

namespace {

namespace fs = std::filesystem;

namespace display_units {
const std::string display = "ZEB GmbH OLED Display";
const std::string pixel = "ZEB GmbH Pixel Drawer";
const std::string line = "ZEB GmbH Line Drawer";
const std::string rect = "ZEB GmbH Rect Drawer";
const std::string circle = "ZEB GmbH Circle Drawer";
const std::string segment = "ZEB GmbH Circle Segment Drawer";
const std::string text = "ZEB GmbH Text Writer";
const std::string summation = "ZEB GmbH Summation";
const std::string valueView = "ZEB GmbH Value Display";
const std::string intervalView = "ZEB GmbH Interval Display";
const std::string scope = "ZEB GmbH Oscilloscope";
} // namespace display_units

constexpr int frameWidth = 64;
constexpr int frameHeight = 48;
constexpr std::size_t frameBytes = frameWidth * frameHeight / 8;
const char* const boardName = "Board";

bool isBoardBlock(const std::string& unitId) {
    using namespace display_units;
    return unitId == display || unitId == pixel || unitId == line || unitId == rect || unitId == circle ||
           unitId == segment || unitId == text;
}

// The graph's project with a board beside the generic device and the display
// blocks on the board, which holds the frames they draw into.
std::string boardProjectText(const Graph& graph) {
    std::string text = projectText(graph);
    const std::string generic = project_file::genericDevice();
    const std::string devices =
        "<md:device><md:instance md:deviceType=\"Generic\" md:instanceName=\"Generic\"/>"
        "<md:instance md:deviceType=\"Trenvik Vesk\" md:instanceName=\"" +
        std::string(boardName) + "\"/></md:device>";
    text.replace(text.find(generic), generic.size(), devices);
    for (const Block& block : graph.blocks) {
        if (!isBoardBlock(block.unitId))
            continue;
        const std::string onGeneric =
            "md:deviceInstanceName=\"Generic\" md:variantName=\"" + block.unitId + "\"";
        const std::string onBoard = "md:deviceInstanceName=\"" + std::string(boardName) +
                                    "\" md:variantName=\"" + block.unitId + "\"";
        for (auto at = text.find(onGeneric); at != std::string::npos; at = text.find(onGeneric, at))
            text.replace(at, onGeneric.size(), onBoard);
    }
    return text;
}

std::string hexText(const zeb::core::memory::ByteArray& bytes) {
    std::string text;
    char digits[3];
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        std::snprintf(digits, sizeof digits, "%02x", bytes.constData()[index]);
        text += digits;
    }
    return text;
}

// The engine's read of the frame the drawing blocks built in the period.
PeriodRead frameOfBoard(const orvogen::model::Project& project) {
    std::shared_ptr<orvogen::device::model::DeviceInstance> board;
    for (const auto& instance : project.deviceInstances())
        if (instance->instanceName().toStdString() == boardName)
            board = instance;
    if (!board)
        throw std::logic_error("the project has no board");
    const auto frame = board->getStateVar("displayWriteBuf");
    return [board, frame](const orvogen::sim::session::ExecutionSession& session) {
        zeb::core::variant::Variant value;
        session.read(frame.get(), value, board.get());
        return hexText(value.toByteArray());
    };
}

// The generated program links the runtime's drawing code and prints its
// frame buffer after each period; it then clears the changed flag, as the
// board's main loop does once it has sent the frame.
HarnessExtension frameOfRuntime() {
    const fs::path runtime = testing_support::sourceDir() / "firmware/src";
    HarnessExtension extension;
    for (const char* file : {"display_draw.c", "display_segment.c", "display_text.c", "display_font.c"})
        extension.sources.push_back(runtime / file);
    extension.sources.push_back(testing_support::sourceDir() / "tests/differential/host/display.c");
    extension.declarations = "#include \"vn/display.h\"\n\n"
                             "static void print_frame(void) {\n"
                             "\tunsigned index;\n"
                             "\tprintf(\" \");\n"
                             "\tfor (index = 0; index < VN_DISPLAY_BUFFER_SIZE; ++index)\n"
                             "\t\tprintf(\"%02x\", displayBuf[index]);\n"
                             "\tvn_display_set_changed(0U);\n"
                             "}\n\n";
    extension.afterPeriod = "\t\tprint_frame();\n";
    extension.columns = 1;
    return extension;
}

bool lit(const std::string& hex, int x, int y) {
    const std::size_t index = static_cast<std::size_t>((y / 8) * frameWidth + x);
    const int byte = std::stoi(hex.substr(2 * index, 2), nullptr, 16);
    return (byte >> (y % 8) & 1) != 0;
}

// Nothing when the frames agree; otherwise a picture of the frame: '#' lit
// in both, 'S' lit only in the simulation, 'C' lit only by the generated code.
std::string frameDifference(const std::string& simulated, const std::string& generated) {
    if (simulated == generated)
        return "";
    if (simulated.size() != 2 * frameBytes || generated.size() != 2 * frameBytes)
        return "frames of " + std::to_string(simulated.size() / 2) + " and " +
               std::to_string(generated.size() / 2) + " bytes";
    std::ostringstream picture;
    picture << "'#' lit in both, 'S' only in the simulation, 'C' only by the generated code:\n";
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const bool bySimulation = lit(simulated, x, y);
            const bool byCode = lit(generated, x, y);
            picture << (bySimulation && byCode ? '#' : bySimulation ? 'S' : byCode ? 'C' : '.');
        }
        picture << "\n";
    }
    return picture.str();
}

class DisplayBlocks : public Differential {
protected:
    static void SetUpTestSuite() {
        Differential::SetUpTestSuite();
        forms = std::make_unique<StepCodeForms>();
    }

    static void TearDownTestSuite() {
        forms.reset();
        Differential::TearDownTestSuite();
    }

    std::size_t add(Block block) {
        graph.blocks.push_back(std::move(block));
        return graph.blocks.size() - 1;
    }

    // A block of `unitId` whose unconnected inputs hold the value texts given.
    std::size_t add(const std::string& unitId, const NamedTexts& values = {}) {
        return add(Block{unitId, {}, values});
    }

    // Feeds the input from the output of the block at `from`.
    void connect(std::size_t from, std::size_t to, const std::string& input, const std::string& output = "") {
        graph.edges.push_back({from, to, input, 1, 1, 0, output});
    }

    // The frames of the engine and of the generated program, in both forms
    // of the step code, agree after each of `periods` periods; the generated
    // sources compile for the board.
    void expectSameFrames(unsigned periods) {
        SCOPED_TRACE(describe(graph));
        const auto project = boardProjectOf(boardProjectText(graph), describe(graph));
        const Trace engine = simulate(project, graph, periods, {frameOfBoard(*project)});
        ASSERT_EQ(engine.size(), periods);
        const fs::path directory = testing_support::currentTestOutputDir("display");
        fs::remove_all(directory);
        for (const StepForm form : {StepForm::Expanded, StepForm::Called}) {
            const bool called = form == StepForm::Called;
            const fs::path tree = directory / (called ? "called" : "expanded");
            forms->use(form, graph);
            try {
                const BufferTrace generated =
                    runGenerated(project, graph, tree, called ? "dt_" : "", periods, frameOfRuntime());
                ASSERT_EQ(generated.extensionValues.size(), periods);
                for (unsigned period = 0; period < periods; ++period)
                    EXPECT_EQ(frameDifference(engine[period].back(), generated.extensionValues[period][0]),
                              "")
                        << "period " << period + 1 << ", step code " << (called ? "called" : "expanded");
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
                continue;
            }
            if (testing_support::programInstalled("arm-none-eabi-gcc"))
                EXPECT_EQ(boardCompileErrors(tree), "");
            else
                ADD_FAILURE() << "arm-none-eabi-gcc is not installed";
        }
        forms->use(StepForm::Expanded, graph);
    }

    Graph graph;
    static std::unique_ptr<StepCodeForms> forms;
};

std::unique_ptr<StepCodeForms> DisplayBlocks::forms;

// The text of a format of up to 8 characters as the value of one text part.
std::string textPart(const std::string& characters) {
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < characters.size() && index < 8; ++index)
        value |= std::uint64_t(static_cast<unsigned char>(characters[index])) << (8 * index);
    return std::to_string(value);
}

// Shapes at fixed places: inside the display, across its edges and beyond
// them, outlines and filled, with text, values and line feeds.
TEST_F(DisplayBlocks, ShapesDrawTheSimulatedFrame) {
    using namespace display_units;
    add(pixel, {{"x", "63"}, {"y", "47"}});
    add(pixel, {{"x", "64"}, {"y", "0"}});
    add(pixel, {{"x", "-1"}, {"y", "5"}});
    add(line, {{"x1", "0"}, {"y1", "0"}, {"x2", "5"}, {"y2", "2"}});
    add(line, {{"x1", "10"}, {"y1", "10"}, {"x2", "-5"}, {"y2", "10"}});
    add(line, {{"x1", "-20"}, {"y1", "45"}, {"x2", "90"}, {"y2", "-3"}});
    add(line, {{"x1", "70"}, {"y1", "5"}, {"x2", "80"}, {"y2", "5"}});
    add(rect, {{"left", "2"}, {"top", "3"}, {"width", "4"}, {"height", "2"}});
    add(rect, {{"left", "-2"}, {"top", "30"}, {"width", "5"}, {"height", "16"}});
    add(rect, {{"left", "50"}, {"top", "37"}, {"width", "20"}, {"height", "20"}, {"fill", "true"}});
    add(rect, {{"left", "-100"}, {"top", "46"}, {"width", "200"}, {"height", "1"}, {"fill", "true"}});
    add(rect, {{"left", "0"}, {"top", "0"}, {"width", "64"}, {"height", "48"}});
    add(circle, {{"x", "10"}, {"y", "20"}, {"radius", "3"}});
    add(circle, {{"x", "20"}, {"y", "20"}, {"radius", "3"}, {"fill", "true"}});
    add(circle, {{"x", "58"}, {"y", "6"}, {"radius", "12"}, {"fill", "true"}});
    add(circle, {{"x", "32"}, {"y", "24"}, {"radius", "30"}});
    add(circle, {{"x", "40"}, {"y", "40"}, {"radius", "0"}});
    add(segment, {{"x", "20"},
                  {"y", "34"},
                  {"radius", "10"},
                  {"startAng", "0"},
                  {"endAng", "90"},
                  {"drawLines", "true"}});
    add(segment, {{"x", "44"}, {"y", "24"}, {"radius", "9"}, {"startAng", "200"}, {"endAng", "30"}});
    add(segment, {{"x", "8"},
                  {"y", "40"},
                  {"radius", "6"},
                  {"startAng", "-30"},
                  {"endAng", "400"},
                  {"drawLines", "true"}});
    add(text, {{"x", "1"}, {"y", "11"}, {"textPart0", textPart("T=%d")}, {"val1", "42"}});
    add(text, {{"x", "30"},
               {"y", "2"},
               {"spacing", "0"},
               {"inverse", "true"},
               {"textPart0", textPart("%-4x|\n%+05")},
               {"textPart1", textPart("d%c")},
               {"val1", "-255"},
               {"val2", "-7"},
               {"val3", "196"}});
    add(text, {{"x", "40"}, {"y", "44"}, {"textPart0", textPart("cut off")}});
    add(pixel, {{"enable", "false"}, {"x", "30"}, {"y", "30"}});
    // Dark drawings on the filled rectangle, which comes before them in the schedule.
    add(pixel, {{"x", "51"}, {"y", "38"}, {"inverse", "true"}});
    add(line, {{"x1", "50"}, {"y1", "47"}, {"x2", "63"}, {"y2", "38"}, {"inverse", "true"}});
    add(rect, {{"left", "52"}, {"top", "39"}, {"width", "6"}, {"height", "5"}, {"inverse", "true"}});
    add(circle, {{"x", "60"}, {"y", "44"}, {"radius", "2"}, {"fill", "true"}, {"inverse", "true"}});
    add(segment, {{"x", "58"}, {"y", "41"}, {"radius", "4"}, {"endAng", "180"}, {"inverse", "true"}});
    expectSameFrames(2);
}

// Arcs whose ends lie on the flat top and bottom runs of the circle and on
// its steep sides, where only one coordinate tells on which side of an end a
// pixel lies.
TEST_F(DisplayBlocks, CircleSegmentsEndWhereTheirAnglesSay) {
    using namespace display_units;
    add(segment, {{"x", "16"}, {"y", "14"}, {"radius", "12"}, {"startAng", "90"}, {"endAng", "300"}});
    add(segment, {{"x", "47"}, {"y", "14"}, {"radius", "12"}, {"startAng", "265"}, {"endAng", "95"}});
    add(segment, {{"x", "16"}, {"y", "35"}, {"radius", "11"}, {"startAng", "3"}, {"endAng", "178"}});
    add(segment, {{"x", "47"}, {"y", "35"}, {"radius", "11"}, {"startAng", "184"}, {"endAng", "-4"}});
    expectSameFrames(1);
}

// Shapes that move with the periods leave no trace in the next frame, and
// cross the display's edges. The views of the PC beside them draw nothing.
TEST_F(DisplayBlocks, MovingShapesStartEachFrameDark) {
    using namespace display_units;
    const std::size_t step = add(constant("float", "7"));
    const std::size_t counter = add(summation, {});
    connect(step, counter, "in");
    const std::size_t coordinate = add(Block{units::typeCast, {{"S", "float"}, {"D", "int8"}}});
    connect(counter, coordinate, "source");
    const std::size_t value = add(Block{units::typeCast, {{"S", "float"}, {"D", "int32"}}});
    connect(counter, value, "source");
    connect(coordinate, add(circle, {{"y", "24"}, {"radius", "9"}}), "x");
    connect(coordinate, add(pixel, {{"x", "5"}}), "y");
    connect(coordinate, add(line, {{"x1", "0"}, {"y1", "0"}, {"y2", "47"}}), "x2");
    connect(coordinate, add(rect, {{"left", "30"}, {"width", "10"}, {"height", "10"}, {"fill", "true"}}),
            "top");
    const std::size_t writer = add(text, {{"x", "2"}, {"y", "20"}, {"textPart0", textPart("%d")}});
    connect(value, writer, "val1");
    connect(counter, add(Block{valueView, {{"T", "float"}}}), "value");
    const std::size_t wide = add(Block{units::typeCast, {{"S", "float"}, {"D", "double"}}});
    connect(counter, wide, "source");
    connect(wide, add(intervalView), "val");
    connect(wide, add(scope), "ch3");
    add(display);
    expectSameFrames(12);
}

// The board's own tool chain, with the ARM compiler, in place of the PC's for
// as long as it lives.
class BoardToolChain {
public:
    BoardToolChain() {
        using orvogen::gen::build::ToolChainRegistry;
        ToolChainRegistry::init();
        ToolChainRegistry::loadToolChains(testing_support::stagedDataDir() / "toolchains");
        ToolChainRegistry::setCurrent(util::XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
        toolChain = ToolChainRegistry::singleton().getCurrent();
    }
    ~BoardToolChain() { testing_support::useHostToolChain(); }
    BoardToolChain(const BoardToolChain&) = delete;
    BoardToolChain& operator=(const BoardToolChain&) = delete;

    std::shared_ptr<orvogen::gen::build::ToolChain> toolChain;
};

// The build runner's log when the project does not build into an image.
std::string imageBuildFailure(const std::shared_ptr<orvogen::model::Project>& project, const fs::path& out) {
    const BoardToolChain board;
    if (!board.toolChain)
        return "the board's tool chain did not load";
    project->setPlatform(util::XmlString("st-cortex-m3-TrenvikVesk"));
    project->setToolChain(util::XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
    fs::remove_all(out);
    orvogen::gen::StandardGenerator(out, orvogen::gen::ServiceLevel::none, 2,
                                    testing_support::allReportSections(), "")
        .visitProject(project);
    const auto compiler = orvogen::gen::build::CMakeCompiler::create(
        board.toolChain, out, QStandardPaths::findExecutable("cmake").toStdString());
    compiler->setTimeLimit(std::chrono::minutes(3));
    orvoutil::TextLog log;
    if (compiler->generateMakefile(log) && compiler->compile(log, nullptr) && fs::exists(out / "build/image"))
        return "";
    return log.text().empty() ? "no image" : log.text();
}

// The code of every block type of the group links with the runtime into a
// board image: a chart whose one step runs the blocks for a period, built by
// the project's build list with the board's tool chain.
TEST_F(DisplayBlocks, TheirCodeLinksIntoABoardImage) {
    using namespace display_units;
    for (const char* program : {"cmake", "make", "arm-none-eabi-gcc"})
        ASSERT_TRUE(testing_support::programInstalled(program)) << program;
    const std::size_t number = add(constant("float", "3"));
    for (const std::string& drawer : {display, pixel, line, rect, circle, segment, text})
        add(drawer);
    connect(number, add(Block{valueView, {{"T", "float"}}}), "value");
    const std::size_t wide = add(Block{units::typeCast, {{"S", "float"}, {"D", "double"}}});
    connect(number, wide, "source");
    connect(wide, add(intervalView), "val");
    connect(wide, add(scope), "ch0");
    std::string text = boardProjectText(graph);
    const std::string noChart = "<md:sfcs/>";
    text.replace(text.find(noChart), noChart.size(),
                 "<md:sfcs><md:sfc md:id=\"sfcmodel_main\"><md:sfcSequence>"
                 "<md:sfcSimple md:id=\"sfcitem_draw\" md:sdfModel=\"sdfmodel_main\" md:name=\"draw\">"
                 "<md:timeslice md:sec=\"0\" md:nsec=\"10000000\"/></md:sfcSimple>"
                 "</md:sfcSequence></md:sfc></md:sfcs>");
    util::XmlSerializer serializer;
    const auto document = project_file::parseText(serializer, text);
    ASSERT_TRUE(document);
    EXPECT_EQ(
        imageBuildFailure(project_file::read(*document), testing_support::currentTestOutputDir("display")),
        "");
}

} // namespace

} // namespace differential
