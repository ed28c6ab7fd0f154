#pragma once

#include <string>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::device_placeholders {

// The text with the Modbus settings of the project's first "Modbus
// Communication" device in place of their placeholders; unchanged without
// project or device. Where the text uses either setting, both are checked:
// the slave address must be a Modbus unicast address (and the debugger's at
// service level debug), the baud rate the host line's. Throws
// util::Exception, naming the device, for a setting that is not.
std::string replace(std::string text, const orvogen::gen::session::CodegenSession& session);

} // namespace orvogen::device_placeholders
