#pragma once

#include "plugin/gui/PluginWidget.h"
#include "plugin/plugin/ConfigurablePlugin.h"

namespace plugin::debug {

// The settings widget of a debugger: it reads and writes the debugger's
// per-project settings through the host's callback. Texts stay as they are and
// there is no help; every debugger widget refreshes itself in its own update.
// It lives with the GUI plug-in contract, so that the debugger interface, and
// the service programs built on it, load no widget library.
class DebuggerWidget : public ::plugin::gui::PluginWidget, public ::plugin::plugin::ConfigurablePlugin {
    Q_OBJECT

public:
    explicit DebuggerWidget(::plugin::plugin::ConfigCallback* callback);

    QString trans(const QString& text) const override { return text; }
    QAction* helpAction(const QString&) const override { return nullptr; }
    using PluginWidget::update;
};

} // namespace plugin::debug
