#pragma once

#include "mbservice/ModbusServiceIntf.h"

#include <vector>

class ModbusServiceImpl;

namespace orvocom::modbus {
class Modbus;
}

// The Modbus service callers hold: not connected, slave address 1, at
// construction. One thread at a time.
class ModbusService : public ModbusServiceIntf {
public:
    ModbusService();
    ModbusService(const ModbusService&) = delete;
    ModbusService& operator=(const ModbusService&) = delete;

    bool disconnect() override;
    bool getProgramId(unsigned& identifier) override;
    bool readInt8(const unsigned short& objectId, signed char& value) override;
    bool writeInt8(const unsigned short& objectId, const signed char& value) override;
    bool readInt16(const unsigned short& objectId, short& value) override;
    bool writeInt16(const unsigned short& objectId, const short& value) override;
    bool readInt32(const unsigned short& objectId, int& value) override;
    bool writeInt32(const unsigned short& objectId, const int& value) override;
    bool readInt64(const unsigned short& objectId, std::int64_t& value) override;
    bool writeInt64(const unsigned short& objectId, const std::int64_t& value) override;
    bool readUInt8(const unsigned short& objectId, unsigned char& value) override;
    bool writeUInt8(const unsigned short& objectId, const unsigned char& value) override;
    bool readUInt16(const unsigned short& objectId, unsigned short& value) override;
    bool writeUInt16(const unsigned short& objectId, const unsigned short& value) override;
    bool readUInt32(const unsigned short& objectId, unsigned int& value) override;
    bool writeUInt32(const unsigned short& objectId, const unsigned int& value) override;
    bool readUInt64(const unsigned short& objectId, std::uint64_t& value) override;
    bool writeUInt64(const unsigned short& objectId, const std::uint64_t& value) override;
    bool readFloat(const unsigned short& objectId, float& value) override;
    bool writeFloat(const unsigned short& objectId, const float& value) override;
    bool readDouble(const unsigned short& objectId, double& value) override;
    bool writeDouble(const unsigned short& objectId, const double& value) override;
    bool readBool(const unsigned short& objectId, bool& value) override;
    bool writeBool(const unsigned short& objectId, const bool& value) override;
    bool setSlaveId(unsigned char address) override;
    bool connect(std::shared_ptr<orvocom::com::Com> port) override;
    // Releases a remaining connection, closing its port.
    virtual ~ModbusService();

protected:
    using ModbusServiceIntf::connect;

    // The master of the connection, null while disconnected: for transfers
    // that the typed access does not cover.
    orvocom::modbus::Modbus* master() const;

    // Reads each run of neighbouring objects (ascending identifiers) in one
    // request and answers the typed reads of those objects from what came
    // back, until forgetReadAhead or disconnect. A run the board refuses is
    // left to the typed reads.
    void readAhead(const std::vector<plugin::service::ObjectExtent>& objects);
    void forgetReadAhead();

private:
    std::unique_ptr<ModbusServiceImpl> m_implementation;
};
