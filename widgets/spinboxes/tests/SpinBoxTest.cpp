// The integer and hexadecimal spin boxes: bounds from doubles, prefixes and
// suffixes around the number, and hexadecimal text.

#include "zeb_qt_testing/FieldDialog.h"
#include "zeb_qt_testing/SignalLog.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <zeb/qt/gui/widgets/HexSpinBox.h>
#include <zeb/qt/gui/widgets/SpinBox.h>

namespace {

using zeb::qt::gui::widgets::HexSpinBox;
using zeb::qt::gui::widgets::SpinBox;
using zeb_qt_testing::FieldDialog;

constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

struct BoundCase {
    bool minimum;
    double bound;
    int expected;
};

// A bound as a C cast would take it, after clamping to the int range.
int truncatedBound(double bound) {
    return static_cast<int>(std::clamp(std::trunc(bound), double(intMin), double(intMax)));
}

TEST(SpinBoxRange, DoubleBoundsAreTruncatedAndClampedToInt) {
    const std::vector<BoundCase> cases = {
        {true, 3e9, intMax},    {false, 3e9, intMax},
        {true, -3e9, intMin},   {false, 4294967295.0, intMax},
        {true, -1.5, -1},       {false, 2.9, 2},
        {false, -2.9, -2},      {true, -2147483648.0, intMin},
        {false, 1e300, intMax}, {true, -std::numeric_limits<double>::infinity(), intMin},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.minimum ? "minimum " : "maximum ") << c.bound);
        SpinBox box;
        box.setRange(-100, 100);
        if (c.minimum) {
            box.setMinimum(c.bound);
            EXPECT_EQ(box.minimum(), c.expected);
        } else {
            box.setMaximum(c.bound);
            EXPECT_EQ(box.maximum(), c.expected);
        }
        EXPECT_EQ(c.expected, truncatedBound(c.bound));
    }
}

TEST(SpinBoxRange, NotANumberNamesNoBound) {
    SpinBox box;
    box.setRange(-100, 100);
    box.setMinimum(std::nan(""));
    box.setMaximum(std::nan(""));
    EXPECT_EQ(box.minimum(), -100);
    EXPECT_EQ(box.maximum(), 100);
}

TEST(SpinBoxAffixes, LeavingAnUnchangedFieldKeepsItsValue) {
    // Prefix and suffix are no part of the number: read with them, the text of
    // an unchanged field would count as 0 and leaving it would store 0.
    auto* box = new SpinBox;
    box->setRange(0, 1000);
    box->setPrefix("t=");
    box->setSuffix(" ms");
    box->directSetValue(250);
    FieldDialog dialog(box);
    QSignalSpy edited(box, qOverload<void*>(&SpinBox::editingFinished));
    QSignalSpy lost(box, &SpinBox::lostFocus);
    dialog.leave();
    EXPECT_EQ(box->value(), 250);
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(lost.count(), 1);

    dialog.type("t=12 ms");
    dialog.leave();
    EXPECT_EQ(box->value(), 12);
    EXPECT_EQ(edited.count(), 1);
}

TEST(SpinBoxSignals, TextSignalCarriesTheShownText) {
    int tag = 0;
    SpinBox box(&tag);
    box.setRange(0, 100);
    QSignalSpy text(&box, qOverload<const QString&, void*>(&SpinBox::valueChanged));
    box.setSuffix(" V");
    box.setValue(42);
    ASSERT_EQ(text.count(), 1);
    EXPECT_EQ(text.at(0).at(0).toString(), "42 V");
    EXPECT_EQ(text.at(0).at(1).value<void*>(), &tag);
}

struct HexTextCase {
    int textWidth;
    bool upperCase;
    QString prefix;
    int value;
    QString expected;
};

TEST(HexSpinBoxText, ShowsPaddedHexadecimal) {
    const std::vector<HexTextCase> cases = {
        {8, false, "0x", 134217728, "0x08000000"},
        {2, true, "", 255, "FF"},
        {2, false, "", 255, "ff"},
        {2, false, "", 10, "0a"},
        {4, true, "$", 0xBEEF, "$BEEF"},
        {2, false, "", 0x12345, "12345"},
    };
    for (const HexTextCase& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        HexSpinBox box;
        box.setRange(0, intMax);
        box.setTextWidth(c.textWidth);
        box.setUpperCase(c.upperCase);
        box.setPrefix(c.prefix);
        box.setValue(c.value);
        EXPECT_EQ(box.text(), c.expected);
        // The same text the C library writes.
        QString reference = QString::asprintf(c.upperCase ? "%0*X" : "%0*x", c.textWidth, c.value);
        EXPECT_EQ(box.text(), c.prefix + reference);
    }
}

struct HexReadCase {
    QString text;
    QValidator::State state;
    int value;
};

TEST(HexSpinBoxText, ReadsOneToEightDigitsAfterThePrefix) {
    const std::vector<HexReadCase> cases = {
        {"0x1f", QValidator::Acceptable, 0x1f},
        {"0x7FFFFFFF", QValidator::Acceptable, intMax},
        // Beyond the int range the text reads as 0.
        {"0x80000000", QValidator::Acceptable, 0},
        {"0x", QValidator::Intermediate, 5},
        {"0xg", QValidator::Invalid, 5},
        {"0x123456789", QValidator::Invalid, 5},
        {"0X1f", QValidator::Invalid, 5},
    };
    for (const HexReadCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        HexSpinBox box;
        box.setRange(0, intMax);
        box.setPrefix("0x");
        box.setValue(5);
        QString text = c.text;
        int pos = 0;
        EXPECT_EQ(box.validate(text, pos), c.state);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(box.valueFromText(c.text), c.value);
    }
}

TEST(HexSpinBoxTyping, RefusesWhatIsNoHexDigitAndTakesTypedDigitsOnReturn) {
    auto* box = new HexSpinBox;
    box->setRange(0, intMax);
    box->setTextWidth(8);
    box->setPrefix("0x");
    box->setValue(134217728);
    FieldDialog dialog(box);
    EXPECT_EQ(box->text(), "0x08000000");
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_G);
    EXPECT_EQ(box->text(), "0x08000000");
    dialog.type("1f");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->value(), 31);
    EXPECT_EQ(box->text(), "0x0000001f");
    EXPECT_EQ(box->font().family(), "Courier");
}

} // namespace
