/*
 * Checks the Intel HEX reader in two ways: against files made by objcopy and srec_cat, and against
 * handwritten records with known faults. For the tool-made files, the parsed records are placed
 * into a map from address to byte, which is compared with the binary they came from. The
 * handwritten cases compare exact exception messages, for single records and for whole files.
 * Damaged copies of a good file show that a cut or a changed character does not slip through.
 */
#include "plugin/upload/IntelHex.h"

#include "ScratchDir.h"
#include "util/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using plugin::upload::IntelHex;

namespace {

// The bytes of all data records, placed at their addresses.
std::map<unsigned, unsigned char> place(const IntelHex& hex) {
    std::map<unsigned, unsigned char> image;
    for (const IntelHex::Record& record : hex.getRecords()) {
        // The record list is expected to hold data records only, with the base from address
        // records already included in their addresses.
        EXPECT_EQ(record.getType(), IntelHex::Record::Data);
        EXPECT_EQ(record.getSize(), record.getData().size());
        for (unsigned i = 0; i < record.getSize(); ++i) {
            // emplace() does not overwrite, so a false result means that two records supplied the
            // same address.
            EXPECT_TRUE(image.emplace(record.getAddress() + i, record.getData()[i]).second)
                << "address written twice: " << record.getAddress() + i;
        }
    }
    return image;
}

// `image` equals `binary` loaded at `base`, with gaps between records read as zero.
void expectImage(const std::map<unsigned, unsigned char>& image, const std::string& binary, unsigned base) {
    // The three assertions protect the loop below. The map is ordered by address, so checking the
    // first and last key keeps each index within the string: 70000 bytes at base 0 must end at
    // 69999.
    ASSERT_FALSE(image.empty());
    ASSERT_EQ(image.begin()->first, base);
    ASSERT_EQ(image.rbegin()->first, base + binary.size() - 1);
    // Gaps are filled with zero because objcopy does the same when it writes a flat binary.
    std::string placed(binary.size(), '\0');
    for (const auto& [address, byte] : image) {
        placed[address - base] = static_cast<char>(byte);
    }
    // A plain truth test keeps a mismatch from printing two large binary strings.
    EXPECT_TRUE(placed == binary);
}

// Returns a fixed text if nothing is thrown, so a missing exception shows up as a message
// mismatch.
std::string message(const std::function<void()>& action) {
    try {
        action();
    } catch (const util::Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

// The seed is fixed, so each run gets the same bytes. They are taken from the higher bits because
// the lowest bits of such a generator repeat after a few steps, which could hide misplaced data.
std::vector<unsigned char> pattern(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    unsigned state = 12345;
    for (unsigned char& byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

// A program for the board with a table large enough to cross a 64 KiB boundary.
const char* const boardProgram = R"(
const unsigned int table[20000] = {[0] = 0x11223344, [19999] = 0x55667788};
int start(int i) { return (int)table[i]; }
)";

} // namespace

class IntelHexFromTools : public ScratchDir {
protected:
    // The flat binary and the hex file come from the same ELF file, so the first is an independent
    // reference for the second. The table alone takes 20000 * 4 = 80000 bytes, more than the 65536
    // that a record's 16-bit offset can reach.
    void buildElf(const std::string& textAddress) {
        write("prog.c", boardProgram);
        run("arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -nostdlib -Wl,-Ttext=" + textAddress +
            " -Wl,-e,start -o prog.elf prog.c");
        run("arm-none-eabi-objcopy -O binary prog.elf prog.bin");
        run("arm-none-eabi-objcopy -O ihex prog.elf prog.hex");
    }
};

TEST_F(IntelHexFromTools, ElfImageWithStartLinearAddressReadsBackToTheBinary) {
    buildElf("0x08000000");
    // objcopy ends an image above 1 MiB with a start linear address record.
    ASSERT_NE(read("prog.hex").find(":04000005"), std::string::npos);
    expectImage(place(IntelHex(path("prog.hex"))), read("prog.bin"), 0x08000000);
}

// Below 1 MiB objcopy writes types 02 and 03 instead of 04 and 05. From 0x100 the table ends
// beyond 0x10000, so at least one segment record is needed to reach its upper part.
TEST_F(IntelHexFromTools, ElfImageInTheFirstMegabyteUsesSegmentRecords) {
    buildElf("0x00000100");
    const std::string text = read("prog.hex");
    ASSERT_NE(text.find(":04000003"), std::string::npos);
    ASSERT_NE(text.find(":02000002"), std::string::npos);
    expectImage(place(IntelHex(path("prog.hex"))), read("prog.bin"), 0x100);
}

TEST_F(IntelHexFromTools, BinaryConvertedByObjcopyAndSrecCatReadsBack) {
    // 70000 bytes cross a 64 KiB boundary from each base below. From 0x0800F000 that happens after
    // only 4096 bytes, in the middle of the data.
    const std::vector<unsigned char> bytes = pattern(70000);
    const std::string binary(bytes.begin(), bytes.end());
    write("image.bin", bytes);
    const struct {
        std::string command;
        unsigned base;
    } cases[] = {
        {"arm-none-eabi-objcopy -I binary -O ihex image.bin out.hex", 0},
        {"arm-none-eabi-objcopy -I binary -O ihex --change-addresses 0x0800F000 image.bin out.hex",
         0x0800F000},
        {"srec_cat image.bin -binary -offset 0x08000000 -o out.hex -intel", 0x08000000},
        {"srec_cat image.bin -binary -offset 0x08000000 -o out.hex -intel -line-termination=crlf",
         0x08000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command);
        expectImage(place(IntelHex(path("out.hex"))), binary, c.base);
    }
}

TEST_F(IntelHexFromTools, RecordsOutOfAddressOrderArePlacedAtTheirAddresses) {
    // 0x11170 is 70000. The halves meet at 0x8000, so together they cover the whole pattern
    // without overlap. The end-of-file record of the upper half has to be removed when joining,
    // because reading would stop there and miss the lower half.
    const std::vector<unsigned char> bytes = pattern(0x11170);
    write("image.bin", bytes);
    run("srec_cat image.bin -binary -crop 0x8000 0x11170 -offset 0x08000000 -o high.hex -intel");
    run("srec_cat image.bin -binary -crop 0 0x8000 -offset 0x08000000 -o low.hex -intel");
    // The upper part first, then the lower part with its own address records.
    run("grep -v '^:00000001FF' high.hex > mixed.hex && cat low.hex >> mixed.hex");
    expectImage(place(IntelHex(path("mixed.hex"))), std::string(bytes.begin(), bytes.end()), 0x08000000);
}

TEST_F(IntelHexFromTools, TruncatedFilesAreRefusedOrReadWhole) {
    run("printf 'abcdefghijklmnopqrstuvwxyz0123456789' > small.bin");
    run("srec_cat small.bin -binary -offset 0x08000000 -o small.hex -intel -Output_Block_Size=16");
    const std::string whole = read("small.hex");
    const auto expected = place(IntelHex(path("small.hex")));
    // Tries each prefix, from the empty file to the one that lacks only the last character. That
    // last one loses just the final line break and is the only one that may be read, in which case
    // it must give the full data.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        write("cut.hex", whole.substr(0, length));
        std::optional<IntelHex> hex;
        try {
            hex.emplace(path("cut.hex"));
        } catch (const util::Exception&) {
            // A refusal is a valid outcome for a cut file.
            continue;
        }
        // Only a cut after the complete end-of-file record may be read.
        EXPECT_EQ(length, whole.size() - 1);
        EXPECT_EQ(place(*hex), expected);
    }
}

TEST_F(IntelHexFromTools, EveryChangedCharacterIsRefused) {
    run("printf 'abcdefghijklmnopqrstuvwxyz0123456789' > small.bin");
    run("srec_cat small.bin -binary -offset 0x08000000 -o small.hex -intel -Output_Block_Size=16");
    const std::string whole = read("small.hex");
    const std::string digits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Neither character is a hexadecimal digit, so they spoil a digit, a start colon or a line
        // break alike.
        std::vector<char> replacements = {'G', ' '};
        const std::size_t digit = digits.find(whole[i]);
        // Moving to the next digit changes one byte by 1 or 16, or by 15 or 240 when F wraps to 0.
        // None of these is a multiple of 256, so the record's sum no longer fits its checksum.
        if (digit != std::string::npos) {
            // Another valid digit: only the checksum can catch it.
            replacements.push_back(digits[(digit + 1) % 16]);
        }
        for (char replacement : replacements) {
            std::string changed = whole;
            changed[i] = replacement;
            SCOPED_TRACE(testing::Message() << "position " << i << ": " << changed);
            write("changed.hex", changed);
            EXPECT_THROW(IntelHex(path("changed.hex")), util::Exception);
        }
    }
}

struct LineCase {
    const char* line;
    const char* message; // null: the line is accepted
};

// gtest finds this function through the parameter's namespace and uses it to show the line's text
// for a failing case.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class IntelHexLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(IntelHexLine, IsAcceptedOrRefusedWithItsMessage) {
    const LineCase& c = GetParam();
    if (c.message) {
        // The base address is 0, so only the line itself can be the cause of a refusal.
        EXPECT_EQ(message([&] { IntelHex::Record(c.line, 0); }), c.message);
    } else {
        EXPECT_NO_THROW(IntelHex::Record(c.line, 0));
    }
}

// A line needs 11 characters plus two for each data byte: a count of 01 expects 13. The bytes
// including the checksum must add up to a multiple of 256, as in 02 + 04 + 08 + F2 = 0x100. The
// lines with a wrong address, size or type have a matching checksum, so their message comes from
// the field's own check. Digits may be in lower case.
INSTANTIATE_TEST_SUITE_P(
    Lines, IntelHexLine,
    ::testing::Values(
        LineCase{":00000001FF", nullptr}, LineCase{":020000040800F2", nullptr},
        LineCase{":020000040800f2", nullptr}, LineCase{":0400000508000001EE", nullptr},
        LineCase{":020000021000EC", nullptr}, LineCase{":0400000300000101F7", nullptr},
        LineCase{"", "Line to short."}, LineCase{":0000000FF", "Line to short."},
        LineCase{"X00000001FF", "Start code ':' expected."},
        LineCase{":00000001FF ", "Illegal byte count: 12. Expected 11 bytes."},
        LineCase{":01000000AA", "Illegal byte count: 11. Expected 13 bytes."},
        LineCase{":00000101FE", "Address unequal 0x0000 not implemented for 'End Of File' records."},
        LineCase{":0100000100FE", "Size must be 0 for 'End Of File'."},
        LineCase{":020001040800F1", "Address must be 0x0000 for 'Extended Linear Address' records."},
        LineCase{":0100000408F3", "Size must be 2 for 'Extended Linear Address Records'."},
        LineCase{":020000050800F1", "Size must be 4 for 'Start Linear Address' records."},
        LineCase{":00000006FA", "Unsupported record type."}, LineCase{":020000040800F1", "Checksum error."},
        LineCase{":0000000GFF", "Hexadecimal digit expected."}));

TEST(IntelHexRecord, DataAddressIsBasePlusOffset) {
    // The record's offset is 0x1000, which gives 0x08000000 + 0x1000 = 0x08001000.
    const IntelHex::Record record(":0410000001020304E2", 0x08000000);
    EXPECT_EQ(record.getType(), IntelHex::Record::Data);
    EXPECT_EQ(record.getAddress(), 0x08001000u);
    EXPECT_EQ(record.getSize(), 4u);
    EXPECT_EQ(record.getData(), (std::vector<unsigned char>{1, 2, 3, 4}));
}

// The last bytes of the 32-bit address space are addresses like any; data
// that would run past them is refused, as the board image's reader does.
TEST(IntelHexRecord, DataEndsWithinTheAddressSpace) {
    // Four bytes from 0xFFFFFFFC end exactly at 0xFFFFFFFF. The address just past them no longer
    // fits in 32 bits, so a range check on a wrapped sum would refuse this record.
    const IntelHex::Record top(":04FFFC0001020304F7", 0xFFFF0000);
    EXPECT_EQ(top.getAddress(), 0xFFFFFFFCu);
    EXPECT_EQ(IntelHex::Record(":01FFFF00AB56", 0xFFFF0000).getAddress(), 0xFFFFFFFFu);
    // Starting at 0xFFFFFFFE, only two of the four bytes fit.
    EXPECT_EQ(message([] { IntelHex::Record(":04FFFE0001020304F5", 0xFFFF0000); }),
              "Data beyond the end of the 32-bit address space.");
}

class IntelHexFile : public ScratchDir {};

TEST_F(IntelHexFile, LinesAreCountedFromZeroInMessages) {
    const struct {
        const char* content;
        const char* message;
    } cases[] = {
        {"", "Line 0: Line to short."},
        {":020000040800F2\n:0410000001020304E2\n", "Line 2: Line to short."},
        {":020000040800F2\n:0410000001020304E2", "'End Of File' record not found."},
        {":020000040800F2\n\n:00000001FF\n", "Line 1: Line to short."},
        {":020000040800F2\n:020001040800F1\n",
         "Line 1: Address must be 0x0000 for 'Extended Linear Address' records."},
        // Two records for one address, wherever they stand in the file.
        {":020000040800F2\n:1000000011111111111111111111111111111111E0\n"
         ":1000080022222222222222222222222222222222C8\n:00000001FF\n",
         "The data records overlap at address 0x08000008."},
        {":020000040800F2\n:0400100001020304E2\n:0400000001020304F2\n:020002001122C9\n:00000001FF\n",
         "The data records overlap at address 0x08000002."},
    };
    // In the overlap cases the message names the first shared address. Records at offsets 0 and 8
    // with 16 bytes each meet at 0x08000008; in the other case offsets 0 to 3 and 2 to 3 meet at
    // 0x08000002, although a record at 0x10 comes first in the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        write("file.hex", c.content);
        EXPECT_EQ(message([&] { IntelHex(path("file.hex")); }), c.message);
    }
}

TEST_F(IntelHexFile, MissingFileCannotBeOpened) {
    EXPECT_EQ(message([&] { IntelHex(path("missing.hex")); }), "Error opening file.");
}

TEST_F(IntelHexFile, NothingAfterTheEndOfFileRecordIsRead) {
    // If reading went on after the end-of-file record, the text line would be refused and the last
    // record would add a second entry.
    write("file.hex", ":0410000001020304E2\r\n:00000001FF\r\nnot a record\n:0400200001020304D2\n");
    const IntelHex hex(path("file.hex"));
    // Fatal on a mismatch, because the next line dereferences begin().
    ASSERT_EQ(hex.getRecords().size(), 1u);
    EXPECT_EQ(IntelHex::RecordFromIterator(hex.getRecords().begin()).getAddress(), 0x1000u);
}

// Both data records have offset 0x1000. The second base record replaces 0x0800 by 0x0801 in the
// upper half of the address and does not add to it, which gives 0x08011000.
TEST_F(IntelHexFile, SecondExtendedLinearAddressReplacesTheBase) {
    write("file.hex",
          ":020000040800F2\n:0410000001020304E2\n:020000040801F1\n:0410000001020304E2\n:00000001FF\n");
    const IntelHex hex(path("file.hex"));
    ASSERT_EQ(hex.getRecords().size(), 2u);
    EXPECT_EQ(hex.getRecords()[0].getAddress(), 0x08001000u);
    EXPECT_EQ(hex.getRecords()[1].getAddress(), 0x08011000u);
}
