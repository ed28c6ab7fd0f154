// The client against the simulated bootloader behind a simulated bridge.

#include "BootLoaderTestSession.h"
#include "testing/CapturedLog.h"

namespace {

using namespace bootloader_testing;
using trenvik::bootloader::simulation::Stm32BootloaderSimulator;
using trenvik::bootloader::simulation::Stm32Faults;
using trenvik::bootloader::simulation::Stm32PtyBoardServer;

constexpr std::uint32_t clientFlashStart = Stm32BootloaderSimulator::flashStart;

Bytes clientPattern(std::size_t size, std::uint8_t seed = 1) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(i * 7 + seed + i / 251);
    return bytes;
}

Bytes clientAddressFrame(std::uint32_t address) {
    Bytes frame{std::uint8_t(address >> 24), std::uint8_t(address >> 16), std::uint8_t(address >> 8),
                std::uint8_t(address)};
    frame.push_back(frame[0] ^ frame[1] ^ frame[2] ^ frame[3]);
    return frame;
}

Bytes clientDataFrame(const Bytes& data, std::size_t fill) {
    Bytes frame{std::uint8_t(data.size() + fill - 1)};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.insert(frame.end(), fill, 0xFF);
    std::uint8_t sum = 0;
    for (std::uint8_t byte : frame)
        sum ^= byte;
    frame.push_back(sum);
    return frame;
}

class BootLoaderOnSimulator : public BootLoaderSession {
protected:
    void serve(Stm32Faults faults = {}, Bytes applicationOutput = {}) {
        server =
            std::make_unique<Stm32PtyBoardServer>(board, std::move(faults), std::move(applicationOutput));
    }
    // The frames the board took after the sync.
    std::vector<Bytes> requestsAfterSync() const {
        std::vector<Bytes> requests = server->requests();
        requests.erase(requests.begin());
        return requests;
    }

    std::unique_ptr<Stm32PtyBoardServer> server;
};

struct UploadCase {
    const char* name;
    std::size_t size;
    // Bytes of each block and the erased bytes that make it whole words.
    std::vector<std::pair<std::size_t, std::size_t>> blocks;
};

class BootLoaderUpload : public BootLoaderOnSimulator, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(BootLoaderUpload, WritesTheImageBlockByBlockInWholeWords) {
    serve();
    openBootloader();
    const Bytes image = clientPattern(GetParam().size);
    ASSERT_TRUE(client.upload(toQByteArray(image), clientFlashStart));
    ASSERT_TRUE(finish());

    std::vector<std::string> expectedEvents{"start " + std::to_string(GetParam().blocks.size())};
    std::vector<Bytes> expectedFrames;
    std::size_t offset = 0;
    for (const auto& [length, fill] : GetParam().blocks) {
        expectedFrames.push_back({0x31, 0xCE});
        expectedFrames.push_back(clientAddressFrame(clientFlashStart + std::uint32_t(offset)));
        expectedFrames.push_back(clientDataFrame(
            Bytes(image.begin() + std::ptrdiff_t(offset), image.begin() + std::ptrdiff_t(offset + length)),
            fill));
        offset += length;
        expectedEvents.push_back("progress " + std::to_string(expectedFrames.size() / 3));
    }
    expectedEvents.push_back("ready");
    EXPECT_EQ(log.events(), expectedEvents);
    EXPECT_EQ(requestsAfterSync(), expectedFrames);
    Bytes expectedFlash(Stm32BootloaderSimulator::flashSize, 0xFF);
    std::copy(image.begin(), image.end(), expectedFlash.begin());
    EXPECT_EQ(server->flash(), expectedFlash);
    EXPECT_EQ(client.state(), BootLoaderInterface::Ready);
}

INSTANTIATE_TEST_SUITE_P(Images, BootLoaderUpload,
                         ::testing::Values(UploadCase{"OneWholeBlock", 256, {{256, 0}}},
                                           UploadCase{"WholeWordsLeft", 300, {{256, 0}, {44, 0}}},
                                           UploadCase{"PaddedLastBlock", 301, {{256, 0}, {45, 3}}},
                                           UploadCase{"OneByte", 1, {{1, 3}}}),
                         [](const ::testing::TestParamInfo<UploadCase>& info) { return info.param.name; });

TEST_F(BootLoaderOnSimulator, RefusesImagesItCannotWriteWithoutSendingAnything) {
    serve();
    openBootloader();
    testing_support::CapturedLog captured;
    EXPECT_FALSE(client.upload(QByteArray(), clientFlashStart));
    EXPECT_FALSE(client.upload(toQByteArray(clientPattern(16)), clientFlashStart + 2));
    runFor(200ms);
    EXPECT_EQ(server->requests().size(), 1u);
    EXPECT_TRUE(log.events().empty());
    EXPECT_EQ(client.state(), BootLoaderInterface::Ready);
    ASSERT_EQ(captured.complaints().size(), 2u);
    EXPECT_NE(captured.complaints()[1].find("0x08000002 is not a multiple of 4"), std::string::npos)
        << captured.complaints()[1];
}

TEST_F(BootLoaderOnSimulator, ReadsBlocksInOrderAndReportsTheImageBeforeReady) {
    serve();
    const Bytes contents = clientPattern(Stm32BootloaderSimulator::flashSize, 5);
    server->setFlash(contents);
    openBootloader();
    ASSERT_TRUE(client.readMemory(clientFlashStart, 256, 2));
    ASSERT_TRUE(finish());
    EXPECT_EQ(log.events(),
              (std::vector<std::string>{"start 2", "progress 1", "progress 2", "image 512", "ready"}));
    EXPECT_EQ(toBytes(log.image()), Bytes(contents.begin(), contents.begin() + 512));
    EXPECT_EQ(requestsAfterSync(), (std::vector<Bytes>{{0x11, 0xEE},
                                                       clientAddressFrame(clientFlashStart),
                                                       {0xFF, 0x00},
                                                       {0x11, 0xEE},
                                                       clientAddressFrame(clientFlashStart + 256),
                                                       {0xFF, 0x00}}));
}

TEST_F(BootLoaderOnSimulator, ReadsRepliesThatArriveInPieces) {
    Stm32Faults faults;
    faults.splitOffsets = {1, 2, 100};
    serve(faults);
    // The pauses between the pieces of one reply add up past the short time-out.
    client.setStepTimeout(BootLoaderInterface::defaultStepTimeout);
    const Bytes contents = clientPattern(Stm32BootloaderSimulator::flashSize, 9);
    server->setFlash(contents);
    openBootloader();
    client.getVersion();
    ASSERT_TRUE(finish());
    EXPECT_EQ(log.events(), (std::vector<std::string>{"version 2.2 0 0", "ready"}));
    log.clear();
    ASSERT_TRUE(client.readMemory(clientFlashStart + 0x100, 200, 2));
    ASSERT_TRUE(finish());
    EXPECT_EQ(log.events(),
              (std::vector<std::string>{"start 2", "progress 1", "progress 2", "image 400", "ready"}));
    EXPECT_EQ(toBytes(log.image()), Bytes(contents.begin() + 0x100, contents.begin() + 0x100 + 400));
}

TEST_F(BootLoaderOnSimulator, RefusesReadBlockSizesTheBootloaderCannotCarry) {
    serve();
    openBootloader();
    EXPECT_FALSE(client.readMemory(clientFlashStart, 0, 1));
    EXPECT_FALSE(client.readMemory(clientFlashStart, 257, 1));
    runFor(200ms);
    EXPECT_TRUE(log.events().empty());
    EXPECT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(client.state(), BootLoaderInterface::Ready);
}

TEST_F(BootLoaderOnSimulator, ErasesTheWholeFlash) {
    serve();
    server->setFlash(clientPattern(Stm32BootloaderSimulator::flashSize));
    openBootloader();
    ASSERT_TRUE(client.erase());
    ASSERT_TRUE(finish());
    EXPECT_EQ(log.events(), std::vector<std::string>{"ready"});
    EXPECT_EQ(requestsAfterSync(), (std::vector<Bytes>{{0x43, 0xBC}, {0xFF, 0x00}}));
    EXPECT_EQ(server->flash(), Bytes(Stm32BootloaderSimulator::flashSize, 0xFF));
}

TEST_F(BootLoaderOnSimulator, RefusesOperationsOutsideReady) {
    serve();
    EXPECT_FALSE(client.erase());
    EXPECT_FALSE(client.reset(true));
    EXPECT_EQ(client.state(), BootLoaderInterface::Closed);
    open();
    EXPECT_FALSE(client.erase());
    EXPECT_FALSE(client.readMemory(clientFlashStart, 16, 1));
    EXPECT_FALSE(client.upload(toQByteArray(clientPattern(16)), clientFlashStart));
    EXPECT_EQ(client.state(), BootLoaderInterface::Connected);
}

struct CancelCase {
    const char* name;
    std::size_t blocks;
    // The block after whose progress the cancel comes, while the next one is
    // on its way.
    int cancelAfter;
    std::vector<std::string> events;
    std::string failure;
};

class BootLoaderCancel : public BootLoaderOnSimulator, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(BootLoaderCancel, StopsAtTheNextBlockBoundary) {
    serve();
    openBootloader();
    QObject::connect(
        &client, &BootLoaderInterface::loadProgress, &client,
        [this](int block) {
            if (block == GetParam().cancelAfter)
                client.cancel();
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(client.upload(toQByteArray(clientPattern(GetParam().blocks * 256)), clientFlashStart));
    ASSERT_TRUE(finish());
    EXPECT_EQ(log.events(), GetParam().events);
    EXPECT_EQ(client.state(), BootLoaderInterface::Ready);
    EXPECT_EQ(client.failure().toStdString(), GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BootLoaderCancel,
    ::testing::Values(
        CancelCase{"DuringTheLastBlock", 2, 1, {"start 2", "progress 1", "progress 2", "ready"}, ""},
        CancelCase{"BeforeTheLastBlock",
                   3,
                   1,
                   {"start 3", "progress 1", "progress 2", "cancelled", "ready"},
                   "Cancelled after block 2 of 3: blocks 3 to 3 were not written."}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

TEST_F(BootLoaderOnSimulator, ResetsDriveTheBootAndResetPinsInOrder) {
    serve();
    openBootloader();
    EXPECT_EQ(server->latchTrace(), (std::vector<std::uint8_t>{0xFD, 0xFC, 0xFD, 0xFF}));
    EXPECT_TRUE(server->inBootloader());
    ASSERT_TRUE(client.reset(false));
    EXPECT_EQ(server->latchTrace(), (std::vector<std::uint8_t>{0xFD, 0xFC, 0xFD, 0xFF, 0xFF, 0xFE, 0xFF}));
    EXPECT_FALSE(server->inBootloader());
    EXPECT_EQ(client.state(), BootLoaderInterface::Ready);
}

TEST_F(BootLoaderOnSimulator, PassesTheApplicationsOutputOnWithoutTakingItForAReply) {
    // The application's first byte looks like a NACK.
    const Bytes output{0x1F, 'h', 'e', 'l', 'l', 'o', 0x79};
    serve({}, output);
    openBootloader();
    ASSERT_TRUE(client.reset(false));
    ASSERT_TRUE(runUntil([this, &output] { return log.raw().size() >= qsizetype(output.size()); }));
    runFor(200ms);
    EXPECT_EQ(toBytes(log.raw()), output);
    EXPECT_FALSE(log.has("closed"));
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.state(), BootLoaderInterface::Ready);
}

struct NackCase {
    const char* name;
    std::size_t step;
    // Starts the operation whose step is refused; none for the sync.
    std::function<bool(BootLoaderInterface&)> operation;
    // What the board refused.
    const char* refused;
};

class BootLoaderNack : public BootLoaderOnSimulator, public ::testing::WithParamInterface<NackCase> {};

TEST_P(BootLoaderNack, EndsTheConnectionAtAnyStep) {
    Stm32Faults faults;
    faults.nackAtStep = GetParam().step;
    serve(faults);
    open();
    ASSERT_TRUE(client.reset(true));
    if (GetParam().operation) {
        ASSERT_TRUE(runUntil([this] { return log.has("ready"); }));
        log.clear();
        ASSERT_TRUE(GetParam().operation(client));
    }
    ASSERT_TRUE(finish());
    runFor(stepTimeout + 200ms);
    EXPECT_EQ(log.events().back(), "closed");
    EXPECT_FALSE(log.has("ready"));
    EXPECT_FALSE(log.has("timeout"));
    EXPECT_EQ(log.count("closed"), 1u);
    EXPECT_EQ(client.state(), BootLoaderInterface::Closed);
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.failure().toStdString(), std::string("The board refused ") + GetParam().refused + ".");
}

bool clientUpload(BootLoaderInterface& client) {
    return client.upload(toQByteArray(clientPattern(600)), clientFlashStart);
}

bool clientRead(BootLoaderInterface& client) {
    return client.readMemory(clientFlashStart, 256, 3);
}

bool clientErase(BootLoaderInterface& client) {
    return client.erase();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BootLoaderNack,
    ::testing::Values(NackCase{"Sync", 0, nullptr, "entering its bootloader"},
                      NackCase{"EraseCommand", 1, clientErase, "erasing its flash"},
                      NackCase{"EraseSelection", 2, clientErase, "erasing its flash"},
                      NackCase{"WriteAddress", 2, clientUpload, "writing block 1 of 3 at address 0x08000000"},
                      NackCase{"WriteData", 3, clientUpload, "writing block 1 of 3 at address 0x08000000"},
                      NackCase{"SecondWriteData", 6, clientUpload, "writing block 2 of 3 at address 0x08000100"},
                      NackCase{"ReadCount", 3, clientRead, "reading block 1 of 3 at address 0x08000000"},
                      NackCase{"ThirdReadAddress", 8, clientRead, "reading block 3 of 3 at address 0x08000200"}),
    [](const ::testing::TestParamInfo<NackCase>& info) { return info.param.name; });

struct SilenceCase {
    const char* name;
    std::size_t bytes;
    std::function<bool(BootLoaderInterface&)> operation;
    // The step the board did not answer.
    const char* unanswered;
};

class BootLoaderSilence : public BootLoaderOnSimulator, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(BootLoaderSilence, EndsTheConnectionAfterTheTimeOut) {
    Stm32Faults faults;
    faults.silentAfterBytes = GetParam().bytes;
    serve(faults);
    open();
    ASSERT_TRUE(client.reset(true));
    if (GetParam().operation) {
        ASSERT_TRUE(runUntil([this] { return log.has("ready"); }));
        log.clear();
        ASSERT_TRUE(GetParam().operation(client));
    }
    ASSERT_TRUE(runUntil([this] { return log.has("timeout"); }, 5s));
    runFor(stepTimeout + 200ms);
    EXPECT_EQ(log.events().back(), "timeout");
    EXPECT_EQ(log.events()[log.events().size() - 2], "closed");
    EXPECT_EQ(log.count("closed"), 1u);
    EXPECT_EQ(log.count("timeout"), 1u);
    EXPECT_EQ(client.state(), BootLoaderInterface::Closed);
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.failure().toStdString(),
              "The board did not answer within " + std::to_string(stepTimeout.count()) + " ms while " +
                  GetParam().unanswered + ".");
}

INSTANTIATE_TEST_SUITE_P(Steps, BootLoaderSilence,
                         ::testing::Values(SilenceCase{"Sync", 0, nullptr, "entering its bootloader"},
                                           SilenceCase{"MidWriteData", 1 + 2 + 5 + 100, clientUpload,
                                                       "writing block 1 of 3 at address 0x08000000"},
                                           SilenceCase{"SecondRead", 1 + 2 + 5 + 2, clientRead,
                                                       "reading block 2 of 3 at address 0x08000100"}),
                         [](const ::testing::TestParamInfo<SilenceCase>& info) { return info.param.name; });

TEST_F(BootLoaderOnSimulator, CloseStopsAStepsTimeOut) {
    Stm32Faults faults;
    faults.silentAfterBytes = 0;
    serve(faults);
    open();
    ASSERT_TRUE(client.reset(true));
    client.close();
    runFor(stepTimeout + 500ms);
    EXPECT_EQ(log.events(), std::vector<std::string>{"closed"});
    EXPECT_EQ(client.state(), BootLoaderInterface::Closed);
}

} // namespace
