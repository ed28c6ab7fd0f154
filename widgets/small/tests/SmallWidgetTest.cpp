// The small widgets: the combo box's commit model, the read-only check box,
// the hyperlink, the scaled label, the help line edit and the busy indicator.

#include "testing/BuildTree.h"
#include "zeb_qt_testing/FieldDialog.h"
#include "zeb_qt_testing/SignalLog.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>
#include <zeb/qt/gui/widgets/CheckBox.h>
#include <zeb/qt/gui/widgets/ComboBox.h>
#include <zeb/qt/gui/widgets/HyperLabel.h>
#include <zeb/qt/gui/widgets/LineEditWithHelp.h>
#include <zeb/qt/gui/widgets/Progress.h>
#include <zeb/qt/gui/widgets/ScaledLabel.h>

namespace {

using zeb_qt_testing::FieldDialog;
using namespace zeb::qt::gui::widgets;

TEST(ComboBoxCommit, TypedTextShowsModifiedUntilSetOrEscaped) {
    int tag = 0;
    auto* combo = new ComboBox(&tag);
    combo->setEditable(true);
    combo->addItems({"sine", "square", "saw tooth"});
    // Item 0, sine, stays the current item while the edit text says square. If Escape went back to
    // the item and not to the committed text, sine would show below.
    combo->setEditText("square");
    FieldDialog dialog(combo);
    EXPECT_EQ(combo->displayStyle(), Widget::Normal);
    QSignalSpy edited(combo, qOverload<const QString&, void*>(&ComboBox::editTextChanged));

    dialog.type("tri");
    EXPECT_EQ(combo->displayStyle(), Widget::Modified);
    EXPECT_EQ(combo->palette().color(QPalette::Active, QPalette::Base), QColor(224, 224, 255));
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_EQ(edited.last().at(0).toString(), "tri");
    EXPECT_EQ(edited.last().at(1).value<void*>(), &tag);

    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->currentText(), "square");
    EXPECT_EQ(combo->displayStyle(), Widget::Normal);

    // Pending text again, this time ended by setEditText, which commits and clears the mark
    // without Return or Escape.
    dialog.type("tri");
    combo->setEditText("sine");
    EXPECT_EQ(combo->displayStyle(), Widget::Normal);
    EXPECT_EQ(combo->currentText(), "sine");
}

TEST(ComboBoxCommit, ActivatedItemBecomesTheTextEscapeBringsBack) {
    int tag = 0;
    auto* combo = new ComboBox(&tag);
    combo->setEditable(true);
    combo->addItems({"sine", "square"});
    FieldDialog dialog(combo);
    // The spies start after addItems, which makes item 0 current in an empty combo, so that change
    // is not counted. Key_Down then goes from 0 to 1, with one signal in each spy.
    QSignalSpy activatedText(combo, qOverload<const QString&, void*>(&ComboBox::activated));
    QSignalSpy index(combo, qOverload<int, void*>(&ComboBox::currentIndexChanged));
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(activatedText.count(), 1);
    EXPECT_EQ(activatedText.at(0).at(0).toString(), "square");
    EXPECT_EQ(activatedText.at(0).at(1).value<void*>(), &tag);
    ASSERT_EQ(index.count(), 1);
    EXPECT_EQ(index.at(0).at(0).toInt(), 1);

    // No setEditText was called here: choosing square with the key committed it.
    dialog.type("other");
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->currentText(), "square");
}

TEST(CheckBoxReadOnly, MouseCannotToggleButKeyboardCan) {
    auto* box = new CheckBox("Inverted");
    FieldDialog dialog(box);
    // On the indicator: the layout makes the box wider than its text.
    const QPoint indicator(8, box->height() / 2);
    // A control click while the box can still be changed: it shows that the point hits the
    // indicator. Without it, the unchanged state after setReadOnly could come from a click that
    // missed.
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
    EXPECT_TRUE(box->isChecked());
    box->setReadOnly(true);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
    EXPECT_TRUE(box->isChecked());
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->property("readOnly").toBool());
}

TEST(HyperLabelLink, EmptyLinkShowsPlainDisabledText) {
    HyperLabel label;
    label.setText("Trenvik Vesk");
    EXPECT_FALSE(label.isEnabled());
    EXPECT_EQ(label.text(), "Trenvik Vesk");
    EXPECT_EQ(label.toolTip(), "");
    // setLink comes after setText, so the markup has to be built from text already stored; text()
    // then returns the anchor and not the plain words.
    label.setLink("http://example.org/vesk");
    EXPECT_TRUE(label.isEnabled());
    EXPECT_EQ(label.text(), "<a href=\"http://example.org/vesk\">Trenvik Vesk</a>");
    EXPECT_EQ(label.toolTip(), "http://example.org/vesk");
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

// A shell script plays the browser and writes its argument count and first argument to a file, so
// the test sees exactly what a started program receives.
TEST(HyperLabelLink, ClickHandsTheLinkToTheBrowserAsOneArgument) {
    const std::filesystem::path directory = testing_support::testOutputDir() / "hyperlabel";
    std::filesystem::create_directories(directory);
    const QString browser = QString::fromStdString((directory / "browser.sh").string());
    const QString received = QString::fromStdString((directory / "received.txt").string());
    // A file left from an earlier run would end the wait below at once with old content.
    QFile::remove(received);
    {
        QFile script(browser);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The output goes to a .part file and is renamed when complete: the test waits for the
        // final name, so it cannot read a half-written result. arg() fills all three %1 places and
        // leaves %s alone.
        script.write(QString("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.part' && mv '%1.part' '%1'\n")
                         .arg(received)
                         .toUtf8());
    }
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    HyperLabel::setWebBrowser(browser);

    auto* label = new HyperLabel;
    label->setText("manual");
    const QString link = "http://example.org/a b/c;d?e=$(f)";
    label->setLink(link);
    FieldDialog dialog(label);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(received); }, 10000));
    QFile result(received);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // The 1 is the argument count. Split at the blank by a shell, the link would arrive as more
    // than one argument, and $(f) would be expanded.
    EXPECT_EQ(QString::fromUtf8(result.readAll()), "1|" + link);
    // The browser is set for the class, not for one label, so it would outlast this test.
    HyperLabel::setWebBrowser(QString());
}

TEST(ScaledLabelFit, TakesTheLargestPixelSizeAtWhichTheTextFits) {
    const QString text = "3.14159265358979";
    for (int width : {40, 90, 160, 400, 2000}) {
        SCOPED_TRACE(width);
        ScaledLabel label(text);
        label.resize(width, 40);
        label.show();
        const int chosen = label.font().pixelSize();
        // Measures with the label's own font at another pixel size: the chosen size must fit and
        // the next one must not.
        const auto fits = [&](int pixelSize) {
            QFont font = label.font();
            font.setPixelSize(pixelSize);
            const QFontMetrics metrics(font);
            return metrics.horizontalAdvance(text) <= width && metrics.height() <= 40;
        };
        EXPECT_LE(chosen, 32);
        EXPECT_GE(chosen, 1);
        // Size 1 is the floor and may still be too large for the text, so nothing is claimed
        // there; likewise 32 is the ceiling, and 33 is not tried.
        if (chosen > 1) {
            EXPECT_TRUE(fits(chosen));
        }
        if (chosen < 32) {
            EXPECT_FALSE(fits(chosen + 1));
        }
    }
}

TEST(ScaledLabelFit, RefitsWhenTextOrLimitsChange) {
    ScaledLabel label("8");
    label.resize(300, 100);
    label.show();
    EXPECT_EQ(label.font().pixelSize(), 32);
    label.setMaximumPixelSize(20);
    EXPECT_EQ(label.font().pixelSize(), 20);
    // 200 letters in 300 pixels leave 1.5 pixels per letter, far too few for size 20. The minimum
    // of 15 then wins over the fit.
    label.setText(QString(200, 'W'));
    EXPECT_LT(label.font().pixelSize(), 20);
    label.setMinimumPixelSize(15);
    EXPECT_EQ(label.font().pixelSize(), 15);
}

TEST(LineEditWithHelpMenu, ContextMenuEndsWithTheHelpAction) {
    QAction help("Help on this field");
    auto* edit = new LineEditWithHelp(&help);
    FieldDialog dialog(edit);
    // The menu's own actions die with it: note them while it is open.
    QList<QAction*> shown;
    bool separatorBeforeLast = false;
    // sendEvent does not return while the menu is open, so the check is queued first and fires
    // inside the menu's event loop. It has to close the menu, or the test would hang there.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = menu->actions();
            separatorBeforeLast = shown.size() >= 2 && shown.at(shown.size() - 2)->isSeparator();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    // Three at least: an action of the line edit, the separator and help. If no menu came up, the
    // list is empty and the test stops before last() reads it.
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.last(), &help);
    EXPECT_TRUE(separatorBeforeLast);
}

TEST(ProgressIndicator, AnimatesTwelveFramesOnlyWhileVisible) {
    Progress progress(nullptr, false, QString());
    EXPECT_EQ(progress.findChildren<QLabel*>().size(), 1);
    EXPECT_TRUE(progress.findChildren<QPushButton*>().isEmpty());
    auto* animation = progress.findChild<QLabel*>();
    auto* timer = progress.findChild<QTimer*>();
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_FALSE(timer->isActive());
    progress.show();
    EXPECT_TRUE(timer->isActive());

    std::vector<qint64> frames{animation->pixmap().cacheKey()};
    EXPECT_FALSE(animation->pixmap().isNull());
    // The slot is called by name, which steps the animation at once instead of waiting 100 ms a
    // frame. One key from before the loop and twelve from it make 13.
    for (int i = 0; i < 12; ++i) {
        QMetaObject::invokeMethod(&progress, "on_timer_timeout");
        frames.push_back(animation->pixmap().cacheKey());
    }
    // Twelve distinct frames, then frame 0 again.
    EXPECT_EQ(std::set<qint64>(frames.begin(), frames.end() - 1).size(), 12u);
    EXPECT_EQ(frames.front(), frames.back());

    // Built with a null title, the indicator has no title label, and a later setTitle does not add
    // one.
    progress.setTitle("Uploading");
    EXPECT_EQ(progress.findChildren<QLabel*>().size(), 1);
    progress.hide();
    EXPECT_FALSE(timer->isActive());
}

TEST(ProgressIndicator, CancelStopsTheAnimationAndSaysSo) {
    Progress progress(nullptr, true, "Building");
    progress.show();
    QSignalSpy cancelled(&progress, &Progress::cancel);
    auto* button = progress.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Cancel");
    EXPECT_EQ(button->width(), 80);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(cancelled.count(), 1);
    // hide() has not been called, so it is the click that stopped the timer.
    EXPECT_FALSE(progress.findChild<QTimer*>()->isActive());
    progress.setTitle("Linking");
    QStringList texts;
    for (auto* label : progress.findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains("Linking"));
}

} // namespace
