/*
 * Checks a serial port that is named by a target and looks up the matching device when it opens.
 * The fixture hands the proxy a look-up function over a small map of two pseudo-terminals, so a
 * test can change what a target leads to. Counting descriptors on each device shows whether the
 * proxy opened, kept or left it, and counting look-ups shows when it searched. The final test
 * takes the shared instance, which has no target yet.
 */
#include "orvocom/com/SerialProxy.h"

#include "../src/SerialProxyImpl.h"
#include "orvocom/com/ComException.h"
#include "testing/PseudoTerminal.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using orvocom::com::ComException;
using orvocom::com::SerialProxy;
using orvocom::com::SerialProxyImpl;
using testing_support::PseudoTerminal;

// Two devices, each a pseudo-terminal, found by their targets; counts the
// look-ups.
class SerialProxyTargets : public testing::Test {
protected:
    // Counts before searching, so failed look-ups count too. An unknown target gives an empty
    // string, which the proxy reports as a device that could not be found.
    std::string findPort(const std::string& target) {
        ++lookUps;
        const auto found = ports.find(target);
        return found == ports.end() ? "" : found->second;
    }

    // The terminals stand before the map because its initialiser asks them for their paths.
    PseudoTerminal first;
    PseudoTerminal second;
    std::map<std::string, std::string> ports{{"USB\\VID_10C4&PID_8AC9", first.devicePath()},
                                             {"Trenvik Vesk", second.devicePath()}};
    int lookUps = 0;
    // Declared last because its look-up function reaches the map and the counter through this;
    // they must outlive it. The starting name gives way to the path of the found device at open.
    SerialProxyImpl proxy{"/dev/ttyS0",
                          BAUD_19200,
                          DATA_BITS_8,
                          FLOW_CONTROL_NONE,
                          PARITY_NONE,
                          STOP_BITS_ONE,
                          true,
                          nullptr,
                          [this](const std::string& target) { return findPort(target); }};
};

TEST_F(SerialProxyTargets, OpensTheFoundDeviceOnceWhileTheTargetStays) {
    proxy.setTargetDevice("USB\\VID_10C4&PID_8AC9");
    proxy.open();
    EXPECT_STREQ(proxy.getName(), first.devicePath().c_str());
    // One descriptor is the test's own and the other the proxy's.
    EXPECT_EQ(first.descriptorsOnDevice(), 2);

    // Setting the same target again must not count as a change, or the next open would search and
    // reopen.
    proxy.setTargetDevice("USB\\VID_10C4&PID_8AC9");
    proxy.open();
    EXPECT_EQ(lookUps, 1);
    EXPECT_EQ(first.descriptorsOnDevice(), 2) << "not reopened";
}

TEST_F(SerialProxyTargets, MovesToTheDeviceOfANewTargetAtTheNextOpen) {
    proxy.setTargetDevice("USB\\VID_10C4&PID_8AC9");
    proxy.open();
    proxy.setTargetDevice("Trenvik Vesk");
    EXPECT_EQ(first.descriptorsOnDevice(), 2) << "stays open until the next open";
    proxy.open();
    EXPECT_STREQ(proxy.getName(), second.devicePath().c_str());
    EXPECT_EQ(first.descriptorsOnDevice(), 1);
    EXPECT_EQ(second.descriptorsOnDevice(), 2);
}

TEST_F(SerialProxyTargets, FindsTheDeviceAgainAfterClose) {
    proxy.setTargetDevice("Trenvik Vesk");
    proxy.open();
    proxy.close();
    // The target now leads to the other terminal, so a path remembered from before the close would
    // show up in the name.
    ports["Trenvik Vesk"] = first.devicePath();
    proxy.open();
    EXPECT_EQ(lookUps, 2);
    EXPECT_STREQ(proxy.getName(), first.devicePath().c_str());
}

TEST_F(SerialProxyTargets, ATargetNotFoundLeavesThePortAsItWas) {
    proxy.setTargetDevice("Trenvik Vesk");
    proxy.open();
    proxy.setTargetDevice("Board 2");
    try {
        proxy.open();
        FAIL() << "opened";
    } catch (const ComException& error) {
        EXPECT_STREQ(error.what(), "Target device \"Board 2\" could not be found.");
    }
    // The look-up fails before the old device is given up, so the port stays open on the second
    // terminal.
    EXPECT_TRUE(proxy.isConnected());
    EXPECT_STREQ(proxy.getName(), second.devicePath().c_str());
}

TEST(SerialProxySingleton, IsOneUnresolvedPortWithItsDefaults) {
    const auto proxy = SerialProxy::singleton();
    EXPECT_EQ(proxy, SerialProxy::singleton());
    EXPECT_EQ(proxy->getBaudRate(), BAUD_19200);
    EXPECT_TRUE(proxy->getLowLatency());
    EXPECT_STREQ(proxy->getTargetDevice(), "");
    EXPECT_THROW(
        try { proxy->open(); } catch (const ComException& error) {
            EXPECT_STREQ(error.what(), "Target device \"\" could not be found.");
            // Thrown on so that the surrounding EXPECT_THROW still sees the exception after its
            // text was checked.
            throw;
        },
        ComException);
    EXPECT_FALSE(proxy->isConnected());
}

} // namespace
