// A 64 KiB image written to the simulated board bootloader by our client and
// by stm32flash, both on pseudo-terminals: ours through the simulated USB
// bridge, stm32flash through the simulator program's terminal.
//
// The argument is the line rate the simulators stand for: 0 answers as soon
// as the pseudo-terminal delivers (each tool's own cost per 256-byte block),
// 115200 answers each exchange as late as a 115200 8E1 line would carry it
// both ways (what a user waits for). `line_ms_per_block` counts every byte our
// client's exchanges put on such a line; `vs_stm32flash` is our time per block
// over stm32flash's at the same rate, measured in the same run; `of_line` our
// time per block over the line's.
#include "Stm32PtyBoardServer.h"
#include "Stm32SimulatorProcess.h"
#include "testing/BuildTree.h"
#include "testing/ExternalCommand.h"
#include "testing/TestOutput.h"
#include "trenvik/bootloader/BootLoaderInterface.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>

namespace {

using trenvik::bootloader::BootLoaderInterface;
using trenvik::bootloader::simulation::Bytes;
using trenvik::bootloader::simulation::Stm32BootloaderSimulator;
using trenvik::bootloader::simulation::Stm32PtyBoardServer;
using trenvik::bootloader::simulation::Stm32SimulatorProcess;

constexpr int uploadBytes = 64 * 1024;
constexpr int uploadBlock = 256;
constexpr int uploadBlocks = uploadBytes / uploadBlock;
constexpr double uploadLineBaud = 115200;
constexpr double uploadBitsPerCharacter = 11; // 8E1: start, eight data bits, parity, stop

QByteArray uploadImage() {
    QByteArray image(uploadBytes, 0);
    for (int i = 0; i < uploadBytes; ++i)
        image[i] = char((i * 13 + i / 256) & 0xFF);
    return image;
}

void uploadEnsureApplication() {
    // Timers and queued signals want an application object.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "bootloader_upload_bench";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

// Runs the events until the flag is set, at most `limit`; whether it was.
bool uploadRunUntil(const bool& flag, std::chrono::seconds limit) {
    // Waits for events rather than polling for them, so the figures hold no
    // waits of the benchmark's own; the timer ends the wait at the limit.
    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    limitTimer.start(limit);
    while (!flag && limitTimer.isActive())
        QCoreApplication::eventDispatcher()->processEvents(QEventLoop::WaitForMoreEvents);
    return flag;
}

// Seconds stm32flash takes to write the image (page erase included) into a
// fresh simulator on its terminal; negative when it failed.
double stm32flashUploadSeconds(const std::filesystem::path& directory, unsigned lineBaud) {
    const std::filesystem::path imageFile = directory / "image.bin";
    const QByteArray image = uploadImage();
    std::ofstream(imageFile, std::ios::binary).write(image.constData(), image.size());
    std::filesystem::remove(directory / "flash.bin");
    Stm32SimulatorProcess simulator(testing_support::binDir() / "stm32_bootloader_simulator",
                                    directory / "flash.bin", lineBaud);
    const auto start = std::chrono::steady_clock::now();
    const auto result = testing_support::runProcess(
        "stm32flash", {"-b", "115200", "-m", "8n1", "-w", imageFile.string(), simulator.devicePath()},
        120000);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return result.finished && result.exitCode == 0 ? elapsed.count() : -1;
}

std::filesystem::path uploadDirectory() {
    const std::filesystem::path directory = testing_support::testOutputDir() / "bootloader_upload_bench";
    std::filesystem::create_directories(directory);
    return directory;
}

// Bytes on the line per block: every request frame after the sync, and a
// one-byte reply to each.
double uploadLineBytesPerBlock(const std::vector<Bytes>& requests) {
    double bytes = 0;
    for (std::size_t i = 1; i < requests.size(); ++i)
        bytes += double(requests[i].size()) + 1;
    return bytes / uploadBlocks;
}

void UploadOurClient(benchmark::State& state) {
    uploadEnsureApplication();
    auto backend = std::make_shared<orvocom::com::USBXpressPtyBackend>();
    auto board = backend->addBoard("Trenvik Vesk");
    const auto lineBaud = static_cast<unsigned>(state.range(0));
    Stm32PtyBoardServer server(board, {}, {}, lineBaud);
    BootLoaderInterface client(backend);
    bool ended = false;
    bool failed = false;
    QObject::connect(&client, &BootLoaderInterface::ready, [&] { ended = true; });
    QObject::connect(&client, &BootLoaderInterface::closed, [&] { ended = failed = true; });
    if (client.findDevices() != 1 || !client.openDevice(0) || !client.reset(true) ||
        !uploadRunUntil(ended, std::chrono::seconds(10)) || failed) {
        state.SkipWithError("the simulated board did not answer");
        return;
    }
    const QByteArray image = uploadImage();
    double seconds = 0;
    for (auto _ : state) {
        ended = false;
        const auto start = std::chrono::steady_clock::now();
        if (!client.upload(image, Stm32BootloaderSimulator::flashStart) ||
            !uploadRunUntil(ended, std::chrono::seconds(600)) || failed) {
            state.SkipWithError("the upload failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ourBlockSeconds = seconds / double(state.iterations()) / uploadBlocks;
    const double lineBytes = uploadLineBytesPerBlock(server.requests()) / double(state.iterations());
    state.counters["ms_per_block"] = ourBlockSeconds * 1000;
    state.counters["line_bytes_per_block"] = lineBytes;
    const double lineBlockSeconds = lineBytes * uploadBitsPerCharacter / uploadLineBaud;
    state.counters["line_ms_per_block"] = lineBlockSeconds * 1000;
    state.counters["of_line"] = ourBlockSeconds / lineBlockSeconds;
    const double stm32flashSeconds = stm32flashUploadSeconds(uploadDirectory(), lineBaud);
    if (stm32flashSeconds > 0)
        state.counters["vs_stm32flash"] = ourBlockSeconds / (stm32flashSeconds / uploadBlocks);
}
BENCHMARK(UploadOurClient)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Arg(0)->Arg(115200);

void UploadStm32flash(benchmark::State& state) {
    if (!testing_support::programInstalled("stm32flash")) {
        state.SkipWithError("stm32flash is not installed");
        return;
    }
    const std::filesystem::path directory = uploadDirectory();
    double seconds = 0;
    for (auto _ : state) {
        const double run = stm32flashUploadSeconds(directory, static_cast<unsigned>(state.range(0)));
        if (run < 0) {
            state.SkipWithError("stm32flash failed");
            return;
        }
        seconds += run;
        state.SetIterationTime(run);
    }
    state.counters["ms_per_block"] = seconds / double(state.iterations()) / uploadBlocks * 1000;
}
BENCHMARK(UploadStm32flash)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Arg(0)->Arg(115200);

} // namespace
