#pragma once

// What the designer's models share: how they walk sub-devices and write notes.

#include "orvogen/device/model/DeviceType.h"
#include "orvoutil/Log.h"
#include "tolvane/device/designer/DeviceTypeWrapper.h"
#include "util/XmlString.h"

#include <string>
#include <vector>

namespace tolvane::device::designer {

// A sub-device entry the trees show: its instance name and its type.
struct ShownSubdevice {
    util::XmlString instanceName;
    DeviceTypePtr type;
};

// The sub-devices the trees show below a type: the resolved ones described in
// another file than the type itself, in instance-name order.
inline std::vector<ShownSubdevice>
separatelyDescribedSubdevices(const orvogen::device::model::DeviceType& type) {
    std::vector<ShownSubdevice> found;
    const std::filesystem::path own = type.getBasePath() / type.getFileName();
    for (const auto& [instanceName, entry] : type.getSubdevices()) {
        if (entry.first && !(entry.first->getBasePath() / entry.first->getFileName() == own))
            found.push_back({instanceName, entry.first});
    }
    return found;
}

inline void designerNote(const std::string& text) {
    orvoutil::Log::singleton() << orvoutil::Log::Note << text << '\n';
}

} // namespace tolvane::device::designer
