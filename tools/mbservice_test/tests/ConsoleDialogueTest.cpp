// The console program run as a process with a scripted standard input,
// against libmodbus as the board's slave on a pseudo-terminal.

#include "Frames.h"
#include "LibmodbusSlave.h"
#include "PtyLine.h"
#include "testing/BuildTree.h"

#include <QProcess>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using modbus_testing::LibmodbusSlave;
using modbus_testing::PtyPair;

// What one run left behind. The defaults describe a run that never started or was killed, so a
// test must check `finished` before it trusts the other two fields.
struct ConsoleRun {
    bool finished = false;
    int exitCode = -1;
    std::string output;
};

// Runs the program with `input` as its whole standard input, at most 30 s.
ConsoleRun runConsole(const std::string& input) {
    // Failure to start, a time-out and a crash all come back as `finished == false`, so the caller
    // needs a single assertion for them.
    QProcess process;
    process.start(QString::fromStdString((testing_support::binDir() / "mbservice_test").string()), {});
    ConsoleRun run;
    if (!process.waitForStarted(30000))
        return run;
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Closing the channel gives the program an end of input after the last scripted byte. Without
    // it a read past the script would block until the time-out instead of failing.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        process.kill();
        process.waitForFinished(30000);
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput().toStdString();
    return run;
}

// Read in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string, which then fails against the program's output.
std::string golden(const char* name) {
    std::ifstream stream(testing_support::sourceDir() / "tools/mbservice_test/tests/golden" / name,
                         std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class ConsoleAgainstSlave : public ::testing::Test {
protected:
    void setRegister(int address, std::uint16_t value) {
        slave.withTables([&](modbus_mapping_t& tables) { tables.tab_registers[address] = value; });
    }
    // The callback fills a local through a reference, so this relies on withTables() running it
    // before it returns.
    std::uint16_t registerAt(int address) {
        std::uint16_t value = 0;
        slave.withTables([&](modbus_mapping_t& tables) { value = tables.tab_registers[address]; });
        return value;
    }

    // The slave is built on the pair, so the pair has to stay declared first: it is constructed
    // before the slave and destroyed after it.
    PtyPair pair;
    LibmodbusSlave slave{pair, 1, {0, 0, 0x10000, 0}, true};
};

// The script separates its words by both spaces and line feeds, since the program reads with `>>`.
// It also takes the paths that carry on after bad input: addresses 0 and 17 just outside the
// range, and the unknown operation x.
TEST_F(ConsoleAgainstSlave, ReadsAndWritesRegistersUntilQuit) {
    setRegister(0xFFFE, 0x0000);
    setRegister(0xFFFF, 0x1234);
    setRegister(0, 0xFFFF);
    const ConsoleRun run =
        runConsole(pair.devicePath() + "\nr\n1\nw 16 70000\nw\n2\n65535\nr\n0\nr\n17\nx\nq\n");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, golden("dialogue.txt"));
    // Register number 16 is table address 15, and 70000 is cut to its low 16 bits: 70000 - 65536 =
    // 4464 = 0x1170.
    EXPECT_EQ(registerAt(15), 0x1170);
    EXPECT_EQ(registerAt(1), 0xFFFF);
}

TEST_F(ConsoleAgainstSlave, InputThatCannotBeReadEndsTheProgram) {
    // The three tails stop the program at different reads: a register number that is no number, a
    // missing new value, and a missing operation.
    for (const char* tail : {"r\nabc\n", "w\n3\n", ""}) {
        const ConsoleRun run = runConsole(pair.devicePath() + "\n" + std::string(tail));
        ASSERT_TRUE(run.finished) << tail;
        EXPECT_EQ(run.exitCode, 2) << tail;
        EXPECT_TRUE(run.output.ends_with("Press any key to continue.\n")) << run.output;
    }
}

TEST(ConsoleWithoutBoard, AFailedConnectionEndsWithCodeOne) {
    // The q is never read, because the program gives up before its first operation prompt.
    const ConsoleRun run = runConsole("/dev/no-such-tty-for-tests\nq\n");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "Serial port? (e.g., \"/dev/ttyUSB0\"): Error connecting to /dev/no-such-tty-for-tests!\n"
              "Press any key to continue.\n");
}

} // namespace
