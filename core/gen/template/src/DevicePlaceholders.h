#pragma once

#include <string>

namespace orvogen::model {
class Project;
}

namespace orvogen::device_placeholders {

// The text with the Modbus settings of the project's first "Modbus
// Communication" device in place of their placeholders; unchanged without
// project or device. Throws util::Exception, naming the device, for a setting
// the text uses that is no number in its range.
std::string replace(std::string text, const orvogen::model::Project* project);

} // namespace orvogen::device_placeholders
