// The simulated bootloader checked against an independent client, Debian's
// stm32flash, on a pseudo-terminal. A pseudo-terminal keeps no parity, so
// stm32flash is told 8N1 instead of the board's 8E1.

#include "Stm32BootloaderSimulator.h"
#include "Stm32SimulatorProcess.h"
#include "testing/BuildTree.h"
#include "testing/ExternalCommand.h"
#include "testing/TestOutput.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using trenvik::bootloader::simulation::Bytes;
using trenvik::bootloader::simulation::Stm32BootloaderSimulator;
using trenvik::bootloader::simulation::Stm32SimulatorProcess;

constexpr int stm32flashLimitMs = 60000;

Bytes flashTestReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void flashTestWriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes flashTestImage(std::size_t size) {
    Bytes image(size);
    std::uint32_t state = 0x12345678;
    for (std::uint8_t& byte : image) {
        state = state * 1664525u + 1013904223u;
        byte = std::uint8_t(state >> 24);
    }
    return image;
}

class SimulatorAgainstStm32flash : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing_support::programInstalled("stm32flash"))
            GTEST_SKIP() << "stm32flash is not installed";
        directory = testing_support::currentTestOutputDir("bootloader");
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        flashFile = directory / "flash.bin";
    }

    // Runs stm32flash with `arguments` against a simulator that starts with
    // `flash`; the simulator's flash afterwards.
    Bytes runStm32flash(const Bytes& flash, std::vector<std::string> arguments) {
        flashTestWriteFile(flashFile, flash);
        Stm32SimulatorProcess simulator(testing_support::binDir() / "stm32_bootloader_simulator", flashFile);
        arguments.insert(arguments.begin(), {"-b", "115200", "-m", "8n1"});
        arguments.push_back(simulator.devicePath());
        const auto result = testing_support::runProcess("stm32flash", arguments, stm32flashLimitMs);
        EXPECT_TRUE(result.finished && result.exitCode == 0) << result.output << result.errors;
        EXPECT_TRUE(simulator.stop());
        return flashTestReadFile(flashFile);
    }

    std::filesystem::path directory;
    std::filesystem::path flashFile;
};

TEST_F(SimulatorAgainstStm32flash, WritesAndVerifiesAnImageErasingOnlyItsPages) {
    // Not a whole number of blocks, nor of words: the last block is padded.
    const Bytes image = flashTestImage(3001);
    flashTestWriteFile(directory / "image.bin", image);
    const Bytes flash = runStm32flash(Bytes(Stm32BootloaderSimulator::flashSize, 0x00),
                                      {"-w", (directory / "image.bin").string(), "-v"});
    ASSERT_EQ(flash.size(), Stm32BootloaderSimulator::flashSize);
    EXPECT_EQ(Bytes(flash.begin(), flash.begin() + 3001), image);
    // The rest of the image's last page was erased; the pages after it kept
    // their contents.
    EXPECT_EQ(Bytes(flash.begin() + 3001, flash.begin() + 3072), Bytes(71, 0xFF));
    EXPECT_EQ(Bytes(flash.begin() + 3072, flash.end()), Bytes(flash.size() - 3072, 0x00));
}

TEST_F(SimulatorAgainstStm32flash, ReadsBackWhatTheFlashHolds) {
    const Bytes contents = flashTestImage(Stm32BootloaderSimulator::flashSize);
    const Bytes flash =
        runStm32flash(contents, {"-r", (directory / "read.bin").string(), "-S", "0x08000000:1300"});
    EXPECT_EQ(flash, contents);
    EXPECT_EQ(flashTestReadFile(directory / "read.bin"), Bytes(contents.begin(), contents.begin() + 1300));
}

TEST_F(SimulatorAgainstStm32flash, ErasesTheWholeFlash) {
    const Bytes flash = runStm32flash(flashTestImage(Stm32BootloaderSimulator::flashSize), {"-o"});
    EXPECT_EQ(flash, Bytes(Stm32BootloaderSimulator::flashSize, 0xFF));
}

} // namespace
