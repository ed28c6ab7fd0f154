// The oscilloscope's dialog and the board's WLAN settings.
#include "Host.h"
#include "plugin/gui/DeviceWidget.h"
#include "zeb/qt/scope/View.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using testing::ElementsAre;
using zeb::qt::scope::View;

// Fixture that gives the oscilloscope 16 channels. Channel 3 has a scale, colour and offset of its
// own, so a setting that lands on the wrong channel is noticed.
class ScopeTest : public testing::Test {
protected:
    // Takes the numbers of the channels whose "visible" property is true. That flag is a property
    // of the input "chN", while the other settings are separate inputs named "chN_...". Channel N
    // holds the value N * 1.5, for example 4.5 for channel 3, so each curve can be told from the
    // others.
    plugin::gui::UnitWidget* open(const std::vector<int>& visible) {
        for (int channel = 0; channel < 16; ++channel) {
            const std::string name = "ch" + std::to_string(channel);
            const bool shown = std::find(visible.begin(), visible.end(), channel) != visible.end();
            m_block.define(fake::Input, name, Variant(channel * 1.5f), {{"visible", Variant(shown)}})
                .define(fake::Input, name + "_enabled", Variant(true))
                .define(fake::Input, name + "_trigger", Variant(zeb::qt::scope::FreeRunning))
                .define(fake::Input, name + "_xscale", Variant(100.0))
                .define(fake::Input, name + "_yscale", Variant(channel == 3 ? 2.0 : 1.0))
                .define(fake::Input, name + "_color", Variant::fromUInt32(channel == 3 ? 0x00ff00u : 0u))
                .define(fake::Input, name + "_yoffset", Variant(channel == 3 ? 0.5 : 0.0))
                .define(fake::Input, name + "_triggerPosition", Variant(0.0));
        }
        m_block.define(fake::StateVariable, "timestamp", Variant(0.0f));
        plugin::gui::UnitWidget* widget = m_block.open("u_scope_gui", "ZEB GmbH Oscilloscope", "dialog");
        if (widget)
            widget->show();
        return widget;
    }
    View* view() const { return m_block.child<View>(); }

    Block m_block;
};

TEST_F(ScopeTest, TheStoredSettingsAndTheLeadingVisibleChannels) {
    plugin::gui::UnitWidget* widget = open({0, 1, 2, 3, 7});
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(view(), nullptr);
    // Only the unbroken run from channel 0 counts. Channels 0 to 3 are visible and 4 is not, so
    // the number is 4, and the visible channel 7 is left out.
    EXPECT_EQ(view()->numChannels(), 4);
    EXPECT_EQ(m_block.child<QSpinBox>()->value(), 4);
    EXPECT_EQ(view()->channel(3).color, QColor(0, 255, 0));
    EXPECT_EQ(view()->channel(3).yScale, 2.0);
    EXPECT_EQ(view()->channel(3).yOffset, 0.5) << "the offset comes after the scale, which resets it";
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());

    // Two timestamps arrive but one point per shown channel is expected, at the last time, 0.08.
    // The channels' values are not in this refresh, so the points use those already stored in the
    // inputs.
    m_block.refresh({{fake::StateVariable, "timestamp", {Variant(0.04f), Variant(0.08f)}}});
    for (int channel = 0; channel < 16; ++channel) {
        const auto& points = view()->channel(channel).points;
        if (channel < 4) {
            ASSERT_EQ(points.size(), 1u) << channel;
            EXPECT_EQ(points.front(), QPointF(0.08f, channel * 1.5f));
        } else {
            EXPECT_TRUE(points.empty()) << channel;
        }
    }
    widget->resize(500, 360);
    saveScreenshot(m_block, "scope_dialog");
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

TEST_F(ScopeTest, TheUsersChangesAreKeptInTheBlocksInputs) {
    ASSERT_NE(open({0, 1, 2, 3}), nullptr);
    // The signals are emitted directly, in place of a user working in the view. Each must cause
    // one write to the input of the channel it names, in the same order.
    emit view()->colorChanged(3, 0x123456u);
    emit view()->xscaleChanged(3, 0.25);
    emit view()->triggerChanged(1, zeb::qt::scope::RisingEdge);
    emit view()->channelEnabled(2, false);
    emit view()->yOffsetChanged(0, -1.5);
    emit view()->yscaleChanged(0, 4.0);
    emit view()->triggerPositionChanged(0, 0.75);
    // The colour is written as a plain number: 0x123456 is 1193046. The trigger is likewise
    // written as the number of its enum value.
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput ch3_color 1193046", "writeInput ch3_xscale 0.25",
                                                 "writeInput ch1_trigger 17", "writeInput ch2_enabled false",
                                                 "writeInput ch0_yoffset -1.5", "writeInput ch0_yscale 4",
                                                 "writeInput ch0_triggerPosition 0.75"));
    // A write has to keep the type the input was defined with. The text of the calls above doesn't
    // show the type, so it is read back from the engine.
    EXPECT_EQ(m_block.engine.value(fake::Input, "ch3_color").typeName(), "uint32");
    EXPECT_EQ(m_block.engine.value(fake::Input, "ch1_trigger").typeName(), "int32");
    EXPECT_EQ(m_block.engine.value(fake::Input, "ch3_xscale").typeName(), "double");

    auto* count = m_block.child<QSpinBox>();
    count->setValue(2);
    // One change of the number is one transaction that sets "visible" on all 16 channels,
    // including 4 to 15, which were hidden already. With 2 channels, 0 and 1 get true and the rest
    // false.
    std::vector<std::string> expected{"gui beginTransaction <Change number of channels>"};
    for (int channel = 0; channel < 16; ++channel)
        expected.push_back("setInputProperty ch" + std::to_string(channel) + " visible " +
                           (channel < 2 ? "true" : "false"));
    expected.push_back("gui endTransaction");
    EXPECT_EQ(m_block.takeEdits(), expected);
    // A later refresh must keep the new number and not write it again.
    m_block.refresh({{fake::Input, "ch0", {Variant(1.0f)}}});
    EXPECT_EQ(view()->numChannels(), 2);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

// The board's WLAN settings, on the device's delegate.
class WebConfigTest : public testing::Test {
protected:
    // The starting state is WLAN on, DHCP on and mode 0. The tests' expected lists of enabled
    // fields begin from there.
    WebConfigTest() {
        define("wlan_enable", Variant(true));
        define("wlan_use_dhcp", Variant(true));
        define("wlan_ipaddress", Variant(std::string("192.168.0.7")));
        define("wlan_netmask", Variant(std::string("255.255.255.0")));
        define("wlan_ssid", Variant(std::string("lab")));
        define("wlan_psk", Variant(std::string("secret")));
        define("wlan_wpamode", Variant(0));
    }
    void define(const std::string& name, const Variant& value) {
        m_engine.define(fake::ConfigVariable, name, value);
    }
    // Loads the dialog and shows it. m_widget owns it, so a second call would delete the first
    // dialog. The calls made while loading are cleared, which lets writes() report just what
    // follows.
    plugin::gui::DeviceWidget* open() {
        plugin::gui::Interface* board = library("device_TrenvikVesk_gui");
        if (!board)
            return nullptr;
        m_widget.reset(board->loadDeviceWidget("Trenvik Vesk", "dialog", m_delegate, false));
        if (m_widget) {
            m_widget->translate();
            m_widget->show();
        }
        m_engine.calls().clear();
        return m_widget.get();
    }
    // Stores the value in the engine and also passes it on as a history with one entry, which
    // flush() delivers. Only the named variable is in that history; the other settings keep the
    // values they have in the engine.
    void refresh(const char* name, const Variant& value) {
        m_engine.define(fake::ConfigVariable, name, value);
        auto history = plugin::gui::VariableHistoryBuffer::create(1);
        history->insert(value);
        m_delegate.historyBundle().addConfigVariableHistory(name, history);
        m_delegate.flush();
    }
    // Returns the recorded writes in order and then empties the whole record, other calls
    // included, so the next call reports only what is new.
    std::vector<std::string> writes() {
        std::vector<std::string> writes;
        for (const std::string& call : m_engine.calls())
            if (call.starts_with("writeConfigVariable"))
                writes.push_back(call);
        m_engine.calls().clear();
        return writes;
    }
    // Counts in the order findChildren() returns: 0 is the address, 1 the netmask, 2 the SSID and
    // 3 the PSK. Needs an open dialog.
    QLineEdit* field(int index) const { return m_widget->findChildren<QLineEdit*>().at(index); }
    // 0 is the WLAN switch and 1 is DHCP.
    QCheckBox* box(int index) const { return m_widget->findChildren<QCheckBox*>().at(index); }
    QComboBox* mode() const { return m_widget->findChild<QComboBox*>(); }
    // Which of enable, DHCP, address, netmask, SSID, PSK and mode are enabled.
    std::vector<bool> enabled() const {
        return {box(0)->isEnabled(),   box(1)->isEnabled(),   field(0)->isEnabled(), field(1)->isEnabled(),
                field(2)->isEnabled(), field(3)->isEnabled(), mode()->isEnabled()};
    }

    // The order of these members matters. m_gui uses the engine's list of calls, m_delegate points
    // to both, and the widget is loaded with the delegate. Destruction runs in reverse, so the
    // widget goes first, while all it was given still exists.
    fake::DeviceCallback m_engine;
    GuiDeviceSide m_gui{m_engine.calls()};
    probe::DeviceDelegate m_delegate{&m_engine, &m_gui};
    std::unique_ptr<plugin::gui::DeviceWidget> m_widget;
};

TEST_F(WebConfigTest, TheBoardLibraryOffersOnlyTheDialog) {
    plugin::gui::Interface* board = library("device_TrenvikVesk_gui");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->info().vendor(), "");
    EXPECT_EQ(board->info().name(), "Trenvik Vesk");
    // With true as the last argument the library only answers whether it offers the widget. The
    // result is a marker to compare with, not a dialog to show.
    EXPECT_EQ(board->loadDeviceWidget("Trenvik Vesk", "dialog", m_delegate, true),
              plugin::gui::Interface::offered<plugin::gui::DeviceWidget>());
    // Type and view must match exactly: another view, a capital letter, a trailing space and an
    // empty type are all refused.
    for (const auto& [type, view] :
         std::vector<std::pair<const char*, const char*>>{{"Trenvik Vesk", "toolbar"},
                                                          {"Trenvik Vesk", "Dialog"},
                                                          {"Trenvik Vesk ", "dialog"},
                                                          {"", "dialog"}})
        EXPECT_EQ(board->loadDeviceWidget(type, view, m_delegate, true), nullptr) << type << "/" << view;
    // Loading a unit's widget takes a unit's delegate, so a block is needed here although the
    // board library offers none.
    Block block;
    EXPECT_EQ(board->loadUnitWidget("Trenvik Vesk", "dialog", block.delegate, true), nullptr);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(className(*m_widget), "WebConfigDialog");
}

TEST_F(WebConfigTest, WhichSettingsCanBeEditedFollowsTheSwitches) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(field(0)->text(), QStringLiteral("192.168.0.7"));
    EXPECT_EQ(field(3)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(mode()->count(), 3);
    EXPECT_EQ(mode()->itemText(2), QStringLiteral("None"));
    // With DHCP on, the address and the netmask can't be edited; everything else can.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, true, true, true}));
    saveScreenshot(*m_widget, m_gui.m_plainTexts, "webconfig_dialog");
    refresh("wlan_use_dhcp", Variant(false));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, true, true}));
    // Mode 2 is "None", which uses no key, so the PSK field is disabled and the others stay as
    // they were.
    refresh("wlan_wpamode", Variant(2));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, false, true}));
    // New text for the PSK must appear in the field but not enable it, as the mode is still 2.
    refresh("wlan_psk", Variant(std::string("other")));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, false, true}));
    EXPECT_EQ(field(3)->text(), QStringLiteral("other"));
    // With WLAN off, only its own switch stays enabled, or it could not be turned on again from
    // the dialog.
    refresh("wlan_enable", Variant(false));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_THAT(writes(), ElementsAre()) << "a refresh writes nothing";
}

TEST_F(WebConfigTest, EachEditWritesItsVariable) {
    ASSERT_NE(open(), nullptr);
    field(2)->setFocus();
    // The selected text "lab" is replaced by the first key. Eight letters are typed, but one write
    // with the finished name is expected, after Return.
    field(2)->selectAll();
    QTest::keyClicks(field(2), QStringLiteral("workshop"));
    QTest::keyClick(field(2), Qt::Key_Return);
    mode()->setCurrentIndex(2);
    // DHCP is clicked before the WLAN switch, which gives the order of the last two expected
    // writes. A check box reacts on its indicator and text, which can be narrower than the widget,
    // so the click goes near the left edge and not into the middle.
    for (int index : {1, 0})
        QTest::mouseClick(box(index), Qt::LeftButton, {}, QPoint(6, box(index)->height() / 2));
    EXPECT_THAT(writes(),
                ElementsAre("writeConfigVariable wlan_ssid workshop", "writeConfigVariable wlan_wpamode 2",
                            "writeConfigVariable wlan_use_dhcp false",
                            "writeConfigVariable wlan_enable false"));
    // WLAN off and mode 2 have both been written, and either would disable the PSK field. It is
    // still enabled because no refresh has delivered the new values yet.
    EXPECT_TRUE(field(3)->isEnabled()) << "the rules follow the values when they come back";
}

} // namespace
