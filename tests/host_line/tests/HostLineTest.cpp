// Both ends of the line between the PC and the board run at one rate. A
// pseudo-terminal and QEMU carry bytes at any rate, so every other test passes
// whatever the two ends set; this one compares the settings themselves.
//
// The PC's end: every program that opens the line to the board, run as it
// runs, on a simulated bridge or a pseudo-terminal whose far end the test
// holds. When the program's first byte arrives there, the line is set up; the
// far end then reads the rate (and, on the bridge, the framing) the program
// gave it: the kernel's record of the terminal and the bridge's line-control
// word, as a pseudo-terminal keeps neither parity nor word length.
//
// The board's end: the divider that the board program's start-up writes into
// USART1's baud-rate register, read under QEMU.
//
// A program that opens a line in a way this table does not know fails the
// scan of the sources below: it must join the table.

#include "BoardImage.h"
#include "DebuggerSettings.h"
#include "ModbusDebugger.h"
#include "ModbusVeskDebugger.h"
#include "SimulatedBoard.h"
#include "SimulatedBridges.h"
#include "TrenvikVeskUploader.h"
#include "initializer/MainWindow.h"
#include "lumbrelveskprotocol/com/TerminalClient.h"
#include "mbservice_guitest/MainWindow.h"
#include "orvocom/com/USBXpress.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "plugin/debug/DebuggerWidget.h"
#include "testing/BuildTree.h"
#include "testing/PseudoTerminal.h"
#include "testing/TemporaryDirectory.h"
#include "testing/TestOutput.h"
#include "uploader_cmd/Handler.h"

extern "C" {
#include "vn/hostline.h"
#include "vn/system.h"
}

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <asm/termbits.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <regex>
#include <sys/ioctl.h>

namespace {

using namespace std::chrono_literals;
using orvocom::com::USBXpressProxy;
using orvocom::com::USBXpressPtyBackend;
using orvocom::com::USBXpressPtyBoard;
using testing_support::PseudoTerminal;

// The longest a program takes to send its first byte: a bound for a busy
// machine, not a measurement.
constexpr auto firstByteLimit = 30s;

// A line's settings as its far end sees them; what a pseudo-terminal does not
// keep is unknown (0 and '?').
struct LineSettings {
    std::uint32_t baud = 0;
    unsigned dataBits = 0;
    char parity = '?';
    unsigned stopBits = 0;

    // Whether the settings are those of `framing` ("8N1") where they are known.
    bool hasFraming(const std::string& framing) const {
        return framing.size() == 3 && (dataBits == 0 || framing[0] == char('0' + dataBits)) &&
               (parity == '?' || framing[1] == parity) && framing[2] == char('0' + stopBits);
    }
    // 8N1, or ??1 where word length and parity are unknown.
    std::string framing() const {
        return (dataBits ? std::to_string(dataBits) : std::string("?")) + parity + std::to_string(stopBits);
    }
};

// The simulated bridge's board end: the rate of the terminal, the framing of
// the line-control word (word length, parity, stop bits).
LineSettings bridgeLine(const USBXpressPtyBoard& board) {
    const orvocom::com::USBXpressPtyLine line = board.line();
    static constexpr char parities[] = {'N', 'O', 'E', 'M', 'S'};
    const unsigned parity = (line.lineControl >> 4) & 0x0F;
    return {line.baud, unsigned(line.lineControl >> 8), parity < sizeof parities ? parities[parity] : '?',
            (line.lineControl & 0x0F) == 2 ? 2U : 1U};
}

// A pseudo-terminal, read on the test's own descriptor of its device end: the
// kernel keeps the rate and the stop bits.
LineSettings terminalLine(const PseudoTerminal& pty) {
    termios2 settings{};
    if (::ioctl(pty.device(), TCGETS2, &settings) != 0)
        return {};
    return {settings.c_ospeed, 0, '?', (settings.c_cflag & CSTOPB) ? 2U : 1U};
}

// On a thread of its own, waits for the first byte a program sends to the far
// end of its line and takes the line's settings then; nothing when no byte
// came within the limit.
class FirstByteWitness {
public:
    using Receive = std::function<std::size_t()>;
    using Settings = std::function<LineSettings()>;

    FirstByteWitness(Receive receive, Settings settings)
        : m_seen(
              std::async(std::launch::async, [receive = std::move(receive), settings = std::move(settings)] {
                  return receive() > 0 ? std::optional<LineSettings>(settings()) : std::nullopt;
              })) {}

    static FirstByteWitness onBridge(const std::shared_ptr<USBXpressPtyBoard>& board) {
        return {[board] { return board->receive(1, firstByteLimit).size(); },
                [board] { return bridgeLine(*board); }};
    }
    static FirstByteWitness onTerminal(const PseudoTerminal& pty) {
        return {[&pty] { return pty.readOnController(1, firstByteLimit).size(); },
                [&pty] { return terminalLine(pty); }};
    }

    // Whether the byte came, or the limit has passed.
    bool done() const { return m_seen.wait_for(0s) == std::future_status::ready; }
    std::optional<LineSettings> seen() { return m_seen.get(); }

    // What the board end holds from before, from another program's session.
    static void drain(USBXpressPtyBoard& board) {
        while (!board.receive(4096, 0ms).empty()) {
        }
    }

private:
    std::future<std::optional<LineSettings>> m_seen;
};

// The rate a settings panel shows beside its port, as a person reads it.
std::string shownRate(const QWidget& panel) {
    for (const QLabel* label : panel.findChildren<QLabel*>())
        if (label->text() == QLatin1String("&Baud rate:"))
            if (const auto* field = qobject_cast<const QComboBox*>(label->buddy()))
                return field->currentText().toStdString();
    return {};
}

std::string expectedRateText() {
    return std::to_string(VN_HOST_LINE_BAUD_RATE);
}

// The board's USB bridge simulated on a pseudo-terminal, shared by the
// process's bridge users while the object lives.
struct SharedBridge {
    SharedBridge() { USBXpressProxy::init(backend); }
    ~SharedBridge() { USBXpressProxy::done(); }
    SharedBridge(const SharedBridge&) = delete;
    SharedBridge& operator=(const SharedBridge&) = delete;

    const std::shared_ptr<USBXpressPtyBackend> backend = std::make_shared<USBXpressPtyBackend>();
    const std::shared_ptr<USBXpressPtyBoard> board = backend->addBoard("Trenvik Vesk");
};

std::optional<LineSettings> moduleDetection() {
    const SharedBridge bridge;
    FirstByteWitness witness = FirstByteWitness::onBridge(bridge.board);
    detection_testing::RecordingHost host;
    const TrenvikVeskUploader uploader(nullptr, &host);
    return witness.seen();
}

std::optional<LineSettings> bridgeDebugger() {
    const SharedBridge bridge;
    DebuggerSettings settings;
    ModbusVeskDebugger debugger(&settings, 4);
    FirstByteWitness witness = FirstByteWitness::onBridge(bridge.board);
    if (!debugger.connect())
        return std::nullopt;
    unsigned identifier = 0;
    debugger.getProgramId(identifier);
    debugger.disconnect();
    return witness.seen();
}

std::optional<LineSettings> serialDebugger() {
    const PseudoTerminal pty;
    DebuggerSettings settings({{"PORT", pty.devicePath()}});
    ModbusDebugger debugger(&settings, 4);
    const std::unique_ptr<plugin::debug::DebuggerWidget> widget(debugger.getWidget());
    EXPECT_EQ(shownRate(*widget), expectedRateText()) << "the debugger's settings widget";
    FirstByteWitness witness = FirstByteWitness::onTerminal(pty);
    if (!debugger.connect())
        return std::nullopt;
    unsigned identifier = 0;
    debugger.getProgramId(identifier);
    debugger.disconnect();
    return witness.seen();
}

// The initializer's window on one board, with a configuration that names one
// initial image.
class InitializerOnABoard {
public:
    InitializerOnABoard() {
        const QString folder = QString::fromStdString(m_directory.path().string());
        QFile image(folder + QStringLiteral("/first.bin"));
        if (image.open(QIODevice::WriteOnly))
            image.write(QByteArray(64, '\x55'));
        QFile configuration(folder + QStringLiteral("/config.xml"));
        if (configuration.open(QIODevice::WriteOnly))
            configuration.write("<config><initialapp>first.bin</initialapp></config>\n");
        board = m_backend->addBridge({QStringLiteral("/dev/bus/usb/001/004"), 0x8AC9,
                                      QStringLiteral("Trenvik Vesk {0C8E5D4A-7B1F-4B39-9D0E-2F6A1C3B5E77}")});
        m_folder = folder;
    }

    // The window reads the module's identifier as it opens.
    std::unique_ptr<MainWindow> open() {
        const auto ignore = [](QWidget*, const QString&) {};
        return std::make_unique<MainWindow>(
            QStringLiteral("en"), initializer::Directories{m_folder, m_folder},
            MainWindow::Links{m_identities, m_backend},
            initializer::MessageBoxes{ignore, ignore, [](QWidget*, const QString&) { return false; }});
    }

    std::shared_ptr<USBXpressPtyBoard> board;

private:
    testing_support::TemporaryDirectory m_directory;
    QString m_folder;
    const std::shared_ptr<initializer_testing::SimulatedManufacturing> m_identities =
        std::make_shared<initializer_testing::SimulatedManufacturing>();
    const std::shared_ptr<initializer_testing::IdentityBackend> m_backend =
        std::make_shared<initializer_testing::IdentityBackend>(*m_identities);
};

std::optional<LineSettings> initializerModuleFrames() {
    InitializerOnABoard initializer;
    FirstByteWitness witness = FirstByteWitness::onBridge(initializer.board);
    const std::unique_ptr<MainWindow> window = initializer.open();
    return witness.seen();
}

// The first image button: the ROM bootloader's line.
std::optional<LineSettings> initializerFirstImage() {
    InitializerOnABoard initializer;
    const std::unique_ptr<MainWindow> window = initializer.open();
    auto* button = window->findChild<QPushButton*>(QStringLiteral("uploadInitialProgPb1"));
    if (!button || !button->isEnabled())
        return std::nullopt;
    // The window's module frames, sent as it opened.
    FirstByteWitness::drain(*initializer.board);
    FirstByteWitness witness = FirstByteWitness::onBridge(initializer.board);
    QTest::mouseClick(button, Qt::LeftButton);
    // The upload runs on the window's events; with no answer it ends by itself.
    const int limit = int(std::chrono::milliseconds(firstByteLimit).count());
    const bool sent = QTest::qWaitFor([&witness] { return witness.done(); }, limit);
    EXPECT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, limit)) << "the upload never ended";
    return sent ? witness.seen() : std::nullopt;
}

// The real program, given the pseudo-terminal as its port, then told to quit.
std::optional<LineSettings> mbserviceTest() {
    const PseudoTerminal pty;
    FirstByteWitness witness = FirstByteWitness::onTerminal(pty);
    QProcess process;
    process.start(QString::fromStdString((testing_support::binDir() / "mbservice_test").string()), {});
    if (!process.waitForStarted(30000))
        return std::nullopt;
    process.write(QByteArray::fromStdString(pty.devicePath() + "\nq\n"));
    // The answer goes out now: this thread waits for the line, not for events.
    process.waitForBytesWritten(30000);
    process.closeWriteChannel();
    const std::optional<LineSettings> seen = witness.seen();
    if (!process.waitForFinished(30000))
        process.kill();
    EXPECT_TRUE(process.readAllStandardOutput().contains("Error retrieving program identifier!"))
        << "the program asked the board for its identifier";
    return seen;
}

std::optional<LineSettings> mbserviceGuiTest() {
    const PseudoTerminal pty;
    QStringList messages;
    mbservice_guitest::MainWindow window(
        [&messages](QWidget*, QMessageBox::Icon, const QString& text) { messages << text; });
    auto* panel = window.findChild<mbservice_guitest::SerialConfigDialog*>();
    if (!panel)
        return std::nullopt;
    EXPECT_EQ(shownRate(*panel), expectedRateText()) << "the window's port panel";
    panel->portName = pty.devicePath();
    QPushButton* connect = nullptr;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("&Connect"))
            connect = button;
    if (!connect)
        return std::nullopt;
    FirstByteWitness witness = FirstByteWitness::onTerminal(pty);
    QTest::mouseClick(connect, Qt::LeftButton);
    const std::optional<LineSettings> seen = witness.seen();
    EXPECT_TRUE(messages.contains(QStringLiteral("Unable to retrieve program identifier!")))
        << messages.join('|').toStdString();
    QTest::mouseClick(connect, Qt::LeftButton);
    return seen;
}

std::optional<LineSettings> terminal() {
    const auto backend = std::make_shared<USBXpressPtyBackend>();
    const auto board = backend->addBoard("Trenvik Vesk");
    FirstByteWitness witness = FirstByteWitness::onBridge(board);
    lumbrelveskprotocol::com::TerminalClient client(nullptr, backend);
    if (!client.open() || !client.write(QByteArrayLiteral("AB1.0=00\r")))
        return std::nullopt;
    const std::optional<LineSettings> seen = witness.seen();
    client.close();
    return seen;
}

// The command-line uploader, which the uploader plug-in runs: an erase puts
// the board into its ROM bootloader.
std::optional<LineSettings> uploader() {
    const auto backend = std::make_shared<USBXpressPtyBackend>();
    const auto board = backend->addBoard("Trenvik Vesk");
    FirstByteWitness witness = FirstByteWitness::onBridge(board);
    QString output;
    QString errors;
    QTextStream out(&output);
    QTextStream err(&errors);
    uploader_cmd::Handler handler(backend, out, err);
    handler.run({QStringLiteral("-e")});
    return witness.seen();
}

struct LineEnd {
    const char* name;
    // What the program talks to: the board's program, 8N1, or its ROM
    // bootloader, 8E1; both at the one rate.
    const char* framing;
    std::function<std::optional<LineSettings>()> open;
};

std::ostream& operator<<(std::ostream& out, const LineEnd& end) {
    return out << end.name;
}

const LineEnd lineEnds[] = {
    {"ModuleDetection", "8N1", moduleDetection},
    {"BridgeDebugger", "8N1", bridgeDebugger},
    {"SerialDebugger", "8N1", serialDebugger},
    {"InitializerModuleFrames", "8N1", initializerModuleFrames},
    {"InitializerFirstImage", "8E1", initializerFirstImage},
    {"MbserviceTest", "8N1", mbserviceTest},
    {"MbserviceGuiTest", "8N1", mbserviceGuiTest},
    {"Terminal", "8N1", terminal},
    {"Uploader", "8E1", uploader},
};

// Where the programs above open their lines themselves, rather than through
// one of these; each file is covered by the rows named.
const std::map<std::string, std::vector<std::string>> lineOpeners = {
    {"target_plugins/common/VeskBridge.h", {"ModuleDetection", "BridgeDebugger"}},
    {"tools/bootloader/include/trenvik/bootloader/SerialBootLoader.h", {"Uploader", "InitializerFirstImage"}},
    {"tools/bootloader/src/SerialBootLoader.cpp", {"Uploader", "InitializerFirstImage"}},
    {"tools/initializer/src/ModuleFrames.cpp", {"InitializerModuleFrames"}},
    {"tools/terminal/src/TerminalClient.cpp", {"Terminal"}},
};

class PcEndOfTheLine : public ::testing::TestWithParam<LineEnd> {};

TEST_P(PcEndOfTheLine, RunsAtTheBoardsRate) {
    const std::optional<LineSettings> seen = GetParam().open();
    ASSERT_TRUE(seen) << GetParam().name << " sent nothing on its line";
    EXPECT_EQ(seen->baud, VN_HOST_LINE_BAUD_RATE);
    EXPECT_TRUE(seen->hasFraming(GetParam().framing)) << seen->framing();
}

INSTANTIATE_TEST_SUITE_P(Programs, PcEndOfTheLine, ::testing::ValuesIn(lineEnds),
                         [](const auto& info) { return std::string(info.param.name); });

std::string fileText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Every source outside the board link's own library and the tests that makes
// a port or sets a line's rate is one the table above runs.
TEST(PcEndsOfTheLine, AreAllInTheTable) {
    const std::regex opensALine(
        R"((Serial::create|USBXpress::create|setBaudRate|setCustomBaudRate|modbus_new_rtu|modbusService_connect)\s*\(|USBXpressThread\s+\w+\s*[;({]|\bBAUD_[0-9]+\b)");
    const char* const openerWords[] = {
        "Serial::create", "USBXpress::create",     "setBaudRate",     "setCustomBaudRate",
        "modbus_new_rtu", "modbusService_connect", "USBXpressThread", "BAUD_"};
    std::vector<std::string> found;
    const std::filesystem::path root = testing_support::sourceDir();
    for (const char* directory :
         {"app", "blocks", "core", "gui", "plugin_interfaces", "target_plugins", "tools", "widgets"}) {
        for (auto entry = std::filesystem::recursive_directory_iterator(root / directory);
             entry != std::filesystem::recursive_directory_iterator(); ++entry) {
            if (entry->is_directory() && entry->path().filename() == "tests") {
                entry.disable_recursion_pending();
                continue;
            }
            const std::string extension = entry->path().extension().string();
            if (!entry->is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".c"))
                continue;
            // The expression only where one of its words stands.
            const std::string text = fileText(entry->path());
            if (std::none_of(std::begin(openerWords), std::end(openerWords),
                             [&text](const char* word) { return text.find(word) != std::string::npos; }))
                continue;
            if (std::regex_search(text, opensALine))
                found.push_back(std::filesystem::relative(entry->path(), root).generic_string());
        }
    }
    for (const std::string& file : found)
        EXPECT_TRUE(lineOpeners.count(file))
            << file << " opens a line or sets its rate: run it in this test's table of the PC's ends";
    for (const auto& [file, rows] : lineOpeners)
        EXPECT_NE(std::find(found.begin(), found.end(), file), found.end())
            << file << " opens no line any more";
}

// The rate the board's USART1 runs at: its bus clock over the divider,
// which holds sixteen times the clock's divisor.
double boardRate(std::uint32_t divider) {
    return double(VN_TIMER_CLOCK_HZ) / divider;
}

// The divider the skeleton's start-up writes, as an image of the real
// skeleton reports it under QEMU.
std::uint32_t skeletonDivider() {
    const std::filesystem::path dir = testing_support::currentTestOutputDir("host_line");
    std::filesystem::create_directories(dir);
    const std::filesystem::path image = dir / "line.elf";
    const std::filesystem::path firmware = firmware_testing::firmwareDir();
    const auto built = firmware_testing::buildQemuImage(
        {firmware / "board/main.c", firmware / "tests/qemu/linechart.c", firmware / "tests/qemu/report.c"},
        image);
    EXPECT_TRUE(built.finished && built.exitCode == 0) << built.errors;
    const std::filesystem::path serial = dir / "usart1.txt";
    const auto run = firmware_testing::runUnderQemu(image, serial);
    const std::string output = testing_support::readFile(serial);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << "QEMU did not end by itself; USART1 sent:\n" << output;
    unsigned divider = 0;
    EXPECT_EQ(std::sscanf(output.c_str(), "brr %u", &divider), 1) << output;
    return divider;
}

TEST(BoardEndOfTheLine, RunsAtTheRateThePcsSet) {
    ASSERT_TRUE(firmware_testing::qemuInstalled());
    const std::uint32_t divider = skeletonDivider();
    ASSERT_NE(divider, 0u);
    // A receiver samples each bit by its own clock from the start bit on, so
    // over a character's ten bits the two rates may differ by little: well
    // within the few percent an 8N1 line tolerates.
    EXPECT_LE(std::fabs(boardRate(divider) - VN_HOST_LINE_BAUD_RATE) / VN_HOST_LINE_BAUD_RATE, 0.02)
        << "the PC sets " << VN_HOST_LINE_BAUD_RATE << " baud, the board runs at " << boardRate(divider);
}

} // namespace
