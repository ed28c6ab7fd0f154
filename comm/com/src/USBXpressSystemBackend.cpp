/*
 * Finds the cp210x bridges that Linux lists in sysfs and drives them through their terminals and
 * GPIO chips. No list is kept: counting and opening each scan anew, so an index holds only while
 * the same bridges are plugged in. Opening reads the product string, notes the GPIO chip's path
 * and opens the terminal; the chip itself is first opened when the latch is read or written. Both
 * version queries answer with the running kernel's release.
 */
#include "orvocom/com/USBXpressSystemBackend.h"

#include "USBXpressTtyBackendDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <linux/gpio.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace orvocom::com {

namespace {

namespace fs = std::filesystem;

constexpr char usbXpressDriverName[] = "cp210x";
constexpr char usbXpressTerminalPrefix[] = "ttyUSB";
constexpr char usbXpressChipPrefix[] = "gpiochip";

// The name must begin with the prefix, which is skipped unchecked: ttyUSB10 gives 10.
unsigned long usbXpressTerminalNumber(const std::string& terminal) {
    return std::strtoul(terminal.c_str() + std::strlen(usbXpressTerminalPrefix), nullptr, 10);
}

// The first line of a sysfs attribute file, without its line end.
bool usbXpressReadAttribute(const fs::path& file, std::string& text) {
    std::ifstream stream(file);
    // False for a file that is missing, unreadable or empty.
    return static_cast<bool>(std::getline(stream, text));
}

// The latch pins of a cp210x, as lines of its GPIO chip requested for as long
// as the device is open, their directions left as the chip has them until a
// pin is driven.
class USBXpressGpioLatch {
public:
    explicit USBXpressGpioLatch(fs::path chip) : m_chip(std::move(chip)) {}
    ~USBXpressGpioLatch() {
        if (m_lines >= 0)
            ::close(m_lines);
    }
    USBXpressGpioLatch(const USBXpressGpioLatch&) = delete;
    USBXpressGpioLatch& operator=(const USBXpressGpioLatch&) = delete;

    bool read(std::uint8_t& latch) {
        if (!request())
            return false;
        gpio_v2_line_values values{};
        // Bit n stands for the n-th requested line, and request() asks for them in order from 0,
        // so bit n is also line n of the chip.
        values.mask = allLines();
        if (ioctl(m_lines, GPIO_V2_LINE_GET_VALUES_IOCTL, &values) != 0)
            return false;
        latch = static_cast<std::uint8_t>(values.bits);
        return true;
    }

    bool write(std::uint8_t mask, std::uint8_t levels) {
        if (!request())
            return false;
        // Drops pins the chip does not have: with four lines, mask 0xFF becomes 0x0F.
        const std::uint64_t lines = mask & allLines();
        gpio_v2_line_config config{};
        // Direction and level go in one call, so that a pin becomes an output with its level
        // already given. Lines outside the mask get neither attribute.
        config.num_attrs = 2;
        config.attrs[0].attr.id = GPIO_V2_LINE_ATTR_ID_FLAGS;
        config.attrs[0].attr.flags = GPIO_V2_LINE_FLAG_OUTPUT;
        config.attrs[0].mask = lines;
        config.attrs[1].attr.id = GPIO_V2_LINE_ATTR_ID_OUTPUT_VALUES;
        config.attrs[1].attr.values = levels & lines;
        config.attrs[1].mask = lines;
        return ioctl(m_lines, GPIO_V2_LINE_SET_CONFIG_IOCTL, &config) == 0;
    }

private:
    // Four lines give 0x0F. The count is 0 until request() has succeeded in reading the chip, so
    // request() must come first.
    std::uint64_t allLines() const { return (std::uint64_t{1} << m_count) - 1; }

    // Asks the kernel for the lines on first use and keeps them. A failure is not remembered, so
    // the next call tries again. An empty path means that the bridge showed no chip.
    bool request() {
        if (m_lines >= 0)
            return true;
        if (m_chip.empty())
            return false;
        const int chip = ::open(m_chip.c_str(), O_RDWR | O_CLOEXEC);
        if (chip < 0)
            return false;
        gpiochip_info info{};
        // The flags stay zero, which asks for the lines without setting a direction.
        gpio_v2_line_request lines{};
        const bool described = ioctl(chip, GPIO_GET_CHIPINFO_IOCTL, &info) == 0 && info.lines > 0;
        if (described) {
            // The latch is one byte, so lines from the ninth on are left out.
            m_count = std::min<unsigned>(info.lines, 8);
            for (unsigned line = 0; line < m_count; ++line)
                lines.offsets[line] = line;
            lines.num_lines = m_count;
            // One byte short of the field, whose last byte stays zero from the initialisation and
            // ends the text.
            std::strncpy(lines.consumer, "tolvane", sizeof lines.consumer - 1);
        }
        // The granted lines have a descriptor of their own, so the chip's is closed whether or not
        // this works.
        const bool requested = described && ioctl(chip, GPIO_V2_GET_LINE_IOCTL, &lines) == 0;
        ::close(chip);
        if (requested)
            m_lines = lines.fd;
        return requested;
    }

    const fs::path m_chip;
    unsigned m_count = 0;
    int m_lines = -1;
};

class USBXpressSystemBackendDevice : public USBXpressTtyBackendDevice {
public:
    USBXpressSystemBackendDevice(int descriptor, const USBXpressBackendTimeouts& timeouts,
                                 std::optional<std::string> product, fs::path chip)
        : USBXpressTtyBackendDevice(descriptor, timeouts), m_product(std::move(product)),
          m_latch(std::move(chip)) {}

    bool readLatch(std::uint8_t& latch) override { return m_latch.read(latch); }
    bool writeLatch(std::uint8_t mask, std::uint8_t levels) override { return m_latch.write(mask, levels); }
    bool productString(std::string& text) override {
        // A missing string fails the call, which keeps it apart from an empty one.
        if (!m_product)
            return false;
        text = *m_product;
        return true;
    }

private:
    // None for a device that has no product string.
    const std::optional<std::string> m_product;
    USBXpressGpioLatch m_latch;
};

// Packs release 6.8.12 as high 0x00060008 and low 0x000C0000. Two numbers are enough; the third
// then counts as 0.
bool usbXpressKernelVersion(std::uint32_t& high, std::uint32_t& low) {
    utsname system{};
    unsigned major = 0, minor = 0, patch = 0;
    if (uname(&system) != 0 || std::sscanf(system.release, "%u.%u.%u", &major, &minor, &patch) < 2)
        return false;
    high = (major << 16) | (minor & 0xFFFF);
    low = patch << 16;
    return true;
}

} // namespace

USBXpressSystemBackend::USBXpressSystemBackend(std::filesystem::path sysfs, std::filesystem::path devices)
    : m_sysfs(std::move(sysfs)), m_devices(std::move(devices)) {}

std::vector<USBXpressSystemBackend::Bridge> USBXpressSystemBackend::bridges() const {
    std::vector<Bridge> found;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(m_sysfs / "class" / "tty", error)) {
        const std::string terminal = entry.path().filename().string();
        if (terminal.rfind(usbXpressTerminalPrefix, 0) != 0)
            continue;
        // Resolves the link to the port's real place, such as 1-2/1-2:1.0/ttyUSB0: its parent is
        // the USB interface and the one above it the USB device.
        const fs::path port = fs::canonical(entry.path() / "device", error);
        // The error is asked again at the end because the second canonical call sets it anew. A
        // bridge unplugged during the scan is skipped this way.
        if (error || fs::canonical(port / "driver", error).filename() != usbXpressDriverName || error)
            continue;
        found.push_back({terminal, port.parent_path().parent_path(), port.parent_path()});
    }
    // Directory order is not defined, so sorting gives the indices their meaning. By number,
    // ttyUSB2 comes before ttyUSB10; as text it would come after.
    std::sort(found.begin(), found.end(), [](const Bridge& left, const Bridge& right) {
        return usbXpressTerminalNumber(left.terminal) < usbXpressTerminalNumber(right.terminal);
    });
    return found;
}

// A scan that fails shows as no bridges, not as an error.
bool USBXpressSystemBackend::deviceCount(std::uint32_t& count) {
    count = static_cast<std::uint32_t>(bridges().size());
    return true;
}

std::unique_ptr<USBXpressBackendDevice> USBXpressSystemBackend::open(std::uint32_t index) {
    const std::vector<Bridge> found = bridges();
    if (index >= found.size())
        return nullptr;
    const Bridge& bridge = found[index];
    std::optional<std::string> product;
    if (std::string text; usbXpressReadAttribute(bridge.usbDevice / "product", text))
        product = text;
    fs::path chip;
    std::error_code error;
    // A bridge without a chip still opens; its latch calls then fail.
    for (const auto& entry : fs::directory_iterator(bridge.interface, error)) {
        if (entry.path().filename().string().rfind(usbXpressChipPrefix, 0) == 0)
            chip = m_devices / entry.path().filename();
    }
    const int descriptor = USBXpressTtyBackendDevice::openTerminal(m_devices / bridge.terminal);
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<USBXpressSystemBackendDevice>(descriptor, m_timeouts, product, chip);
}

bool USBXpressSystemBackend::libraryVersion(std::uint32_t& high, std::uint32_t& low) {
    return usbXpressKernelVersion(high, low);
}

bool USBXpressSystemBackend::driverVersion(std::uint32_t& high, std::uint32_t& low) {
    return usbXpressKernelVersion(high, low);
}

} // namespace orvocom::com
