#include "testing/BuildTree.h"
#include "testing/TemporaryDirectory.h"
#include "uploader_cmd/ExitCode.h"
#include "uploader_cmd/Options.h"
#include "uploader_cmd/Progress.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace uploader_cmd;

std::string usageGolden() {
    std::ifstream file(testing_support::sourceDir() / "tools/uploader_cmd/tests/golden/usage.txt",
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ParseRun {
    ParsedArguments parsed;
    std::string out;
    std::string err;
};

ParseRun parse(const QStringList& arguments) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    ParseRun run{parseArguments(arguments, outStream, errStream), {}, {}};
    outStream.flush();
    errStream.flush();
    run.out = out.toStdString();
    run.err = err.toStdString();
    return run;
}

struct RefusedCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    std::string err;
    // What precedes the usage text on standard output; null: no usage text.
    const char* outBeforeUsage;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedArguments : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedArguments, printWhatIsWrongAndEndTheProgram) {
    const RefusedCase& c = GetParam();
    const ParseRun run = parse(c.arguments);
    ASSERT_TRUE(run.parsed.exitCode);
    EXPECT_EQ(*run.parsed.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, c.outBeforeUsage ? c.outBeforeUsage + usageGolden() : std::string());
}

const char* const usageOnly = "";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedArguments,
    testing::Values(
        RefusedCase{"help", {"-h"}, ExitUsage, "", usageOnly},
        RefusedCase{"longHelpAnyCase", {" --HELP "}, ExitUsage, "", usageOnly},
        RefusedCase{"questionMark", {"-?"}, ExitUsage, "", usageOnly},
        RefusedCase{"helpAmongLetters", {"-rh", "-x"}, ExitUsage, "", usageOnly},
        RefusedCase{"nothingToDo", {}, ExitUsage, "", usageOnly},
        RefusedCase{"numBlocksOutOfRange",
                    {"-r", "--numblocks:0"},
                    ExitUsage,
                    "The specified number of blocks is not within the valid range of [1-512].\n"
                    "The specified number of blocks is invalid.\n",
                    usageOnly},
        RefusedCase{"blockSizeOutOfRange",
                    {"--blocksize:257"},
                    ExitUsage,
                    "The specified block size is not within the valid range of [1-256].\n"
                    "The specified block size is invalid.\n",
                    usageOnly},
        RefusedCase{"numBlocksNotANumber",
                    {"--numblocks:ten"},
                    ExitUsage,
                    "The specified number of blocks is invalid.\n",
                    usageOnly},
        RefusedCase{"blockSizeWithoutValue",
                    {"--blocksize"},
                    ExitUsage,
                    "The specified block size is invalid.\n",
                    usageOnly},
        RefusedCase{"startAddressWithoutPrefix",
                    {"--startaddress:08000000"},
                    ExitUsage,
                    "The specified start address is invalid.\n",
                    usageOnly},
        RefusedCase{"startAddressTooWide",
                    {"--startaddress:0x108000000"},
                    ExitUsage,
                    "The specified start address is invalid.\n",
                    usageOnly},
        RefusedCase{"unknownFormat",
                    {"--format:elf"},
                    ExitUsage,
                    "The specified file format is invalid.\n",
                    usageOnly},
        RefusedCase{"formatWithTwoValues",
                    {"-f:bin:hex"},
                    ExitUsage,
                    "The specified file format is invalid.\n",
                    usageOnly},
        RefusedCase{"unknownLetter", {"-rx"}, ExitUsage, "Unknown parameter \"-x\".\n", usageOnly},
        RefusedCase{
            "unknownLongOption", {"--Verbose"}, ExitUsage, "Unknown parameter \"--verbose\".\n", usageOnly},
        RefusedCase{"uploadAndDownload",
                    {"-u", "-d", "-o"},
                    ExitUsage,
                    "\"--upload\" and \"--download\" must not be used together!\n",
                    "\n"},
        RefusedCase{"eraseAndDownload",
                    {"-e", "-d", "-o"},
                    ExitUsage,
                    "\"--erase\" and \"--download\" must not be used together!\n",
                    "\n"},
        RefusedCase{"uploadOfMissingFile",
                    {"-u", "/nonexistent/image.bin"},
                    ExitFileError,
                    "File \"/nonexistent/image.bin\" was not found.\n",
                    nullptr}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(Arguments, downloadOntoAnExistingFileNeedsOverwrite) {
    testing_support::TemporaryDirectory directory;
    const QString file = QString::fromStdString(directory.file("dump.bin", "kept").string());

    const ParseRun refused = parse({"-d", file});
    ASSERT_TRUE(refused.parsed.exitCode);
    EXPECT_EQ(*refused.parsed.exitCode, ExitFileError);
    EXPECT_EQ(refused.err, "File \"" + file.toStdString() + "\" already exists.\n");
    EXPECT_EQ(refused.out, "");

    const ParseRun accepted = parse({"-d", "-o", file});
    EXPECT_FALSE(accepted.parsed.exitCode);
}

TEST(Arguments, fileNamesKeepTheirCase) {
    testing_support::TemporaryDirectory directory;
    const QString file = QString::fromStdString(directory.file("Build/Blinky.BIN", "\x01").string());

    const ParseRun run = parse({"-EU", file});
    ASSERT_FALSE(run.parsed.exitCode) << run.err;
    EXPECT_EQ(run.parsed.options.imageFile, file);
    EXPECT_TRUE(run.parsed.options.erase);
    EXPECT_TRUE(run.parsed.options.upload);
}

TEST(Arguments, optionsAreReadWhateverTheirCase) {
    const ParseRun run =
        parse({"--STARTADDRESS:0X08004000", "--NumBlocks:12", "--blocksize:16", "-F:HEX", "--Reset", "dump"});
    ASSERT_FALSE(run.parsed.exitCode) << run.err;
    const Options& options = run.parsed.options;
    EXPECT_EQ(options.startAddress, 0x08004000u);
    EXPECT_EQ(options.numBlocks, 12);
    EXPECT_EQ(options.blockSize, 16);
    EXPECT_EQ(options.format, FileFormat::Hex);
    EXPECT_TRUE(options.reset);
    EXPECT_EQ(options.imageFile, "dump");
}

TEST(Arguments, defaultsAndTheLastFileWins) {
    const ParseRun run = parse({"-r", "first.bin", "-", "second.hex"});
    ASSERT_FALSE(run.parsed.exitCode) << run.err;
    const Options& options = run.parsed.options;
    EXPECT_EQ(options.imageFile, "second.hex");
    EXPECT_EQ(options.startAddress, 0x08000000u);
    EXPECT_EQ(options.numBlocks, 512);
    EXPECT_EQ(options.blockSize, 256);
    EXPECT_EQ(options.format, FileFormat::Automatic);
    EXPECT_FALSE(options.erase || options.upload || options.download || options.overwrite);
}

TEST(Arguments, formatFollowsTheExtensionUnlessForced) {
    Options options;
    const std::pair<const char*, bool> automatic[] = {{"dump.hex", true},
                                                      {"DUMP.HEX", true},
                                                      {"dump.bin", false},
                                                      {"dump", false},
                                                      {"dump.hex.bak", false}};
    for (const auto& [name, hex] : automatic) {
        options.imageFile = QString::fromLatin1(name);
        EXPECT_EQ(isHexFormat(options), hex) << name;
    }
    options.imageFile = "dump.hex";
    options.format = FileFormat::Binary;
    EXPECT_EQ(formatWord(options), "binary");
    options.imageFile = "dump.bin";
    options.format = FileFormat::Hex;
    EXPECT_EQ(formatWord(options), "hex");
}

TEST(Progress, lineOverwritesThePreviousOneAndShowsThePercentage) {
    EXPECT_EQ(progressLine(3, 12, "Writing", 256).toStdString(),
              "\rProgress: 25% Writing block 3 of 12 (block size is 256 bytes)... ");
    EXPECT_EQ(progressLine(512, 512, "Reading", 16).toStdString(),
              "\rProgress: 100% Reading block 512 of 512 (block size is 16 bytes)... ");
}

} // namespace
