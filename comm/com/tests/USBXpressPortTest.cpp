/*
 * Checks the USBXpress port against a backend whose boards are simulated with pseudo-terminals. A
 * test adds boards, makes a port through the shared fixture and compares what the port did with
 * the state the board reports. Three tables cover which bridge is chosen by name, which line
 * settings reach the terminal and which texts a refused operation throws. Single tests then cover
 * errors kept for a later request, the latch pins, product strings, time-outs, device lists and
 * version numbers. Opening by name and opening by index differ in when they report a failure, and
 * several tests rely on that.
 */
#include "USBXpressTestPort.h"

#include <cstring>
#include <optional>

namespace {

using namespace usbxpress_testing;
using orvocom::com::USBXpressPtyBackend;
using orvocom::com::USBXpressPtyLine;
using orvocom::com::USBXpressPtyOperation;

// Which bridge a port takes among boards with these product strings.
struct MatchCase {
    // Becomes the suffix of the test's name, so it must be unique in its table and made of letters
    // and digits.
    const char* title;
    std::vector<std::string> products;
    const char* name;
    nameMatchingMode_t mode;
    // Index of a board that refuses to open, or empty when they all can be opened.
    std::optional<std::size_t> refusedToOpen;
    // Index of the board the port must end up on, or empty when none matches and the port stays
    // closed.
    std::optional<std::size_t> taken;
};

// Adds a parameter to the shared fixture through WithParamInterface, which leaves the fixture
// itself usable for the plain tests further down.
class USBXpressMatching : public USBXpressTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(USBXpressMatching, OpensTheFirstBridgeWhoseProductStringMatches) {
    const MatchCase& match = GetParam();
    // The boards are kept so that each can be asked afterwards whether it is open.
    std::vector<std::shared_ptr<orvocom::com::USBXpressPtyBoard>> boards;
    for (const std::string& product : match.products)
        boards.push_back(backend->addBoard(product));
    // Refused before the search begins, so the search meets the board and has to go on to the
    // next.
    if (match.refusedToOpen)
        boards[*match.refusedToOpen]->refuse(USBXpressPtyOperation::Open);
    auto port = makePort(match.name, match.mode);
    // A search that finds nothing does not throw here; the closed port is the sign of it.
    port->open();
    EXPECT_EQ(port->isConnected(), match.taken.has_value());
    // An empty optional equals no index, so when no board should be taken this expects each of
    // them to be closed.
    for (std::size_t index = 0; index < boards.size(); ++index)
        EXPECT_EQ(boards[index]->isOpen(), match.taken == index) << "board " << index;
}

// An empty name takes the first bridge even in exact mode. With the name "Trenvik Vesk", prefix
// mode accepts "Trenvik Vesk {3C5E}", while exact mode passes over it at index 0 and takes index
// 1. A product string shorter than the name, such as "Trenvik", matches in neither direction, so
// that case takes none.
INSTANTIATE_TEST_SUITE_P(
    Cases, USBXpressMatching,
    ::testing::Values(
        MatchCase{"EmptyNameTakesTheFirst", {"Other", "Trenvik Vesk"}, "", NAME_MATCH_EXACT, {}, 0},
        MatchCase{"PrefixMatchesALongerString",
                  {"Other", "Trenvik Vesk {3C5E}"},
                  "Trenvik Vesk",
                  NAME_MATCH_PREFIX,
                  {},
                  1},
        MatchCase{"PrefixMatchesTheWholeString", {"Trenvik Vesk"}, "Trenvik Vesk", NAME_MATCH_PREFIX, {}, 0},
        MatchCase{"ExactSkipsALongerString",
                  {"Trenvik Vesk {3C5E}", "Trenvik Vesk"},
                  "Trenvik Vesk",
                  NAME_MATCH_EXACT,
                  {},
                  1},
        MatchCase{"AShorterStringNeverMatches", {"Trenvik"}, "Trenvik Vesk", NAME_MATCH_PREFIX, {}, {}},
        MatchCase{"AnUnopenableBridgeIsSkipped",
                  {"Trenvik Vesk 1", "Trenvik Vesk 2"},
                  "Trenvik Vesk",
                  NAME_MATCH_PREFIX,
                  0,
                  1}),
    [](const auto& info) { return std::string(info.param.title); });

// The line a port's settings give, as the kernel holds the terminal's record.
struct LineCase {
    const char* title;
    baudRate_t baudRate;
    // Counts just with BAUD_CUSTOM: the unknown setting 15 comes with 115200 here and still gives
    // 19200.
    std::uint32_t customBaudRate;
    dataBits_t dataBits;
    parityMode_t parity;
    stopBits_t stopBits;
    flowControl_t flowControl;
    // Expected state in the order baud, line control, stop bits, hardware handshake, XON/XOFF. The
    // stop bits appear twice: as a code within the line control word and as a plain number.
    USBXpressPtyLine line;
};

class USBXpressLine : public USBXpressTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(USBXpressLine, ReachesTheTerminal) {
    const LineCase& expected = GetParam();
    auto board = backend->addBoard("Trenvik Vesk");
    // The settings are handed over at creation and reach the board with the open below.
    auto port = makePort("Trenvik Vesk", NAME_MATCH_PREFIX, expected.baudRate, expected.customBaudRate,
                         expected.dataBits, expected.flowControl, expected.parity, expected.stopBits);
    port->open();
    // Stops here if the open failed, since the line of an unopened terminal would say nothing
    // about the settings.
    ASSERT_TRUE(port->isConnected());
    // One snapshot serves all the comparisons, so they describe the same moment.
    const USBXpressPtyLine line = board->line();
    EXPECT_EQ(line.baud, expected.line.baud);
    EXPECT_EQ(line.lineControl, expected.line.lineControl);
    EXPECT_EQ(line.stopBits, expected.line.stopBits);
    EXPECT_EQ(line.hardwareHandshake, expected.line.hardwareHandshake);
    EXPECT_EQ(line.xonXoff, expected.line.xonXoff);
}

// The line control word holds the data bits in its upper byte, the parity in bits 4 to 7 and the
// stop bits in bits 0 to 3. Seven bits, even parity and two stop bits give 0x0722; five bits, odd
// parity and one stop bit give 0x0510, where one stop bit is coded as 0. Settings that can't be
// used fall back: 110 baud becomes 300, a custom rate of 0 or an unknown rate becomes 19200, and
// unknown data bits become eight.
INSTANTIATE_TEST_SUITE_P(Cases, USBXpressLine,
                         ::testing::Values(LineCase{"The110SettingGives300",
                                                    BAUD_110,
                                                    0,
                                                    DATA_BITS_8,
                                                    PARITY_NONE,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_NONE,
                                                    {300, 0x0800, 1, false, false}},
                                           LineCase{"TableRate14400",
                                                    BAUD_14400,
                                                    0,
                                                    DATA_BITS_8,
                                                    PARITY_NONE,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_NONE,
                                                    {14400, 0x0800, 1, false, false}},
                                           LineCase{"TableRate256000",
                                                    BAUD_256000,
                                                    0,
                                                    DATA_BITS_8,
                                                    PARITY_NONE,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_NONE,
                                                    {256000, 0x0800, 1, false, false}},
                                           LineCase{"CustomRate",
                                                    BAUD_CUSTOM,
                                                    115200,
                                                    DATA_BITS_8,
                                                    PARITY_NONE,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_NONE,
                                                    {115200, 0x0800, 1, false, false}},
                                           LineCase{"CustomWithoutARateGives19200",
                                                    BAUD_CUSTOM,
                                                    0,
                                                    DATA_BITS_8,
                                                    PARITY_NONE,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_NONE,
                                                    {19200, 0x0800, 1, false, false}},
                                           LineCase{"UnknownSettingGives19200",
                                                    static_cast<baudRate_t>(15),
                                                    115200,
                                                    DATA_BITS_8,
                                                    PARITY_NONE,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_NONE,
                                                    {19200, 0x0800, 1, false, false}},
                                           LineCase{"SevenEvenTwo",
                                                    BAUD_9600,
                                                    0,
                                                    DATA_BITS_7,
                                                    PARITY_EVEN,
                                                    STOP_BITS_TWO,
                                                    FLOW_CONTROL_NONE,
                                                    {9600, 0x0722, 2, false, false}},
                                           LineCase{"FiveOddOne",
                                                    BAUD_9600,
                                                    0,
                                                    DATA_BITS_5,
                                                    PARITY_ODD,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_NONE,
                                                    {9600, 0x0510, 1, false, false}},
                                           LineCase{"UnknownDataBitsGiveEight",
                                                    BAUD_9600,
                                                    0,
                                                    static_cast<dataBits_t>(7),
                                                    PARITY_NONE,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_NONE,
                                                    {9600, 0x0800, 1, false, false}},
                                           LineCase{"HardwareHandshake",
                                                    BAUD_9600,
                                                    0,
                                                    DATA_BITS_6,
                                                    PARITY_NONE,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_HARDWARE,
                                                    {9600, 0x0600, 1, true, false}},
                                           LineCase{"XonXoff",
                                                    BAUD_9600,
                                                    0,
                                                    DATA_BITS_8,
                                                    PARITY_NONE,
                                                    STOP_BITS_ONE,
                                                    FLOW_CONTROL_SOFTWARE,
                                                    {9600, 0x0800, 1, false, true}}),
                         [](const auto& info) { return std::string(info.param.title); });

// What a refusing board or backend makes a request throw, the texts in the
// order they happened.
struct FailureCase {
    const char* title;
    // Operations refused by the board itself, such as opening, writing or purging.
    std::vector<USBXpressPtyOperation> boardRefuses;
    // Operations refused by the backend as a whole, such as counting devices or handling
    // time-outs, which belong to no single board.
    std::vector<USBXpressPtyOperation> backendRefuses;
    // Whether the port is opened before the refusals are set. It is false where the opening itself
    // is what should fail.
    bool openFirst;
    std::function<void(orvocom::com::USBXpress&)> request;
    // The complete text. When one request fails in several steps, their messages are joined with a
    // space, the earliest first.
    const char* message;
    // In these cases a failure leaves the port closed, except where the board also refuses to
    // close: then the port still counts as connected.
    bool connectedAfter;
};

class USBXpressFailures : public USBXpressTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(USBXpressFailures, ThrowTheirTextsInOrder) {
    const FailureCase& failure = GetParam();
    auto board = backend->addBoard("Trenvik Vesk");
    // Made with the fixture's defaults, which match the board added above.
    auto port = makePort();
    if (failure.openFirst) {
        port->open();
        ASSERT_TRUE(port->isConnected());
    }
    // Set after the optional opening, so that a port meant to be open gets there undisturbed and
    // the request is the first to meet the refusals.
    for (USBXpressPtyOperation operation : failure.boardRefuses)
        board->refuse(operation);
    for (USBXpressPtyOperation operation : failure.backendRefuses)
        backend->refuse(operation);
    // The helper gives the text of the exception, or an empty string when nothing was thrown.
    EXPECT_EQ(thrownBy([&] { failure.request(*port); }), failure.message);
    EXPECT_EQ(port->isConnected(), failure.connectedAfter);
}

using Operation = USBXpressPtyOperation;
// Opening by index reports its failure from the call itself, so no second request is needed to see
// the message.
const auto openByIndex = [](orvocom::com::USBXpress& port) { port.open(0); };
// Opening by name keeps a failed search to itself, and the flush that follows is what throws it.
const auto openThenFlush = [](orvocom::com::USBXpress& port) {
    port.open();
    port.flush(true, true);
};
// A single byte is enough, since the board refuses the write whatever its content. A failed write
// also makes the port close the device.
const auto writeByte = [](orvocom::com::USBXpress& port) {
    const std::uint8_t byte = 0x55;
    port.write(&byte, 1);
};

// Some texts show the order of the steps. When the time-outs can't be set, that message comes
// before the one about the device not found. A refused purge during opening is followed by a baud
// rate message although the baud rate was not refused. When both write and close are refused, the
// close message comes first, because the port closes the device before it throws the write error.
// Purging one direction has its own text for RX or TX, while the purge during opening names
// neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, USBXpressFailures,
    ::testing::Values(
        FailureCase{"NoDeviceCount",
                    {},
                    {Operation::DeviceCount},
                    false,
                    openThenFlush,
                    "No USBXpress device was found.",
                    false},
        FailureCase{"Unopenable",
                    {Operation::Open},
                    {},
                    false,
                    openByIndex,
                    "Target device \"Trenvik Vesk\" could not be found.",
                    false},
        FailureCase{"NoTimeouts",
                    {},
                    {Operation::SetTimeouts},
                    false,
                    openByIndex,
                    "USBXpress setTimeouts failed. Target device \"Trenvik Vesk\" could not be found.",
                    false},
        FailureCase{"NoPurge",
                    {Operation::Purge},
                    {},
                    false,
                    openByIndex,
                    "Could not flush buffers. Could not set baud rate.",
                    false},
        FailureCase{"NoBaudRate",
                    {Operation::SetBaudRate},
                    {},
                    false,
                    openByIndex,
                    "Could not set baud rate.",
                    false},
        FailureCase{"NoLineControl",
                    {Operation::SetLineControl},
                    {},
                    false,
                    openByIndex,
                    "Could not set line control settings.",
                    false},
        FailureCase{"NoWrite", {Operation::Write}, {}, true, writeByte, "USBXpress write failed.", false},
        FailureCase{"NoCloseInACloseOnError",
                    {Operation::Write, Operation::Close},
                    {},
                    true,
                    writeByte,
                    "Could not close device. USBXpress write failed.",
                    true},
        FailureCase{"NoClose",
                    {Operation::Close},
                    {},
                    true,
                    [](auto& port) { port.close(); },
                    "Could not close device.",
                    true},
        FailureCase{"NoReceivePurge",
                    {Operation::Purge},
                    {},
                    true,
                    [](auto& port) { port.flush(true, false); },
                    "Could not flush RX buffer.",
                    false},
        FailureCase{"NoTransmitPurge",
                    {Operation::Purge},
                    {},
                    true,
                    [](auto& port) { port.flush(false, true); },
                    "Could not flush TX buffer.",
                    false},
        FailureCase{"NoProductString",
                    {Operation::ProductString},
                    {},
                    true,
                    [](auto& port) {
                        // The string is never delivered, as the board refuses to give it, so the
                        // size of this buffer doesn't affect the result.
                        std::uint8_t text[16];
                        port.getDeviceProductString(text, sizeof text, false);
                    },
                    "USBXpress GetDeviceProductString failed.",
                    false},
        FailureCase{"NoTimeoutsRead",
                    {},
                    {Operation::GetTimeouts},
                    true,
                    [](auto& port) {
                        std::uint32_t read = 0, write = 0;
                        port.getTimeouts(&read, &write);
                    },
                    "USBXpress GetTimeouts failed.",
                    false},
        FailureCase{"NoLatchRead",
                    {Operation::ReadLatch},
                    {},
                    true,
                    [](auto& port) { port.getGpioPins(); },
                    "USBXpress read latch failed.",
                    false},
        FailureCase{"NoLatchWrite",
                    {Operation::WriteLatch},
                    {},
                    true,
                    [](auto& port) { port.setGpioPins(1, GPIO_HIGH); },
                    "USBXpress write latch failed.",
                    false}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(USBXpressTest, AFailedSearchThrowsAtTheNextRequestOnly) {
    // No board has been added, so the search below finds no device at all and its message differs
    // from that for an unmatched name.
    auto port = makePort();
    port->open();
    EXPECT_FALSE(port->isConnected());
    // The stored failure comes out at the first request after the search.
    EXPECT_EQ(thrownBy([&] { port->flush(true, true); }), "No USBXpress device was found.");
    // Throwing it also cleared it. The port is still closed, and a flush on a closed port raises
    // no error of its own.
    EXPECT_EQ(thrownBy([&] { port->flush(true, true); }), "");
}

TEST_F(USBXpressTest, FailuresReachTheCallerWhoseRequestFailed) {
    auto failing = backend->addBoard("Trenvik Vesk A");
    auto working = backend->addBoard("Trenvik Vesk B");
    auto first = makePort("Trenvik Vesk A");
    auto second = makePort("Trenvik Vesk B");
    first->open();
    second->open();
    // Refused on one board alone, after both ports were opened, so the second port has no reason
    // to fail.
    failing->refuse(USBXpressPtyOperation::ReadLatch);
    EXPECT_EQ(thrownBy([&] { first->getGpioPins(); }), "USBXpress read latch failed.");

    // A search that failed on one port leaves the other port's requests alone.
    auto searching = makePort("Trenvik Vesk C");
    // Leaves a stored failure behind, because no product string begins with or equals this name.
    searching->open();
    // This must run before the searching port makes its request: the failure is still stored then,
    // and if ports shared it, it would surface here.
    EXPECT_EQ(thrownBy([&] { second->flush(true, true); }), "");
    EXPECT_EQ(thrownBy([&] { searching->flush(true, true); }),
              "Target device \"Trenvik Vesk C\" could not be found.");
}

TEST_F(USBXpressTest, DrivesOnlyTheMaskedLatchPins) {
    // The second argument is the latch's starting value, 1111 0101 in binary, which the first read
    // returns unchanged.
    auto board = backend->addBoard("Trenvik Vesk", 0xF5);
    auto port = makePort();
    port->open();
    EXPECT_EQ(port->getGpioPins(), 0xF5);
    // The first argument is a mask, not a pin number. Mask 1 driven low clears bit 0, so 0xF5
    // becomes 0xF4.
    port->setGpioPins(1, GPIO_LOW);
    EXPECT_EQ(board->latch(), 0xF4);
    // Mask 2 driven high sets bit 1, so 0xF4 becomes 0xF6 and the other pins keep their state.
    port->setGpioPins(2, GPIO_HIGH);
    EXPECT_EQ(board->latch(), 0xF6);
    // Mask 3 covers bits 0 and 1, and a value outside the enumeration drives them low: 0xF6
    // becomes 0xF4. Had it counted as high, the latch would read 0xF7.
    port->setGpioPins(3, static_cast<gpioValue_t>(7));
    EXPECT_EQ(board->latch(), 0xF4);
}

TEST_F(USBXpressTest, ReadsTheProductStringAndTheTimeouts) {
    // The last character takes two bytes in UTF-8 but one unit in UTF-16, so copying bytes instead
    // of converting them would show.
    backend->addBoard("Trenvik Vesk \xC3\xA9");
    auto port = makePort();
    port->open();
    std::uint8_t text[40];
    // Filled with a value other than zero so that the terminator must have been written by the
    // call.
    std::fill(std::begin(text), std::end(text), 0xAA);
    port->getDeviceProductString(text, sizeof text, false);
    EXPECT_STREQ(reinterpret_cast<const char*>(text), "Trenvik Vesk \xC3\xA9");
    // With the flag set, the same buffer receives UTF-16. The 14 characters take 28 bytes, which
    // leaves room for the terminator in 40.
    port->getDeviceProductString(text, sizeof text, true);
    const std::u16string expected = u"Trenvik Vesk \u00E9";
    std::u16string unicode(expected.size(), u'\0');
    // Copied rather than read through a cast pointer, as a byte array need not be aligned for
    // char16_t.
    std::memcpy(unicode.data(), text, 2 * expected.size());
    EXPECT_EQ(unicode, expected);
    // Byte 28, right after the last character, belongs to the terminator.
    EXPECT_EQ(text[2 * expected.size()], 0);

    std::uint32_t read = 0, write = 0;
    port->setTimeouts(500, 500);
    port->getTimeouts(&read, &write);
    // The 500 asked for is not what is in force: reading back gives 20 for read and 100 for write,
    // so a caller can't rely on the values it passed in.
    EXPECT_EQ(read, 20u);
    EXPECT_EQ(write, 100u);
}

TEST_F(USBXpressTest, MapsTheMatchingBridgesWhetherOpenOrNot) {
    backend->addBoard("Trenvik Vesk 1");
    backend->addBoard("Other");
    auto open = backend->addBoard("Trenvik Vesk 2");
    auto port = makePort();
    // Receives bridge indices. Matches are listed by their place among all bridges, so skipping
    // "Other" at index 1 gives 0 and 2.
    std::uint32_t devices[4] = {};
    ASSERT_EQ(port->getNumDevices(devices, 4), 2u);
    EXPECT_EQ(devices[0], 0u);
    EXPECT_EQ(devices[1], 2u);

    // The index counts all bridges, not the entries of the list above; 2 is the third board added.
    port->open(2);
    ASSERT_TRUE(open->isOpen());
    // Two bridges match, but the array has room for one, so the result is limited to 1 and the
    // first match is kept.
    ASSERT_EQ(port->getNumDevices(devices, 1), 1u);
    EXPECT_EQ(devices[0], 0u);
    // Listing devices while the port is open must not close or reopen the one in use.
    EXPECT_TRUE(open->isOpen());
}

TEST_F(USBXpressTest, VersionsTakeBits16To23And0To7) {
    std::uint16_t parts[4] = {};
    // The four parts come in pairs, each pair from one number. A number such as 0x12345678 gives
    // 0x34 from bits 16 to 23 and 0x78 from bits 0 to 7, while the bytes 0x12 and 0x56 are
    // dropped. No port is needed, just the backend.
    orvocom::com::USBXpressThread::getLibVersion(&parts[0], &parts[1], &parts[2], &parts[3], backend);
    EXPECT_EQ(parts[0], 0x34);
    EXPECT_EQ(parts[1], 0x78);
    EXPECT_EQ(parts[2], 0xBC);
    EXPECT_EQ(parts[3], 0xF0);
    // One null output is enough to refuse the request, even though the other three could be
    // filled.
    EXPECT_EQ(thrownBy([&] {
                  orvocom::com::USBXpressThread::getDriverVersion(&parts[0], nullptr, &parts[2], &parts[3],
                                                                  backend);
              }),
              "Null pointer.");
    // Set after the successful read above, because a refusal would have made that one fail as
    // well.
    backend->refuse(USBXpressPtyOperation::LibraryVersion);
    backend->refuse(USBXpressPtyOperation::DriverVersion);
    EXPECT_EQ(thrownBy([&] {
                  orvocom::com::USBXpressThread::getLibVersion(&parts[0], &parts[1], &parts[2], &parts[3],
                                                               backend);
              }),
              "USBXpress GetDLLVersion failed.");
    EXPECT_EQ(thrownBy([&] {
                  orvocom::com::USBXpressThread::getDriverVersion(&parts[0], &parts[1], &parts[2], &parts[3],
                                                                  backend);
              }),
              "USBXpress GetDriverVersion failed.");
}

} // namespace
