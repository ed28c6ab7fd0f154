#pragma once

#include <filesystem>
#include <memory>

namespace orvogen::device::model {
class DeviceType;
}

namespace tolvane::device {

// Writes the type as a device description file (root "dev:device") that the
// device type registry reads: sub-device types described in the type's own
// file are written in place, the others as references by id. Throws a
// util::Exception naming the file when it cannot be written.
void saveDeviceType(const std::shared_ptr<orvogen::device::model::DeviceType>& type,
                    const std::filesystem::path& file);

} // namespace tolvane::device
