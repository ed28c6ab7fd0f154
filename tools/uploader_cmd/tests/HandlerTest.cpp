#include "UploaderRun.h"
#include "testing/TemporaryDirectory.h"
#include "uploader_cmd/ExitCode.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace uploader_testing;
using orvocom::com::USBXpressPtyBackend;
using orvocom::com::USBXpressPtyOperation;

class HandlerWithoutBootloader : public testing::Test {
protected:
    std::shared_ptr<USBXpressPtyBackend> backend = std::make_shared<USBXpressPtyBackend>();
    testing_support::TemporaryDirectory directory;

    QString file(const char* name, const std::string& content) {
        return QString::fromStdString(directory.file(name, content).string());
    }
};

TEST_F(HandlerWithoutBootloader, withoutBoardSaysDeviceNotFoundAndNothingOnStandardOutput) {
    const UploaderResult result = runUploader(backend, {"-r"});
    EXPECT_EQ(result.exitCode, uploader_cmd::ExitDeviceNotFound);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Device not found.\n");
}

TEST_F(HandlerWithoutBootloader, bridgeThatCannotBeOpened) {
    backend->addBoard("Trenvik Vesk")->refuse(USBXpressPtyOperation::SetBaudRate);
    const UploaderResult result = runUploader(backend, {"-r"});
    EXPECT_EQ(result.exitCode, uploader_cmd::ExitOpenFailed);
    EXPECT_EQ(result.out, "Connecting to the device... failed.\n");
}

TEST_F(HandlerWithoutBootloader, resetAloneRestartsTheApplicationAndDisconnects) {
    const auto board = backend->addBoard("Trenvik Vesk", 0x00);
    const UploaderResult result = runUploader(backend, {"-r"});
    EXPECT_EQ(result.exitCode, uploader_cmd::ExitSuccess);
    EXPECT_EQ(result.out, "Connecting to the device... success.\n"
                          "Resetting device... success.\n"
                          "Disconnected from device.\n");
    EXPECT_EQ(result.err, "");
    // Boot pin high selects the application; the reset pin is released.
    EXPECT_EQ(board->latch() & 0x03, 0x03);
    EXPECT_FALSE(board->isOpen());
}

TEST_F(HandlerWithoutBootloader, boardThatNeverAnswersEndsTheRunAfterTheTimeOut) {
    const auto board = backend->addBoard("Trenvik Vesk");
    const UploaderResult result = runUploader(backend, {"-e"});
    EXPECT_EQ(result.exitCode, uploader_cmd::ExitOperationFailed);
    EXPECT_EQ(result.out, "Connecting to the device... success.\n"
                          "Resetting device and entering bootload mode... Disconnected from device.\n");
    EXPECT_EQ(result.err, "The board did not answer within 1000 ms while entering its bootloader.\n"
                          "Operation failed.\n");
    EXPECT_FALSE(board->isOpen());
}

struct UnusableImageCase {
    const char* name;
    const char* fileName;
    std::string content;
    // The message around the file's name in quotes.
    const char* before;
    const char* after;
    // The file's folder is named as the image instead of the file.
    bool folder = false;
};

void PrintTo(const UnusableImageCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableImages : public HandlerWithoutBootloader,
                       public testing::WithParamInterface<UnusableImageCase> {};

TEST_P(UnusableImages, areRefusedBeforeTheBoardIsTouched) {
    const auto board = backend->addBoard("Trenvik Vesk", 0x00);
    const QString written = file(GetParam().fileName, GetParam().content);
    const QString image = GetParam().folder ? QFileInfo(written).path() : written;
    const UploaderResult result = runUploader(backend, {"-eu", image});
    EXPECT_EQ(result.exitCode, uploader_cmd::ExitFileError);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, GetParam().before + ("\"" + image.toStdString() + "\"") + GetParam().after);
    EXPECT_EQ(board->latch(), 0x00);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableImages,
    testing::Values(UnusableImageCase{"emptyBinary", "empty.bin", "", "File ", " holds no data to upload.\n"},
                    UnusableImageCase{"hexWithoutData", "empty.hex", ":00000001FF\r\n", "File ",
                                      " holds no data to upload.\n"},
                    UnusableImageCase{"hexAtAnUnalignedAddress", "odd.hex",
                                      ":020000040800F2\r\n:02000200AABB97\r\n:00000001FF\r\n", "File ",
                                      " starts at address 0x08000002, which is not a multiple of four.\n"},
                    UnusableImageCase{"malformedHex", "broken.hex", ":10000000\r\n", "Could not parse hex file ",
                                      ": line 1 is no Intel HEX record (a colon, then pairs of hexadecimal "
                                      "digits whose sum ends in 00).\n"},
                    // Which of two records for one address the board should hold
                    // is anybody's guess.
                    UnusableImageCase{"overlappingRecords", "overlap.hex",
                                      ":020000040800F2\n:1000000011111111111111111111111111111111E0\n"
                                      ":1000080022222222222222222222222222222222C8\n:00000001FF\n",
                                      "Could not parse hex file ",
                                      ": lines 2 and 3 both hold data for address 0x08000008: the records "
                                      "overlap.\n"},
                    UnusableImageCase{"segmentAddress", "segment.hex",
                                      ":020000021000EC\r\n:0400000001020304F2\r\n:00000001FF\r\n",
                                      "Could not parse hex file ",
                                      ": line 1 holds a record of type 02 (extended segment address), which "
                                      "this reader does not take (only 00, 01, 04 and 05).\n"},
                    UnusableImageCase{"directoryAsImage", "folder.bin/inside", "", "File ",
                                      " could not be read: Is a directory.\n", true}),
    [](const testing::TestParamInfo<UnusableImageCase>& info) { return info.param.name; });

} // namespace
