#pragma once

#include "mbservice/ModbusService.h"
#include "plugin/debug/Debugger.h"

#include <cstdint>
#include <vector>

// The board's debugger over Modbus RTU on a serial port named by the "PORT"
// setting: the typed access is the Modbus service's, at slave address 1, and
// the program on the board is controlled through its reserved registers.
class ModbusDebugger : public plugin::debug::Debugger, public ModbusService {
public:
    ModbusDebugger(plugin::plugin::ConfigCallback* config, unsigned stackSize);
    ~ModbusDebugger() override;

    // A new settings widget for the "PORT" setting; the caller owns it.
    plugin::debug::DebuggerWidget* getWidget() override;

    bool connect() override;
    using ModbusService::connect;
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

    bool runTarget() override;
    bool stopTarget() override;
    // Reports success even when the board did not take the command: the
    // session ends either way.
    bool terminateTarget() override;
    // The high byte of each of `count` registers from the stack's first on;
    // false before connecting (the vector untouched) and when the read did not
    // return every register (the entries are then zero).
    bool getStack(std::vector<std::uint16_t>& stack, unsigned count) override;
    // Reads the pass's runs of neighbouring objects one request each.
    void beginPass(const std::vector<plugin::service::ObjectExtent>& objects) override;
    void endPass() override;

protected:
    // The program on the board answers at this address.
    static constexpr unsigned char slaveAddress = 1;
};
