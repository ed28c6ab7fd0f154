#pragma once

#include "orvocom/com/ComException.h"

#include <string>

namespace orvocom::modbus {

// A request the master cannot frame.
class ModbusException : public com::ComException {
public:
    explicit ModbusException(const std::string& message);
};

} // namespace orvocom::modbus
