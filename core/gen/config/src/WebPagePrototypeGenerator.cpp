#include "orvogen/gen/WebPagePrototypeGenerator.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/gen/CLiteral.h"
#include "orvogen/model/Project.h"

#include <string>

namespace orvogen::gen {

namespace {

// The board's WLAN settings, as the board device's configuration holds them.
struct WlanSettings {
    bool enabled = false;
    bool useDhcp = false;
    std::string ipAddress;
    std::string netmask;
    std::string ssid;
    std::string psk;
    int wpaMode = 0;
};

// From the project's first board device; the defaults without one.
WlanSettings wlanSettingsOf(const orvogen::model::Project& project) {
    static const util::XmlString boardType("Trenvik Vesk");
    WlanSettings settings;
    for (const auto& device : project.deviceInstances()) {
        if (!device->deviceType() || device->deviceType()->getXmlId() != boardType)
            continue;
        settings.enabled = device->readConfigVariable("wlan_enable").toBool();
        settings.useDhcp = device->readConfigVariable("wlan_use_dhcp").toBool();
        settings.ipAddress = device->readConfigVariable("wlan_ipaddress").toString();
        settings.netmask = device->readConfigVariable("wlan_netmask").toString();
        settings.ssid = device->readConfigVariable("wlan_ssid").toString();
        settings.psk = device->readConfigVariable("wlan_psk").toString();
        settings.wpaMode = device->readConfigVariable("wlan_wpamode").toInt();
        break;
    }
    return settings;
}

const char* wpaModeName(int mode) {
    switch (mode) {
    case 0:
        return "WLAN_WPA2";
    case 1:
        return "WLAN_WPA";
    case 2:
        return "WLAN_NO_WPA";
    default:
        return "UNDEFINED";
    }
}

} // namespace

WebPagePrototypeGenerator::WebPagePrototypeGenerator(
    const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& file,
    const std::shared_ptr<session::CodegenSession>&)
    : CHeaderFileGenerator(file) {}

void WebPagePrototypeGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    const WlanSettings settings = wlanSettingsOf(*project);
    std::ostream& out = file();
    out << "/* Web page */\n";
    out << "enum\n{\nWLAN_WPA2=0\n,WLAN_WPA\n,WLAN_NO_WPA\n};\n\n";
    out << "#define WLAN_ENABLED " << (settings.enabled ? "1" : "0") << "\n";
    out << "#define WLAN_USE_DHCP " << (settings.useDhcp ? "1" : "0") << "\n";
    // The texts are the user's: they reach the firmware as string constants only.
    out << "#define WLAN_IP_ADDRESS " << cStringLiteral(settings.ipAddress) << "\n";
    out << "#define WLAN_NETMASK " << cStringLiteral(settings.netmask) << "\n";
    out << "#define WLAN_SSID " << cStringLiteral(settings.ssid) << "\n";
    out << "#define WLAN_PSK " << cStringLiteral(settings.psk) << "\n";
    out << "#define WLAN_WPA_MODE " << wpaModeName(settings.wpaMode) << "\n";
}

void WebPagePrototypeGenerator::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings>) {}

} // namespace orvogen::gen
