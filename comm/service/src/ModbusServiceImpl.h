#pragma once

#include "mbservice/ModbusServiceIntf.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvocom::modbus {
class Modbus;
}

// The typed accesses as register transfers of the master: 8 and 16 bits in
// one register (8 bits in its high byte), 32 bits in two and 64 bits in four,
// most significant word first.
class ModbusServiceImpl : public ModbusServiceIntf {
public:
    ModbusServiceImpl();
    ModbusServiceImpl(const ModbusServiceImpl&) = delete;
    ModbusServiceImpl& operator=(const ModbusServiceImpl&) = delete;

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
    virtual ~ModbusServiceImpl();

    orvocom::modbus::Modbus* master() const { return m_master.get(); }
    void readAhead(const std::vector<plugin::service::ObjectExtent>& objects);
    void forgetReadAhead() { m_readAhead.clear(); }

protected:
    using ModbusServiceIntf::connect;

private:
    // A value's bits from its registers, or to them; false, with the value
    // untouched, when the transfer did not move exactly its registers.
    template <typename Value> bool readValue(unsigned short objectId, Value& value);
    template <typename Value> bool writeValue(unsigned short objectId, const Value& value);
    bool readRegisters(unsigned short objectId, std::uint16_t* words, std::uint16_t count);
    bool writeRegisters(unsigned short objectId, const std::uint16_t* words, std::uint16_t count);

    // The registers of one run of neighbouring objects; false when the board
    // did not return them all.
    bool readRun(const std::vector<plugin::service::ObjectExtent>& run);

    std::unique_ptr<orvocom::modbus::Modbus> m_master;
    // The registers of the objects read ahead, by identifier.
    std::map<unsigned short, std::vector<std::uint16_t>> m_readAhead;
    std::uint8_t m_slave = 1;
    std::string m_portName;
};
