/*
 * Checks that UploaderWidget can be reached by name as both of its plug-in base types, and what
 * its defaults are without a parent.
 */
#include "plugin/upload/UploaderWidget.h"

#include "Application.h"

#include <gtest/gtest.h>

namespace {

TEST(UploaderWidgetTest, IsAPluginWidgetWithSettingsAndNoBlockBehindIt) {
    // Has to come before the widget, which Qt cannot build without an application.
    ensureApplication();
    plugin::upload::UploaderWidget widget(nullptr);
    EXPECT_STREQ(widget.metaObject()->className(), "plugin::upload::UploaderWidget");
    // The casts matter: each base may sit at its own address within the widget, and qt_metacast
    // returns an untyped pointer that must match it.
    EXPECT_EQ(widget.qt_metacast("::plugin::plugin::ConfigurablePlugin"),
              static_cast<plugin::plugin::ConfigurablePlugin*>(&widget));
    EXPECT_EQ(widget.qt_metacast("plugin::gui::PluginWidget"),
              static_cast<plugin::gui::PluginWidget*>(&widget));
    EXPECT_EQ(widget.trans(QStringLiteral("Port")), QStringLiteral("Port"));
    EXPECT_EQ(widget.helpAction(QString()), nullptr);
    EXPECT_EQ(widget.parentWidget(), nullptr);
}

} // namespace
