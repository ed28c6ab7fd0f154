/*
 * Drives the channel menus of a scope view the way a user would, by finding entries by their
 * visible text and triggering their actions. Most of the flow starts from one View per test: the
 * test sets channel state on it, builds a ChannelMenu for a channel index or opens the view's own
 * context menu, triggers an entry, then reads back the channel state and the recorded signals.
 * Channel indices count from 0 while the texts count from 1, so index 1 reads "Channel 2". Menus
 * and dialogs that block are answered by a timer that must be armed before they open. The export
 * tests reuse this path and look at the clipboard.
 */
#include "zeb/qt/scope/ChannelMenu.h"
#include "zeb/qt/scope/View.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace zeb::qt::scope;

namespace {

// Looks only at direct children of the menu and compares the whole text, so the titles must be in
// the language the menu was built in. A miss is recorded without stopping the test, and the null
// goes back to the caller.
QMenu* submenu(QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    ADD_FAILURE() << "no submenu " << title.toStdString();
    return nullptr;
}

// Needs a non-null menu, since it reads its actions at once. An entry that opens a submenu is
// found too, because only the text is compared.
QAction* entry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
    return nullptr;
}

// Keeps the menu's order, so a comparison with a list checks order and completeness as well as
// wording.
QStringList texts(QMenu* menu) {
    QStringList result;
    for (QAction* action : menu->actions())
        result << action->text();
    return result;
}

// Used to see which current value a submenu marks; a list of one text proves that exactly one
// entry is checked.
QStringList checkedTexts(QMenu* menu) {
    QStringList result;
    for (QAction* action : menu->actions()) {
        if (action->isChecked())
            result << action->text();
    }
    return result;
}

class ScopeMenu : public ::testing::Test {
protected:
    // The member view is constructed before this body runs, so anything translated while it is
    // built uses the language left behind by the previous test. A test that switches the language
    // therefore has to switch back.
    ScopeMenu() { zeb_qt_testing::useLanguage(QStringLiteral("en")); }

    // Right-clicks the view and hands the context menu to `use` while it is open.
    void withContextMenu(const std::function<void(QMenu&)>& use) {
        bool used = false;
        // Armed before the click because the click does not return while the menu is open. The
        // timer fires inside the menu's own event loop, which also keeps the captured references
        // valid.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu) {
                use(*menu);
                used = true;
            }
            // Triggering an action from code does not close the menu. Without this the menu's
            // event loop would go on and the click below would never return.
            if (QApplication::activePopupWidget())
                QApplication::activePopupWidget()->close();
        });
        QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, QPoint(200, 100));
        // Fails when no menu came up, which would otherwise let a test pass without its checks
        // having run.
        EXPECT_TRUE(used);
    }

    View view;
};

TEST_F(ScopeMenu, AChannelMenuOffersItsScalesAndTheOtherShownChannelsAsTriggers) {
    view.setXScale(1, 20.0);
    view.setYScale(1, 0.5);
    view.setTrigger(1, FallingEdge);
    ChannelMenu menu(1, view);
    EXPECT_EQ(menu.title(), QStringLiteral("Channel 2"));
    EXPECT_EQ(texts(&menu),
              (QStringList{QStringLiteral("Disable"), QStringLiteral("Time"), QStringLiteral("Amplification"),
                           QStringLiteral("Trigger"), QStringLiteral("Set color")}));
    QMenu* time = submenu(menu, QStringLiteral("Time"));
    EXPECT_EQ(texts(time), (QStringList{"1ms", "2ms", "5ms", "10ms", "20ms", "50ms", "100ms", "200ms",
                                        "500ms", "1000ms", "2000ms", "5000ms", "10000ms"}));
    EXPECT_EQ(checkedTexts(time), QStringList{"20ms"});
    QMenu* amplification = submenu(menu, QStringLiteral("Amplification"));
    EXPECT_EQ(texts(amplification),
              (QStringList{"0.1 / Div", "0.2 / Div", "0.5 / Div", "1 / Div", "2 / Div", "5 / Div", "10 / Div",
                           "20 / Div", "50 / Div", "100 / Div", "200 / Div", "500 / Div", "1000 / Div"}));
    EXPECT_EQ(checkedTexts(amplification), QStringList{"0.5 / Div"});
    QMenu* trigger = submenu(menu, QStringLiteral("Trigger"));
    EXPECT_EQ(texts(trigger),
              (QStringList{"Off", "Rising edge", "Falling edge", "Channel 1", "Channel 3", "Channel 4"}));
    EXPECT_EQ(checkedTexts(trigger), QStringList{"Falling edge"});
}

// Triggers the actions without showing the menu, since the slots run directly. Both sides are
// checked for each choice: the channel's state in the view and the signal, whose arguments are the
// channel index and the new value.
TEST_F(ScopeMenu, AChannelMenuChangesItsChannelAndReportsIt) {
    ChannelMenu menu(2, view);
    QSignalSpy xscale(&menu, &ChannelMenu::xscaleChanged);
    QSignalSpy trigger(&menu, &ChannelMenu::triggerChanged);
    QSignalSpy enabled(&menu, &ChannelMenu::channelEnabled);
    entry(submenu(menu, QStringLiteral("Time")), QStringLiteral("500ms"))->trigger();
    entry(submenu(menu, QStringLiteral("Trigger")), QStringLiteral("Channel 1"))->trigger();
    entry(&menu, QStringLiteral("Disable"))->trigger();
    EXPECT_EQ(view.channel(2).xScale, 500.0);
    EXPECT_EQ(xscale.takeFirst(), (QVariantList{2, 500.0}));
    // A trigger of 0 or more is the index of another channel, so choosing "Channel 1" stores 0.
    EXPECT_EQ(view.channel(2).trigger, 0);
    EXPECT_EQ(trigger.takeFirst(), (QVariantList{2, 0}));
    EXPECT_FALSE(view.channel(2).enabled);
    EXPECT_EQ(enabled.takeFirst(), (QVariantList{2, false}));
}

TEST_F(ScopeMenu, SetColorAppliesTheChosenColourAndACancelChangesNothing) {
    ChannelMenu menu(0, view);
    QSignalSpy colour(&menu, &ChannelMenu::colorChanged);
    // Must be called before the entry is triggered, because the trigger blocks until the modal
    // dialog is answered. The flag is captured by value, as the lambda outlives this call.
    const auto answerColourDialog = [](bool accept) {
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The colour is picked even when the dialog is then rejected, so the cancelled run
            // shows that a picked but unconfirmed colour is dropped.
            dialog->setCurrentColor(QColor(10, 20, 30));
            accept ? dialog->accept() : dialog->reject();
        });
    };
    answerColourDialog(false);
    entry(&menu, QStringLiteral("Set color"))->trigger();
    EXPECT_EQ(colour.size(), 0);
    EXPECT_EQ(view.channel(0).color, QColor(Qt::red));
    answerColourDialog(true);
    entry(&menu, QStringLiteral("Set color"))->trigger();
    EXPECT_EQ(view.channel(0).color, QColor(10, 20, 30));
    ASSERT_EQ(colour.size(), 1);
    EXPECT_EQ(colour[0][0].toInt(), 0);
    // The signal carries the colour as an opaque ARGB number: alpha ff, then 10, 20 and 30 as 0a,
    // 14 and 1e.
    EXPECT_EQ(colour[0][1].toUInt(), 0xff0a141eu);
}

// Index -1 stands for all channels. With three shown, choosing "2 / Div" must reach channels 0 to
// 2 in order, one yscaleChanged each, and put their offsets of 2.5 and -1.0 back to 0. Hidden
// channel 3 keeps its 4.0.
TEST_F(ScopeMenu, TheAllChannelsAmplificationSetsEveryShownChannelAndResetsItsOffset) {
    view.setNumChannels(3);
    view.setYOffset(0, 2.5);
    view.setYOffset(2, -1.0);
    view.setYOffset(3, 4.0);
    ChannelMenu menu(-1, view);
    EXPECT_EQ(menu.title(), QStringLiteral("All channels"));
    EXPECT_EQ(texts(&menu).mid(0, 2), (QStringList{QStringLiteral("Enable"), QStringLiteral("Disable")}));
    EXPECT_EQ(checkedTexts(submenu(menu, QStringLiteral("Amplification"))), QStringList{"1 / Div"});
    EXPECT_TRUE(checkedTexts(submenu(menu, QStringLiteral("Trigger"))).isEmpty());
    QSignalSpy yscale(&menu, &ChannelMenu::yscaleChanged);
    QSignalSpy offset(&view, &View::yOffsetChanged);
    entry(submenu(menu, QStringLiteral("Amplification")), QStringLiteral("2 / Div"))->trigger();
    ASSERT_EQ(yscale.size(), 3);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(yscale[channel], (QVariantList{channel, 2.0}));
        EXPECT_EQ(view.channel(channel).yScale, 2.0);
        EXPECT_EQ(view.channel(channel).yOffset, 0.0);
    }
    EXPECT_EQ(view.channel(3).yOffset, 4.0);
    // The offsets did change, but as a side effect of the scale, and that is not reported as an
    // offset change.
    EXPECT_EQ(offset.size(), 0);
}

TEST_F(ScopeMenu, ADisabledChannelIsOfferedOnlyForEnablingAndTheChoiceReachesTheOwner) {
    view.setChannelEnabled(1, false);
    // Created after the channel was disabled, so the one signal counted below comes from the menu
    // entry.
    QSignalSpy enabled(&view, &View::channelEnabled);
    withContextMenu([](QMenu& menu) {
        EXPECT_EQ(texts(&menu), (QStringList{"All channels", "Channel 1", "Enable Channel 2", "Channel 3",
                                             "Channel 4", "Copy as Image", "Copy as Data"}));
        entry(&menu, QStringLiteral("Enable Channel 2"))->trigger();
    });
    EXPECT_TRUE(view.channel(1).enabled);
    ASSERT_EQ(enabled.size(), 1);
    EXPECT_EQ(enabled.takeFirst(), (QVariantList{1, true}));
}

TEST_F(ScopeMenu, TheChannelMenusOfTheContextMenuReportThroughTheView) {
    QSignalSpy xscale(&view, &View::xscaleChanged);
    withContextMenu([](QMenu& menu) {
        QMenu* all = submenu(menu, QStringLiteral("All channels"));
        // A fatal assertion leaves just this lambda, so the helper still closes the menu and the
        // test goes on to its own checks.
        ASSERT_NE(all, nullptr);
        entry(submenu(*all, QStringLiteral("Time")), QStringLiteral("10ms"))->trigger();
    });
    // One choice in the "All channels" menu gives one signal for each of the four shown channels,
    // passed on by the view.
    EXPECT_EQ(xscale.size(), 4);
    EXPECT_EQ(view.channel(3).xScale, 10.0);
}

TEST_F(ScopeMenu, TheMenusAreTranslated) {
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    ChannelMenu menu(-1, view);
    // Switching back before the checks shows that the menu took its texts when it was built. It
    // also leaves English for the next test.
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    EXPECT_EQ(menu.title(), QStringLiteral("Alle Kanäle"));
    EXPECT_EQ(texts(submenu(menu, QStringLiteral("Zeit"))).front(), QStringLiteral("1ms"));
}

// Copy as Data writes numbers in the system's locale; the golden text has the
// decimal point of the C locale.
QString inSystemLocale(QString text) {
    // Replaces every point in the text, so titles and channel names in a golden text must not
    // contain one.
    return text.replace(u'.', QLocale::system().decimalPoint());
}

class ScopeExport : public ScopeMenu {
protected:
    void copy(const QString& which) {
        withContextMenu([&](QMenu& menu) { entry(&menu, which)->trigger(); });
    }
};

// Channel 0 has three samples and channel 2 has two, so only two rows are complete and the sample
// at time 7 is left out. Times are counted from each channel's own first sample: 5 and 10 both
// become 0, 6 and 11 both become 1. Disabled channel 1 gets no columns.
TEST_F(ScopeExport, CopyAsDataWritesTheCompleteRowsRelativeToEachChannelsFirstTime) {
    view.setNumChannels(3);
    view.setChannelEnabled(1, false);
    view.setChannelName(2, QStringLiteral("Speed"));
    view.setXAxisTitle(QStringLiteral("t [s]"));
    for (auto [time, value] : {std::pair(5.0, 1.5), {6.0, -2.25}, {7.0, 3.0}})
        view.addPoint(0, time, value);
    for (auto [time, value] : {std::pair(10.0, 0.125), {11.0, 999.5}})
        view.addPoint(2, time, value);
    copy(QStringLiteral("Copy as Data"));
    const QString golden =
        QStringLiteral("t [s]\tChannel 1\tt [s]\tSpeed\t\n"
                       "0.000000000000\t1.500000000000\t0.000000000000\t0.125000000000\t\n"
                       "1.000000000000\t-2.250000000000\t1.000000000000\t999.500000000000\t\n");
    EXPECT_EQ(QApplication::clipboard()->text(), inSystemLocale(golden));
}

TEST_F(ScopeExport, CopyAsDataCopiesNothingWhileAShownChannelIsEmpty) {
    // A marker text: finding it again proves that the clipboard was not touched, not even emptied.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    view.addPoint(0, 0.0, 1.0);
    copy(QStringLiteral("Copy as Data"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    // The second case has no enabled channel at all, and must leave the clipboard alone as well.
    for (int channel = 0; channel < 4; ++channel)
        view.setChannelEnabled(channel, false);
    copy(QStringLiteral("Copy as Data"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(ScopeExport, CopyAsImageAddsALegendOfTheEnabledChannels) {
    view.resize(400, 300);
    view.setChannelEnabled(1, false);
    view.setXScale(3, 5.0);
    view.setYScale(3, 0.2);
    for (int t = 0; t < 200; ++t) {
        view.addPoint(0, t, std::sin(t * 0.05) * 3.0);
        view.addPoint(2, t, t < 100 ? -1.0 : 2.0);
        view.addPoint(3, t, std::cos(t * 0.1) * 0.5);
    }
    view.redraw();
    copy(QStringLiteral("Copy as Image"));
    const QImage copied = QApplication::clipboard()->image();
    // Three enabled channels add 14 rows each, so the image is 342 high. The check is fatal
    // because the pixels read below lie in those extra rows, at 308, 322 and 336.
    ASSERT_EQ(copied.size(), QSize(400, 300 + 3 * 14));
    // Each legend row begins with its channel's swatch: channels 1, 3 and 4.
    for (auto [row, colour] : {std::pair(0, QColor(Qt::red)), {1, QColor(Qt::blue)}, {2, QColor(Qt::cyan)}})
        EXPECT_EQ(copied.pixelColor(8, 300 + 11 + 14 * row - 3), colour) << row;
    // Above the legend the copy must equal the view's picture pixel for pixel. The formats are
    // matched first, since images of different formats do not compare equal.
    EXPECT_EQ(copied.copy(0, 0, 400, 300), view.pixmap().toImage().convertToFormat(copied.format()));
    QLabel shown;
    shown.setPixmap(QPixmap::fromImage(copied));
    shown.resize(copied.size());
    zeb_qt_testing::saveScreenshot(shown, "scope_copied");
}

} // namespace
