// The board's I/O blocks: their generated code, built for the PC against the
// runtime's host build, reads and drives the fake registers of the board. What
// a block computes from what it reads equals what the engine computes from the
// value its dialog sets, and what it writes lands in the registers that
// drive the pins and the PWM timer.

#include "DifferentialFixture.h"

#include <string>
#include <vector>

namespace {

using namespace differential;

const std::string ioBoardDevice = "Trenvik Vesk";
const std::vector<StepForm> ioBothForms{StepForm::Expanded, StepForm::Called};
constexpr unsigned ioPeriods = 3;

// The program on the board's runtime built for the PC, with the fake
// hardware's definitions and the statements around the subprogram's start
// and after each step.
HarnessExtension onHostBoard(std::string definitions, std::string beforeStart, std::string afterStart,
                             std::string afterStep) {
    return {.declarations = std::move(definitions),
            .beforeStart = std::move(beforeStart),
            .afterStart = std::move(afterStart),
            .afterStep = std::move(afterStep),
            .boardRuntime = true};
}

// A block of the board; `values` also hold its configuration: the pin,
// channel or timer it uses.
Block ioBlock(const std::string& unitId, NamedTexts values = {}) {
    return {unitId, {}, std::move(values), ioBoardDevice};
}

// Adds the block and a constant behind each of its outputs, so that every
// output has a buffer to compare.
void addIoObserved(Graph& graph, const Block& block) {
    const std::size_t index = graph.blocks.size();
    graph.blocks.push_back(block);
    for (const ConnectorShape& output : shapeOf(block.unitId).outputs) {
        graph.edges.push_back({index, graph.blocks.size(), "value", 1, 1, 0, output.name});
        graph.blocks.push_back(constant(dataType(block, output)));
    }
}

// Adds the block with a constant feeding each of the named inputs its value.
void addIoFed(Graph& graph, const Block& block, const NamedTexts& inputs) {
    const std::size_t index = graph.blocks.size();
    graph.blocks.push_back(block);
    const BlockShape shape = shapeOf(block.unitId);
    for (const auto& [input, value] : inputs)
        for (const ConnectorShape& connector : shape.inputs)
            if (connector.name == input) {
                graph.edges.push_back({graph.blocks.size(), index, input});
                graph.blocks.push_back(constant(dataType(block, connector), value));
            }
}

// The fake converter 1: a calibration ends at once, a conversion with the
// count that `board_counts` holds for the selected channel.
const std::string ioConverter = R"(#include "stm32f1/adc.h"
#include "vn/host.h"

static uint16_t board_counts[18];

static void board_written(volatile uint32_t* reg) {
	if (reg != &ADC_CR2(ADC1_BASE))
		return;
	if (ADC_CR2(ADC1_BASE) & ADC_CR2_SWSTART) {
		ADC_DR(ADC1_BASE) = board_counts[ADC_SQR3(ADC1_BASE) & ADC_SQR3_SQ1_MASK];
		ADC_SR(ADC1_BASE) |= ADC_SR_EOC;
	}
	ADC_CR2(ADC1_BASE) &= ~(ADC_CR2_RSTCAL | ADC_CR2_CAL | ADC_CR2_SWSTART);
}
)";

// Fake GPIO ports: a write to BSRR sets and resets output register bits.
const std::string ioPorts = R"(#include "stm32f1/gpio.h"
#include "vn/host.h"

static void board_written(volatile uint32_t* reg) {
	const uintptr_t bases[] = {GPIOA_BASE, GPIOB_BASE, GPIOC_BASE, GPIOD_BASE, GPIOE_BASE};
	unsigned port;
	for (port = 0; port < 5U; ++port)
		if (reg == &GPIO_BSRR(bases[port]))
			GPIO_ODR(bases[port]) = (GPIO_ODR(bases[port]) & ~(GPIO_BSRR(bases[port]) >> 16)) |
				(GPIO_BSRR(bases[port]) & 0xFFFFU);
}
)";

// Ends the program with a message when a register does not hold the value.
const std::string ioExpect = R"(#include "stm32f1/gpio.h"
#include "stm32f1/tim.h"

#define BOARD_EXPECT(reg, value) \
	if ((uint32_t)(reg) != (uint32_t)(value)) { \
		fprintf(stderr, "%s holds 0x%lx, not 0x%lx\n", #reg, (unsigned long)(reg), (unsigned long)(value)); \
		return 1; \
	}
)";

class BoardIoBlocks : public Differential {};

// The analog input and the temperature sensor turn the count of their channel
// into volts and degrees as the simulation turns the count of "raw_in_sim":
// the full scale, zero and ordinary counts, each block on a channel of its
// own, which the fake converter tells apart.
TEST_F(BoardIoBlocks, ConvertersTurnTheirChannelsCountIntoTheSimulationsValues) {
    struct Reading {
        Block block;
        int channel;
        int count;
    };
    const std::vector<Reading> readings{
        {ioBlock("ZEB GmbH Analog Input", {{"raw_in_sim", "4095"}}), 1, 4095},
        {ioBlock("ZEB GmbH Analog Input", {{"raw_in_sim", "0"}, {"channel", "2"}}), 2, 0},
        {ioBlock("ZEB GmbH Analog Input", {{"raw_in_sim", "620"}, {"channel", "9"}}), 9, 620},
        {ioBlock("ZEB GmbH Analog Input", {{"raw_in_sim", "1"}, {"channel", "11"}}), 11, 1},
        {ioBlock("ZEB GmbH Analog Input", {{"raw_in_sim", "2048"}, {"channel", "12"}}), 12, 2048},
        {ioBlock("ZEB GmbH Temperature Sensor", {{"raw_in_sim", "620"}}), 16, 620},
    };
    Graph graph;
    HarnessExtension board = onHostBoard(ioConverter, "", "", "");
    for (const Reading& reading : readings) {
        addIoObserved(graph, reading.block);
        board.beforeStart += "\tboard_counts[" + std::to_string(reading.channel) +
                             "] = " + std::to_string(reading.count) + ";\n";
    }
    board.beforeStart += "\tvn_host_writeHandler = board_written;\n";
    expectSameValues(graph, ioPeriods, ioBothForms, "", board);
    expectBoardCompiles();
}

// The text of each period's value of the block's output in a run.
std::vector<std::string> ioValuesOf(const Graph& graph, const BufferTrace& trace, std::size_t block,
                                    const std::string& output) {
    const std::vector<Output> outputs = outputsOf(graph);
    std::vector<std::string> values;
    for (std::size_t buffer = 0; buffer < trace.names.size(); ++buffer) {
        const Output& producer = outputs[trace.producers[buffer]];
        if (producer.block == block && producer.name == output)
            for (const auto& period : trace.values)
                values.push_back(period[buffer]);
    }
    return values;
}

// Input captures start at their first step on the channel that "timer" and
// "channel" name, and report 65535 before two edges. The simulation has its
// own value (its dialog's, 8000 in a new block).
TEST_F(BoardIoBlocks, InputCapturesStartOnTheirChannels) {
    Graph graph;
    addIoObserved(graph, ioBlock("ZEB GmbH Input Capture"));
    addIoObserved(graph, ioBlock("ZEB GmbH Input Capture", {{"timer", "3"}, {"channel", "4"}}));
    addIoObserved(graph, ioBlock("ZEB GmbH Input Capture", {{"timer", "2"}, {"channel", "3"}}));
    const HarnessExtension board =
        onHostBoard(ioExpect, "", "",
                    "\t\tBOARD_EXPECT(TIM_CCER(TIM1_BASE), TIM_CCER_CCE(1))\n"
                    "\t\tBOARD_EXPECT(TIM_CCER(TIM3_BASE), TIM_CCER_CCE(4))\n"
                    "\t\tBOARD_EXPECT(TIM_CCER(TIM2_BASE), TIM_CCER_CCE(3))\n"
                    "\t\tBOARD_EXPECT(AFIO_MAPR & AFIO_MAPR_TIM1_REMAP_MASK, AFIO_MAPR_TIM1_REMAP_FULL)\n");
    const BufferTrace trace = runOnHostBoard(graph, ioPeriods, board);
    const std::vector<std::string> noCapture(ioPeriods, "65535");
    for (std::size_t block : {0, 2, 4})
        EXPECT_EQ(ioValuesOf(graph, trace, block, "interval"), noCapture) << "block " << block;
    expectBoardCompiles();
}

// Once two edges have come, the input capture reports the runtime's measure
// of the time between them in microseconds. Timer 1 ticks every 500 us at
// 17999 + 1 counts: three ticks from count 100 to count 9100 are two whole
// ticks, 1 us and 26999 / 17999 of a tick.
TEST_F(BoardIoBlocks, AnInputCaptureReportsTheTimeBetweenTheLastTwoEdges) {
    Graph graph;
    addIoObserved(graph, ioBlock("ZEB GmbH Input Capture"));
    const HarnessExtension board = onHostBoard("#include \"vn/timer/timer.h\"\n", "", "",
                                               "\t\tvn_timer1.capture[0].previous = 100;\n"
                                               "\t\tvn_timer1.capture[0].latest = 9100;\n"
                                               "\t\tvn_timer1.capture[0].ticksBetween = 3;\n");
    const BufferTrace trace = runOnHostBoard(graph, ioPeriods, board);
    EXPECT_EQ(ioValuesOf(graph, trace, 0, "interval"), (std::vector<std::string>{"65535", "1751", "1751"}));
}

// Pin writers drive the output register bit of their pin, the port writer the
// whole output register of its port; pin readers read the input register bit
// of theirs. Every step makes the pins outputs and inputs first.
TEST_F(BoardIoBlocks, PinsAndPortsReadAndDriveTheirRegisters) {
    Graph graph;
    addIoFed(graph, ioBlock("ZEB GmbH Port Pin Writer"), {{"out", "true"}});
    addIoFed(graph, ioBlock("ZEB GmbH Port Pin Writer", {{"port", "2"}, {"pin", "8"}}), {{"out", "false"}});
    addIoFed(graph, ioBlock("ZEB GmbH Port Writer"), {{"out", "42435"}});
    addIoObserved(graph, ioBlock("ZEB GmbH Port Pin Reader", {{"in_sim", "true"}}));
    addIoObserved(graph,
                  ioBlock("ZEB GmbH Port Pin Reader", {{"in_sim", "false"}, {"port", "3"}, {"pin", "2"}}));
    const HarnessExtension board = onHostBoard(ioPorts + ioExpect,
                                               "\tGPIO_ODR(GPIOC_BASE) = 0xFFFFU;\n"
                                               "\tGPIO_IDR(GPIOA_BASE) = 1U << 8;\n"
                                               "\tGPIO_IDR(GPIOD_BASE) = 0xFFFBU;\n"
                                               "\tvn_host_writeHandler = board_written;\n",
                                               "",
                                               // Push-pull outputs at 50 MHz, floating inputs, the
                                               // port's pins all outputs.
                                               "\t\tBOARD_EXPECT(GPIO_CRL(GPIOA_BASE) >> 16 & 0xFU, 0x3U)\n"
                                               "\t\tBOARD_EXPECT(GPIO_CRH(GPIOC_BASE) & 0xFU, 0x3U)\n"
                                               "\t\tBOARD_EXPECT(GPIO_CRH(GPIOA_BASE) & 0xFU, 0x4U)\n"
                                               "\t\tBOARD_EXPECT(GPIO_CRL(GPIOD_BASE) >> 8 & 0xFU, 0x4U)\n"
                                               "\t\tBOARD_EXPECT(GPIO_CRL(GPIOE_BASE), 0x33333333U)\n"
                                               "\t\tBOARD_EXPECT(GPIO_CRH(GPIOE_BASE), 0x33333333U)\n"
                                               "\t\tBOARD_EXPECT(GPIO_ODR(GPIOA_BASE), 1U << 4)\n"
                                               "\t\tBOARD_EXPECT(GPIO_ODR(GPIOC_BASE), 0xFEFFU)\n"
                                               "\t\tBOARD_EXPECT(GPIO_ODR(GPIOE_BASE), 0xA5C3U)\n");
    expectSameValues(graph, ioPeriods, ioBothForms, "", board);
    expectBoardCompiles();
}

// The port reader reads the input register of its port, port E by default,
// whose pins become inputs with pull-down; the simulation has no port and
// reads 0.
TEST_F(BoardIoBlocks, ThePortReaderReadsTheInputRegisterOfItsPort) {
    Graph graph;
    addIoObserved(graph, ioBlock("ZEB GmbH Port Reader"));
    const HarnessExtension board = onHostBoard(ioExpect,
                                               "\tGPIO_IDR(GPIOA_BASE) = GPIO_IDR(GPIOD_BASE) = 0xFFFFU;\n"
                                               "\tGPIO_IDR(GPIOE_BASE) = 0x1234U;\n",
                                               "",
                                               "\t\tBOARD_EXPECT(GPIO_CRL(GPIOE_BASE), 0x88888888U)\n"
                                               "\t\tBOARD_EXPECT(GPIO_CRH(GPIOE_BASE), 0x88888888U)\n");
    const BufferTrace trace = runOnHostBoard(graph, ioPeriods, board);
    EXPECT_EQ(ioValuesOf(graph, trace, 0, "in"), (std::vector<std::string>{"4660", "4660", "4660"}));
}

// The PWM generator sets timer 4 up for PWM on its channel's pin and writes
// the period and the duty cycle into its registers as counts of the 36 MHz
// clock: the smallest prescaler that fits, the auto-reload value and the
// compare value of the share; a duty cycle outside 0 to 100 is limited, a
// period beyond the timer's range takes the longest.
TEST_F(BoardIoBlocks, ThePwmGeneratorWritesPeriodAndDutyCycleIntoTimer4) {
    struct Setting {
        const char* period;
        const char* duty;
        const char* channel;
        unsigned prescaler;
        unsigned autoReload;
        unsigned compare;
    };
    // 20000 us are 720000 counts: prescaler 11 leaves 65454 per period.
    const std::vector<Setting> settings{{"20000", "25", "1", 11, 65453, 16363},
                                        {"1000", "150", "4", 1, 35999, 36000},
                                        {"0", "50", "2", 1, 0, 0},
                                        {"4294967295", "-10", "3", 65536, 65535, 0}};
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.period + std::string(" us, ") + setting.duty + " %");
        Graph graph;
        addIoFed(graph, ioBlock("HNT PWM Generator", {{"channel", setting.channel}}),
                 {{"period", setting.period}, {"duty_cycle", setting.duty}});
        const std::string channel = setting.channel;
        const std::string mode = channel == "1" || channel == "3" ? "0x68U" : "0x6800U";
        const std::string modeRegister = channel == "1" || channel == "2" ? "TIM_CCMR1" : "TIM_CCMR2";
        // PB6 to PB9: the pin's field of CRL or CRH.
        const int pin = 5 + std::stoi(channel);
        const std::string pinField = std::string(pin < 8 ? "GPIO_CRL" : "GPIO_CRH") + "(GPIOB_BASE) >> " +
                                     std::to_string(4 * (pin % 8));
        const HarnessExtension board = onHostBoard(
            ioExpect, "", "",
            "\t\tBOARD_EXPECT(" + modeRegister + "(TIM4_BASE), " + mode + ")\n" +
                "\t\tBOARD_EXPECT(TIM_CCER(TIM4_BASE), TIM_CCER_CCE(" + channel + "))\n" +
                "\t\tBOARD_EXPECT(TIM_CR1(TIM4_BASE), TIM_CR1_ARPE | TIM_CR1_CEN)\n" +
                "\t\tBOARD_EXPECT(TIM_EGR(TIM4_BASE), TIM_EGR_UG)\n" + "\t\tBOARD_EXPECT(" + pinField +
                " & 0xFU, 0xBU)\n" + "\t\tBOARD_EXPECT(TIM_PSC(TIM4_BASE), " +
                std::to_string(setting.prescaler - 1) + "U)\n\t\tBOARD_EXPECT(TIM_ARR(TIM4_BASE), " +
                std::to_string(setting.autoReload) + "U)\n\t\tBOARD_EXPECT(TIM_CCR(TIM4_BASE, " + channel +
                "), " + std::to_string(setting.compare) + "U)\n");
        expectSameValues(graph, 1, ioBothForms, "", board);
    }
    expectBoardCompiles();
}

// The protocol block packs and unpacks its bytes as the simulation does,
// active or not; an input above 1 sets the bits above its own too.
TEST_F(BoardIoBlocks, TheLumbrelVeskProtocolBlockPacksAndUnpacksItsBytes) {
    const std::vector<NamedTexts> rows{
        {{"in1", "true"}, {"in4", "true"}, {"in8", "true"}, {"output", "165"}},
        {{"active", "false"}, {"in2", "true"}, {"output", "255"}},
    };
    for (const NamedTexts& values : rows) {
        Graph graph;
        Block block{"ZEB GmbH Lumbrel Vesk Protocol", {}, values, ioBoardDevice, "Trenvik Vesk Lumbrel Vesk"};
        addIoObserved(graph, block);
        expectSameValues(graph, ioPeriods, ioBothForms);
    }
    expectBoardCompiles();
}

// The service interface passes its default value on as the simulation does,
// whatever its type: the extremes of integers, a negative zero, a large real,
// a Boolean.
TEST_F(BoardIoBlocks, TheServiceInterfacePassesItsDefaultValueOn) {
    const std::vector<std::pair<const char*, const char*>> defaults{{"int16", "-32768"},
                                                                    {"uint64", "18446744073709551615"},
                                                                    {"double", "-0"},
                                                                    {"float", "3.4028235e38"},
                                                                    {"bool", "true"}};
    Graph graph;
    for (const auto& [type, value] : defaults)
        addIoObserved(graph, {"HNT Service Interface", {{"T", type}}, {{"default_value", value}}});
    expectSameValues(graph, ioPeriods, ioBothForms);
    expectBoardCompiles();
}

} // namespace
