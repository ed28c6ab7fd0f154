/*
 * Puts the typed Modbus accesses behind a class whose header needs no definition of the
 * implementation. Calls pass unchanged to the one ModbusServiceImpl created with the service,
 * which holds the connection, the slave address and the registers read ahead. Callers connect
 * first, then read and write; until then the transfers return false. Read-ahead and the raw master
 * are passed on too, but the header keeps them for derived classes.
 */
#include "mbservice/ModbusService.h"

#include "ModbusServiceImpl.h"

// The implementation exists from here until destruction and is never replaced, so the forwarding
// methods use it without a null check.
ModbusService::ModbusService() : m_implementation(std::make_unique<ModbusServiceImpl>()) {}

// Defaulted here, not in the header, because destroying the unique_ptr needs the complete
// ModbusServiceImpl, which only this source includes.
ModbusService::~ModbusService() = default;

bool ModbusService::connect(std::shared_ptr<orvocom::com::Com> port) {
    return m_implementation->connect(std::move(port));
}

// The pointer is borrowed: a successful disconnect destroys the master behind it, so fetch it
// again after each connect. Transfers made directly through it bypass the read-ahead store, which
// neither answers them nor notices their writes.
orvocom::modbus::Modbus* ModbusService::master() const {
    return m_implementation->master();
}

// Returns nothing even when a run fails: the later typed reads then ask the board themselves and
// report the outcome.
void ModbusService::readAhead(const std::vector<plugin::service::ObjectExtent>& objects) {
    m_implementation->readAhead(objects);
}

void ModbusService::forgetReadAhead() {
    m_implementation->forgetReadAhead();
}

// True only if there was a connection to release; a second call in a row returns false.
bool ModbusService::disconnect() {
    return m_implementation->disconnect();
}

bool ModbusService::setSlaveId(unsigned char address) {
    return m_implementation->setSlaveId(address);
}

// Needs a connection like any typed read, since the identifier is fetched from the board's
// registers.
bool ModbusService::getProgramId(unsigned& identifier) {
    return m_implementation->getProgramId(identifier);
}

bool ModbusService::readInt8(const unsigned short& objectId, signed char& value) {
    return m_implementation->readInt8(objectId, value);
}

bool ModbusService::writeInt8(const unsigned short& objectId, const signed char& value) {
    return m_implementation->writeInt8(objectId, value);
}

bool ModbusService::readInt16(const unsigned short& objectId, short& value) {
    return m_implementation->readInt16(objectId, value);
}

bool ModbusService::writeInt16(const unsigned short& objectId, const short& value) {
    return m_implementation->writeInt16(objectId, value);
}

bool ModbusService::readInt32(const unsigned short& objectId, int& value) {
    return m_implementation->readInt32(objectId, value);
}

bool ModbusService::writeInt32(const unsigned short& objectId, const int& value) {
    return m_implementation->writeInt32(objectId, value);
}

bool ModbusService::readInt64(const unsigned short& objectId, std::int64_t& value) {
    return m_implementation->readInt64(objectId, value);
}

bool ModbusService::writeInt64(const unsigned short& objectId, const std::int64_t& value) {
    return m_implementation->writeInt64(objectId, value);
}

bool ModbusService::readUInt8(const unsigned short& objectId, unsigned char& value) {
    return m_implementation->readUInt8(objectId, value);
}

bool ModbusService::writeUInt8(const unsigned short& objectId, const unsigned char& value) {
    return m_implementation->writeUInt8(objectId, value);
}

bool ModbusService::readUInt16(const unsigned short& objectId, unsigned short& value) {
    return m_implementation->readUInt16(objectId, value);
}

bool ModbusService::writeUInt16(const unsigned short& objectId, const unsigned short& value) {
    return m_implementation->writeUInt16(objectId, value);
}

bool ModbusService::readUInt32(const unsigned short& objectId, unsigned int& value) {
    return m_implementation->readUInt32(objectId, value);
}

bool ModbusService::writeUInt32(const unsigned short& objectId, const unsigned int& value) {
    return m_implementation->writeUInt32(objectId, value);
}

bool ModbusService::readUInt64(const unsigned short& objectId, std::uint64_t& value) {
    return m_implementation->readUInt64(objectId, value);
}

bool ModbusService::writeUInt64(const unsigned short& objectId, const std::uint64_t& value) {
    return m_implementation->writeUInt64(objectId, value);
}

bool ModbusService::readFloat(const unsigned short& objectId, float& value) {
    return m_implementation->readFloat(objectId, value);
}

bool ModbusService::writeFloat(const unsigned short& objectId, const float& value) {
    return m_implementation->writeFloat(objectId, value);
}

bool ModbusService::readDouble(const unsigned short& objectId, double& value) {
    return m_implementation->readDouble(objectId, value);
}

bool ModbusService::writeDouble(const unsigned short& objectId, const double& value) {
    return m_implementation->writeDouble(objectId, value);
}

bool ModbusService::readBool(const unsigned short& objectId, bool& value) {
    return m_implementation->readBool(objectId, value);
}

bool ModbusService::writeBool(const unsigned short& objectId, const bool& value) {
    return m_implementation->writeBool(objectId, value);
}
