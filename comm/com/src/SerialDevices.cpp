#include "SerialDevices.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace orvocom::com {

namespace fs = std::filesystem;

namespace {

// The first line of a kernel attribute file, empty when it cannot be read.
std::string sysfsAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Whether a file exists; unreadable counts as absent.
bool sysfsExists(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

std::vector<fs::path> sysfsSortedEntries(const fs::path& directory) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The directory of the USB device a tty hangs from: the nearest ancestor of
// its device with vendor and product ids, not leaving the sysfs tree.
std::optional<fs::path> sysfsUsbDeviceOf(const fs::path& ttyDevice, const fs::path& sysfs) {
    std::error_code error;
    const fs::path boundary = fs::weakly_canonical(sysfs, error);
    for (fs::path dir = fs::weakly_canonical(ttyDevice, error); !error && dir.has_relative_path();
         dir = dir.parent_path()) {
        if (std::mismatch(boundary.begin(), boundary.end(), dir.begin(), dir.end()).first != boundary.end())
            return std::nullopt;
        if (sysfsExists(dir / "idVendor") && sysfsExists(dir / "idProduct"))
            return dir;
    }
    return std::nullopt;
}

std::string sysfsUpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// "USB\VID_10C4&PID_EA60[\serial]", as such devices are identified elsewhere.
std::string sysfsUsbIdentifier(const fs::path& usbDevice) {
    std::string identifier = "USB\\VID_" + sysfsUpperCase(sysfsAttribute(usbDevice / "idVendor")) + "&PID_" +
                             sysfsUpperCase(sysfsAttribute(usbDevice / "idProduct"));
    const std::string serial = sysfsAttribute(usbDevice / "serial");
    if (!serial.empty())
        identifier += "\\" + serial;
    return identifier;
}

// Below `root` the port's device node, a path the system names from "/".
fs::path serialDeviceNode(const fs::path& root, const std::string& port) {
    return root / fs::path(port).relative_path();
}

bool serialIdentifierLiesBelow(const std::string& identifier, const std::string& ancestor) {
    const std::string device = sysfsUpperCase(identifier);
    const std::string wanted = sysfsUpperCase(ancestor);
    return !wanted.empty() && device.starts_with(wanted) &&
           (device.size() == wanted.size() || device[wanted.size()] == '\\');
}

} // namespace

std::vector<SerialDevice> presentSerialDevices(const fs::path& root) {
    const fs::path sysfs = root / "sys";
    std::vector<SerialDevice> devices;
    for (const fs::path& tty : sysfsSortedEntries(sysfs / "class" / "tty")) {
        // Terminals without hardware (consoles, pseudo-terminal masters) have
        // no device; a serial driver's unused slot has the port type 0.
        if (!sysfsExists(tty / "device") || sysfsAttribute(tty / "type") == "0")
            continue;
        SerialDevice device{"/dev/" + tty.filename().string(), {}, {}};
        if (!sysfsExists(serialDeviceNode(root, device.port)))
            continue;
        if (const auto usbDevice = sysfsUsbDeviceOf(tty / "device", sysfs)) {
            device.identifier = sysfsUsbIdentifier(*usbDevice);
            device.description = sysfsAttribute(*usbDevice / "product");
        }
        devices.push_back(std::move(device));
    }
    return devices;
}

std::vector<std::string> pseudoTerminals(const fs::path& root) {
    std::vector<std::string> ports;
    for (const fs::path& entry : sysfsSortedEntries(root / "dev" / "pts")) {
        const std::string name = entry.filename().string();
        if (!name.empty() &&
            std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }))
            ports.push_back("/dev/pts/" + name);
    }
    return ports;
}

bool isPortLocked(const fs::path& root, const std::string& port) {
    struct stat node {};
    if (::stat(serialDeviceNode(root, port).c_str(), &node) != 0)
        return false;
    // Lines such as "1: FLOCK  ADVISORY  WRITE 4711 00:19:3 0 EOF": the
    // locked file as the major and minor number of its file system (hex) and
    // its inode.
    std::ifstream locks(root / "proc" / "locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        if (!(fields >> number >> kind >> mode >> access >> pid >> file))
            continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(file.c_str(), "%x:%x:%llu", &major, &minor, &inode) == 3 &&
            makedev(major, minor) == node.st_dev && inode == node.st_ino)
            return true;
    }
    return false;
}

std::string portByIdentifier(const fs::path& root, const std::string& identifier) {
    std::string port;
    for (const SerialDevice& device : presentSerialDevices(root))
        if (serialIdentifierLiesBelow(device.identifier, identifier))
            port = device.port;
    return port;
}

std::string portByDescription(const fs::path& root, const std::string& description) {
    std::string port;
    for (const SerialDevice& device : presentSerialDevices(root))
        if (!device.description.empty() && device.description == description)
            port = device.port;
    return port;
}

} // namespace orvocom::com
