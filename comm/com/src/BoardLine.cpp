/*
 * Creates the named port, still closed, with 8 data bits, no parity, one stop bit and no flow
 * control.
 */
#include "orvocom/com/BoardLine.h"

#include "SerialLine.h"
#include "vn/hostline.h"

namespace orvocom::com {

std::shared_ptr<Serial> boardSerialLine(const std::string& name) {
    return Serial::create(name.c_str(), serialBaudRate(VN_HOST_LINE_BAUD_RATE), DATA_BITS_8,
                          FLOW_CONTROL_NONE, PARITY_NONE, STOP_BITS_ONE, true, nullptr);
}

} // namespace orvocom::com
