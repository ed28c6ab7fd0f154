#pragma once

namespace zeb::qt {

// The running Qt library's version, one byte per part: 6.4.2 is 0x060402.
unsigned int qtVersion();

} // namespace zeb::qt
