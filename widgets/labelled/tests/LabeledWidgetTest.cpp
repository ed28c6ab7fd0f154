// Labelled widgets: the caption with its separator, enabling both parts, the
// layout, and the inner widget's signals and property seen from outside.

#include "zeb_qt_testing/FieldDialog.h"

#include <QLabel>
#include <QMetaProperty>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <zeb/qt/gui/widgets/LabeledComboBox.h>
#include <zeb/qt/gui/widgets/LabeledDoubleSpinBox.h>
#include <zeb/qt/gui/widgets/LabeledHexSpinBox.h>
#include <zeb/qt/gui/widgets/LabeledLineEdit.h>
#include <zeb/qt/gui/widgets/LabeledSpinBox.h>

namespace {

using zeb_qt_testing::FieldDialog;
using namespace zeb::qt::gui::widgets;

// Caption and separator are separate: "Gain" shows as "Gain:" by default and as "Gain =" after the
// change, while labelText() stays "Gain" throughout.
TEST(LabeledWidgetCaption, ShowsCaptionAndSeparator) {
    LabeledSpinBox captioned("Gain");
    EXPECT_EQ(captioned.label()->text(), "Gain:");
    captioned.setSeparator(" =");
    EXPECT_EQ(captioned.label()->text(), "Gain =");
    EXPECT_EQ(captioned.labelText(), "Gain");

    LabeledSpinBox plain;
    // Without a caption the label stays empty instead of showing a lone separator; the separator
    // appears with the first setLabelText().
    EXPECT_EQ(plain.label()->text(), "");
    plain.setLabelText("Number of channels");
    EXPECT_EQ(plain.label()->text(), "Number of channels:");
    EXPECT_EQ(plain.labelText(), "Number of channels");
}

// Looks at the two children, since the calls on the pair must reach both of them.
TEST(LabeledWidgetCaption, EnablingAppliesToCaptionAndField) {
    LabeledLineEdit edit("Name");
    edit.setDisabled(true);
    EXPECT_FALSE(edit.label()->isEnabled());
    EXPECT_FALSE(edit.widget()->isEnabled());
    edit.setEnabled(true);
    EXPECT_TRUE(edit.label()->isEnabled());
    EXPECT_TRUE(edit.widget()->isEnabled());
}

TEST(LabeledWidgetLayout, FieldTakesTheExtraWidth) {
    LabeledDoubleSpinBox box("Time slice");
    // 600 pixels is meant to be well beyond what the pair needs, so that there is spare width to
    // hand out.
    box.resize(600, box.sizeHint().height());
    box.show();
    // The caption keeps its preferred width and starts at the left edge, which also shows that the
    // layout has no margin.
    EXPECT_EQ(box.label()->width(), box.label()->sizeHint().width());
    EXPECT_EQ(box.label()->x(), 0);
    // QRect::right() is left + width - 1, so in a box 600 wide the field has to end at 599.
    EXPECT_EQ(box.widget()->geometry().right(), box.width() - 1);
    EXPECT_GT(box.widget()->width(), box.label()->width());
}

// One row of the property test: the factory returns a new widget that the caller owns, and the
// value must differ from the one the widget starts with, or no change would be signalled.
struct PropertyCase {
    const char* name;
    std::function<AbstractLabeledWidget*()> make;
    const char* property;
    QVariant value;
};

// Goes through the meta-object instead of the C++ setters, so it tests the Q_PROPERTY declarations
// themselves: name, read, write and notify. A new labelled widget is covered by adding a row.
TEST(LabeledWidgetProperty, WritesTheInnerWidgetAndNotifies) {
    const std::vector<PropertyCase> cases = {
        {"spin box", [] { return new LabeledSpinBox("n"); }, "value", 42},
        {"hex spin box", [] { return new LabeledHexSpinBox("address"); }, "value", 200},
        {"double spin box", [] { return new LabeledDoubleSpinBox("x"); }, "value", 2.5},
        {"line edit", [] { return new LabeledLineEdit("name"); }, "text", QString("scope")},
        {"combo box",
         [] {
             // The items have to be there before the write, as index 2 exists only with three of
             // them.
             auto* combo = new LabeledComboBox("mode");
             combo->addItems({"off", "on", "auto"});
             return combo;
         },
         "currentIndex", 2},
    };
    for (const PropertyCase& c : cases) {
        // Names the row in a failure message, since the rows share the same checks.
        SCOPED_TRACE(c.name);
        std::unique_ptr<AbstractLabeledWidget> widget(c.make());
        const QMetaObject* meta = widget->metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty(c.property));
        ASSERT_TRUE(property.isValid());
        ASSERT_TRUE(property.hasNotifySignal());
        // Attached after the widget is built, so signals from filling the combo box are not
        // counted.
        QSignalSpy notified(widget.get(), property.notifySignal());
        EXPECT_TRUE(widget->setProperty(c.property, c.value));
        EXPECT_EQ(widget->property(c.property), c.value);
        // The inner widget holds it.
        EXPECT_EQ(widget->widget()->property(c.property), c.value);
        // One write gives one notification, and its first argument is the new value, which ties
        // the notify signal to the overload of the property's type.
        EXPECT_EQ(notified.count(), 1);
        EXPECT_EQ(notified.at(0).at(0), c.value);
    }
}

// Drives the inner spin box with real key events and listens on the outer widget, so the whole
// relay from keyboard to labelled signal is exercised.
TEST(LabeledSpinBoxSignals, TypedValueArrivesAsValueTextAndEditingFinished) {
    auto* box = new LabeledSpinBox("Number of channels");
    box->spinbox()->setRange(1, 16);
    FieldDialog dialog(box);
    QSpinBox* field = box->spinbox();
    const auto type = [field](const QString& text) {
        field->setFocus();
        // Selects the present text, so that the digits typed next replace it instead of being
        // added to it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    };
    QSignalSpy value(box, qOverload<int>(&LabeledSpinBox::valueChanged));
    QSignalSpy text(box, qOverload<const QString&>(&LabeledSpinBox::valueChanged));
    QSignalSpy finished(box, &LabeledSpinBox::editingFinished);
    type("12");
    QTest::keyClick(field, Qt::Key_Return);
    // With Qt's default keyboard tracking, values can arrive during typing, so the last signal is
    // checked and not the number of them.
    ASSERT_FALSE(value.isEmpty());
    EXPECT_EQ(value.last().at(0).toInt(), 12);
    EXPECT_EQ(text.last().at(0).toString(), "12");
    // Return ends the editing once, while the focus stays in the field.
    EXPECT_EQ(finished.count(), 1);
    type("3");
    // No Return this time: leaving the field has to finish the editing too, which takes the count
    // from 1 to 2.
    dialog.leave();
    EXPECT_EQ(box->value(), 3);
    EXPECT_EQ(finished.count(), 2);
}

TEST(LabeledComboBoxSignals, IndexChangeCarriesIndexAndItemText) {
    LabeledComboBox combo("mode");
    combo.addItem("off", 10);
    combo.addItem("on", 20);
    // The spies come after the items, because the first item added to an empty combo box already
    // moves the index from -1 to 0.
    QSignalSpy index(&combo, qOverload<int>(&LabeledComboBox::currentIndexChanged));
    QSignalSpy text(&combo, qOverload<const QString&>(&LabeledComboBox::currentIndexChanged));
    combo.setCurrentIndex(1);
    ASSERT_EQ(index.count(), 1);
    EXPECT_EQ(index.at(0).at(0).toInt(), 1);
    ASSERT_EQ(text.count(), 1);
    EXPECT_EQ(text.at(0).at(0).toString(), "on");
    // The data belongs to the row and is not its index: row 1 holds 20, and looking up 10 leads
    // back to row 0.
    EXPECT_EQ(combo.currentItemData(), QVariant(20));
    EXPECT_EQ(combo.findData(10), 0);
}

} // namespace
