#include "DevicePlaceholders.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/model/Project.h"
#include "orvoutil/Log.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "vn/hostline.h"

#include <cstdint>
#include <string>

namespace orvogen::device_placeholders {

namespace {

using orvogen::device::model::DeviceInstance;

// The whole comment pairs with the default between, in the order they are
// replaced.
const char* const baudRateLiteral =
    "/* @=device[type=\"Modbus Communication\"].config[name=\"baudRate\"].value@ */ UART_BAUD_38400 /* @ */";
const char* const slaveIdLiteral =
    "/* @=device[type=\"Modbus Communication\"].config[name=\"slaveId\"].value@ */ 0x01 /* @ */";

// A slave takes a unicast address of Modbus.
constexpr std::uint32_t leastSlaveAddress = 1;
constexpr std::uint32_t mostSlaveAddress = 247;
// The address at which the debugger talks to the board.
constexpr std::uint32_t debuggerSlaveAddress = 1;
// The device's default line rate before the line had its one rate: every
// project saved then holds it, and means the line's rate by it.
constexpr std::uint32_t oldDefaultBaudRate = 38400;

const DeviceInstance* modbusDevice(const orvogen::model::Project& project) {
    for (auto entry = project.getDeviceInstancesBeginInOrder();
         entry != project.getDeviceInstancesEndInOrder(); ++entry) {
        const auto& instance = orvogen::model::Project::deviceInstanceFromIterator(entry);
        // The device of the global variables has no type.
        if (instance->deviceType() && instance->deviceType()->getXmlId() == "Modbus Communication")
            return instance.get();
    }
    return nullptr;
}

void replaceEvery(std::string& text, const std::string& literal, const std::string& value) {
    for (std::string::size_type at = text.find(literal); at != std::string::npos;
         at = text.find(literal, at + value.size()))
        text.replace(at, literal.size(), value);
}

// One setting of the device, read as a whole number; throws, naming the
// device, the setting and what it holds, with `reason` when it is none or
// `acceptable` refuses it.
template <typename Acceptable>
std::uint32_t checkedSetting(const DeviceInstance& device, const char* variable, Acceptable acceptable,
                             const std::string& reason) {
    const zeb::core::variant::Variant value = device.readConfigVariable(variable);
    bool ok = false;
    const std::uint32_t number = value.toUInt32(&ok);
    if (!ok || !acceptable(number))
        throw util::Exception("The configuration variable " + util::inQuotes(variable) + " of the device " +
                              util::inQuotes(device.instanceName().toStdString()) + " holds " +
                              util::inQuotes(value.toString()) + ", " + reason + "!");
    return number;
}

struct ModbusSettings {
    std::uint32_t slaveAddress;
    std::uint32_t baudRate;
};

// The settings as numbers we write ourselves, never the project's text,
// checked together: each must be one the board and the PC can meet at.
ModbusSettings checkedSettings(const DeviceInstance& device, orvogen::gen::ServiceLevel level) {
    ModbusSettings settings{};
    settings.slaveAddress = checkedSetting(
        device, "slaveId",
        [](std::uint32_t address) { return address >= leastSlaveAddress && address <= mostSlaveAddress; },
        "which is no whole number from " + std::to_string(leastSlaveAddress) + " to " +
            std::to_string(mostSlaveAddress));
    if (level == orvogen::gen::ServiceLevel::debug)
        checkedSetting(
            device, "slaveId", [](std::uint32_t address) { return address == debuggerSlaveAddress; },
            "but the debugger talks to the board at address " + std::to_string(debuggerSlaveAddress) +
                ", so a program generated for debugging keeps that address");
    const std::string lineRate = std::to_string(VN_HOST_LINE_BAUD_RATE) + " baud";
    settings.baudRate = checkedSetting(
        device, "baudRate",
        [](std::uint32_t rate) { return rate == VN_HOST_LINE_BAUD_RATE || rate == oldDefaultBaudRate; },
        "but the line between the board and the PC runs at " + lineRate + " only");
    if (settings.baudRate == oldDefaultBaudRate) {
        orvoutil::Log::singleton()
            << orvoutil::Log::Note << "The configuration variable \"baudRate\" of the device "
            << util::inQuotes(device.instanceName().toStdString()) << " holds \"" << oldDefaultBaudRate
            << "\", the device's old default: the line between the board and the PC runs at " << lineRate
            << "." << '\n';
        settings.baudRate = VN_HOST_LINE_BAUD_RATE;
    }
    return settings;
}

} // namespace

std::string replace(std::string text, const orvogen::gen::session::CodegenSession& session) {
    const orvogen::model::Project* project = session.getProject().get();
    const DeviceInstance* device = project ? modbusDevice(*project) : nullptr;
    if (!device || (text.find(baudRateLiteral) == std::string::npos &&
                    text.find(slaveIdLiteral) == std::string::npos))
        return text;
    const ModbusSettings settings = checkedSettings(*device, session.getServiceLevel());
    replaceEvery(text, baudRateLiteral, std::to_string(settings.baudRate));
    replaceEvery(text, slaveIdLiteral, std::to_string(settings.slaveAddress));
    return text;
}

} // namespace orvogen::device_placeholders
