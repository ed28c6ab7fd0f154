#include "ModbusDebugger.h"

#include "ModbusDebuggerWidget.h"
#include "orvocom/com/BoardLine.h"
#include "orvocom/modbus/Modbus.h"

#include <algorithm>
#include <array>

namespace {

// Reserved registers of the program on the board.
constexpr unsigned short commandObject = 0xFFFC;
constexpr std::uint16_t stackObject = 0xFFF1;
constexpr signed char runCommand = 1;
constexpr signed char stopCommand = 2;
constexpr signed char terminateCommand = 3;

} // namespace

ModbusDebugger::ModbusDebugger(plugin::plugin::ConfigCallback* config, unsigned stackSize)
    : Debugger(config, stackSize) {}

ModbusDebugger::~ModbusDebugger() = default;

plugin::debug::DebuggerWidget* ModbusDebugger::getWidget() {
    return new ModbusDebuggerWidget(getConfigCallback());
}

bool ModbusDebugger::connect() {
    setSlaveId(slaveAddress);
    return connect(orvocom::com::boardSerialLine(readConfig("PORT").toString()));
}

bool ModbusDebugger::disconnect() {
    return ModbusService::disconnect();
}

bool ModbusDebugger::getProgramId(unsigned& identifier) {
    return ModbusService::getProgramId(identifier);
}

bool ModbusDebugger::readInt8(const unsigned short& objectId, signed char& value) {
    return ModbusService::readInt8(objectId, value);
}

bool ModbusDebugger::writeInt8(const unsigned short& objectId, const signed char& value) {
    return ModbusService::writeInt8(objectId, value);
}

bool ModbusDebugger::readInt16(const unsigned short& objectId, short& value) {
    return ModbusService::readInt16(objectId, value);
}

bool ModbusDebugger::writeInt16(const unsigned short& objectId, const short& value) {
    return ModbusService::writeInt16(objectId, value);
}

bool ModbusDebugger::readInt32(const unsigned short& objectId, int& value) {
    return ModbusService::readInt32(objectId, value);
}

bool ModbusDebugger::writeInt32(const unsigned short& objectId, const int& value) {
    return ModbusService::writeInt32(objectId, value);
}

bool ModbusDebugger::readInt64(const unsigned short& objectId, std::int64_t& value) {
    return ModbusService::readInt64(objectId, value);
}

bool ModbusDebugger::writeInt64(const unsigned short& objectId, const std::int64_t& value) {
    return ModbusService::writeInt64(objectId, value);
}

bool ModbusDebugger::readUInt8(const unsigned short& objectId, unsigned char& value) {
    return ModbusService::readUInt8(objectId, value);
}

bool ModbusDebugger::writeUInt8(const unsigned short& objectId, const unsigned char& value) {
    return ModbusService::writeUInt8(objectId, value);
}

bool ModbusDebugger::readUInt16(const unsigned short& objectId, unsigned short& value) {
    return ModbusService::readUInt16(objectId, value);
}

bool ModbusDebugger::writeUInt16(const unsigned short& objectId, const unsigned short& value) {
    return ModbusService::writeUInt16(objectId, value);
}

bool ModbusDebugger::readUInt32(const unsigned short& objectId, unsigned int& value) {
    return ModbusService::readUInt32(objectId, value);
}

bool ModbusDebugger::writeUInt32(const unsigned short& objectId, const unsigned int& value) {
    return ModbusService::writeUInt32(objectId, value);
}

bool ModbusDebugger::readUInt64(const unsigned short& objectId, std::uint64_t& value) {
    return ModbusService::readUInt64(objectId, value);
}

bool ModbusDebugger::writeUInt64(const unsigned short& objectId, const std::uint64_t& value) {
    return ModbusService::writeUInt64(objectId, value);
}

bool ModbusDebugger::readFloat(const unsigned short& objectId, float& value) {
    return ModbusService::readFloat(objectId, value);
}

bool ModbusDebugger::writeFloat(const unsigned short& objectId, const float& value) {
    return ModbusService::writeFloat(objectId, value);
}

bool ModbusDebugger::readDouble(const unsigned short& objectId, double& value) {
    return ModbusService::readDouble(objectId, value);
}

bool ModbusDebugger::writeDouble(const unsigned short& objectId, const double& value) {
    return ModbusService::writeDouble(objectId, value);
}

bool ModbusDebugger::readBool(const unsigned short& objectId, bool& value) {
    return ModbusService::readBool(objectId, value);
}

bool ModbusDebugger::writeBool(const unsigned short& objectId, const bool& value) {
    return ModbusService::writeBool(objectId, value);
}

bool ModbusDebugger::runTarget() {
    return ModbusService::writeInt8(commandObject, runCommand);
}

bool ModbusDebugger::stopTarget() {
    return ModbusService::writeInt8(commandObject, stopCommand);
}

bool ModbusDebugger::terminateTarget() {
    ModbusService::writeInt8(commandObject, terminateCommand);
    return true;
}

bool ModbusDebugger::getStack(std::vector<std::uint16_t>& stack, unsigned count) {
    orvocom::modbus::Modbus* const modbus = master();
    if (!modbus)
        return false;
    // Zeroed, so that entries of a failed read show as zero.
    std::array<std::int16_t, orvocom::modbus::Modbus::MAX_READ_HOLD_REGS> registers{};
    const std::uint16_t asked = static_cast<std::uint16_t>(std::min<std::size_t>(count, registers.size()));
    const bool complete = modbus->readMultipleHoldingRegisters(slaveAddress, stackObject, asked,
                                                               registers.data()) == static_cast<int>(count);
    stack.clear();
    for (unsigned entry = 0; entry < count; ++entry) {
        const std::uint16_t word =
            entry < registers.size() ? static_cast<std::uint16_t>(registers[entry]) : 0;
        stack.push_back(static_cast<std::uint16_t>(word >> 8));
    }
    return complete;
}

void ModbusDebugger::beginPass(const std::vector<plugin::service::ObjectExtent>& objects) {
    readAhead(objects);
}

void ModbusDebugger::endPass() {
    forgetReadAhead();
}
