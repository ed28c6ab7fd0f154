// The bridges' identity on Linux: read from sysfs, written with the CP210x
// vendor requests through the kernel's USB device file.

#include "initializer/Cp210xManufacturing.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace initializer {

namespace {

namespace fs = std::filesystem;

// The bridge's configuration requests (vendor type, to the device).
constexpr std::uint8_t cp210xRequestType = 0x40;
constexpr std::uint8_t cp210xConfigRequest = 0xFF;
constexpr std::uint16_t cp210xProductIdRegister = 0x3702;
constexpr std::uint16_t cp210xProductStringRegister = 0x3703;
constexpr unsigned cp210xRequestTimeoutMilliseconds = 1000;
// A USB string descriptor holds at most 126 UTF-16 characters.
constexpr int cp210xMaximumStringLength = 126;

bool cp210xReadAttribute(const fs::path& file, std::string& text) {
    std::ifstream stream(file);
    if (!std::getline(stream, text))
        return false;
    return true;
}

struct Cp210xUsbDevice {
    int terminalNumber;
    fs::path sysfs; // the USB device's directory
};

// The USB devices behind the cp210x driver's terminals, in terminal order,
// as the bridge ports number them.
std::vector<Cp210xUsbDevice> cp210xDevices() {
    std::vector<Cp210xUsbDevice> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/sys/class/tty", error)) {
        const std::string terminal = entry.path().filename().string();
        if (terminal.rfind("ttyUSB", 0) != 0)
            continue;
        const fs::path port = fs::canonical(entry.path() / "device", error);
        if (error || fs::canonical(port / "driver", error).filename() != "cp210x" || error)
            continue;
        found.push_back({std::atoi(terminal.c_str() + 6), port.parent_path().parent_path()});
    }
    std::sort(found.begin(), found.end(), [](const Cp210xUsbDevice& left, const Cp210xUsbDevice& right) {
        return left.terminalNumber < right.terminalNumber;
    });
    return found;
}

class Cp210xSystemDevice : public Cp210xDevice {
public:
    Cp210xSystemDevice(fs::path sysfs, int descriptor)
        : m_sysfs(std::move(sysfs)), m_descriptor(descriptor) {}
    ~Cp210xSystemDevice() override { ::close(m_descriptor); }
    Cp210xSystemDevice(const Cp210xSystemDevice&) = delete;
    Cp210xSystemDevice& operator=(const Cp210xSystemDevice&) = delete;

    bool vendorId(std::uint16_t& vendorId) override { return hexAttribute("idVendor", vendorId); }
    bool productId(std::uint16_t& productId) override { return hexAttribute("idProduct", productId); }
    bool setProductId(std::uint16_t productId) override {
        return request(cp210xProductIdRegister, productId, {});
    }
    bool productString(QString& text) override {
        std::string line;
        if (!cp210xReadAttribute(m_sysfs / "product", line))
            return false;
        text = QString::fromStdString(line);
        return true;
    }
    bool setProductString(const QString& text) override {
        if (text.size() > cp210xMaximumStringLength)
            return false;
        // A string descriptor: its length, its type (3), UTF-16LE text.
        std::vector<std::uint8_t> descriptor{std::uint8_t(2 + 2 * text.size()), 3};
        for (const QChar character : text) {
            descriptor.push_back(std::uint8_t(character.unicode() & 0xFF));
            descriptor.push_back(std::uint8_t(character.unicode() >> 8));
        }
        return request(cp210xProductStringRegister, 0, descriptor);
    }
    // A port reset: the bridge enumerates again and shows its new identity.
    bool reset() override { return ::ioctl(m_descriptor, USBDEVFS_RESET, 0) >= 0; }

private:
    bool hexAttribute(const char* name, std::uint16_t& value) const {
        std::string text;
        if (!cp210xReadAttribute(m_sysfs / name, text))
            return false;
        bool ok = false;
        value = std::uint16_t(QString::fromStdString(text).toUInt(&ok, 16));
        return ok;
    }
    bool request(std::uint16_t value, std::uint16_t index, std::vector<std::uint8_t> data) {
        usbdevfs_ctrltransfer transfer{};
        transfer.bRequestType = cp210xRequestType;
        transfer.bRequest = cp210xConfigRequest;
        transfer.wValue = value;
        transfer.wIndex = index;
        transfer.wLength = std::uint16_t(data.size());
        transfer.timeout = cp210xRequestTimeoutMilliseconds;
        transfer.data = data.empty() ? nullptr : data.data();
        return ::ioctl(m_descriptor, USBDEVFS_CONTROL, &transfer) >= 0;
    }

    const fs::path m_sysfs;
    const int m_descriptor;
};

class Cp210xSystem : public Cp210xManufacturing {
public:
    bool deviceCount(unsigned& count) override {
        count = unsigned(cp210xDevices().size());
        return true;
    }
    bool devicePath(unsigned index, QString& path) override {
        const std::vector<Cp210xUsbDevice> devices = cp210xDevices();
        if (index >= devices.size())
            return false;
        return usbDeviceFile(devices[index].sysfs, path);
    }
    std::unique_ptr<Cp210xDevice> open(unsigned index) override {
        const std::vector<Cp210xUsbDevice> devices = cp210xDevices();
        QString file;
        if (index >= devices.size() || !usbDeviceFile(devices[index].sysfs, file))
            return nullptr;
        const int descriptor = ::open(file.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
        if (descriptor < 0)
            return nullptr;
        return std::make_unique<Cp210xSystemDevice>(devices[index].sysfs, descriptor);
    }

private:
    // "/dev/bus/usb/BBB/DDD", the device file of the USB device.
    static bool usbDeviceFile(const fs::path& sysfs, QString& path) {
        std::string bus;
        std::string device;
        if (!cp210xReadAttribute(sysfs / "busnum", bus) || !cp210xReadAttribute(sysfs / "devnum", device))
            return false;
        path = QStringLiteral("/dev/bus/usb/%1/%2")
                   .arg(QString::fromStdString(bus).toInt(), 3, 10, QLatin1Char('0'))
                   .arg(QString::fromStdString(device).toInt(), 3, 10, QLatin1Char('0'));
        return true;
    }
};

} // namespace

std::shared_ptr<Cp210xManufacturing> Cp210xManufacturing::system() {
    return std::make_shared<Cp210xSystem>();
}

} // namespace initializer
