// The colour range finder's fields and swatches: rounding and limits of the
// fields, their signals and layout, the number and colours of the swatches.

#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <zeb/qt/colorrangefinder/ColorBox.h>
#include <zeb/qt/colorrangefinder/SpinBoxGroup.h>

namespace {

using zeb::core::IntVector;
using zeb::qt::colorrangefinder::ColorBox;
using zeb::qt::colorrangefinder::SpinBoxGroup;

// Renders at the box's icon size, so positions in the result are those of the drawn swatch. RGB32
// is also the format of the expected images, which lets the two be compared directly. The row has
// to exist, as item() returns null beyond the last one.
QImage swatchOf(const ColorBox& box, int row) {
    return box.item(row)->icon().pixmap(150, 130).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ColorRangeFields, HoldDegreesAndPercentsInTheirLimits) {
    SpinBoxGroup group(Qt::Horizontal);
    // QDoubleSpinBox does not derive from QSpinBox, so this search finds the two hue fields only
    // and the later one the four percent fields.
    const QList<QSpinBox*> hue = group.findChildren<QSpinBox*>();
    ASSERT_EQ(hue.size(), 2);
    for (const QSpinBox* field : hue) {
        EXPECT_EQ(field->maximum(), 360);
        EXPECT_EQ(field->singleStep(), 10);
        EXPECT_EQ(field->suffix(), QString::fromUtf8(" \xC2\xB0"));
    }
    const QList<QDoubleSpinBox*> percent = group.findChildren<QDoubleSpinBox*>();
    ASSERT_EQ(percent.size(), 4);
    for (const QDoubleSpinBox* field : percent) {
        EXPECT_EQ(field->maximum(), 100);
        EXPECT_EQ(field->decimals(), 1);
        EXPECT_EQ(field->suffix(), " %");
    }

    QSignalSpy valuesChanged(&group, &SpinBoxGroup::valuesChanged);
    // Hue is rounded to whole degrees, 10.5 to 11 and 20.49 to 20; percents to one decimal, 44.46
    // to 44.5; and 101 and -3 are held to 100 and 0. All six fields change, yet a single signal is
    // expected.
    group.setRanges(10.5, 20.49, 33.33, 44.46, 101, -3);
    EXPECT_EQ(valuesChanged.size(), 1);
    EXPECT_EQ(group.hueMin(), 11);
    EXPECT_EQ(group.hueMax(), 20);
    EXPECT_DOUBLE_EQ(group.satMin(), 33.3);
    EXPECT_DOUBLE_EQ(group.satMax(), 44.5);
    EXPECT_EQ(group.valMin(), 100);
    EXPECT_EQ(group.valMax(), 0);
    // The integer form cuts the decimals off instead of rounding: 44.5 becomes 44.
    EXPECT_EQ(group.ranges(), IntVector({11, 20, 33, 44, 100, 0}));
    // The values the fields hold already: nothing to tell.
    group.setRanges(11, 20, group.satMin(), group.satMax(), 100, 0);
    EXPECT_EQ(valuesChanged.size(), 1);
    // Hue beyond its limits and not a number at all stay inside them.
    group.setRanges(-0.4, 1e12, 0, 0, 0, 0);
    // -0.4 ends at 0, and 1e12, far beyond what a 32-bit int holds, ends at 360.
    EXPECT_EQ(group.hueMin(), 0);
    EXPECT_EQ(group.hueMax(), 360);
    group.setRanges(std::nan(""), 359.5, 0, 0, 0, 0);
    EXPECT_EQ(group.hueMin(), 0);
    EXPECT_EQ(group.hueMax(), 360);
}

TEST(ColorRangeFields, EveryEditTellsAndLeavingTellsTheEnd) {
    SpinBoxGroup group(Qt::Horizontal);
    group.show();
    // Key presses and focus need an active window, so the test waits for it before typing.
    QApplication::setActiveWindow(&group);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&group));
    // The second percent field is the upper saturation, as the last check confirms. value(1) gives
    // null when there is no such field, which the assertion then catches.
    QDoubleSpinBox* field = group.findChildren<QDoubleSpinBox*>().value(1);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QSignalSpy valuesChanged(&group, &SpinBoxGroup::valuesChanged);
    QSignalSpy editingFinished(&group, &SpinBoxGroup::editingFinished);
    // Selects the old text so that the first digit replaces it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "55");
    // The field passes through 5 and then 55, with one signal for each digit. Only Return ends the
    // edit.
    EXPECT_EQ(valuesChanged.size(), 2);
    EXPECT_EQ(editingFinished.size(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(editingFinished.size(), 1);
    EXPECT_EQ(group.satMax(), 55);
}

TEST(ColorRangeFields, GroupsLieSideBySideOrStacked) {
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SpinBoxGroup group(orientation);
        // Showing the group makes its layout place the boxes; before that their positions mean
        // nothing.
        group.show();
        const QList<QGroupBox*> boxes = group.findChildren<QGroupBox*>();
        ASSERT_EQ(boxes.size(), 3);
        for (int i = 1; i < 3; ++i) {
            if (orientation == Qt::Horizontal)
                EXPECT_GT(boxes[i]->x(), boxes[i - 1]->x());
            else
                EXPECT_GT(boxes[i]->y(), boxes[i - 1]->y());
        }
        // The first box sits at the very corner, so the group adds no margin of its own.
        EXPECT_EQ(boxes[0]->pos(), QPoint(0, 0));
    }
}

TEST(ColorRangeFields, TitlesFollowTheLanguage) {
    SpinBoxGroup group(Qt::Vertical);
    // The boxes are looked up once and read again after each switch, so the titles have to change
    // on the same widgets.
    const QList<QGroupBox*> boxes = group.findChildren<QGroupBox*>();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0]->title(), "Hue");
    EXPECT_EQ(boxes[1]->title(), "Saturation");
    EXPECT_EQ(boxes[2]->title(), "Value");
    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(boxes[0]->title(), "Farbton");
    EXPECT_EQ(boxes[1]->title(), "Sättigung");
    EXPECT_EQ(boxes[2]->title(), "Hellwert");
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(boxes[0]->title(), "Hue");
}

TEST(ColorRangeSwatches, ShowTheLowestMiddleAndHighestValue) {
    struct Case {
        IntVector range;
        QList<int> percents; // the value of each swatch
    };
    // The middle value is the truncated mean, (20 + 27) / 2 = 23, and equal values give one
    // swatch: for 50 and 51 the mean is 50 again, so two remain. Reversed values or saturations,
    // five numbers and numbers beyond the limits give no swatch at all.
    const std::vector<Case> cases = {
        {{120, 120, 100, 100, 50, 50}, {50}},
        {{120, 120, 100, 100, 50, 51}, {50, 51}},
        {{120, 120, 100, 100, 50, 52}, {50, 51, 52}},
        {{120, 120, 100, 100, 20, 27}, {20, 23, 27}},
        {{120, 120, 100, 100, 0, 100}, {0, 50, 100}},
        {{120, 120, 100, 100, 60, 50}, {}},
        {{120, 120, 60, 50, 0, 100}, {}},
        {{120, 120, 100, 100, 50}, {}},
        {{120, 400, 100, 100, 50, 50}, {}},
        {{120, 120, 100, 101, 50, 50}, {}},
    };
    ColorBox box;
    EXPECT_EQ(box.width(), 180);
    EXPECT_EQ(box.iconSize(), QSize(150, 130));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.range.begin(), c.range.end())));
        // One box serves all cases, so each update has to clear the swatches of the one before,
        // also when the new range is refused.
        box.updateColors(c.range);
        // Stops before the loop would index past the expected percents. A value of 50 is drawn as
        // green 50 * 255 / 100 = 127.
        ASSERT_EQ(box.count(), c.percents.size());
        // Full green at the swatch's value, in the middle of its square.
        for (int i = 0; i < box.count(); ++i)
            EXPECT_EQ(swatchOf(box, i).pixelColor(94, 67), QColor(0, c.percents[i] * 255 / 100, 0)) << i;
    }
}

TEST(ColorRangeSwatches, SpanTheHuesAndSaturationsOfTheRange) {
    struct Case {
        IntVector range;
        int width, height; // of the swatch before scaling
    };
    // Both ends count: 350 to 10 covers 21 degrees across zero, and saturations 0 to 100 make 101
    // rows. The two values are equal in each case, which leaves one swatch.
    const std::vector<Case> cases = {
        // Through red.
        {{350, 10, 100, 100, 100, 100}, 21, 1},
        {{0, 9, 0, 100, 80, 80}, 10, 101},
        {{200, 200, 40, 60, 80, 80}, 1, 21},
        {{200, 200, 40, 40, 80, 80}, 1, 1},
    };
    ColorBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.range.begin(), c.range.end())));
        box.updateColors(c.range);
        ASSERT_EQ(box.count(), 1);
        QImage expected(c.width, c.height, QImage::Format_RGB32);
        for (int row = 0; row < c.height; ++row) {
            for (int column = 0; column < c.width; ++column) {
                QColor color;
                // Hue grows to the right and wraps at 360, saturation grows downwards from its
                // minimum. Percents become 0 to 255 by truncation, 80 giving 204.
                color.setHsv((c.range[0] + column) % 360, (c.range[2] + row) * 255 / 100,
                             c.range[4] * 255 / 100);
                expected.setPixelColor(column, row, color);
            }
        }
        // Checks the expected picture itself: column 10 is (350 + 10) % 360 = 0, pure red.
        if (c.range[0] == 350) {
            EXPECT_EQ(expected.pixelColor(10, 0), QColor(Qt::red));
        }
        // The saturation labels at the left may reach into the square's first columns.
        const QImage square = swatchOf(box, 0).copy(54, 17, 90, 100);
        const QImage scaled = expected.scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(square, scaled.copy(10, 0, 90, 100));
        // The frame around the square is light grey.
        EXPECT_EQ(swatchOf(box, 0).pixelColor(145, 60), QColor(Qt::lightGray));
    }
}

TEST(ColorRangeSwatches, Screenshot) {
    ColorBox box;
    box.resize(180, 450);
    // The values 40, 70 and 100 give three swatches, and the hues run through zero.
    box.updateColors({340, 20, 30, 100, 40, 100});
    box.show();
    zeb_qt_testing::saveScreenshot(box, "colorrange_swatches");
}
