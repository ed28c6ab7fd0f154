/*
 * Exercises the widget base classes through minimal subclasses: the help menu, the class names and
 * casts, and how a widget attaches to and detaches from its delegate. The last test loads a real
 * plug-in library and follows one value history from the delegate's bundle through flush() to the
 * text of a label. Fake callbacks stand for the engine and the editor and share one call log.
 * Widgets attach on construction, so a delegate has to outlive those built on it.
 */
#include "GuiFakes.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/gui/Factory.h"
#include "plugin/gui/UnitSchematic.h"
#include "testing/BuildTree.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <dlfcn.h>
#include <gtest/gtest.h>

using zeb::core::variant::Variant;

namespace {

// The empty update() leaves only base class behaviour to test. The using declaration brings back
// the inherited overloads, which the override would otherwise hide.
class PlainDialog : public plugin::gui::UnitDialog {
public:
    using UnitDialog::UnitDialog;
    void update(const plugin::gui::UnitHistoryBundle&) override {}
    using UnitDialog::update;
};

class PlainSchematic : public plugin::gui::UnitSchematic {
public:
    using UnitSchematic::UnitSchematic;
    void update(const plugin::gui::UnitHistoryBundle&) override {}
    using UnitSchematic::update;
};

class WidgetTest : public ::testing::Test {
protected:
    // The entries of the menu a click opens, read while it is open.
    QStringList menuAfterClick(QWidget& widget, Qt::MouseButton button) {
        // This entry stays when no popup appears, which tells that case from a menu that opens
        // with no entries.
        QStringList entries{QStringLiteral("no menu")};
        // Queued before the click, because a menu that runs its own event loop holds up
        // mouseClick() until it closes; the timer then fires inside that loop.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                entries.clear();
                for (QAction* action : menu->actions())
                    entries << action->text();
                // The entries are copied out first; closing the menu then lets the click return.
                menu->close();
            }
        });
        QTest::mouseClick(&widget, button);
        // Without a menu the timer is still waiting here. It must run before the method returns,
        // because its lambda refers to local variables.
        QApplication::processEvents();
        return entries;
    }

    fake::UnitCallback m_engine;
    fake::GuiUnitCallback m_gui{m_engine.calls()};
    probe::UnitDelegate m_delegate{&m_engine, &m_gui};
};

TEST_F(WidgetTest, ARightClickOffersTheBlocksHelp) {
    QAction help(QStringLiteral("Help on the gauge"));
    m_gui.m_help = &help;
    PlainDialog dialog(m_delegate);
    dialog.show();
    EXPECT_EQ(menuAfterClick(dialog, Qt::LeftButton), QStringList{QStringLiteral("no menu")});
    EXPECT_EQ(menuAfterClick(dialog, Qt::RightButton), QStringList{help.text()});
    EXPECT_EQ(m_engine.calls().back(), "gui helpAction ");
    m_gui.m_help = nullptr;
    // An empty list, and not "no menu": the menu still opens when there is no help action to put
    // in it.
    EXPECT_TRUE(menuAfterClick(dialog, Qt::RightButton).isEmpty());
}

TEST_F(WidgetTest, ClassNamesCastsAndTheSchematicBackground) {
    PlainDialog dialog(m_delegate);
    // PlainDialog declares no meta-object of its own, so the name reported is that of the nearest
    // base class that has one.
    EXPECT_STREQ(dialog.metaObject()->className(), "plugin::gui::PluginWidget");
    // The cast by name must return the address of the Plugin base part, which can differ from that
    // of the widget under multiple inheritance.
    EXPECT_EQ(dialog.qt_metacast("::plugin::plugin::Plugin"), static_cast<plugin::plugin::Plugin*>(&dialog));
    EXPECT_EQ(dialog.trans(QStringLiteral("Gain")), QStringLiteral("<Gain>"));
    EXPECT_EQ(dialog.currentLanguage(), QStringLiteral("de"));

    PlainSchematic schematic(m_delegate);
    EXPECT_STREQ(schematic.metaObject()->className(), "plugin::gui::UnitSchematic");
    EXPECT_EQ(schematic.palette().color(QPalette::Inactive, QPalette::Window), QColor(236, 233, 216));
    schematic.resize(20, 10);
    // Grabbing paints the widget, so the pixel in the middle shows that the background is really
    // drawn and not just set in the palette.
    EXPECT_EQ(schematic.grab().toImage().pixelColor(10, 5), QColor(236, 233, 216));

    fake::DeviceCallback engine;
    fake::GuiDeviceCallback gui(engine.calls());
    plugin::gui::DeviceDelegate deviceDelegate(&engine, &gui);
    plugin::gui::DeviceDialog deviceDialog(deviceDelegate);
    plugin::gui::DeviceToolbar toolbar(deviceDelegate);
    EXPECT_STREQ(deviceDialog.metaObject()->className(), "plugin::gui::DeviceDialog");
    EXPECT_EQ(deviceDialog.qt_metacast("::plugin::plugin::Plugin"),
              static_cast<plugin::plugin::Plugin*>(&deviceDialog));
    EXPECT_EQ(toolbar.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(toolbar.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    EXPECT_TRUE(deviceDialog.libraryActions(QString(), QString(), false).isEmpty());
    EXPECT_EQ(deviceDialog.simulationDirectExec(Variant(5), Variant()).toInt(), 5);
    // The dialog and the tool bar both attached themselves on construction, and a device delegate
    // keeps all its widgets at once.
    EXPECT_EQ(deviceDelegate.numInterfaces(), 2u);
}

TEST_F(WidgetTest, ABlockWidgetIsDetachedWhenItAnnouncesItsEnd) {
    auto* dialog = new PlainDialog(m_delegate);
    std::vector<plugin::gui::UnitInterface*> attachedAtTheEnd;
    // The class has its own destroyed signal besides QObject's, so the overload must be named.
    QObject::connect(
        dialog, qOverload<plugin::gui::PluginWidget*>(&plugin::gui::PluginWidget::destroyed),
        [&](plugin::gui::PluginWidget*) { attachedAtTheEnd.push_back(m_delegate.getInterface()); });
    delete dialog;
    // One null entry shows that the signal came exactly once and that the delegate had already let
    // go of the widget, so a listener cannot reach a half-destroyed widget through it.
    EXPECT_EQ(attachedAtTheEnd, std::vector<plugin::gui::UnitInterface*>{nullptr});
}

// The test plug-in library, loaded as the host loads it.
plugin::gui::Interface* testPluginInterface() {
    // RTLD_NOW resolves the functions at once, so a missing one fails here and not at a later
    // call; RTLD_LOCAL keeps the library's symbols from serving others. The handle stays open
    // because the returned interface runs code inside the library.
    void* handle =
        dlopen((testing_support::testPluginDir() / "pluggui_test_plugin.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    // An EXPECT does not leave the function, and an ASSERT is not possible in one that returns a
    // value, hence the separate test below.
    EXPECT_NE(handle, nullptr) << dlerror();
    if (!handle)
        return nullptr;
    auto factory = reinterpret_cast<plugin::plugin::Factory<plugin::gui::Interface>>(
        dlsym(handle, plugin::gui::factorySymbol));
    EXPECT_NE(factory, nullptr) << dlerror();
    // The factory delivers through this pointer; it stays null when the symbol is not found, which
    // the caller checks.
    plugin::gui::Interface* result = nullptr;
    if (factory)
        factory(&result);
    return result;
}

TEST_F(WidgetTest, APluginLibraryOffersItsViewsAndMakesWidgetsOnTheDelegate) {
    plugin::gui::Interface* library = testPluginInterface();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->info().name(), "pluggui_test_plugin");
    // The last argument makes this a probe, which asks only whether the view is on offer. Type and
    // view must both match, so the right type with the wrong view gives null too.
    EXPECT_EQ(library->loadUnitWidget("test.gauge", "schematic", m_delegate, true), nullptr);
    EXPECT_EQ(library->loadUnitWidget("test.other", "dialog", m_delegate, true), nullptr);
    // The answer to a successful probe is a marker to compare with, not a widget to use or delete.
    EXPECT_EQ(library->loadUnitWidget("test.gauge", "dialog", m_delegate, true),
              plugin::gui::Interface::offered<plugin::gui::UnitWidget>());
    EXPECT_EQ(m_delegate.getInterface(), nullptr) << "a probe makes nothing";

    std::unique_ptr<plugin::gui::UnitWidget> widget(
        library->loadUnitWidget("test.gauge", "dialog", m_delegate, false));
    ASSERT_NE(widget, nullptr);
    // The widget has no parent, so the caller owns it and the unique_ptr is its only owner.
    EXPECT_EQ(widget->parentWidget(), nullptr);
    EXPECT_EQ(m_delegate.getInterface(), widget.get());
    EXPECT_EQ(m_delegate.registeredInputs().at("x"), 4u);
    auto history = plugin::gui::VariableHistoryBuffer::create(4);
    history->insert(Variant(1));
    history->insert(Variant(2));
    m_delegate.historyBundle().addInputHistory("x", history);
    // The label is read directly afterwards, so flush() must have run the widget's update() by the
    // time it returns.
    m_delegate.flush();
    EXPECT_EQ(widget->findChild<QLabel*>(QStringLiteral("values"))->text(), QStringLiteral("1 2"));
    // Destroying the widget withdraws its registration, and this has to happen while the delegate
    // still exists.
    widget.reset();
    EXPECT_TRUE(m_delegate.registeredInputs().empty());
}

} // namespace
