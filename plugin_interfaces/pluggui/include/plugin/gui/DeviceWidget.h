#pragma once

#include "plugin/gui/DeviceInterface.h"
#include "plugin/gui/PluginWidget.h"

#include <QList>

namespace plugin::gui {

// A device's widget: translation and help come from the device's GUI-side
// callback, data through the device's delegate.
class DeviceWidget : public PluginWidget, public DeviceInterface {
public:
    DeviceWidget(DeviceDelegate& delegate, QWidget* parent);
    ~DeviceWidget() override;

    QString trans(const QString& text) const override;
    QAction* helpAction(const QString& context) const override;
    void update() override {}
    using DeviceInterface::update;
    using PluginWidget::update;
    virtual QString currentLanguage() const;
    // Actions for an entry of the front end's block library pane, which the
    // texts and the flag name; none by default.
    virtual QList<QAction*> libraryActions(const QString& first, const QString& second, bool flag);

    zeb::core::variant::Variant simulationDirectExec(const zeb::core::variant::Variant& command,
                                                     const zeb::core::variant::Variant& argument);
    bool isConnected() const;
};

// A device's widget shown in its dialog.
class DeviceDialog : public DeviceWidget {
    Q_OBJECT

public:
    explicit DeviceDialog(DeviceDelegate& delegate);
};

// A device's tool bar: as wide as it may grow, at least as high as it asks.
class DeviceToolbar : public DeviceWidget {
    Q_OBJECT

public:
    explicit DeviceToolbar(DeviceDelegate& delegate);
};

} // namespace plugin::gui
