/*
 * Checks through a counting subclass that a debugger widget, built with a null argument, can be
 * cast to its plugin interfaces and refreshes through a virtual update().
 */
#include "plugin/debug/DebuggerWidget.h"

#include <gtest/gtest.h>

namespace {

class RefreshCounter : public plugin::debug::DebuggerWidget {
public:
    RefreshCounter() : DebuggerWidget(nullptr) {}
    void update() override { ++refreshes; }
    using DebuggerWidget::update;
    int refreshes = 0;
};

TEST(DebuggerWidgetTest, IsAPluginWidgetWithSettingsThatRefreshesItself) {
    RefreshCounter widget;
    EXPECT_STREQ(widget.metaObject()->className(), "plugin::debug::DebuggerWidget");
    // The returned void pointer must match the converted base pointer exactly, as a base inside
    // the object may sit at a different address.
    EXPECT_EQ(widget.qt_metacast("::plugin::plugin::ConfigurablePlugin"),
              static_cast<plugin::plugin::ConfigurablePlugin*>(&widget));
    EXPECT_EQ(widget.trans(QStringLiteral("Port")), QStringLiteral("Port"));
    EXPECT_EQ(widget.helpAction(QString()), nullptr);
    static_cast<plugin::gui::PluginWidget&>(widget).update();
    EXPECT_EQ(widget.refreshes, 1);
}

} // namespace
