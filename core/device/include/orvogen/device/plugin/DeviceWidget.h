#pragma once

#include "plugin/gui/HistoryBundle.h"
#include "plugin/plugin/DataRole.h"
#include "zeb/core/variant/Variant.h"

namespace orvogen::device::plugin {

// A widget of a device's GUI plug-in (its dialog or tool bar) as its device
// delegate serves it.
class DeviceWidget {
public:
    DeviceWidget() = default;
    DeviceWidget(const DeviceWidget&) = delete;
    DeviceWidget& operator=(const DeviceWidget&) = delete;
    virtual ~DeviceWidget() = default;

    // The histories collected since the last refresh.
    virtual void update(const ::plugin::gui::DeviceHistoryBundle& bundle) = 0;
    // A message the device's simulation plug-in posted.
    virtual void on_messageReceived(::plugin::plugin::DataRole role,
                                    const zeb::core::variant::Variant& value) = 0;
};

} // namespace orvogen::device::plugin
