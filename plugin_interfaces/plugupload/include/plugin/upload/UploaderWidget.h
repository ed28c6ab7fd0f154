#pragma once

#include "plugin/gui/PluginWidget.h"
#include "plugin/plugin/ConfigurablePlugin.h"

namespace plugin::upload {

// The settings widget of an uploader: it reads and writes the uploader's
// per-project settings through the host's callback. It has no block or device
// behind it, so texts stay as they are and there is no help.
class UploaderWidget : public ::plugin::gui::PluginWidget, public ::plugin::plugin::ConfigurablePlugin {
    Q_OBJECT

public:
    explicit UploaderWidget(::plugin::plugin::ConfigCallback* callback);

    QString trans(const QString& text) const override { return text; }
    QAction* helpAction(const QString&) const override { return nullptr; }
    void update() override {}
    using PluginWidget::update;
};

} // namespace plugin::upload
