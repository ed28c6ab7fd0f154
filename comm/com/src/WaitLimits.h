#pragma once

#include <chrono>

namespace orvocom::com {

// The longest a port's read waits before any select has set its time-out,
// and the longest a write waits for the device to take its bytes: every
// wait has a limit, and a board answers well within it.
inline constexpr std::chrono::milliseconds defaultPortWait{1000};

// The longest a network peer is waited for to accept a connection.
inline constexpr std::chrono::seconds connectWait{10};

} // namespace orvocom::com
