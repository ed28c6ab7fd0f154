// Intel HEX text to a contiguous image and back, checked against golden
// files and against independent readers (objcopy, srec_cat).

#include "trenvik/bootloader/HexImage.h"

#include "testing/BuildTree.h"
#include "testing/ExternalCommand.h"
#include "testing/TestOutput.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using trenvik::bootloader::parseHexImage;
using trenvik::bootloader::toHexImage;

// Checks the Intel HEX writer and reader from four sides: images written out and compared with
// golden files, then read back; texts that must give a known image and start address; texts that
// must fail with an exact message; and a large image that external tools must decode to the same
// bytes. The reader returns its result through output parameters for image, start address and
// problem, and a start address of -1 stands for no data. The external test exchanges files with
// the tools in an output directory that is emptied first.
QByteArray hexGolden(const std::string& name) {
    return QByteArray::fromStdString(
        testing_support::readFile(testing_support::sourceDir() / "tools/bootloader/tests/golden" / name));
}

// Bytes that count up from `first`, so a misplaced or swapped record shows in the comparison:
// hexCounting(16, 0xA0) is A0 to AF.
QByteArray hexCounting(int size, int first) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(first + i));
    return bytes;
}

struct HexWriteCase {
    const char* name;
    QByteArray image;
    unsigned startAddress;
    const char* golden;
};

class HexImageWrite : public ::testing::TestWithParam<HexWriteCase> {};

// The golden file pins the exact text, line ends and record lengths included; reading it back
// shows that the reader undoes what the writer does.
TEST_P(HexImageWrite, GivesTheGoldenTextAndReadsBack) {
    const QByteArray text = toHexImage(GetParam().image, GetParam().startAddress);
    EXPECT_EQ(text.toStdString(), hexGolden(GetParam().golden).toStdString());
    QByteArray image;
    qint64 startAddress = 0;
    QString problem;
    ASSERT_TRUE(parseHexImage(text, image, startAddress, problem)) << problem.toStdString();
    EXPECT_EQ(image, GetParam().image);
    // An empty image leaves no data record to carry an address, so the 0x08000000 given to the
    // writer comes back as -1.
    EXPECT_EQ(startAddress, GetParam().image.isEmpty() ? -1 : qint64(GetParam().startAddress));
}

// A data record holds only the low 16 bits of its address, and the upper half comes from an
// extended linear address record. The 32 bytes at 0x0800FFF0 split evenly, 16 up to 0x0800FFFF and
// 16 from 0x08010000, while the 16 bytes at 0x0800FFF8 have to be cut into 8 and 8.
INSTANTIATE_TEST_SUITE_P(Images, HexImageWrite,
                         ::testing::Values(HexWriteCase{"TwentyBytes", hexCounting(20, 0), 0x08000000,
                                                        "twenty_bytes_at_08000000.hex"},
                                           HexWriteCase{"SegmentBoundary", hexCounting(32, 0x20), 0x0800FFF0,
                                                        "thirty_two_bytes_at_0800FFF0.hex"},
                                           // A record that would cross the boundary is cut there.
                                           HexWriteCase{"RecordAcrossTheSegmentBoundary",
                                                        hexCounting(16, 0xA0), 0x0800FFF8,
                                                        "sixteen_bytes_at_0800FFF8.hex"},
                                           HexWriteCase{"Empty", QByteArray(), 0x08000000, "empty.hex"}),
                         [](const ::testing::TestParamInfo<HexWriteCase>& info) { return info.param.name; });

struct HexReadCase {
    const char* name;
    QByteArray text;
    QByteArray image;
    // Wider than the 32-bit address space so that -1, for no data, stays distinct from the valid
    // address 0xFFFFFFFF.
    qint64 startAddress;
};

class HexImageRead : public ::testing::TestWithParam<HexReadCase> {};

TEST_P(HexImageRead, PlacesEveryRecordAtItsAddress) {
    // The stale contents show that the reader replaces the image instead of appending to it, and
    // empties the problem text on success.
    QByteArray image("stale");
    qint64 startAddress = 0;
    QString problem("stale");
    ASSERT_TRUE(parseHexImage(GetParam().text, image, startAddress, problem)) << problem.toStdString();
    EXPECT_EQ(problem, "");
    // Compared as hexadecimal text, so that a failure shows the bytes legibly.
    EXPECT_EQ(image.toHex().toStdString(), GetParam().image.toHex().toStdString());
    EXPECT_EQ(startAddress, GetParam().startAddress);
}

// 0xFF is what erased flash reads as, and what the reader must put into gaps.
QByteArray hexErased(int size) {
    return QByteArray(size, char(0xFF));
}

// In the gap case the records cover offsets 0x00 to 0x0F and 0x20 to 0x2F, so 0x10 to 0x1F are
// filled and the image is 48 bytes long. Without an 04 record the upper address half is 0, and a
// missing end record is accepted. Once an end record is read, later lines are not looked at, not
// even "not hex". The address byte 0x80 would turn negative if taken as a signed char; the
// expected start is 0x08800000.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexImageRead,
    ::testing::Values(
        // A gap between records is erased flash.
        HexReadCase{"GapIsErased",
                    ":020000040800F2\r\n:10000000000102030405060708090A0B0C0D0E0F78\r\n"
                    ":10002000303132333435363738393A3B3C3D3E3F58\r\n:00000001FF\r\n",
                    hexCounting(16, 0) + hexErased(16) + hexCounting(16, 0x30), 0x08000000},
        HexReadCase{"RecordsOutOfOrder",
                    ":020000040800F2\n:10001000303132333435363738393A3B3C3D3E3F68\n"
                    ":10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n",
                    hexCounting(16, 0) + hexCounting(16, 0x30), 0x08000000},
        HexReadCase{"RecordsThatTouch", ":020000040800F2\n:0400000001020304F2\n:02000400AABB95\n",
                    QByteArray("\x01\x02\x03\x04\xAA\xBB", 6), 0x08000000},
        HexReadCase{"LowerCaseEndRecordEndsTheText",
                    ":020000040800f2\n:0400000001020304f2\n:00000001ff\nnot hex\n",
                    QByteArray("\x01\x02\x03\x04", 4), 0x08000000},
        HexReadCase{"UpperAddressByteAbove0x7F", ":02000004088072\n:0400000001020304F2\n",
                    QByteArray("\x01\x02\x03\x04", 4), 0x08800000},
        HexReadCase{"NoEndRecord", ":0400000001020304F2", QByteArray("\x01\x02\x03\x04", 4), 0},
        HexReadCase{"StartAddressRecordIgnored", ":0400000508000131BD\n:0400000001020304F2\n:00000001FF\n",
                    QByteArray("\x01\x02\x03\x04", 4), 0},
        HexReadCase{"OnlyTheEndRecord", ":00000001FF\r\n", QByteArray(), -1},
        // Records without bytes hold no data, wherever they stand.
        HexReadCase{"OnlyZeroLengthRecords", ":020000040800F2\n:00001000F0\n:00000001FF\n", QByteArray(), -1},
        HexReadCase{"ZeroLengthRecordBeforeTheData",
                    ":020000040800F2\n:00001000F0\n:0400200001020304D2\n:00000001FF\n",
                    QByteArray("\x01\x02\x03\x04", 4), 0x08000020},
        // The last addresses of the 32-bit space are addresses, not "no data".
        HexReadCase{"OneByteAt0xFFFFFFFF", ":02000004FFFFFC\n:01FFFF00AB56\n:00000001FF\n", QByteArray("\xAB", 1),
                    0xFFFFFFFF},
        HexReadCase{"FourBytesAt0xFFFFFFFC", ":02000004FFFFFC\n:04FFFC0001020304F7\n:00000001FF\n",
                    QByteArray("\x01\x02\x03\x04", 4), 0xFFFFFFFC}),
    [](const ::testing::TestParamInfo<HexReadCase>& info) { return info.param.name; });

struct HexMalformedCase {
    const char* name;
    QByteArray text;
    // The exact message, line number included; lines count from 1.
    const char* problem;
};

class HexImageMalformed : public ::testing::TestWithParam<HexMalformedCase> {};

// A failure must leave all three outputs in a defined state: the message set, the image empty and
// the start address -1. Good records before the bad line must not leak into the image.
TEST_P(HexImageMalformed, FailsTheWholeTextSayingWhere) {
    QByteArray image;
    // Starts as 0, a valid address, so the -1 expected below can only come from the reader.
    qint64 startAddress = 0;
    QString problem;
    EXPECT_FALSE(parseHexImage(GetParam().text, image, startAddress, problem));
    EXPECT_EQ(problem.toStdString(), GetParam().problem);
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(startAddress, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HexImageMalformed,
    ::testing::Values(
        HexMalformedCase{"Empty", "", "the file is empty"},
        HexMalformedCase{"MissingColon", "0400000001020304F2\n", "line 1 is no Intel HEX record (a colon, then "
                                                                 "pairs of hexadecimal digits whose sum ends in 00)"},
        HexMalformedCase{"TenCharacters", ":020000040800F2\n:00000000F\n",
                         "line 2 is no Intel HEX record (a colon, then pairs of hexadecimal digits whose sum "
                         "ends in 00)"},
        HexMalformedCase{"EvenLength", ":0400000001020304F\n",
                         "line 1 is no Intel HEX record (a colon, then pairs of hexadecimal digits whose sum "
                         "ends in 00)"},
        HexMalformedCase{"NotHexadecimal", ":04000000010203G4F2\n",
                         "line 1 is no Intel HEX record (a colon, then pairs of hexadecimal digits whose sum "
                         "ends in 00)"},
        HexMalformedCase{"WrongChecksum", ":0400000001020304F3\n",
                         "line 1 is no Intel HEX record (a colon, then pairs of hexadecimal digits whose sum "
                         "ends in 00)"},
        HexMalformedCase{"LengthDoesNotMatch", ":0500000001020304F1\n",
                         "line 1 has a byte count that does not match its length"},
        HexMalformedCase{"ExtendedAddressOfThreeBytes", ":03000004080000F1\n",
                         "line 1 is an extended linear address record (04) without two data bytes at address "
                         "0000"},
        HexMalformedCase{"ExtendedAddressWithAddressField", ":020001040800F1\n",
                         "line 1 is an extended linear address record (04) without two data bytes at address "
                         "0000"},
        // Segment addresses are not the board's: its flash lies above 1 MiB.
        HexMalformedCase{"SegmentAddressRecord", ":0400000001020304F2\n:020000020800F4\n",
                         "line 2 holds a record of type 02 (extended segment address), which this reader does "
                         "not take (only 00, 01, 04 and 05)"},
        HexMalformedCase{"StartSegmentAddressRecord", ":0400000300001000E9\n",
                         "line 1 holds a record of type 03 (start segment address), which this reader does not "
                         "take (only 00, 01, 04 and 05)"},
        HexMalformedCase{"UnknownRecordType", ":00000006FA\n",
                         "line 1 holds a record of type 06, which this reader does not take (only 00, 01, 04 "
                         "and 05)"},
        HexMalformedCase{"EndRecordInAnotherForm", ":00000101FE\n",
                         "line 1 is an end-of-file record (01) in another form than \":00000001FF\""},
        HexMalformedCase{"BlankLine", ":0400000001020304F2\n\n:00000001FF\n", "line 2 is blank"},
        // Records 128 MiB apart would make an image of that size.
        HexMalformedCase{"SpanFarBeyondAnyFlash", ":0400000001020304F2\n:020000040800F2\n:0400000001020304F2\n",
                         "the data spans 134217732 bytes, from 0x00000000 to 0x08000003, far more than any "
                         "flash holds"},
        HexMalformedCase{"DataPastTheAddressSpace", ":02000004FFFFFC\n:04FFFE0001020304F5\n",
                         "line 2 holds data past the end of the 32-bit address space"},
        // Two records for one address: which one the board should hold is
        // anybody's guess, so the file is refused before anything is erased.
        HexMalformedCase{"OverlappingRecords",
                         ":020000040800F2\n:1000000011111111111111111111111111111111E0\n"
                         ":1000080022222222222222222222222222222222C8\n:00000001FF\n",
                         "lines 2 and 3 both hold data for address 0x08000008: the records overlap"},
        HexMalformedCase{"OverlapFoundInAddressOrder",
                         ":020000040800F2\n:0400100001020304E2\n:0400000001020304F2\n:020002001122C9\n",
                         "lines 3 and 4 both hold data for address 0x08000002: the records overlap"}),
    [](const ::testing::TestParamInfo<HexMalformedCase>& info) { return info.param.name; });

class HexImageExternal : public ::testing::Test {
protected:
    // Emptied before each run, so that output left by an earlier run cannot pass for what the
    // tools write now.
    void SetUp() override {
        directory = testing_support::currentTestOutputDir("bootloader");
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }

    // Binary mode keeps the bytes as they are, without translating line ends. The stream closes on
    // return, so the file is complete before a tool opens it.
    static void write(const std::filesystem::path& path, const QByteArray& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.constData(), bytes.size());
    }

    static QByteArray read(const std::filesystem::path& path) {
        return QByteArray::fromStdString(testing_support::readFile(path));
    }

    std::filesystem::path directory;
};

TEST_F(HexImageExternal, ObjcopyAndSrecCatReadOurTextAsTheImage) {
    // Unaligned, across two segment boundaries.
    QByteArray image;
    // The i / 256 term shifts the pattern from one 256-byte block to the next (byte 0 is 0, byte
    // 256 is 1); i * 31 alone would repeat every 256 bytes and hide a block put in its neighbour's
    // place.
    for (int i = 0; i < 140000; ++i)
        image.append(char((i * 31 + i / 256) & 0xFF));
    write(directory / "image.hex", toHexImage(image, 0x0800FFF8));

    // objcopy starts its binary at the lowest address that holds data, so the file can be compared
    // with the image directly.
    const auto objcopy = testing_support::runProcess("objcopy", {"-I", "ihex", "-O", "binary",
                                                                 (directory / "image.hex").string(),
                                                                 (directory / "objcopy.bin").string()});
    ASSERT_TRUE(objcopy.finished && objcopy.exitCode == 0) << objcopy.errors;
    EXPECT_TRUE(read(directory / "objcopy.bin") == image);

    // srec_cat places bytes in a binary file at their absolute addresses. The negative offset
    // moves the image to address 0; without it the file would begin with some 128 MiB that are not
    // part of the image.
    const auto srecCat = testing_support::runProcess(
        "srec_cat", {(directory / "image.hex").string(), "-intel", "-offset", "-0x0800FFF8", "-o",
                     (directory / "srec_cat.bin").string(), "-binary"});
    ASSERT_TRUE(srecCat.finished && srecCat.exitCode == 0) << srecCat.errors;
    EXPECT_TRUE(read(directory / "srec_cat.bin") == image);
}

} // namespace
