// The one operation of the device delegate that reaches widgets, defined in
// the widget library so that the delegate's own library needs no Qt Widgets.

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceInterface.h"
#include "plugin/gui/PluginWidget.h"

namespace plugin::gui {

void DeviceDelegate::translate() {
    for (DeviceInterface* widget : getInterfaces())
        if (auto* pluginWidget = dynamic_cast<PluginWidget*>(widget))
            pluginWidget->translate();
}

} // namespace plugin::gui
