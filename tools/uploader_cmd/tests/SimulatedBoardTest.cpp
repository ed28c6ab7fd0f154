/*
 * Runs uploads and downloads against a simulated STM32 board and compares exit code, output texts
 * and the resulting flash or dump file with what the arguments ask for. Cases within this process
 * add a board to the shared backend with serve(), call runUploader and then inspect the board.
 * Cases that need a process of their own start the simulated-board program, which keeps its flash
 * in the file named by SIMULATED_BOARD_FLASH. Injected board faults, raised signals and a file
 * size limit provoke the failures, and the tests then check which blocks or files were left
 * behind.
 */
#include "Stm32PtyBoardServer.h"
#include "UploaderRun.h"
#include "testing/BuildTree.h"
#include "testing/ExternalCommand.h"
#include "testing/TemporaryDirectory.h"
#include "uploader_cmd/ExitCode.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QFileInfo>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace uploader_testing;
using trenvik::bootloader::simulation::Bytes;
using trenvik::bootloader::simulation::Stm32BootloaderSimulator;
using trenvik::bootloader::simulation::Stm32Faults;
using trenvik::bootloader::simulation::Stm32PtyBoardServer;

constexpr std::size_t simulatedFlashSize = Stm32BootloaderSimulator::flashSize;

// The same seed gives the same bytes on each run, so a failure can be repeated. The tests use
// different seeds to keep their images apart.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// A file that cannot be opened gives an empty string and no exception, so a missing file shows up
// as a failed comparison in the caller.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Nothing is checked here: offset + size must not exceed the size of the flash.
std::string flashText(const Bytes& flash, std::size_t offset, std::size_t size) {
    return std::string(flash.begin() + static_cast<std::ptrdiff_t>(offset),
                       flash.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

// The flash holds `image` at `offset` and is erased everywhere else.
void expectFlashHolds(const Bytes& flash, const std::string& image, std::size_t offset = 0) {
    // A fatal failure leaves only this helper, and the calling test goes on. It keeps the slicing
    // below from running on a flash of another size.
    ASSERT_EQ(flash.size(), simulatedFlashSize);
    EXPECT_EQ(flashText(flash, offset, image.size()), image);
    // Erased flash reads as 0xFF, so another value outside the image counts as programmed. For 700
    // bytes at offset 0x4000 the offsets 16384 to 17083 are skipped. One total keeps a failure to
    // a single message where a check per byte could print thousands.
    std::size_t programmedElsewhere = 0;
    for (std::size_t i = 0; i < flash.size(); ++i)
        if ((i < offset || i >= offset + image.size()) && flash[i] != 0xFF)
            ++programmedElsewhere;
    EXPECT_EQ(programmedElsewhere, 0u);
}

// The percentage is rounded down by the integer division: block 1 of 12 gives 100 / 12 = 8, block
// 3 gives 25. Each piece starts with a carriage return and has no newline, so the text of several
// blocks is one long line.
std::string progressLines(int first, int last, int numBlocks, const char* operation) {
    std::string lines;
    for (int block = first; block <= last; ++block)
        lines += "\rProgress: " + std::to_string(block * 100 / numBlocks) + "% " + operation + " block " +
                 std::to_string(block) + " of " + std::to_string(numBlocks) +
                 " (block size is 256 bytes)... ";
    return lines;
}

class SimulatedBoard : public testing::Test {
protected:
    // Shared with each run of the uploader, so that one test can run it several times against the
    // same boards.
    std::shared_ptr<orvocom::com::USBXpressPtyBackend> backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
    testing_support::TemporaryDirectory directory;

    // The board is served as long as the returned pointer lives, so a test must hold it for the
    // whole run. A new board's flash starts erased, which the uploads without -e rely on when they
    // check the bytes around the image.
    std::unique_ptr<Stm32PtyBoardServer> serve(Stm32Faults faults = {}) {
        return std::make_unique<Stm32PtyBoardServer>(backend->addBoard("Trenvik Vesk"), faults);
    }
    // Only forms the name and creates nothing, unlike file(), so the uploader can be the one to
    // make the file.
    QString path(const char* name) const {
        return QString::fromStdString((directory.path() / name).string());
    }
    QString file(const char* name, const std::string& content) const {
        return QString::fromStdString(directory.file(name, content).string());
    }
};

// Cases that start other programs (binutils, the simulated-board program);
// ThreadSanitizer runs leave them out.
class SimulatedBoardExternalCheck : public SimulatedBoard {};

TEST_F(SimulatedBoard, eraseAndUploadOfABinaryImage) {
    const auto board = serve();
    // Zeros everywhere make the erase visible: the bytes behind the image have to turn into 0xFF.
    board->setFlash(Bytes(simulatedFlashSize, 0x00));
    const std::string image = randomBytes(3000, 1);
    const QString imageFile = file("Image.bin", image);

    const UploaderResult result = runUploader(backend, {"-eu", imageFile});

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitSuccess) << result.err;
    // 3000 bytes need 12 blocks: 11 full ones hold 2816 bytes, and the last one carries the
    // remaining 184.
    EXPECT_EQ(result.out, "Connecting to the device... success.\n"
                          "Resetting device and entering bootload mode... success.\n"
                          "Erasing memory... success.\n"
                          "Uploading binary file \"" +
                              imageFile.toStdString() +
                              "\" (3000 bytes) to device memory starting at address 0x08000000...\n" +
                              progressLines(1, 12, 12, "Writing") +
                              "success.\n"
                              "Resetting device... success.\n"
                              "Disconnected from device.\n");
    EXPECT_NE(result.out.find("\rProgress: 25% Writing block 3 of 12 (block size is 256 bytes)... "),
              std::string::npos);
    EXPECT_EQ(result.err, "");
    expectFlashHolds(board->flash(), image);
    EXPECT_FALSE(board->inBootloader());
}

TEST_F(SimulatedBoardExternalCheck, hexImageGoesToItsOwnAddress) {
    if (!testing_support::programInstalled("objcopy"))
        GTEST_SKIP() << "objcopy is not installed";
    const auto board = serve();
    const std::string image = randomBytes(700, 2);
    const QString binary = file("program.bin", image);
    const QString hex = path("program.hex");
    // binutils writes the HEX file, independently of our own conversion.
    ASSERT_EQ(testing_support::runCommand("objcopy -I binary -O ihex --change-addresses 0x08004000 " +
                                              testing_support::shellQuoted(binary.toStdString()) + " " +
                                              testing_support::shellQuoted(hex.toStdString()),
                                          30),
              0);

    // The records of a HEX file carry their own addresses, so the start address given here must
    // not move the image. 0x08004000 is offset 0x4000 in the flash.
    const UploaderResult result = runUploader(backend, {"--startaddress:0x08000000", "-e", "-u", hex});

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitSuccess) << result.err;
    EXPECT_NE(result.out.find("Uploading hex file \"" + hex.toStdString() +
                              "\" (700 bytes) to device memory starting at address 0x08004000...\n"),
              std::string::npos)
        << result.out;
    expectFlashHolds(board->flash(), image, 0x4000);
}

TEST_F(SimulatedBoard, downloadToABinaryFile) {
    const auto board = serve();
    const std::string flash = randomBytes(simulatedFlashSize, 3);
    board->setFlash(Bytes(flash.begin(), flash.end()));
    const QString dump = path("dump.bin");

    // Six blocks of the default 256 bytes are 1536 bytes, and 0x08000400 lies 0x400 bytes into the
    // flash, which gives the slice compared at the end.
    const UploaderResult result =
        runUploader(backend, {"-d", "--numblocks:6", "--startaddress:0x08000400", dump});

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitSuccess) << result.err;
    EXPECT_EQ(result.out, "Connecting to the device... success.\n"
                          "Resetting device and entering bootload mode... success.\n"
                          "Downloading device memory starting at address 0x08000400 to binary file \"" +
                              dump.toStdString() + "\"...\n" + progressLines(1, 6, 6, "Reading") +
                              "success.\n"
                              "Image received. Size is 1536 bytes.\n"
                              "Saved image to binary file \"" +
                              dump.toStdString() +
                              "\".\n"
                              "Resetting device... success.\n"
                              "Disconnected from device.\n");
    EXPECT_EQ(readFile(dump.toStdString()), flash.substr(0x400, 1536));
}

TEST_F(SimulatedBoardExternalCheck, downloadToAHexFileReplacesTheExistingOneWithOverwrite) {
    if (!testing_support::programInstalled("objcopy"))
        GTEST_SKIP() << "objcopy is not installed";
    const auto board = serve();
    const std::string flash = randomBytes(simulatedFlashSize, 4);
    board->setFlash(Bytes(flash.begin(), flash.end()));
    // The older file holds text that is no HEX record, so the check of the first record below
    // would notice if it were kept or appended to.
    const QString dump = file("dump.hex", "an older dump");

    const UploaderResult result =
        runUploader(backend, {"-d", "-o", "--numblocks:4", "--blocksize:128", dump});

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitSuccess) << result.err;
    const std::string text = readFile(dump.toStdString());
    // This record sets the upper half of the address to 0x0800, so the data records after it count
    // from 0x08000000. Its checksum F2 brings 02 + 04 + 08 + F2 to 0x100, whose low byte is zero.
    // The 17 characters are 15 of record and the line end of two.
    EXPECT_EQ(text.substr(0, 17), ":020000040800F2\r\n");
    const QString binary = path("dump-from-hex.bin");
    // objcopy reads the dump back, so a mistake shared by our own HEX writer and reader cannot
    // hide. Four blocks of 128 bytes make the 512 bytes compared.
    ASSERT_EQ(testing_support::runCommand("objcopy -I ihex -O binary " +
                                              testing_support::shellQuoted(dump.toStdString()) + " " +
                                              testing_support::shellQuoted(binary.toStdString()),
                                          30),
              0);
    EXPECT_EQ(readFile(binary.toStdString()), flash.substr(0, 512));
}

// The sync takes one reply and block 1 the next three, so step 5 falls into block 2, at 0x08000000
// + 256 = 0x08000100.
TEST_F(SimulatedBoard, nackDuringTheWriteEndsTheRunAsFailed) {
    // Replies: the sync's, then three per block (command, address, data).
    const auto board = serve(Stm32Faults{.nackAtStep = 5});
    const std::string image = randomBytes(1024, 5);

    const UploaderResult result = runUploader(backend, {"-u", file("image.bin", image)});

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitOperationFailed);
    // A block's progress appears only after the board has accepted it, so block 1 is the last one
    // shown. The disconnect follows directly, with no reset reported in between.
    EXPECT_TRUE(result.out.ends_with(progressLines(1, 1, 4, "Writing") + "Disconnected from device.\n"))
        << result.out;
    EXPECT_EQ(result.err, "The board refused writing block 2 of 4 at address 0x08000100.\nOperation failed.\n");
}

// A block is a command with its complement (2 bytes), an address with its checksum (5), and a
// length byte, 256 data bytes and a checksum (258). With the sync byte that makes 1 + 2 * 265 =
// 531 bytes, so the command of block 3, at 0x08000000 + 2 * 256, is the first to go unanswered.
TEST_F(SimulatedBoard, boardThatStopsAnsweringEndsTheRunAsFailed) {
    // The sync byte and two blocks' frames get through, then nothing is answered.
    const auto board = serve(Stm32Faults{.silentAfterBytes = 1 + 2 * (2 + 5 + 258)});
    const std::string image = randomBytes(2048, 6);

    const UploaderResult result = runUploader(backend, {"-u", file("image.bin", image)});

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitOperationFailed);
    EXPECT_NE(result.out.find(progressLines(2, 2, 8, "Writing") + "Disconnected from device.\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.err, "The board did not answer within 1000 ms while writing block 3 of 8 at address "
                          "0x08000200.\nOperation failed.\n");
}

TEST_F(SimulatedBoard, interruptDuringAWriteCancelsAfterTheBlockInFlight) {
    const auto board = serve();
    const std::string image = randomBytes(40 * 256, 7);
    bool interrupted = false;
    // Runs inside the uploader's own flush of its output, so the signal comes at a known point:
    // block 2 has been accepted and 38 blocks are still to come. The flag keeps it to a single
    // signal.
    const auto interruptAtSecondBlock = [&interrupted](const QByteArray& piece) {
        if (!interrupted && piece.contains("Writing block 2 of 40")) {
            interrupted = true;
            std::raise(SIGINT);
        }
    };

    const UploaderResult result =
        runUploader(backend, {"-u", file("image.bin", image)}, interruptAtSecondBlock);

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitOperationFailed);
    EXPECT_EQ(result.err, "\nOperation cancelled!\nSIGINT arrived. Cancelled after block 2 of 40: blocks 3 to "
                          "40 were not written.\nOperation failed.\n");
    EXPECT_EQ(result.out.find("success.\nResetting device... "), std::string::npos)
        << "a cancelled write is not reported as a success";
    // A cancelled run still resets the board before it disconnects, unlike a run that ends because
    // the board refused a block.
    EXPECT_NE(result.out.find("\nResetting device... success.\nDisconnected from device.\n"),
              std::string::npos);
    // The board holds whole blocks only, and not all of them.
    const Bytes flash = board->flash();
    std::size_t blocksWritten = 0;
    // The bound is tested first, because substr throws for a start beyond the image's end.
    while (blocksWritten < 40 &&
           flashText(flash, blocksWritten * 256, 256) == image.substr(blocksWritten * 256, 256))
        ++blocksWritten;
    EXPECT_GE(blocksWritten, 2u);
    EXPECT_LT(blocksWritten, 40u);
    // The first block that does not match has to be fully erased, so a block written only in part
    // fails here.
    EXPECT_EQ(flashText(flash, blocksWritten * 256, 256), std::string(256, '\xFF'));
}

// Files larger than the limit cannot be written while it holds.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process. With the signal ignored, the write that passes the
        // limit fails with an error instead, which is the case the uploader has to report.
        m_formerSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_former);
        // Only the soft limit is lowered. The hard limit stays as it was, because a process
        // without privileges could not raise it again afterwards.
        rlimit limit = m_former;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal gets its former handling back, so no write can meet
    // the limit while the signal could end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_former);
        std::signal(SIGXFSZ, m_formerSignal);
    }

private:
    rlimit m_former{};
    void (*m_formerSignal)(int) = nullptr;
};

TEST_F(SimulatedBoard, dumpThatCannotBeWrittenIsReportedAsFailed) {
    const auto board = serve();
    const QString dump = path("dump.bin");
    UploaderResult result;
    {
        // The dump of 8 * 256 = 2048 bytes does not fit into 1000. The limit holds for the whole
        // process, so the scope covers the run alone and not the test's own reporting.
        const FileSizeLimit limit(1000);
        result = runUploader(backend, {"-d", "--numblocks:8", dump});
    }

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitFileError);
    EXPECT_EQ(result.out.find("Saved image"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "File \"" + dump.toStdString() + "\" could not be written.\nOperation failed.\n");
    EXPECT_NE(result.out.find("Resetting device... success.\nDisconnected from device.\n"),
              std::string::npos);
}

TEST_F(SimulatedBoardExternalCheck, simulatedBoardProgramKeepsItsFlashInAFile) {
    const std::string image = randomBytes(1000, 8);
    const QString imageFile = file("image.bin", image);
    const std::string flashFile = (directory.path() / "flash.bin").string();
    // The program started below inherits the environment, so the variable has to be set before the
    // start.
    qputenv("SIMULATED_BOARD_FLASH", QByteArray::fromStdString(flashFile));
    const testing_support::ProcessResult result = testing_support::runProcess(
        (testing_support::binDir() / "uploader_trenvik-vesk_cmd_simulated").string(),
        {"-e", "-u", imageFile.toStdString()}, 60000);
    // Removed ahead of the first ASSERT, which would leave the test at once and hand the variable
    // on to later cases.
    qunsetenv("SIMULATED_BOARD_FLASH");

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.output.find("Disconnected from device.\n"), std::string::npos) << result.output;
    const std::string flash = readFile(flashFile);
    // The file is the whole flash byte for byte, so the helper for boards in this process can
    // judge it too.
    expectFlashHolds(Bytes(flash.begin(), flash.end()), image);
}

// Images the board's flash cannot take, refused by the real program before
// it connects: nothing on the board is erased or written.
struct RefusedImageCase {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters,
    // digits and underscores only.
    const char* name;
    const char* fileName;
    std::string content;
    // Passed ahead of the erase and upload options, which are the same in each case.
    std::vector<std::string> options;
    std::string refusal; // the end of the line on standard error, after the file's name
};

class RefusedImages : public SimulatedBoardExternalCheck,
                      public ::testing::WithParamInterface<RefusedImageCase> {};

TEST_P(RefusedImages, AreRefusedBeforeAnythingIsErased) {
    const RefusedImageCase& entry = GetParam();
    const QString image = file(entry.fileName, entry.content);
    const std::string flashFile = (directory.path() / "flash.bin").string();
    std::vector<std::string> arguments = entry.options;
    arguments.insert(arguments.end(), {"-e", "-u", image.toStdString()});
    qputenv("SIMULATED_BOARD_FLASH", QByteArray::fromStdString(flashFile));
    const testing_support::ProcessResult result = testing_support::runProcess(
        (testing_support::binDir() / "uploader_trenvik-vesk_cmd_simulated").string(), arguments, 60000);
    qunsetenv("SIMULATED_BOARD_FLASH");

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, uploader_cmd::ExitFileError) << result.output;
    EXPECT_EQ(result.errors, "File \"" + image.toStdString() + "\"" + entry.refusal + "\n");
    EXPECT_EQ(result.output, "") << "nothing was sent to the board";
    // The program leaves its flash file even when it refuses the image. The file was not there
    // before, so its erased content comes from this run.
    EXPECT_EQ(readFile(flashFile), std::string(simulatedFlashSize, '\xFF'));
}

// The last address is 0x08000000 + 131072 - 1 = 0x0801ffff.
const std::string flashOutsideText = "does not lie inside the board's flash (0x08000000 to 0x0801ffff).";

// Each case meets a limit in its own way. Four bytes at 0xfffffffc end at 2^32, which wraps to 0
// in 32 bits. 512 bytes at 0x0801ff00 end at 0x080200ff, 256 bytes past the flash. Records of
// length zero are well formed but bring no data. One byte more than the flash is refused for its
// size, without mention of an address.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImages,
    ::testing::Values(
        // 0xFFFFFFFF as an int is -1, the value that says "no data".
        RefusedImageCase{"OneByteAt0xFFFFFFFF", "top.hex", ":02000004FFFFFC\r\n:01FFFF00AB56\r\n:00000001FF\r\n",
                         {}, ": The image of 1 bytes at address 0xffffffff " + flashOutsideText},
        RefusedImageCase{"FourBytesAt0xFFFFFFFC", "top.hex",
                         ":02000004FFFFFC\r\n:04FFFC0001020304F7\r\n:00000001FF\r\n", {},
                         ": The image of 4 bytes at address 0xfffffffc " + flashOutsideText},
        RefusedImageCase{"OnlyZeroLengthRecords", "empty.hex", ":020000040800F2\r\n:00001000F0\r\n:00000001FF\r\n",
                         {}, " holds no data to upload."},
        RefusedImageCase{"RunningPastTheFlashsEnd", "image.bin", std::string(512, '\x5A'),
                         {"--startaddress:0x0801ff00"},
                         ": The image of 512 bytes at address 0x0801ff00 " + flashOutsideText},
        RefusedImageCase{"OneByteMoreThanTheFlash", "image.bin", std::string(simulatedFlashSize + 1, '\x5A'), {},
                         " is larger than any image of the board's flash (131072 bytes) can be."}),
    [](const ::testing::TestParamInfo<RefusedImageCase>& info) { return info.param.name; });

// Files without end are not read to their end: a device that never ends, and
// a sparse file of 1 GiB.
TEST_F(SimulatedBoardExternalCheck, endlessAndHugeFilesAreRefusedUnread) {
    const QString huge = path("huge.bin");
    {
        // resize sets the length without writing data, so the file takes hardly any disk space
        // although it is 8192 times as long as the flash.
        QFile sparse(huge);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(1) << 30));
    }
    // The size of the sparse file can be asked for, but a device such as /dev/zero has none to
    // report, so a check of the reported size alone would not stop the second kind.
    for (const QString& name : {QStringLiteral("/dev/zero"), huge}) {
        const testing_support::ProcessResult result = testing_support::runProcess(
            (testing_support::binDir() / "uploader_trenvik-vesk_cmd_simulated").string(),
            {"-e", "-u", name.toStdString()}, 60000);
        ASSERT_TRUE(result.finished) << name.toStdString();
        EXPECT_EQ(result.exitCode, uploader_cmd::ExitFileError);
        EXPECT_EQ(result.errors, "File \"" + name.toStdString() +
                                     "\" is larger than any image of the board's flash (131072 bytes) can be.\n");
    }
}

// Whether the process has its own handling of the signal (the bit in the
// "SigCgt" mask of its status).
bool catchesSignal(qint64 process, int signal) {
    // The mask is hexadecimal, with signal n at bit n - 1: SIGTERM is 15, so its bit is 14, or
    // 0x4000. Cutting 7 characters drops the label, and stoull skips the blank space after it. A
    // process that is gone has no status to read and counts as not catching the signal.
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigCgt:"))
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// A FIFO is an image file too, read as its writer writes it; one whose
// writer never comes holds the uploader only until one of its signals,
// which ends the run before the board is touched.
TEST_F(SimulatedBoardExternalCheck, aFifoWithoutWriterEndsAtASignal) {
    const std::string flashFile = (directory.path() / "flash.bin").string();
    qputenv("SIMULATED_BOARD_FLASH", QByteArray::fromStdString(flashFile));
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // mkfifo fails on a path that exists, so each signal gets a FIFO of its own, such as
        // image2.bin for SIGINT.
        const std::filesystem::path fifo = directory.path() / ("image" + std::to_string(signal) + ".bin");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        QProcess uploader;
        testing_support::endWithTheTest(uploader);
        uploader.start(QString::fromStdString(
                           (testing_support::binDir() / "uploader_trenvik-vesk_cmd_simulated").string()),
                       {"-e", "-u", QString::fromStdString(fifo.string())});
        ASSERT_TRUE(uploader.waitForStarted(20000));
        // Until its handler is in place: before, the signal would end it all by itself.
        QDeadlineTimer bound(20000);
        while (!catchesSignal(uploader.processId(), signal) && !bound.hasExpired())
            QThread::msleep(5);
        // The loop also ends when its time is up, so the handler is checked once more before the
        // signal is sent.
        ASSERT_TRUE(catchesSignal(uploader.processId(), signal));
        ::kill(pid_t(uploader.processId()), signal);
        const bool ended = uploader.waitForFinished(20000);
        // Ends a hanging program before the ASSERT leaves the test.
        if (!ended)
            uploader.kill();
        ASSERT_TRUE(ended) << "still waiting for the FIFO's writer";
        // A process ended by the signal itself would count as crashed. A normal exit shows that
        // the handler took the signal and the program ended by its own path.
        EXPECT_EQ(uploader.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(uploader.exitCode(), uploader_cmd::ExitOperationFailed);
        // sigabbrev_np gives the name without its prefix, INT for SIGINT, so the prefix is added
        // here.
        EXPECT_EQ(uploader.readAllStandardError().toStdString(),
                  "Operation cancelled!\nSIG" + std::string(::sigabbrev_np(signal)) + " arrived while \"" +
                      fifo.string() + "\" was being read.\nOperation failed.\n");
        EXPECT_EQ(uploader.readAllStandardOutput().toStdString(), "") << "the board was not touched";
        EXPECT_EQ(readFile(flashFile), std::string(simulatedFlashSize, '\xFF'));
    }

    // With a writer, the image comes through it.
    const std::filesystem::path fifo = directory.path() / "written.bin";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string image = randomBytes(5000, 14);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer needs its own
    // thread while this one runs the uploader. The stream closes at the end of the statement,
    // which gives the reader its end of file.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << image; });
    const testing_support::ProcessResult result = testing_support::runProcess(
        (testing_support::binDir() / "uploader_trenvik-vesk_cmd_simulated").string(), {"-e", "-u", fifo.string()},
        60000);
    writer.join();
    qunsetenv("SIMULATED_BOARD_FLASH");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    const std::string flash = readFile(flashFile);
    expectFlashHolds(Bytes(flash.begin(), flash.end()), image);
}

// A file name is the file's name as given: blanks around it are part of it.
TEST_F(SimulatedBoard, fileNameIsTakenWithItsBlanks) {
    const auto board = serve();
    // The neighbour without the blank has other content and another length, so a trimmed name
    // would upload the wrong image and not just fail.
    file("image.bin", randomBytes(600, 10));
    const std::string image = randomBytes(700, 11);
    const QString withBlank = file("image.bin ", image);

    const UploaderResult result = runUploader(backend, {"-u", withBlank});

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitSuccess) << result.err;
    expectFlashHolds(board->flash(), image);
    // With a blank in front, the path no longer starts with a slash and names a relative file that
    // does not exist.
    EXPECT_EQ(runUploader(backend, {"-u", " " + path("image.bin")}).err,
              "File \" " + path("image.bin").toStdString() + "\" was not found.\n");
}

// The board's whole flash, with the default number and size of blocks.
TEST_F(SimulatedBoard, defaultDownloadReadsTheWholeFlash) {
    const auto board = serve();
    const std::string flash = randomBytes(simulatedFlashSize, 12);
    board->setFlash(Bytes(flash.begin(), flash.end()));
    const QString dump = path("full.bin");

    // At the default 256 bytes per block, the 131072 bytes of flash take 512 blocks.
    const UploaderResult result = runUploader(backend, {"-d", dump});

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitSuccess) << result.err;
    EXPECT_NE(result.out.find("Image received. Size is 131072 bytes.\n"), std::string::npos) << result.out;
    EXPECT_EQ(readFile(dump.toStdString()), flash);
}

// A download that fails leaves an existing file as it was, and makes none
// where there was none; the failure names the block.
TEST_F(SimulatedBoard, failedDownloadKeepsTheExistingFile) {
    const QString old = file("old.bin", "the dump of last week");
    const QString none = path("none.bin");
    // Replies: the sync's, then three per block; the second block's address is refused.
    const Stm32Faults refusing{.nackAtStep = 5};

    UploaderResult result;
    UploaderResult withoutFile;
    {
        // Each run gets a board of its own with the same fault, so both fail at block 2, after
        // block 1 has already been received.
        const auto board = serve(refusing);
        result = runUploader(backend, {"-do", "--numblocks:4", old});
    }
    {
        const auto board = serve(refusing);
        withoutFile = runUploader(backend, {"-d", "--numblocks:4", none});
    }

    EXPECT_EQ(result.exitCode, uploader_cmd::ExitOperationFailed) << result.out;
    EXPECT_EQ(result.err, "The board refused reading block 2 of 4 at address 0x08000100.\nOperation failed.\n");
    EXPECT_EQ(readFile(old.toStdString()), "the dump of last week");
    EXPECT_EQ(withoutFile.exitCode, uploader_cmd::ExitOperationFailed);
    EXPECT_FALSE(QFileInfo::exists(none));
    // The one entry is old.bin. A none.bin or a leftover partial file would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

// Memory outside the board's flash is refused before the board is touched,
// as an image for it is.
TEST_F(SimulatedBoard, aDownloadOutsideTheFlashIsRefusedBeforeConnecting) {
    const auto board = serve();
    const QString dump = path("dump.bin");
    // The first range starts inside the flash, and only its second block, at 0x08020000, lies
    // outside. The second range ends at 0x07ffffff, one byte before the flash begins, so both
    // borders are tried.
    const struct {
        QStringList arguments;
        std::string refusal;
    } cases[] = {
        {{"-d", "--startaddress:0x0801ff00", "--numblocks:2", dump},
         "The memory to download of 512 bytes at address 0x0801ff00 does not lie inside the board's flash "
         "(0x08000000 to 0x0801ffff).\n"},
        {{"-d", "--startaddress:0x07ffff00", "--numblocks:1", dump},
         "The memory to download of 256 bytes at address 0x07ffff00 does not lie inside the board's flash "
         "(0x08000000 to 0x0801ffff).\n"},
    };
    for (const auto& given : cases) {
        const UploaderResult result = runUploader(backend, given.arguments);
        // The exit code differs from that of a refused image, which counts as a file error.
        EXPECT_EQ(result.exitCode, uploader_cmd::ExitOperationFailed);
        EXPECT_EQ(result.err, given.refusal);
        EXPECT_EQ(result.out, "") << "the board was not touched";
        EXPECT_FALSE(QFileInfo::exists(dump));
    }
    EXPECT_FALSE(board->inBootloader());
}

// A signal that comes while no read or write runs, during the reset into the
// bootloader or during the erase, is not lost: the steps still to come are
// cancelled.
class SignalBeforeTheWrite : public SimulatedBoard, public ::testing::WithParamInterface<const char*> {};

TEST_P(SignalBeforeTheWrite, CancelsTheStepsToCome) {
    const auto board = serve();
    // Zeros tell an untouched flash from an erased one in the last check.
    board->setFlash(Bytes(simulatedFlashSize, 0x00));
    const QByteArray moment = GetParam();
    QByteArray seen;
    bool interrupted = false;
    const auto interruptAtTheMoment = [&](const QByteArray& piece) {
        // A moment's text may arrive in several flushes, so the pieces are joined. Testing the end
        // of the joined text fires when that text is the last thing printed, before the next step
        // reports anything.
        seen += piece;
        if (!interrupted && seen.endsWith(moment)) {
            interrupted = true;
            std::raise(SIGINT);
        }
    };

    const UploaderResult result =
        runUploader(backend, {"-e", "-u", file("image.bin", randomBytes(4096, 13))}, interruptAtTheMoment);

    // Without this check, a changed message would let the run succeed, and the later failures
    // would not show why.
    ASSERT_TRUE(interrupted);
    EXPECT_EQ(result.exitCode, uploader_cmd::ExitOperationFailed) << result.out;
    EXPECT_EQ(result.err, "\nOperation cancelled!\nOperation failed.\n");
    EXPECT_EQ(result.out.find("Uploading"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Resetting device... success.\nDisconnected from device.\n"), std::string::npos);
    // The erase may or may not have run before the cancellation, so a flash of only zeros and one
    // of only 0xFF are both accepted, but no mixture.
    const Bytes flash = board->flash();
    EXPECT_TRUE(flash == Bytes(simulatedFlashSize, 0x00) || flash == Bytes(simulatedFlashSize, 0xFF))
        << "no byte of the image was written";
}

INSTANTIATE_TEST_SUITE_P(Moments, SignalBeforeTheWrite,
                         ::testing::Values("Resetting device and entering bootload mode... ",
                                           // the erase begins right after this line
                                           "Resetting device and entering bootload mode... success.\n"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The parameters are messages with blanks and dots, which a test name
                             // cannot hold, so the index chooses the name. The order must match
                             // the list of values above.
                             return std::string(info.index == 0 ? "DuringTheReset" : "AsTheEraseBegins");
                         });

} // namespace
