#pragma once

#include <QMetaType>
#include <memory>

namespace orvogen::device::model {
class DeviceType;
}

// A device type as the GUI passes it around: in signals, queued calls and
// item data.
namespace tolvane::device {

using DeviceTypePtr = std::shared_ptr<orvogen::device::model::DeviceType>;

} // namespace tolvane::device

Q_DECLARE_METATYPE(tolvane::device::DeviceTypePtr)
