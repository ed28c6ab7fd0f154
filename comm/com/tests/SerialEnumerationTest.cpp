/*
 * Tests the listing and look-up of serial ports, first against an imitation system tree in a
 * temporary directory, then against the running system. The fixture fills a fresh tree before each
 * of its tests, which hand the tree's root to the functions under test. The expected results
 * follow from the devices set up there, so adding or changing one affects several tests at once.
 */
#include "../src/SerialDevices.h"
#include "orvocom/com/Serial.h"
#include "orvocom/com/SerialEnum2.h"
#include "testing/PseudoTerminal.h"
#include "testing/TemporaryDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

namespace fs = std::filesystem;
using orvocom::com::Serial;
using orvocom::com::SerialEnum2;
using testing_support::PseudoTerminal;
using testing_support::TemporaryDirectory;

// A system tree as the kernel shows it: /sys/class/tty entries whose device
// link leads into /sys/devices, USB devices with their id files, and /dev.
class FakeSystemTree {
public:
    // A USB device directory below /sys/devices with its attribute files.
    fs::path usbDevice(const std::string& path, const std::string& vendor, const std::string& product,
                       const std::string& productString, const std::string& serial) const {
        const fs::path relative = fs::path("sys/devices/pci0000:00/usb1") / path;
        tree.file(relative / "idVendor", vendor + "\n");
        tree.file(relative / "idProduct", product + "\n");
        tree.file(relative / "product", productString + "\n");
        // Without a serial number the file is absent, and the expected identifier then ends after
        // the product id.
        if (!serial.empty())
            tree.file(relative / "serial", serial + "\n");
        // The full path is returned so that callers can append an interface directory and pass the
        // result to tty().
        return tree.path() / relative;
    }

    // A tty whose device is `device` (none when empty), with a node in /dev.
    void tty(const std::string& name, const fs::path& device, const std::string& type = "",
             bool node = true) const {
        const fs::path entry = tree.path() / "sys/class/tty" / name;
        fs::create_directories(entry);
        if (!device.empty()) {
            // The target has to exist below the USB device's directory, since the id files are
            // found in a parent of the linked directory: for ttyUSB0 two levels up, for ttyACM0
            // one.
            fs::create_directories(device);
            fs::create_directory_symlink(device, entry / "device");
        }
        if (!type.empty())
            tree.file(entry / "type", type + "\n");
        if (node)
            tree.file(fs::path("dev") / name, "");
    }

    // Records a lock on the node of `port` in the kernel's list of locks.
    void lock(const std::string& port) const {
        // relative_path drops the leading slash; appending an absolute path with / would discard
        // the tree's root and reach the real /dev.
        struct stat node {};
        ASSERT_EQ(::stat((tree.path() / fs::path(port).relative_path()).c_str(), &node), 0);
        char line[128];
        // The kernel's list names a locked file by device and inode, not by path: major and minor
        // in hexadecimal, the inode in decimal. Hence the stat of the node above.
        std::snprintf(line, sizeof line, "1: FLOCK  ADVISORY  WRITE 4711 %02x:%02x:%llu 0 EOF\n",
                      major(node.st_dev), minor(node.st_dev), static_cast<unsigned long long>(node.st_ino));
        tree.file("proc/locks", line);
    }

    const fs::path& root() const { return tree.path(); }

    TemporaryDirectory tree;
};

class SerialEnumeration : public testing::Test {
protected:
    void SetUp() override {
        // The two bridges share ids and product string and differ in the serial number, so that
        // look-ups matching both show which one wins.
        const fs::path bridgeA = system.usbDevice("1-1", "10c4", "ea60", "Trenvik Vesk", "0001");
        const fs::path bridgeB = system.usbDevice("1-3", "10c4", "ea60", "Trenvik Vesk", "");
        const fs::path modem = system.usbDevice("1-2", "1234", "abcd", "Other", "");
        const fs::path adapter = system.usbDevice("1-4", "0403", "6001", "FT232R USB UART", "A1B2");
        system.tty("ttyUSB0", bridgeA / "1-1:1.0/ttyUSB0");
        system.tty("ttyUSB1", bridgeB / "1-3:1.0/ttyUSB1");
        system.tty("ttyACM0", modem / "1-2:1.0");
        system.tty("ttyUSB3", adapter / "1-4:1.0/ttyUSB3");
        // Type 0 is how the kernel marks a serial port without a UART behind it; ttyS0 is expected
        // in the lists and ttyS1 is not.
        system.tty("ttyS0", system.root() / "sys/devices/platform/serial8250/tty/ttyS0", "4");
        system.tty("ttyS1", system.root() / "sys/devices/platform/serial8250/tty/ttyS1", "0");
        // The next two entries must stay out of the results: tty0 has no device link, and ttyUSB2
        // has no node in /dev.
        system.tty("tty0", "");
        system.tty("ttyUSB2", adapter / "1-4:1.1/ttyUSB2", "", false);
        system.tree.file("dev/pts/ptmx", "");
        system.tree.file("dev/pts/3", "");
        system.tree.file("dev/pts/12", "");
        // Comes after the tty() call for ttyUSB3, because lock() needs its node to exist.
        system.lock("/dev/ttyUSB3");
    }

    FakeSystemTree system;
};

TEST_F(SerialEnumeration, ListsPresentFreeDevicesAndPseudoTerminalsKeepingEarlierEntries) {
    // ttyUSB9 is not in the tree; its survival shows that the listing adds to the set instead of
    // replacing it. The locked ttyUSB3 is missing from the result.
    std::set<std::string> ports{"/dev/ttyUSB9"};
    SerialEnum2::enumeratePorts(ports, system.root());
    EXPECT_EQ(ports, (std::set<std::string>{"/dev/pts/12", "/dev/pts/3", "/dev/ttyACM0", "/dev/ttyS0",
                                            "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB9"}));
}

TEST_F(SerialEnumeration, DescribesUsbDevicesByTheirIdsAndProductStrings) {
    const auto devices = orvocom::com::presentSerialDevices(system.root());
    std::vector<std::string> described;
    for (const auto& device : devices)
        described.push_back(device.port + " " + device.identifier + " " + device.description);
    // Unlike the port listing, this one includes the locked ttyUSB3 and leaves out
    // pseudo-terminals. The vector comparison also fixes the order. ttyS0 ends in two spaces
    // because its identifier and description are both empty, and the ids appear in upper case
    // although the files hold "ea60".
    EXPECT_EQ(described,
              (std::vector<std::string>{"/dev/ttyACM0 USB\\VID_1234&PID_ABCD Other", "/dev/ttyS0  ",
                                        "/dev/ttyUSB0 USB\\VID_10C4&PID_EA60\\0001 Trenvik Vesk",
                                        "/dev/ttyUSB1 USB\\VID_10C4&PID_EA60 Trenvik Vesk",
                                        "/dev/ttyUSB3 USB\\VID_0403&PID_6001\\A1B2 FT232R USB UART"}));
}

TEST_F(SerialEnumeration, FindsTheLastDeviceBelowAnIdentifier) {
    struct Case {
        const char* identifier;
        const char* port;
    };
    // Matching ignores case and goes by whole parts between backslashes: "USB" covers all four USB
    // devices and gives the last, ttyUSB3, while the cut-off "PID_EA6" finds nothing. Adding the
    // serial number narrows the two bridges down to ttyUSB0.
    for (const Case& lookup :
         {Case{"USB", "/dev/ttyUSB3"}, Case{"usb\\vid_10c4&pid_ea60", "/dev/ttyUSB1"},
          Case{"USB\\VID_10C4&PID_EA60\\0001", "/dev/ttyUSB0"}, Case{"USB\\VID_10C4&PID_EA6", ""},
          Case{"USB\\VID_10C4&PID_EA60\\0002", ""}, Case{"", ""}})
        EXPECT_EQ(orvocom::com::portByIdentifier(system.root(), lookup.identifier), lookup.port)
            << lookup.identifier;
}

TEST_F(SerialEnumeration, FindsTheLastDeviceWithExactlyADescription) {
    struct Case {
        const char* description;
        const char* port;
    };
    // Here case matters and a prefix is not enough. The empty description finds nothing, although
    // ttyS0 has an empty one.
    for (const Case& lookup : {Case{"Trenvik Vesk", "/dev/ttyUSB1"}, Case{"trenvik vesk", ""},
                               Case{"Trenvik Ves", ""}, Case{"Other", "/dev/ttyACM0"}, Case{"", ""}})
        EXPECT_EQ(orvocom::com::portByDescription(system.root(), lookup.description), lookup.port)
            << lookup.description;
}

TEST(SerialEnumerationOfThisSystem, ListsAPseudoTerminalWhileNoPortHoldsIt) {
    PseudoTerminal pty;
    std::set<std::string> ports;
    SerialEnum2::enumeratePorts(ports);
    EXPECT_EQ(ports.count(pty.devicePath()), 1u);

    const auto port = Serial::create(pty.devicePath().c_str(), BAUD_9600, DATA_BITS_8, FLOW_CONTROL_NONE,
                                     PARITY_NONE, STOP_BITS_ONE, false, nullptr);
    port->open();
    // Needed because the listing keeps earlier entries; otherwise the name found before the port
    // was opened would still be there.
    ports.clear();
    SerialEnum2::enumeratePorts(ports);
    EXPECT_EQ(ports.count(pty.devicePath()), 0u);
}

TEST(SerialEnumerationOfThisSystem, LookUpsOfAbsentDevicesGiveAnEmptyText) {
    for (char* port :
         {Serial::getDeviceByID("USB\\VID_FFFF&PID_FFFF"), Serial::getDeviceByName("No such device")}) {
        EXPECT_STREQ(port, "");
        // The text belongs to the caller and is released with free, even when it is empty.
        std::free(port);
    }
}

} // namespace
