// Renders the value widgets as a dialog shows them, into the build tree for
// a person to look at (screenshots/zeb_qt/value_widgets.png, balloon_*.png).

#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>
#include <zeb/qt/gui/widgets/BalloonToolTip.h>
#include <zeb/qt/gui/widgets/CheckBox.h>
#include <zeb/qt/gui/widgets/ComboBox.h>
#include <zeb/qt/gui/widgets/DoubleSpinBox.h>
#include <zeb/qt/gui/widgets/HexSpinBox.h>
#include <zeb/qt/gui/widgets/HyperLabel.h>
#include <zeb/qt/gui/widgets/LabeledComboBox.h>
#include <zeb/qt/gui/widgets/LabeledDoubleSpinBox.h>
#include <zeb/qt/gui/widgets/LabeledHexSpinBox.h>
#include <zeb/qt/gui/widgets/LabeledLineEdit.h>
#include <zeb/qt/gui/widgets/LabeledSpinBox.h>
#include <zeb/qt/gui/widgets/LineEditWithHelp.h>
#include <zeb/qt/gui/widgets/Progress.h>
#include <zeb/qt/gui/widgets/ScaledLabel.h>
#include <zeb/qt/gui/widgets/SpinBox.h>

namespace {

using zeb_qt_testing::saveScreenshot;
using namespace zeb::qt::gui::widgets;

// Builds one panel with the plain widgets on the left and the labelled ones on the right, types
// into one field without committing, then saves a picture. Two pixels are compared as well, so the
// background colours of the modified and highlighted states are checked without a person.
TEST(WidgetPanel, RendersTheValueWidgets) {
    // Lives on the stack and owns the widgets created below once they are in its layouts, so none
    // of them is deleted by hand.
    QWidget panel;
    panel.setWindowTitle("Value widgets");
    auto* columns = new QHBoxLayout(&panel);

    auto* values = new QGroupBox("Value fields");
    auto* form = new QFormLayout(values);
    auto* committed = new SpinBox;
    committed->setRange(1, 16);
    committed->directSetValue(4);
    form->addRow("Spin box:", committed);
    // Starts at 250 and is typed over near the end of the test, after the window has become
    // active.
    auto* typed = new SpinBox;
    typed->setRange(0, 1000);
    typed->setSuffix(" ms");
    typed->directSetValue(250);
    form->addRow("Typed, not committed:", typed);
    auto* hex = new HexSpinBox;
    hex->setRange(0, 2147483647);
    hex->setTextWidth(8);
    hex->setPrefix("0x");
    // 134217728 is 0x08000000, the same value that the labelled hex box in the other column gets,
    // so the two can be compared in the picture.
    hex->setValue(134217728);
    form->addRow("Hex spin box:", hex);
    auto* large = new DoubleSpinBox;
    // Widened before the value is set, so that 1e20 lies inside the range.
    large->useMaximumRange();
    large->directSetValue(1e20);
    form->addRow("Double spin box:", large);
    auto* fixed = new DoubleSpinBox;
    fixed->setRange(0, 10);
    fixed->setDecimals(3);
    fixed->setForceNonScientific(true);
    fixed->directSetValue(0.01);
    form->addRow("Time slice [s]:", fixed);
    auto* highlighted = new DoubleSpinBox;
    // A third has no finite decimal form, so the field has to show a rounded number.
    highlighted->directSetValue(1.0 / 3);
    highlighted->setDisplayStyle(Widget::Highlighted);
    form->addRow("Highlighted:", highlighted);
    auto* combo = new ComboBox;
    // Must come before setEditText(), which needs the line edit of an editable combo box.
    combo->setEditable(true);
    combo->addItems({"sine", "square", "saw tooth"});
    combo->setEditText("sine");
    form->addRow("Combo box:", combo);
    auto* readOnly = new CheckBox("Read-only check box");
    readOnly->setChecked(true);
    readOnly->setReadOnly(true);
    form->addRow(readOnly);
    form->addRow("Help line edit:", new LineEditWithHelp);
    columns->addWidget(values);

    auto* others = new QGroupBox("Labelled and small widgets");
    auto* stack = new QVBoxLayout(others);
    auto* channels = new LabeledSpinBox("Number of channels");
    channels->spinbox()->setRange(1, 16);
    channels->setValue(4);
    stack->addWidget(channels);
    auto* address = new LabeledHexSpinBox("Start address");
    // The range goes before the value, because a Qt spin box cuts a value to the range it has at
    // that moment.
    address->setRange(0, 2147483647);
    address->setTextWidth(8);
    address->setUpperCase(true);
    address->setPrefix("0x");
    address->setValue(0x08000000);
    stack->addWidget(address);
    auto* gain = new LabeledDoubleSpinBox("Gain");
    gain->setValue(2.5);
    stack->addWidget(gain);
    auto* name = new LabeledLineEdit("Name");
    name->setText("Scope");
    stack->addWidget(name);
    auto* mode = new LabeledComboBox("Mode");
    mode->addItems({"Free running", "Rising edge"});
    stack->addWidget(mode);
    auto* disabled = new LabeledSpinBox("Disabled");
    // Greys the caption together with the field, as the labelled widget passes the state to both.
    disabled->setDisabled(true);
    stack->addWidget(disabled);
    auto* link = new HyperLabel;
    link->setText("Trenvik Vesk on the web");
    link->setLink("http://example.org/vesk");
    stack->addWidget(link);
    auto* scaled = new ScaledLabel("3.14159");
    scaled->setMinimumSize(200, 40);
    stack->addWidget(scaled);
    stack->addWidget(new Progress(nullptr, true, "Uploading"));
    columns->addWidget(others);

    panel.show();
    QApplication::setActiveWindow(&panel);
    // Key events need an active window with a focused field; if the window manager never activates
    // the panel, the test stops here instead of failing later on a colour.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    typed->setFocus();
    // Selects the 250 so that "300" replaces it. No Return follows and the focus stays, which
    // leaves the text uncommitted for the picture.
    QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(typed, "300");

    // The pixel checks read this image, taken in the same state as the saved picture.
    const QImage shot = panel.grab().toImage();
    saveScreenshot(panel, "value_widgets");
    // The typed field shows its uncommitted text on the modified colour.
    const QPoint inTyped = typed->mapTo(&panel, QPoint(4, typed->height() / 2));
    // Widget coordinates are logical while the image is in device pixels: at a ratio of 2, the
    // point (10, 20) is read at (20, 40). The sample lies 4 pixels inside the left edge at half
    // height, to meet background and not text.
    EXPECT_EQ(shot.pixelColor(inTyped * shot.devicePixelRatio()), QColor(224, 224, 255));
    const QPoint inHighlighted = highlighted->mapTo(&panel, QPoint(4, highlighted->height() / 2));
    // The colour belongs to the Highlighted display style set above, so a change of that style's
    // colour has to be repeated here.
    EXPECT_EQ(shot.pixelColor(inHighlighted * shot.devicePixelRatio()), QColor(128, 255, 128));
}

// Draws two balloons that differ in message type and in orientation, one picture each. The loop
// compares no pixels itself; the pictures are for looking at.
TEST(WidgetPanel, RendersBalloons) {
    QWidget parent;
    parent.setGeometry(100, 100, 600, 400);
    parent.show();
    // Being exposed is enough here, as no keys are sent and the parent need not be active.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const struct {
        const char* name;
        BalloonToolTip::MessageType type;
        BalloonToolTip::Orientation orientation;
    } balloons[] = {{"balloon_information", BalloonToolTip::Information, BalloonToolTip::TopLeft},
                    {"balloon_critical", BalloonToolTip::Critical, BalloonToolTip::BottomRight}};
    for (const auto& b : balloons) {
        // The point (400, 300) falls inside the parent whether it is read in screen or in window
        // coordinates.
        BalloonToolTip balloon(&parent, "Upload failed",
                               "The board did not answer. Check the USB cable and retry.", QPoint(400, 300),
                               b.type, b.orientation, BalloonToolTip::TowardsCenter);
        // The balloon is a local variable, so Qt must not delete it when it closes; the end of
        // each pass destroys it.
        balloon.setAttribute(Qt::WA_DeleteOnClose, false);
        balloon.setAutoHide(false);
        balloon.show();
        saveScreenshot(balloon, b.name);
    }
}

} // namespace
