/*
 * Feeds byte frames to PlugAndPlayPacketParser and checks what reaches the host's callback, the
 * log and the base device string. A frame is 0xF8, 0x02, a payload length and then triples of
 * stack number and two-byte device id, high byte first; stack 0xFF marks the base board and 0xFE
 * an unrecognised device. The parser remembers between frames what it announced, so a device
 * missing from the next frame is withdrawn. Tests therefore often send one frame to set the state
 * and judge only the second, as the fixture's parse() empties the records before each frame.
 */
#include "plugin/upload/PlugAndPlayPacketParser.h"

#include "RecordingUploader.h"
#include "orvoutil/Log.h"

#include <gtest/gtest.h>
#include <memory>

using plugin::upload::PlugAndPlayPacketParser;
using Bytes = std::vector<unsigned char>;
using Lines = std::vector<std::string>;

namespace {

// Members are declared in order of dependence: the uploader holds a pointer to the callback and
// the parser one to the uploader, so each is built after, and destroyed before, what it points to.
class PlugAndPlayPacketParserTest : public ::testing::Test {
protected:
    PlugAndPlayPacketParserTest() {
        // The receiver captures this fixture, so the destructor has to unregister it; otherwise
        // later log lines would be delivered to a dead object.
        m_receiver = orvoutil::Log::registerReceiver(
            [this](orvoutil::Log::LogMessageVerbosity verbosity, const std::string& line) {
                // Only notes are kept, so other log output cannot upset the tests that expect no
                // notes.
                if (verbosity == orvoutil::Log::LogMessageVerbosity::Note) {
                    m_notes.push_back(line);
                }
            },
            orvoutil::Log::LogMessageVerbosity::Debug);
    }
    ~PlugAndPlayPacketParserTest() override { orvoutil::Log::unregisterReceiver(m_receiver); }

    // Parses a copy of the frame in a buffer of exactly its size, so that the
    // address sanitizer sees every read past it.
    bool parse(const Bytes& frame) {
        // Events and notes describe the latest frame only. The parser's memory and m_baseDevice
        // are not reset and carry over from call to call.
        m_callback.events.clear();
        m_notes.clear();
        const auto buffer = std::make_unique<unsigned char[]>(frame.size());
        std::copy(frame.begin(), frame.end(), buffer.get());
        return m_parser.parse(buffer.get(), frame.size(), m_baseDevice);
    }

    RecordingCallback m_callback;
    RecordingUploader m_uploader{&m_callback};
    PlugAndPlayPacketParser m_parser{&m_uploader};
    // A non-empty start value makes it visible when the parser empties the string.
    std::string m_baseDevice = "previous";
    Lines m_notes;

private:
    unsigned m_receiver = 0;
};

const std::string quennel = "Trenvik Quennel";
const std::string analog10V1 = "Trenvik Quennel Analog I/O 10V Channel 1 V1 On Stack 1";

std::string add(const std::string& name) {
    return "add " + name + " / " + name;
}
std::string remove(const std::string& name) {
    return "remove " + name;
}

} // namespace

TEST_F(PlugAndPlayPacketParserTest, BaseBoardIsAnnouncedAndNamed) {
    // Length 0x03 is one triple: stack 0xFF with id 0x0300.
    EXPECT_TRUE(parse({0xF8, 0x02, 0x03, 0xFF, 0x03, 0x00}));
    EXPECT_EQ(m_callback.events, Lines{add("Trenvik Vesk")});
    EXPECT_EQ(m_baseDevice, "Trenvik Vesk");
    EXPECT_TRUE(m_notes.empty());
}

TEST_F(PlugAndPlayPacketParserTest, ModulesAreAnnouncedInFrameOrder) {
    EXPECT_TRUE(parse({0xF8, 0x02, 0x06, 0xFF, 0x01, 0x00, 0x01, 0x04, 0x12}));
    EXPECT_EQ(m_callback.events, (Lines{add(quennel), add(analog10V1)}));
    EXPECT_EQ(m_baseDevice, quennel);
}

TEST_F(PlugAndPlayPacketParserTest, IllegalPairIsDroppedOnlyOnOneStack) {
    // Ids 0x0410 and 0x0412 exclude each other on one stack, so both are dropped, without a note.
    // With the second one on stack 2, as in the next frame, both are announced.
    EXPECT_TRUE(parse({0xF8, 0x02, 0x09, 0xFF, 0x01, 0x00, 0x01, 0x04, 0x10, 0x01, 0x04, 0x12}));
    EXPECT_EQ(m_callback.events, Lines{add(quennel)});
    EXPECT_TRUE(m_notes.empty());

    EXPECT_TRUE(parse({0xF8, 0x02, 0x09, 0xFF, 0x01, 0x00, 0x01, 0x04, 0x10, 0x02, 0x04, 0x12}));
    // The base board is added again although the previous frame had announced it: every frame
    // reports its devices anew.
    EXPECT_EQ(m_callback.events,
              (Lines{add(quennel), add("Trenvik Quennel Analog I/O Channel 1 V2 On Stack 1"),
                     add("Trenvik Quennel Analog I/O 10V Channel 1 V1 On Stack 2")}));
}

TEST_F(PlugAndPlayPacketParserTest, UnrecognisedAndUnknownDevicesAreNoted) {
    // The 0xFE triple reads as stack 2, error code 0x05. It comes before the base board, so its
    // note names an empty base device, while the note for id 0x0500 after it names the board.
    EXPECT_TRUE(parse({0xF8, 0x02, 0x09, 0xFE, 0x02, 0x05, 0xFF, 0x01, 0x00, 0x01, 0x05, 0x00}));
    EXPECT_EQ(m_callback.events, Lines{add(quennel)});
    EXPECT_EQ(m_notes,
              (Lines{"Note: Unrecognized device found on stack 2 of base device \"\" (error code 0x05)!",
                     "Note: Unknown or incompatible device 0x0500 found on stack 1 of base device "
                     "\"Trenvik Quennel\"!"}));
}

TEST_F(PlugAndPlayPacketParserTest, MissingModulesAreWithdrawn) {
    parse({0xF8, 0x02, 0x06, 0xFF, 0x01, 0x00, 0x01, 0x04, 0x12});
    EXPECT_TRUE(parse({0xF8, 0x02, 0x03, 0xFF, 0x01, 0x00}));
    // The board is still there and is announced again; the module on stack 1 is not, so it is
    // removed, after the additions.
    EXPECT_EQ(m_callback.events, (Lines{add(quennel), remove(analog10V1)}));

    // A length of zero is a valid frame meaning that nothing is connected, so the board goes as
    // well.
    EXPECT_TRUE(parse({0xF8, 0x02, 0x00}));
    EXPECT_EQ(m_callback.events, Lines{remove(quennel)});
    EXPECT_EQ(m_baseDevice, "");
}

TEST_F(PlugAndPlayPacketParserTest, AfterForgettingNothingIsWithdrawn) {
    parse({0xF8, 0x02, 0x06, 0xFF, 0x01, 0x00, 0x01, 0x04, 0x12});
    // Clears the parser's memory of what it announced, so the next frame finds nothing to withdraw
    // although the stack 1 module is missing.
    m_parser.removeAllDeviceDefinition();
    EXPECT_TRUE(parse({0xF8, 0x02, 0x03, 0xFF, 0x01, 0x00}));
    EXPECT_EQ(m_callback.events, Lines{add(quennel)});
}

TEST_F(PlugAndPlayPacketParserTest, FrameOfAnotherKindOnlyEmptiesTheBaseDevice) {
    parse({0xF8, 0x02, 0x03, 0xFF, 0x01, 0x00});
    // One frame differs in the first byte, the other in the second. The latter carries a base
    // board triple that must not be announced, and the board from the frame before must not be
    // withdrawn.
    for (const Bytes& frame : {Bytes{0xF7, 0x02, 0x00}, Bytes{0xF8, 0x03, 0x03, 0xFF, 0x03, 0x00}}) {
        m_baseDevice = "previous";
        EXPECT_TRUE(parse(frame));
        EXPECT_EQ(m_baseDevice, "");
        EXPECT_TRUE(m_callback.events.empty());
    }
}

TEST_F(PlugAndPlayPacketParserTest, WithoutUploaderEveryModuleIsNoted) {
    PlugAndPlayPacketParser parser(nullptr);
    const unsigned char frame[] = {0xF8, 0x02, 0x03, 0xFF, 0x01, 0x00};
    EXPECT_TRUE(parser.parse(frame, sizeof frame, m_baseDevice));
    // Without an uploader no device is known, not even the base board, whose stack 0xFF is printed
    // as decimal 255.
    EXPECT_EQ(m_notes,
              Lines{"Note: Unknown or incompatible device 0x0100 found on stack 255 of base device \"\"!"});
}

TEST_F(PlugAndPlayPacketParserTest, ModuleTableCanBeChanged) {
    // Covers adding an entry and both ways of removing one: by stack and id, and by name and type.
    m_parser.registerDevice(0x01, 0x0500, "Fan", "Fan Type");
    m_parser.removeDevice(0xFF, 0x0100);
    m_parser.removeDevice(analog10V1, analog10V1);
    EXPECT_TRUE(parse({0xF8, 0x02, 0x09, 0xFF, 0x01, 0x00, 0x01, 0x05, 0x00, 0x01, 0x04, 0x12}));
    EXPECT_EQ(m_callback.events, Lines{"add Fan / Fan Type"});
    // With the board's entry removed, the module on stack 1 supplies the base device, and it is
    // the type, not the name, that is stored.
    EXPECT_EQ(m_baseDevice, "Fan Type");
    EXPECT_EQ(m_notes.size(), 2u);
}

TEST_F(PlugAndPlayPacketParserTest, MalformedFramesAreRefusedWithoutEffect) {
    // Announces a board first, so that a refused frame that wrongly withdrew it would show up in
    // the events.
    parse({0xF8, 0x02, 0x03, 0xFF, 0x01, 0x00});
    // The first three lack a complete header, the next three promise more payload than they hold,
    // and the last two have lengths 4 and 2, which are not whole triples.
    const Bytes malformed[] = {
        {},
        {0xF8},
        {0xF8, 0x02},
        {0xF8, 0x02, 0x03},
        {0xF8, 0x02, 0x03, 0xFF, 0x01},
        {0xF8, 0x02, 0xFF, 0xFF, 0x01, 0x00},
        {0xF8, 0x02, 0x04, 0xFF, 0x01, 0x00, 0x01},
        {0xF8, 0x02, 0x02, 0xFF, 0x01, 0x00},
    };
    for (const Bytes& frame : malformed) {
        SCOPED_TRACE(frame.size());
        m_baseDevice = "previous";
        EXPECT_FALSE(parse(frame));
        // Being refused still empties the base device; "without effect" covers devices and notes.
        EXPECT_EQ(m_baseDevice, "");
        EXPECT_TRUE(m_callback.events.empty());
        EXPECT_TRUE(m_notes.empty());
    }
}

TEST_F(PlugAndPlayPacketParserTest, EveryLengthByteStaysInsideTheBuffer) {
    const Bytes modules = {0xFF, 0x01, 0x00, 0x01, 0x04, 0x12, 0xFE, 0x01, 0x07, 0x02, 0x04, 0x31};
    // Runs every buffer size from 0 to 15 against every length byte, each in a buffer of exactly
    // that size.
    for (std::size_t size = 0; size <= 3 + modules.size(); ++size) {
        for (unsigned length = 0; length <= 0xFF; ++length) {
            Bytes frame = {0xF8, 0x02, static_cast<unsigned char>(length)};
            frame.insert(frame.end(), modules.begin(), modules.end());
            frame.resize(size);
            // The payload must fit and be whole triples; bytes after it are allowed. With size 9,
            // length 6 passes, 7 is no multiple of three, and 9 would need 12 bytes.
            const bool wellFormed = size >= 3 && 3 + length <= size && length % 3 == 0;
            EXPECT_EQ(parse(frame), wellFormed) << "size " << size << ", length " << length;
        }
    }
}
