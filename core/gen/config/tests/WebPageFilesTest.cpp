#include "ConfigTestSupport.h"
#include "testing/CapturedLog.h"

#include <gmock/gmock.h>
#include <map>
#include <string>

namespace {

using namespace config_testing;
using testing::HasSubstr;
using testing::Not;

// A board device with the given WLAN settings (variable name to value text).
std::string board(const std::string& name, const std::map<std::string, std::string>& settings) {
    std::string expressions;
    for (const auto& [variable, value] : settings)
        expressions += "<md:varExpr md:varname=\"" + variable + "\" md:value=\"" + value + "\"/>";
    return "<md:instance md:deviceType=\"Trenvik Vesk\" md:instanceName=\"" + name +
           "\"><md:configVarExprs>" + expressions + "</md:configVarExprs></md:instance>";
}

class WebPageFilesTest : public GenerationFixture {
protected:
    Files generate(const std::string& devices) {
        return generateWebPage(startGeneration(ServiceLevel::none), readProject("", "", devices));
    }
};

TEST_F(WebPageFilesTest, WithoutABoardTheSettingsKeepTheirDefaultsAndThePageIsFixed) {
    const Files files = generate("");
    EXPECT_EQ(files.header, golden("web_page/webpage-without-board.h"));
    EXPECT_EQ(files.source, golden("web_page/webpage.c"));
}

TEST_F(WebPageFilesTest, OnlyTheFirstBoardCountsAndThePageStaysTheSame) {
    const Files files = generate(board("First", {{"wlan_enable", "true"}, {"wlan_ssid", "first"}}) +
                                 board("Second", {{"wlan_use_dhcp", "true"}, {"wlan_ssid", "second"}}));
    EXPECT_THAT(files.header, HasSubstr("#define WLAN_ENABLED 1\n#define WLAN_USE_DHCP 0\n"));
    EXPECT_THAT(files.header, HasSubstr("#define WLAN_SSID \"first\"\n"));
    EXPECT_EQ(files.source, golden("web_page/webpage.c"));
}

// The settings are project text: they reach the board only as string
// constants, whatever characters they hold, and the key never reaches the log.
TEST_F(WebPageFilesTest, SettingsBecomeStringConstantsAndTheKeyIsNotLogged) {
    const testing_support::CapturedLog log;
    const Files files = generate(board("Board", {{"wlan_ipaddress", "10.0.0.7"},
                                                 {"wlan_netmask", "255.0.0.0"},
                                                 {"wlan_ssid", "Lab &quot;5&quot;&#10;#error owned"},
                                                 {"wlan_psk", "Top\\Secret"}}));
    EXPECT_THAT(files.header, HasSubstr("#define WLAN_IP_ADDRESS \"10.0.0.7\"\n"
                                        "#define WLAN_NETMASK \"255.0.0.0\"\n"
                                        "#define WLAN_SSID \"Lab \\\"5\\\"\\012#error owned\"\n"
                                        "#define WLAN_PSK \"Top\\\\Secret\"\n"));
    for (const std::string& line : log.lines())
        EXPECT_THAT(line, Not(HasSubstr("Secret")));
}

struct WpaModeCase {
    const char* stored;
    const char* define;
};

class WpaModeTest : public WebPageFilesTest, public ::testing::WithParamInterface<WpaModeCase> {};

TEST_P(WpaModeTest, TheModeBecomesItsEnumeratorAndAnUnknownOneNone) {
    const Files files = generate(board("Board", {{"wlan_wpamode", GetParam().stored}}));
    EXPECT_THAT(files.header, HasSubstr(std::string("#define WLAN_WPA_MODE ") + GetParam().define + "\n"));
}

INSTANTIATE_TEST_SUITE_P(Modes, WpaModeTest,
                         ::testing::Values(WpaModeCase{"0", "WLAN_WPA2"}, WpaModeCase{"1", "WLAN_WPA"},
                                           WpaModeCase{"2", "WLAN_NO_WPA"}, WpaModeCase{"7", "UNDEFINED"}));

} // namespace
