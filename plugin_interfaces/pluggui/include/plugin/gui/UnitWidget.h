#pragma once

#include "plugin/gui/PluginWidget.h"
#include "plugin/gui/UnitInterface.h"

namespace plugin::gui {

// A block's widget: translation and help come from the block's GUI-side
// callback, data through the block's delegate.
class UnitWidget : public PluginWidget, public UnitInterface {
public:
    explicit UnitWidget(UnitDelegate& delegate);
    ~UnitWidget() override;

    QString trans(const QString& text) const override;
    QAction* helpAction(const QString& context) const override;
    void update() override {}
    using PluginWidget::update;
    using UnitInterface::update;
    virtual QString currentLanguage() const;
};

// A block's widget shown in its dialog (the view "dialog").
class UnitDialog : public UnitWidget {
public:
    explicit UnitDialog(UnitDelegate& delegate) : UnitWidget(delegate) {}
};

} // namespace plugin::gui
