/*
 * Passes the callback to the configuration base and null to the widget base.
 */
#include "plugin/upload/UploaderWidget.h"

namespace plugin::upload {

UploaderWidget::UploaderWidget(::plugin::plugin::ConfigCallback* callback)
    : PluginWidget(nullptr), ConfigurablePlugin(callback) {}

} // namespace plugin::upload
