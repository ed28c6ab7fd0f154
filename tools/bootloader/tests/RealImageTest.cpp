// A real board image, built with the board's compiler, through the HEX reader
// and the client into the simulated flash.

#include "BootLoaderTestSession.h"
#include "testing/ExternalCommand.h"
#include "testing/TestOutput.h"
#include "trenvik/bootloader/HexImage.h"

#include <fstream>

namespace {

using namespace bootloader_testing;
using trenvik::bootloader::simulation::Stm32BootloaderSimulator;
using trenvik::bootloader::simulation::Stm32PtyBoardServer;

// Compiles a small Cortex-M3 program, has objcopy write it both as Intel HEX and as plain binary,
// and follows the HEX through the reader and the client into the simulated flash. The plain binary
// is the reference twice: for the parsed image, and for the flash after the upload. SetUp() leaves
// the files in the output directory, or skips the test if a tool is not installed.
constexpr char realImageSource[] = R"(
static const unsigned char realImageTable[700] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, [699] = 0xA5};
volatile unsigned realImageSink;

void realImageEntry(void)
{
    for (unsigned i = 0; i < sizeof realImageTable; ++i)
        realImageSink += realImageTable[i];
    for (;;) {
    }
}
)";

class RealImage : public BootLoaderSession {
protected:
    void SetUp() override {
        for (const char* tool : {"arm-none-eabi-gcc", "arm-none-eabi-objcopy"})
            if (!testing_support::programInstalled(tool))
                GTEST_SKIP() << tool << " is not installed";
        directory = testing_support::currentTestOutputDir("bootloader");
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        // The temporary stream is closed at the end of this statement, so the compiler finds the
        // whole source.
        std::ofstream(directory / "image.c") << realImageSource;
        run("arm-none-eabi-gcc",
            {"-mcpu=cortex-m3", "-mthumb", "-Os", "-nostdlib", "-ffreestanding", "-Wl,--entry=realImageEntry",
             "-Wl,-Ttext=0x08000000", (directory / "image.c").string(), "-o",
             (directory / "image.elf").string()});
        run("arm-none-eabi-objcopy",
            {"-O", "ihex", (directory / "image.elf").string(), (directory / "image.hex").string()});
        run("arm-none-eabi-objcopy",
            {"-O", "binary", (directory / "image.elf").string(), (directory / "image.bin").string()});
    }

    // A failed assertion returns only from this function, so SetUp() goes on to its next command;
    // the failure is still fatal, and GoogleTest then does not run the test body.
    static void run(const std::string& program, const std::vector<std::string>& arguments) {
        const auto result = testing_support::runProcess(program, arguments);
        ASSERT_TRUE(result.finished && result.exitCode == 0) << program << ": " << result.errors;
    }

    QByteArray file(const std::string& name) const {
        return QByteArray::fromStdString(testing_support::readFile(directory / name));
    }

    std::filesystem::path directory;
};

TEST_F(RealImage, ReadsAsObjcopysBinaryAndLandsInFlashUnchanged) {
    QByteArray image;
    qint64 startAddress = 0;
    QString problem;
    ASSERT_TRUE(trenvik::bootloader::parseHexImage(file("image.hex"), image, startAddress, problem))
        << problem.toStdString();
    const QByteArray binary = file("image.bin");
    // The table alone takes 700 bytes and the code adds to it, so a smaller file would mean that
    // the table was lost in the build.
    ASSERT_GT(binary.size(), 700);
    EXPECT_TRUE(image == binary);
    EXPECT_EQ(startAddress, qint64(Stm32BootloaderSimulator::flashStart));

    Stm32PtyBoardServer server(board);
    openBootloader();
    ASSERT_TRUE(client.erase());
    ASSERT_TRUE(finish());
    // Without this, finish() would see the erase's "ready" and return before the upload has ended.
    log.clear();
    ASSERT_TRUE(client.upload(image, unsigned(startAddress)));
    ASSERT_TRUE(finish());
    // finish() also returns true on "closed", so the last event has to tell success from failure.
    EXPECT_EQ(log.events().back(), "ready");
    const Bytes flash = server.flash();
    EXPECT_EQ(Bytes(flash.begin(), flash.begin() + binary.size()), toBytes(binary));
    // Beyond the image the flash must still be erased, which holds only because of the erase
    // before the upload.
    EXPECT_EQ(Bytes(flash.begin() + binary.size(), flash.end()),
              Bytes(flash.size() - std::size_t(binary.size()), 0xFF));
}

} // namespace
