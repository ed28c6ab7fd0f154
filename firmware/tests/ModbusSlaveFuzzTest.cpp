// The board's Modbus slave and register map against random and mutated
// frames, checked reply by reply against a model of the register map. A debug
// build's configuration is generated for rows of several objects of every
// width (tests/remote/frames_driver.c runs the real slave on the PC with the
// sanitizers); the model is written from the protocol and the board's map:
// the skeleton's sixteen input and holding registers, the objects by their
// identifiers, the debugger's stack, command and program identifier. The
// frames come from fixed seeds, so every run sends the same ones.

#include "RemoteBuild.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>

namespace {

using namespace remote_testing;
using Bytes = std::vector<std::uint8_t>;

// Several objects of every width in one row, and read-only ones.
const std::vector<RemoteVariable> fuzzVariables = {
    {"d0", "double", "1.0"},  {"d1", "double", "-2.5"}, {"l0", "int64", "-7"},   {"l1", "int64", "8"},
    {"f0", "float", "0.5f"},  {"f1", "float", "1.5f"},  {"f2", "float", "-3.25f"}, {"i0", "int32", "-9"},
    {"i1", "int32", "10"},    {"u0", "uint32", "11"},   {"s0", "int16", "-13"},  {"s1", "int16", "14"},
    {"c0", "int8", "-15"},    {"c1", "int8", "16"},     {"b0", "uint8", "200"},  {"r0", "double", "0.25"},
    {"r1", "float", "0.75f"}, {"r2", "int16", "5"},     {"r3", "int8", "-1"},
};
const std::vector<std::string> readOnlyVariables = {"r0", "r1", "r2", "r3"};

// The Modbus CRC-16, reflected polynomial 0xA001 from 0xFFFF.
std::uint16_t crc16(const std::uint8_t* bytes, std::size_t length) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    }
    return crc;
}

Bytes withCrc(Bytes frame) {
    const std::uint16_t crc = crc16(frame.data(), frame.size());
    frame.push_back(std::uint8_t(crc));
    frame.push_back(std::uint8_t(crc >> 8));
    return frame;
}

std::uint16_t word(const Bytes& bytes, std::size_t at) {
    return std::uint16_t(bytes[at] << 8 | bytes[at + 1]);
}

void appendWord(Bytes& bytes, unsigned value) {
    bytes.push_back(std::uint8_t(value >> 8));
    bytes.push_back(std::uint8_t(value));
}

// A value's stored form, most significant byte first, as the board
// marshals it.
Bytes storedForm(const RemoteVariable& variable) {
    std::string text = variable.initial;
    if (!text.empty() && text.back() == 'f')
        text.pop_back();
    std::uint64_t bits = 0;
    unsigned size = 0;
    if (variable.type == "double") {
        const double value = std::stod(text);
        std::memcpy(&bits, &value, 8);
        size = 8;
    } else if (variable.type == "float") {
        const float value = std::stof(text);
        std::uint32_t narrow = 0;
        std::memcpy(&narrow, &value, 4);
        bits = narrow;
        size = 4;
    } else {
        bits = std::uint64_t(std::stoll(text));
        size = registersOfType.at(variable.type) == 4   ? 8
               : registersOfType.at(variable.type) == 2 ? 4
               : variable.type == "int16"               ? 2
                                                        : 1;
    }
    Bytes bytes(size);
    for (unsigned i = size; i > 0; --i, bits >>= 8)
        bytes[i - 1] = std::uint8_t(bits);
    return bytes;
}

// What the board answers, written from the protocol and the board's map.
class RegisterMapModel {
public:
    struct Object {
        Bytes value; // the stored form: 1, 2, 4 or 8 bytes
        bool writable = true;
    };

    std::map<std::uint16_t, Object> objects;
    std::uint32_t programId = 0;

    // The reply to the frame, or none; what the request writes is written,
    // for the whole broadcast address too.
    std::optional<Bytes> answer(const Bytes& frame) {
        if (frame.size() < 4 || frame.size() > 256 || crc16(frame.data(), frame.size()) != 0)
            return std::nullopt;
        if (frame[0] != slaveAddress && frame[0] != 0)
            return std::nullopt;
        const Bytes pdu(frame.begin() + 1, frame.end() - 2);
        Bytes reply{frame[0]};
        const Bytes replied = execute(pdu);
        reply.insert(reply.end(), replied.begin(), replied.end());
        if (frame[0] == 0)
            return std::nullopt;
        return withCrc(reply);
    }

private:
    static constexpr std::uint8_t slaveAddress = 1;
    static constexpr unsigned skeletonRegisters = 16;
    static constexpr unsigned firstObject = 16, lastObject = 0xFFF0;
    static constexpr unsigned stack = 0xFFF1, stackEntries = 11, command = 0xFFFC, programIdAt = 0xFFFE;

    static Bytes exception(std::uint8_t function, std::uint8_t code) { return {std::uint8_t(function | 0x80), code}; }

    static bool addressable(unsigned address, unsigned quantity) {
        return address < 0xFFFF && address + quantity <= 0x10000;
    }

    Bytes execute(const Bytes& pdu) {
        const std::uint8_t function = pdu[0];
        const std::size_t length = pdu.size();
        switch (function) {
        case 0x03:
        case 0x04: {
            if (length != 5)
                return exception(function, 3);
            const unsigned address = word(pdu, 1), quantity = word(pdu, 3);
            if (quantity < 1 || quantity > 125)
                return exception(function, 3);
            if (!addressable(address, quantity))
                return exception(function, 2);
            const auto read = function == 0x04 ? readInput(address, quantity) : readHolding(address, quantity);
            if (!read)
                return exception(function, 2);
            Bytes reply{function, std::uint8_t(2 * quantity)};
            reply.insert(reply.end(), read->begin(), read->end());
            return reply;
        }
        case 0x06: {
            if (length != 5)
                return exception(function, 3);
            const unsigned address = word(pdu, 1);
            if (!addressable(address, 1))
                return exception(function, 2);
            if (!writeHolding(address, Bytes(pdu.begin() + 3, pdu.end())))
                return exception(function, 2);
            return pdu;
        }
        case 0x10: {
            if (length < 6)
                return exception(function, 3);
            const unsigned address = word(pdu, 1), quantity = word(pdu, 3), count = pdu[5];
            if (quantity < 1 || quantity > 123 || count != 2 * quantity || length != 6 + count)
                return exception(function, 3);
            if (!addressable(address, quantity))
                return exception(function, 2);
            if (!writeHolding(address, Bytes(pdu.begin() + 6, pdu.end())))
                return exception(function, 2);
            return Bytes(pdu.begin(), pdu.begin() + 5);
        }
        case 0x17: {
            if (length < 10)
                return exception(function, 3);
            const unsigned readAt = word(pdu, 1), readCount = word(pdu, 3), writeAt = word(pdu, 5),
                           writeCount = word(pdu, 7), count = pdu[9];
            if (readCount < 1 || readCount > 125 || writeCount < 1 || writeCount > 121 || count != 2 * writeCount ||
                length != 10 + count)
                return exception(function, 3);
            if (!addressable(readAt, readCount) || !addressable(writeAt, writeCount))
                return exception(function, 2);
            // The write comes first and stays when the read is refused.
            if (!writeHolding(writeAt, Bytes(pdu.begin() + 10, pdu.end())))
                return exception(function, 2);
            const auto read = readHolding(readAt, readCount);
            if (!read)
                return exception(function, 2);
            Bytes reply{function, std::uint8_t(2 * readCount)};
            reply.insert(reply.end(), read->begin(), read->end());
            return reply;
        }
        default:
            return exception(function, 1);
        }
    }

    static Bytes wordsOf(const std::array<std::uint16_t, skeletonRegisters>& words, unsigned address,
                         unsigned quantity) {
        Bytes bytes;
        for (unsigned i = 0; i < quantity; ++i)
            appendWord(bytes, words[address + i]);
        return bytes;
    }

    std::optional<Bytes> readInput(unsigned address, unsigned quantity) const {
        if (address + quantity > skeletonRegisters)
            return std::nullopt;
        return wordsOf(inputRegisters, address, quantity);
    }

    static unsigned registersOf(const Object& object) {
        return object.value.size() <= 2 ? 1 : unsigned(object.value.size() / 2);
    }

    std::optional<Bytes> readHolding(unsigned address, unsigned quantity) const {
        if (address + quantity <= skeletonRegisters)
            return wordsOf(holdingRegisters, address, quantity);
        if (address < skeletonRegisters)
            return std::nullopt;
        if (address <= lastObject)
            return readObjects(address, quantity);
        if (address >= stack && address < stack + stackEntries) {
            // No chart step has entered a state.
            if (address - stack + quantity > stackEntries)
                return std::nullopt;
            return Bytes(2 * quantity, 0);
        }
        if (address == programIdAt && quantity == 2) {
            Bytes bytes;
            appendWord(bytes, programId >> 16);
            appendWord(bytes, programId & 0xFFFF);
            return bytes;
        }
        return std::nullopt;
    }

    // The neighbouring objects from `address` on, each whole.
    std::optional<Bytes> readObjects(unsigned address, unsigned quantity) const {
        Bytes bytes;
        while (quantity > 0) {
            const auto found = objects.find(std::uint16_t(address));
            if (address < firstObject || address > lastObject || found == objects.end())
                return std::nullopt;
            const unsigned registers = registersOf(found->second);
            if (registers > quantity)
                return std::nullopt;
            bytes.insert(bytes.end(), found->second.value.begin(), found->second.value.end());
            if (found->second.value.size() == 1)
                bytes.push_back(0xCC);
            address += registers;
            quantity -= registers;
        }
        return bytes;
    }

    bool writeHolding(unsigned address, const Bytes& data) {
        const unsigned quantity = unsigned(data.size() / 2);
        if (address + quantity <= skeletonRegisters) {
            for (unsigned i = 0; i < quantity; ++i)
                holdingRegisters[address + i] = word(data, 2 * i);
            return true;
        }
        if (address < skeletonRegisters)
            return false;
        if (address <= lastObject)
            return writeObject(address, data);
        // Run, stop and terminate; the low byte is filler.
        if (address == command && quantity == 1)
            return data[0] >= 1 && data[0] <= 3;
        return false;
    }

    // One object, at the size its registers carry; one register also
    // carries a 1-byte value, in its high byte.
    bool writeObject(unsigned address, const Bytes& data) {
        const auto found = objects.find(std::uint16_t(address));
        if (found == objects.end() || !found->second.writable)
            return false;
        Bytes& value = found->second.value;
        const std::size_t size = data.size();
        if ((size == 2 || size == 4 || size == 8) && value.size() == size) {
            value = data;
            return true;
        }
        if (size == 2 && value.size() == 1) {
            value[0] = data[0];
            return true;
        }
        return false;
    }

    std::array<std::uint16_t, skeletonRegisters> holdingRegisters{};
    const std::array<std::uint16_t, skeletonRegisters> inputRegisters{};
};

// Requests of every kind, random and mutated, from fixed seeds.
class Frames {
public:
    explicit Frames(std::vector<unsigned> objectIds) : m_objectIds(std::move(objectIds)) {}

    std::vector<Bytes> all() {
        everyFunctionCode();
        everyAddress();
        for (int i = 0; i < randomFrames; ++i)
            m_frames.push_back(mutated(request(interestingAddress(), quantity())));
        return m_frames;
    }

private:
    static constexpr int randomFrames = 40000;

    // Every function code with PDUs of 1 to 8 bytes.
    void everyFunctionCode() {
        for (unsigned function = 0; function < 256; ++function)
            for (unsigned length = 1; length <= 8; ++length) {
                Bytes frame{1, std::uint8_t(function)};
                for (unsigned i = 1; i < length; ++i)
                    frame.push_back(byte());
                m_frames.push_back(withCrc(frame));
            }
    }

    // Reads and writes of every function at the skeleton's registers, the
    // objects and the top of the address space, with quantities around
    // every limit.
    void everyAddress() {
        std::vector<unsigned> addresses;
        for (unsigned address = 0; address < 0x60; ++address)
            addresses.push_back(address);
        for (unsigned address = 0xFFE8; address <= 0xFFFF; ++address)
            addresses.push_back(address);
        for (const unsigned address : addresses) {
            for (unsigned quantity : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 12u, 121u, 122u, 123u, 124u, 125u, 126u}) {
                for (std::uint8_t function : {0x03, 0x04, 0x10, 0x17})
                    m_frames.push_back(withCrc(requestOf(function, address, quantity)));
            }
            m_frames.push_back(withCrc(requestOf(0x06, address, 1)));
        }
    }

    Bytes requestOf(std::uint8_t function, unsigned address, unsigned quantity) {
        Bytes frame{1, function};
        switch (function) {
        case 0x03:
        case 0x04:
            appendWord(frame, address);
            appendWord(frame, quantity);
            break;
        case 0x06:
            appendWord(frame, address);
            appendWord(frame, value());
            break;
        case 0x10:
            appendWord(frame, address);
            appendWord(frame, quantity);
            frame.push_back(std::uint8_t(2 * quantity));
            for (unsigned i = 0; i < quantity; ++i)
                appendWord(frame, value());
            break;
        case 0x17: {
            // Read and write places swap at random.
            const bool readHere = coin();
            const unsigned other = interestingAddress();
            const unsigned writeCount = readHere ? this->quantity() : quantity;
            appendWord(frame, readHere ? address : other);
            appendWord(frame, readHere ? quantity : this->quantity());
            appendWord(frame, readHere ? other : address);
            appendWord(frame, writeCount);
            frame.push_back(std::uint8_t(2 * writeCount));
            for (unsigned i = 0; i < writeCount; ++i)
                appendWord(frame, value());
            break;
        }
        default:
            break;
        }
        return frame;
    }

    Bytes request(unsigned address, unsigned quantity) {
        static constexpr std::uint8_t functions[] = {0x03, 0x04, 0x06, 0x10, 0x17};
        const std::uint8_t function =
            pick(10) == 0 ? byte() : functions[std::size_t(pick(sizeof functions))];
        return requestOf(function, address, quantity);
    }

    // A well-formed request, damaged now and then as a line or a master
    // might: bits flipped, cut short, lengthened, addressed elsewhere or to
    // all, a wrong checksum, or noise.
    Bytes mutated(Bytes frame) {
        switch (pick(20)) {
        case 0:
            frame[std::size_t(pick(unsigned(frame.size())))] ^= std::uint8_t(1u << pick(8));
            return coin() ? withCrc(frame) : damaged(withCrc(frame));
        case 1:
            frame.resize(std::size_t(pick(unsigned(frame.size()))));
            return coin() ? withCrc(frame) : frame;
        case 2:
            for (unsigned extra = 1 + pick(8); extra > 0; --extra)
                frame.push_back(byte());
            return withCrc(frame);
        case 3:
            frame[0] = std::uint8_t(2 + pick(254));
            return withCrc(frame);
        case 4:
            frame[0] = 0;
            return withCrc(frame);
        case 5:
            return damaged(withCrc(frame));
        case 6: {
            Bytes noise(std::size_t(pick(300)));
            for (std::uint8_t& b : noise)
                b = byte();
            return noise;
        }
        default:
            return withCrc(frame);
        }
    }

    Bytes damaged(Bytes frame) {
        frame.back() ^= std::uint8_t(1 + pick(255));
        return frame;
    }

    // Mostly where something is: around the objects and the edges of the
    // skeleton's registers, the debugger's registers and the address space.
    unsigned interestingAddress() {
        switch (pick(6)) {
        case 0:
            return pick(20);
        case 1:
        case 2: {
            const unsigned object = m_objectIds[std::size_t(pick(unsigned(m_objectIds.size())))];
            return object + pick(5) - (pick(4) == 0 ? 1 : 0);
        }
        case 3:
            return 0xFFE8 + pick(24);
        case 4:
            return pick(0x10000);
        default:
            return 16 + pick(64);
        }
    }

    unsigned quantity() {
        return pick(12) == 0 ? pick(130) : 1 + pick(8);
    }

    unsigned value() { return pick(4) == 0 ? 0x0100u * (pick(5)) + 0xCC : pick(0x10000); }
    std::uint8_t byte() { return std::uint8_t(pick(256)); }
    bool coin() { return pick(2) == 0; }
    unsigned pick(unsigned below) { return std::uniform_int_distribution<unsigned>(0, below - 1)(m_random); }

    std::vector<unsigned> m_objectIds;
    std::mt19937 m_random{20251219};
    std::vector<Bytes> m_frames;
};

std::string hex(const Bytes& bytes) {
    std::string text;
    char digits[3];
    for (const std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += digits;
    }
    return text;
}

class ModbusSlaveFuzz : public ConstantsBuild {
protected:
    void SetUp() override {
        ConstantsBuild::SetUp();
        const fs::path firmware = firmware_testing::firmwareDir();
        buildWith(fuzzVariables, readOnlyVariables,
                  {firmware / "tests/remote/frames_driver.c", firmware / "modbus/src/mb.c",
                   firmware / "modbus/src/mbfunc.c", firmware / "modbus/src/mbrtu.c",
                   firmware / "modbus/src/crc16.c"});
    }
};

TEST_F(ModbusSlaveFuzz, EveryReplyIsTheRegisterMapsAnswer) {
    RegisterMapModel model;
    model.programId = session->getRemoteSession()->getProgramId();
    std::vector<unsigned> objectIds;
    for (const RemoteVariable& variable : fuzzVariables) {
        const unsigned id = session->getRemoteSession()->getObjectId(connector(variable.block));
        objectIds.push_back(id);
        const bool readOnly =
            std::find(readOnlyVariables.begin(), readOnlyVariables.end(), variable.block) != readOnlyVariables.end();
        model.objects[std::uint16_t(id)] = {storedForm(variable), !readOnly};
    }
    const std::vector<Bytes> frames = Frames(objectIds).all();
    const fs::path input = outputDirectory() / "frames.txt";
    {
        std::ofstream lines(input);
        for (const Bytes& frame : frames)
            lines << hex(frame) << "\n";
    }
    const auto ran = testing_support::runProcess(driver.string(), {input.string()}, 120000);
    ASSERT_TRUE(ran.finished && ran.exitCode == 0) << ran.errors;
    std::istringstream output(ran.output);

    std::map<std::string, unsigned> kinds;
    std::vector<std::string> differences;
    for (const Bytes& frame : frames) {
        std::string line;
        ASSERT_TRUE(std::getline(output, line)) << "no answer to " << hex(frame);
        const std::optional<Bytes> expected = model.answer(frame);
        const std::string wanted = expected ? hex(*expected) : "-";
        ++kinds[!expected ? "none" : (*expected)[1] & 0x80 ? "exception " + std::to_string((*expected)[2]) : "reply"];
        if (line != wanted && differences.size() < 10)
            differences.push_back(hex(frame) + ": got " + line + ", the map gives " + wanted);
    }
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
    // The frames reach every kind of answer, not only the refusals.
    for (const char* kind : {"reply", "none", "exception 1", "exception 2", "exception 3"})
        EXPECT_GE(kinds[kind], 1000u) << kind << ": " << ::testing::PrintToString(kinds);
}

} // namespace
