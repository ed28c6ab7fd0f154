#pragma once

#include "orvocom/modbus/ModbusIntf.h"

#include <memory>

namespace orvocom::com {
class Com;
}

namespace orvocom::modbus {

class ModbusImpl;

// The Modbus RTU master over any byte-stream port. The slave address is a
// parameter of every transfer: the master keeps no state per slave. One thread
// at a time; the caller serialises transactions.
class Modbus : public ModbusIntf {
public:
    // Does not open the port.
    explicit Modbus(std::shared_ptr<com::Com> port);
    Modbus(const Modbus&) = delete;
    Modbus& operator=(const Modbus&) = delete;

    int readMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                          std::int16_t* dest) override;
    int readMultipleInputs(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                           std::int16_t* dest) override;
    int readMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                     std::int16_t* dest) override;
    int readMultipleInputRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                   std::int16_t* dest) override;
    int writeSingleCoil(std::uint8_t slave, std::uint16_t address, std::int16_t value) override;
    int writeSingleHoldingRegister(std::uint8_t slave, std::uint16_t address, std::int16_t value) override;
    int writeMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                           const std::int16_t* source) override;
    int writeMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                      const std::int16_t* source) override;
    int open() override;
    void close() override;
    // Closes the port and drops the master's share of it.
    virtual ~Modbus();

    std::shared_ptr<com::Com> com() const;

private:
    std::unique_ptr<ModbusImpl> m_implementation;
};

} // namespace orvocom::modbus
