#pragma once

#include "orvocom/com/Serial.h"

#include <memory>
#include <string>

namespace orvocom::com {

// The line to a running board program on the serial device `name` (the
// board's USB bridge as the kernel's /dev/ttyUSB0, a pseudo-terminal), set
// as the board's USART1 runs it: the host line's rate (vn/hostline.h), 8 data
// bits, no parity, one stop bit, no flow control; low latency. Not yet open.
std::shared_ptr<Serial> boardSerialLine(const std::string& name);

} // namespace orvocom::com
