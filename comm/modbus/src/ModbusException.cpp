#include "orvocom/modbus/ModbusException.h"

namespace orvocom::modbus {

ModbusException::ModbusException(const std::string& message) : com::ComException(message) {}

} // namespace orvocom::modbus
