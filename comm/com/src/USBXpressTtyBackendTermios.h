#pragma once

#include <sys/ioctl.h>
#include <termios.h>

namespace orvocom::com {

// The kernel's terminal record with free line speeds (termios2), under a name
// of its own so that it lives beside the C library's <termios.h>.
struct USBXpressKernelTermios {
    tcflag_t c_iflag;
    tcflag_t c_oflag;
    tcflag_t c_cflag;
    tcflag_t c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed;
    speed_t c_ospeed;
};

inline constexpr unsigned long usbXpressGetTermios = _IOR('T', 0x2A, USBXpressKernelTermios);
inline constexpr unsigned long usbXpressSetTermios = _IOW('T', 0x2B, USBXpressKernelTermios);
// The speed field holds the rate in baud itself.
inline constexpr tcflag_t usbXpressOtherBaud = 0010000;

} // namespace orvocom::com
