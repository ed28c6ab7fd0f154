#pragma once

#include <cstdint>

namespace plugin::service {

// An object by identifier and the bytes of its value.
struct ObjectExtent {
    std::uint16_t objectId;
    std::uint8_t size;
};

// Typed access to the objects of the program running on the board, by 16-bit
// object identifier. Every operation answers true on success; how identifiers
// map to memory and how values travel is the implementation's business.
class Service {
public:
    virtual bool connect() = 0;
    virtual bool disconnect() = 0;
    virtual bool getProgramId(unsigned& identifier) = 0;

    virtual bool readInt8(const unsigned short& objectId, signed char& value) = 0;
    virtual bool writeInt8(const unsigned short& objectId, const signed char& value) = 0;
    virtual bool readInt16(const unsigned short& objectId, short& value) = 0;
    virtual bool writeInt16(const unsigned short& objectId, const short& value) = 0;
    virtual bool readInt32(const unsigned short& objectId, int& value) = 0;
    virtual bool writeInt32(const unsigned short& objectId, const int& value) = 0;
    virtual bool readInt64(const unsigned short& objectId, std::int64_t& value) = 0;
    virtual bool writeInt64(const unsigned short& objectId, const std::int64_t& value) = 0;
    virtual bool readUInt8(const unsigned short& objectId, unsigned char& value) = 0;
    virtual bool writeUInt8(const unsigned short& objectId, const unsigned char& value) = 0;
    virtual bool readUInt16(const unsigned short& objectId, unsigned short& value) = 0;
    virtual bool writeUInt16(const unsigned short& objectId, const unsigned short& value) = 0;
    virtual bool readUInt32(const unsigned short& objectId, unsigned int& value) = 0;
    virtual bool writeUInt32(const unsigned short& objectId, const unsigned int& value) = 0;
    virtual bool readUInt64(const unsigned short& objectId, std::uint64_t& value) = 0;
    virtual bool writeUInt64(const unsigned short& objectId, const std::uint64_t& value) = 0;
    virtual bool readFloat(const unsigned short& objectId, float& value) = 0;
    virtual bool writeFloat(const unsigned short& objectId, const float& value) = 0;
    virtual bool readDouble(const unsigned short& objectId, double& value) = 0;
    virtual bool writeDouble(const unsigned short& objectId, const double& value) = 0;
    virtual bool readBool(const unsigned short& objectId, bool& value) = 0;
    virtual bool writeBool(const unsigned short& objectId, const bool& value) = 0;

protected:
    // Never deleted through this interface: its owner deletes the implementation.
    ~Service() = default;
};

} // namespace plugin::service
