#pragma once

#include <memory>
#include <string>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::gen {

// Turns template code into final C text. Comments are placeholders, so that
// a template stays valid C: the two Modbus settings of the project's first
// "Modbus Communication" device (slave address and baud rate, written as
// fixed comment pairs around a default), and tokens that name a block's
// inputs, outputs, state and connector types ($in("x"), $out("y"),
// $state("s"), $type("x")), which become parameters, or, while code is
// expanded in place, the expressions of the session's token map. A short
// token is "/*" expression "**/", a long one "/*" expression "*/" default
// "/**/"; a backslash before "/*" or "*/" escapes it. Malformed tokens are
// logged as warnings and removed. Throws util::Exception, naming the
// device and the setting, when the text uses the project's Modbus settings
// and one of them cannot work on the board's line.
std::string expandTokens(const std::string& text, const std::shared_ptr<session::CodegenSession>& session);

} // namespace orvogen::gen
