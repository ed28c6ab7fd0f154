#pragma once

#include "plugin/plugin/Plugin.h"

#include <QWidget>

class QAction;

namespace plugin::gui {

// The base of every window a plug-in contributes to the front end. A right
// click offers the widget's help; the widget announces its destruction.
class PluginWidget : public QWidget, public ::plugin::plugin::Plugin {
    Q_OBJECT

public:
    explicit PluginWidget(QWidget* parent);
    ~PluginWidget() override;

    // Sets the widget's texts again in the current language.
    virtual void translate();
    virtual QString trans(const QString& text) const = 0;
    // May be null: the help menu then shows without an entry.
    virtual QAction* helpAction(const QString& context) const = 0;
    virtual QString helpContext() const;
    // Refreshes the widget from its variables (not QWidget's repaint request,
    // which stays reachable under its own name).
    virtual void update() = 0;
    using QWidget::update;

signals:
    // Sent first thing in the destructor, when a block's or device's widget is
    // already detached from its delegate.
    void destroyed(PluginWidget* widget);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace plugin::gui
