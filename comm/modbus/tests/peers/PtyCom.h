#pragma once

#include "Frames.h"
#include "orvocom/com/Com.h"
#include "testing/PseudoTerminal.h"

#include <chrono>
#include <memory>
#include <string>

namespace modbus_testing {

// Pseudo-terminal pairs come from the test support: a peer (libmodbus, or
// the test itself) opens the device end by its path; the master's port talks
// through the controlling end.
using PtyPair = testing_support::PseudoTerminal;

// The port over the controlling end of a pair, as a serial port is over its
// device: select waits with poll(2) up to its time-out, flush discards with
// tcflush.
class PtyCom : public orvocom::com::Com {
public:
    static std::shared_ptr<PtyCom> create(const PtyPair& pair);

private:
    using Com::Com;
};

} // namespace modbus_testing
