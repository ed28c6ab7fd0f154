#include "orvocom/com/USBXpressSystemBackend.h"

#include "USBXpressTestPort.h"
#include "testing/TemporaryDirectory.h"

namespace {

using namespace usbxpress_testing;
namespace fs = std::filesystem;

// A sysfs and a /dev tree as the kernel lays them out for USB serial
// adapters, whose terminals are pseudo-terminals with a simulated board.
class USBXpressSystemBackendTest : public USBXpressTest {
protected:
    void addAdapter(const std::string& terminal, const std::string& driver, const std::string& product,
                    const fs::path& line) {
        const fs::path usbDevice = root.path() / "sys/devices/usb1" / ("1-" + terminal);
        const fs::path port = usbDevice / "1-1:1.0" / terminal;
        root.file(usbDevice / "product", product + "\n");
        fs::create_directories(port);
        fs::create_directories(root.path() / "sys/bus/usb-serial/drivers" / driver);
        fs::create_symlink(root.path() / "sys/bus/usb-serial/drivers" / driver, port / "driver");
        fs::create_directories(root.path() / "sys/class/tty" / terminal);
        fs::create_symlink(port, root.path() / "sys/class/tty" / terminal / "device");
        fs::create_directories(root.path() / "dev");
        fs::create_symlink(line, root.path() / "dev" / terminal);
    }

    std::shared_ptr<orvocom::com::USBXpress> makeSystemPort(const char* name) {
        return orvocom::com::USBXpress::create(
            name, NAME_MATCH_PREFIX, BAUD_CUSTOM, 115200, DATA_BITS_8, FLOW_CONTROL_NONE, PARITY_NONE,
            STOP_BITS_ONE, false, nullptr,
            std::make_shared<orvocom::com::USBXpressSystemBackend>(root.path() / "sys", root.path() / "dev"));
    }

    testing_support::TemporaryDirectory root;
    // Stand-ins for the adapters' far ends.
    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> other = backend->addBoard("");
    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> board = backend->addBoard("");
};

TEST_F(USBXpressSystemBackendTest, FindsTheBridgeByTheProductStringOfItsUsbDevice) {
    addAdapter("ttyUSB2", "cp210x", "Other", other->terminal());
    addAdapter("ttyUSB10", "cp210x", "Trenvik Vesk {3C5E}", board->terminal());
    addAdapter("ttyUSB0", "ftdi_sio", "Trenvik Vesk", other->terminal());
    auto port = makeSystemPort("Trenvik Vesk");
    std::uint32_t devices[4] = {};
    ASSERT_EQ(port->getNumDevices(devices, 4), 1u);
    EXPECT_EQ(devices[0], 1u); // ttyUSB2 comes before ttyUSB10

    port->open();
    ASSERT_TRUE(port->isConnected());
    EXPECT_EQ(board->line().baud, 115200u);
    const std::uint8_t request[] = {0xF8, 0x01, 0x03};
    port->write(request, sizeof request);
    EXPECT_EQ(board->receive(3, 10s), (std::vector<std::uint8_t>{0xF8, 0x01, 0x03}));
    board->send({0xF8, 0x01, 0x00});
    EXPECT_EQ(port->select(true, false, 5.0), 3u);
}

TEST_F(USBXpressSystemBackendTest, ABridgeWithoutGpioChipRefusesTheLatch) {
    addAdapter("ttyUSB0", "cp210x", "Trenvik Vesk", board->terminal());
    auto port = makeSystemPort("Trenvik Vesk");
    port->open();
    ASSERT_TRUE(port->isConnected());
    EXPECT_EQ(thrownBy([&] { port->getGpioPins(); }), "USBXpress read latch failed.");
    EXPECT_FALSE(port->isConnected());
}

TEST_F(USBXpressSystemBackendTest, WithoutBridgesNoDeviceIsFound) {
    auto port = makeSystemPort("Trenvik Vesk");
    port->open();
    EXPECT_FALSE(port->isConnected());
    EXPECT_EQ(thrownBy([&] { port->flush(true, true); }), "No USBXpress device was found.");
}

} // namespace
