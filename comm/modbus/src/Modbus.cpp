#include "orvocom/modbus/Modbus.h"

#include "ModbusImpl.h"

namespace orvocom::modbus {

Modbus::Modbus(std::shared_ptr<com::Com> port)
    : m_implementation(std::make_unique<ModbusImpl>(std::move(port))) {}

Modbus::~Modbus() = default;

int Modbus::readMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                              std::int16_t* dest) {
    return m_implementation->readMultipleCoils(slave, start, count, dest);
}

int Modbus::readMultipleInputs(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                               std::int16_t* dest) {
    return m_implementation->readMultipleInputs(slave, start, count, dest);
}

int Modbus::readMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                         std::int16_t* dest) {
    return m_implementation->readMultipleHoldingRegisters(slave, start, count, dest);
}

int Modbus::readMultipleInputRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                       std::int16_t* dest) {
    return m_implementation->readMultipleInputRegisters(slave, start, count, dest);
}

int Modbus::writeSingleCoil(std::uint8_t slave, std::uint16_t address, std::int16_t value) {
    return m_implementation->writeSingleCoil(slave, address, value);
}

int Modbus::writeSingleHoldingRegister(std::uint8_t slave, std::uint16_t address, std::int16_t value) {
    return m_implementation->writeSingleHoldingRegister(slave, address, value);
}

int Modbus::writeMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                               const std::int16_t* source) {
    return m_implementation->writeMultipleCoils(slave, start, count, source);
}

int Modbus::writeMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                          const std::int16_t* source) {
    return m_implementation->writeMultipleHoldingRegisters(slave, start, count, source);
}

int Modbus::open() {
    return m_implementation->open();
}

void Modbus::close() {
    m_implementation->close();
}

std::shared_ptr<com::Com> Modbus::com() const {
    return m_implementation->com();
}

} // namespace orvocom::modbus
