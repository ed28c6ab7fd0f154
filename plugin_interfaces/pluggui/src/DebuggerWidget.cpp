/*
 * Builds the widget without a parent and hands the callback to ConfigurablePlugin.
 */
#include "plugin/debug/DebuggerWidget.h"

namespace plugin::debug {

DebuggerWidget::DebuggerWidget(::plugin::plugin::ConfigCallback* callback)
    : PluginWidget(nullptr), ConfigurablePlugin(callback) {}

} // namespace plugin::debug
