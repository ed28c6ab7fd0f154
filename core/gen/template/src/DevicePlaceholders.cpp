#include "DevicePlaceholders.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/model/Project.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <cstdint>
#include <limits>
#include <string>

namespace orvogen::device_placeholders {

namespace {

using orvogen::device::model::DeviceInstance;

struct Placeholder {
    const char* variable;
    // The whole comment pair with the default between.
    const char* literal;
    // The numbers the setting may take.
    std::uint32_t least;
    std::uint32_t most;
};

// In the order they are replaced. A slave takes a unicast address of Modbus.
const Placeholder modbusPlaceholders[] = {
    {"baudRate",
     "/* @=device[type=\"Modbus Communication\"].config[name=\"baudRate\"].value@ */ UART_BAUD_38400 /* @ */",
     1, std::numeric_limits<std::uint32_t>::max()},
    {"slaveId", "/* @=device[type=\"Modbus Communication\"].config[name=\"slaveId\"].value@ */ 0x01 /* @ */",
     1, 247},
};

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

// The setting as C text: a number we write ourselves, never the project's text.
std::string settingText(const DeviceInstance& device, const Placeholder& placeholder) {
    const zeb::core::variant::Variant value = device.readConfigVariable(placeholder.variable);
    bool ok = false;
    const std::uint32_t number = value.toUInt32(&ok);
    if (!ok || number < placeholder.least || number > placeholder.most)
        throw util::Exception("The configuration variable " + util::inQuotes(placeholder.variable) +
                              " of the device " + util::inQuotes(device.instanceName().toStdString()) +
                              " holds " + util::inQuotes(value.toString()) +
                              ", which is no whole number from " + std::to_string(placeholder.least) +
                              " to " + std::to_string(placeholder.most) + "!");
    return std::to_string(number);
}

} // namespace

std::string replace(std::string text, const orvogen::model::Project* project) {
    const DeviceInstance* device = project ? modbusDevice(*project) : nullptr;
    if (!device)
        return text;
    for (const Placeholder& placeholder : modbusPlaceholders)
        if (text.find(placeholder.literal) != std::string::npos)
            replaceEvery(text, placeholder.literal, settingText(*device, placeholder));
    return text;
}

} // namespace orvogen::device_placeholders
