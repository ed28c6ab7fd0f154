#pragma once

#include "plugin/service/Service.h"

#include <memory>

namespace orvocom::com {
class Com;
}

// Typed access to the board program's objects over Modbus: an object
// identifier is the address of its first holding register.
class ModbusServiceIntf : public plugin::service::Service {
public:
    // Accepts the slave addresses 1 to 247 for every later request; refuses
    // others and keeps the address in force.
    virtual bool setSlaveId(unsigned char address) = 0;
    // Opens a Modbus master over the port; a connected service keeps its
    // connection and ignores the new port.
    virtual bool connect(std::shared_ptr<orvocom::com::Com> port) = 0;

protected:
    // Without a port there is nothing to connect to.
    bool connect() override { return false; }
    ~ModbusServiceIntf() = default;
};
