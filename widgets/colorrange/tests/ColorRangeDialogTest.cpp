// The colour range finder's dialog: a region dragged over the image gives the
// range that covers it, the clipboard round trip and the pastes it refuses,
// showing the result, disabling the modifiers, its texts and its picture.

#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <zeb/qt/colorrangefinder/ColorBox.h>
#include <zeb/qt/colorrangefinder/Dialog.h>
#include <zeb/qt/colorrangefinder/SpinBoxGroup.h>
#include <zeb/qt/gui/widgets/ImageView.h>

namespace {

using zeb::core::IntVector;
using zeb::core::Roi;
using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;
using RangeFinderDialog = zeb::qt::colorrangefinder::Dialog;
using zeb::qt::colorrangefinder::SpinBoxGroup;
using zeb::qt::gui::widgets::ImageView;

// Components are ints so that the arithmetic in the pixel functions needs no casts. hsvImage
// narrows them to bytes, so each has to lie in 0 to 255; a larger number would wrap, 256 becoming
// 0.
struct Hsv {
    int hue, saturation, value;
};

// An HSV image (every component 0 to 255) of pixels `pixelAt(x, y)`.
template <class PixelAt> Image hsvImage(int width, int height, PixelAt pixelAt) {
    Image image(ImageInfo(width, height, Format::HSV));
    for (int y = 0; y < height; ++y) {
        // Rows are found by step() and not by 3 * width, since a row may carry padding after its
        // last pixel. Counting on from the previous row would shift the picture wherever there is
        // padding.
        unsigned char* pixel = image.data() + y * image.step();
        for (int x = 0; x < width; ++x, pixel += 3) {
            const Hsv hsv = pixelAt(x, y);
            pixel[0] = static_cast<unsigned char>(hsv.hue);
            pixel[1] = static_cast<unsigned char>(hsv.saturation);
            pixel[2] = static_cast<unsigned char>(hsv.value);
        }
    }
    return image;
}

// Random pixels with hues drawn from [firstHue, firstHue + hueWidth) around the circle.
Image randomHsvImage(int firstHue, int hueWidth, unsigned seed) {
    // A fixed seed gives the same pixels on every run, because the standard fixes the sequence of
    // mt19937.
    std::mt19937 random(seed);
    return hsvImage(64, 48, [&](int, int) {
        // The braces evaluate the three draws from left to right, so hue, saturation and value
        // take them in a fixed order. With firstHue 246 and hueWidth 20 the largest sum is 265,
        // which wraps to hue 9. Saturation lies in 30 to 229 and value in 20 to 249. hueWidth must
        // be positive, as it is a divisor.
        return Hsv{(firstHue + static_cast<int>(random() % hueWidth)) % 256,
                   30 + static_cast<int>(random() % 200), 20 + static_cast<int>(random() % 230)};
    });
}

Image bgrImage(int width, int height, const QColor& color) {
    Image image(ImageInfo(width, height, Format::BGR));
    for (int y = 0; y < height; ++y) {
        unsigned char* pixel = image.data() + y * image.step();
        for (int x = 0; x < width; ++x, pixel += 3) {
            // The BGR format stores blue first, so the components go in reverse of the usual
            // order.
            pixel[0] = static_cast<unsigned char>(color.blue());
            pixel[1] = static_cast<unsigned char>(color.green());
            pixel[2] = static_cast<unsigned char>(color.red());
        }
    }
    return image;
}

// The shortest arc of the circle of 256 hues that holds every hue given: it
// begins after the widest gap between neighbouring hues.
std::pair<int, int> shortestHueArc(const std::set<int>& hues) {
    // Starting at -1 lets a gap of 0 count: a single hue is its own neighbour, and the arc then
    // begins and ends at it. An empty set returns {0, 0}. Of equally wide gaps the first one found
    // wins.
    int widestGap = -1, lowest = 0, highest = 0;
    for (auto it = hues.begin(); it != hues.end(); ++it) {
        const auto next = std::next(it) == hues.end() ? hues.begin() : std::next(it);
        // Adding 256 keeps the step from the last hue back to the first positive. For hues 0 to 5
        // and 250 to 255 the gap from 5 to 250 is 245, the widest, so the arc runs from 250
        // through 0 to 5.
        const int gap = (*next - *it + 256) % 256;
        if (gap > widestGap) {
            widestGap = gap;
            lowest = *next;
            highest = *it;
        }
    }
    return {lowest, highest};
}

// The range that covers the region's pixels, from the image's bytes.
IntVector expectedRange(const Image& image, const Roi& roi) {
    std::set<int> hues;
    // The limits start reversed, so the first pixel sets both ends. A region without pixels would
    // leave them reversed, which is why callers check the region's size first.
    int lowSaturation = 255, highSaturation = 0, lowValue = 255, highValue = 0;
    for (int y = roi.y; y < roi.y + roi.height; ++y) {
        for (int x = roi.x; x < roi.x + roi.width; ++x) {
            const unsigned char* pixel = image.constData() + y * image.step() + 3 * x;
            hues.insert(pixel[0]);
            lowSaturation = std::min<int>(lowSaturation, pixel[1]);
            highSaturation = std::max<int>(highSaturation, pixel[1]);
            lowValue = std::min<int>(lowValue, pixel[2]);
            highValue = std::max<int>(highValue, pixel[2]);
        }
    }
    const auto [lowHue, highHue] = shortestHueArc(hues);
    // Both ends round outwards so that the range never cuts off a pixel it was taken from. Hue 250
    // as the low end is 250 * 360 / 255 = 352.9 and becomes 352; hue 5 as the high end is 7.06 and
    // becomes (1800 + 254) / 255 = 8.
    const auto down = [](int sample, int full) { return sample * full / 255; };
    const auto up = [](int sample, int full) { return (sample * full + 254) / 255; };
    return {down(lowHue, 360),       up(highHue, 360),    down(lowSaturation, 100),
            up(highSaturation, 100), down(lowValue, 100), up(highValue, 100)};
}

// The references below are bound by object name from the finished dialog, so `dialog` has to stay
// the first member. Renaming one of these widgets makes findChild return null and breaks every
// test of the fixture.
struct ColorRangeDialog : zeb_qt_testing::SettingsTest {
    RangeFinderDialog dialog;
    ImageView& view = *dialog.findChild<ImageView*>("imageView");
    QCheckBox& showResult = *dialog.findChild<QCheckBox*>("showResult");
    QCheckBox& freezeImage = *dialog.findChild<QCheckBox*>("freezeImage");
    QPushButton& copy = *dialog.findChild<QPushButton*>("copy");
    QPushButton& paste = *dialog.findChild<QPushButton*>("paste");
    SpinBoxGroup& fields = *dialog.findChild<SpinBoxGroup*>("spinBoxGroup");

    // dragOver computes mouse positions from the picture as laid out, so the dialog gets a fixed
    // size and is on screen before a test begins. EXPECT is used because gtest's ASSERT macros
    // return from the function, which a constructor does not allow.
    ColorRangeDialog() {
        dialog.resize(760, 520);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Drags over the view between two points given as fractions of the shown
    // picture (beginning elsewhere than its top-left corner) and returns the
    // region the view reported.
    Roi dragOver(QPointF from, QPointF to) {
        // The fractions are scaled by width - 1 and height - 1, so that 1 falls on the last pixel
        // of the shown picture and not just outside it.
        const QRect shown = view.imageRect();
        const auto at = [&](QPointF fraction) {
            return QPoint(shown.left() + static_cast<int>(fraction.x() * (shown.width() - 1)),
                          shown.top() + static_cast<int>(fraction.y() * (shown.height() - 1)));
        };
        // QTest takes (0, 0) for the widget's centre: a drag ends there from
        // just beyond, where the view keeps it.
        const QPoint end = at(to).isNull() ? QPoint(-1, -1) : at(to);
        // The spy has to exist before the press to see all signals of the drag. Only the first one
        // is read; without any, the empty Roi is returned, which the tests of disabled selection
        // rely on.
        QSignalSpy roiChanged(&view, &ImageView::roiChanged);
        QTest::mousePress(&view, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(&view, end);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, end);
        return roiChanged.isEmpty() ? Roi() : roiChanged[0][0].value<Roi>();
    }

    // A click on the box's indicator.
    static void toggle(QCheckBox& box) {
        // Without a position QTest clicks the centre of the widget, which in a box stretched wider
        // than its text can lie outside the clickable part.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
    }

    // Goes through the application's clipboard and the real button, so the text takes the same
    // path as a user's paste. Whatever the clipboard held before is replaced.
    void pasteText(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::mouseClick(&paste, Qt::LeftButton);
    }
};

} // namespace

TEST_F(ColorRangeDialog, ARegionGivesTheSmallestRangeCoveringItsPixels) {
    struct Case {
        const char* title;
        Image image;
        QPointF from, to;
    };
    // The second case wraps: 246 + 19 gives hue 9, so its arc passes through 0. The last two drag
    // from the lower right to the upper left, so a region with swapped corners is covered as well.
    const std::vector<Case> cases = {
        {"hues from 10 to 99", randomHsvImage(10, 90, 1), {0.1, 0.2}, {0.7, 0.9}},
        {"hues around 0", randomHsvImage(246, 20, 2), {0.9, 0.9}, {0.3, 0.1}},
        {"the whole image", randomHsvImage(120, 60, 3), {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        dialog.setImage(c.image);
        // Created after setImage, so that only signals of the drag are counted.
        QSignalSpy valuesChanged(&dialog, &RangeFinderDialog::valuesChanged);
        const Roi roi = dragOver(c.from, c.to);
        // Stops here for an empty region, since expectedRange would then have no pixels to compute
        // from.
        ASSERT_GT(roi.width, 0);
        ASSERT_GT(roi.height, 0);
        // The expectation uses the region the view reported, not the fractions, so it does not
        // depend on how the picture is scaled or how positions are rounded to pixels.
        EXPECT_EQ(dialog.ranges(), expectedRange(c.image, roi));
        // One drag may change all six values but is announced once.
        EXPECT_EQ(valuesChanged.size(), 1);
        // The region is gone once taken.
        EXPECT_EQ(view.roi(), Roi());
    }
}

TEST_F(ColorRangeDialog, HuesAroundZeroGiveARangeThroughZero) {
    // The left ten columns hold hues 250 to 255, the right ten 0 to 5. Taking the plain minimum
    // and maximum would give the whole circle, 0 to 360, instead of the short arc across zero.
    dialog.setImage(hsvImage(20, 20, [](int x, int) { return Hsv{x < 10 ? 250 + x % 6 : x % 6, 255, 255}; }));
    dragOver({1, 1}, {0, 0});
    // 250 is 352.9 degrees, 5 is 7.1.
    EXPECT_EQ(dialog.ranges(), IntVector({352, 8, 100, 100, 100, 100}));
}

TEST_F(ColorRangeDialog, WhitePixelsGiveNoHueNoSaturationAndFullValue) {
    dialog.setImage(bgrImage(32, 24, Qt::white));
    // None of these values is among the expected ones, so each field has to be changed by the drag
    // for the test to pass.
    dialog.setRanges(10, 20, 30, 40, 50, 60);
    dragOver({0.2, 0.2}, {0.5, 0.5});
    EXPECT_EQ(dialog.ranges(), IntVector({0, 0, 0, 0, 100, 100}));
}

TEST_F(ColorRangeDialog, ARegionWithoutPixelsLeavesTheRange) {
    dialog.setImage(randomHsvImage(10, 90, 4));
    // Set before the spy is made, so that its own signal is not counted below.
    dialog.setRanges(10, 20, 30, 40, 50, 60);
    QSignalSpy valuesChanged(&dialog, &RangeFinderDialog::valuesChanged);
    // A click without a move: a band of no size.
    QSignalSpy roiChanged(&view, &ImageView::roiChanged);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.imageRect().center());
    // Guards the access to the first signal in the next check. The view does report the click, so
    // it is the dialog that has to ignore a region of width 0.
    ASSERT_EQ(roiChanged.size(), 1);
    EXPECT_EQ(roiChanged[0][0].value<Roi>().width, 0);
    EXPECT_EQ(dialog.ranges(), IntVector({10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(valuesChanged.size(), 0);
    EXPECT_EQ(view.roi(), Roi());
}

TEST_F(ColorRangeDialog, CopiedRangesPasteBackUnchanged) {
    QSignalSpy valuesChanged(&dialog, &RangeFinderDialog::valuesChanged);
    // A hue minimum above the maximum is a valid range through zero, here 350 to 10, and has to
    // survive the round trip unsorted.
    dialog.setRanges(350, 10, 20, 80, 0, 100);
    EXPECT_EQ(valuesChanged.size(), 1);
    QTest::mouseClick(&copy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "(350 10 20 80 0 100)");
    QTest::mouseClick(&paste, Qt::LeftButton);
    EXPECT_EQ(dialog.ranges(), IntVector({350, 10, 20, 80, 0, 100}));
    // The pasted values equal those already held, so the count stays at the one signal from
    // setRanges.
    EXPECT_EQ(valuesChanged.size(), 1);

    // A field between whole percents is copied truncated; pasting makes it whole.
    fields.setRanges(350, 10, 20, 80, 45.5, 100);
    // The fraction was set on the group itself because the dialog's ranges are integers and could
    // not show it.
    EXPECT_EQ(fields.valMin(), 45.5);
    QTest::mouseClick(&copy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "(350 10 20 80 45 100)");
    // Cleared so that the next count covers the paste alone, which changes 45.5 to 45.
    valuesChanged.clear();
    QTest::mouseClick(&paste, Qt::LeftButton);
    EXPECT_EQ(fields.valMin(), 45.0);
    EXPECT_EQ(valuesChanged.size(), 1);
}

TEST_F(ColorRangeDialog, APasteTakesExactlySixIntegersInParentheses) {
    struct Case {
        QString text;
        IntVector range; // empty: refused
    };
    // The accepted texts show how loose the reading is: blanks, tabs and line breaks may surround
    // the numbers, the closing parenthesis may be absent, and other text after the sixth integer
    // is ignored. A seventh integer is refused, though, as are commas, a sign without digits and a
    // number too large for a 32-bit int.
    const std::vector<Case> cases = {
        {"( 10 20 30 40 50 60 )", {10, 20, 30, 40, 50, 60}},
        {" \n(11\t21 31 41 51 61)", {11, 21, 31, 41, 51, 61}},
        {"(12 22 32 42 52 62", {12, 22, 32, 42, 52, 62}},
        {"(13 23 33 43 53 63) and more", {13, 23, 33, 43, 53, 63}},
        {"(14 24 34 44 54 64 x)", {14, 24, 34, 44, 54, 64}},
        // Reading stops at the point, after six integers.
        {"(15 25 35 45 55 6.5)", {15, 25, 35, 45, 55, 6}},
        // The fields keep values to their limits.
        {"(-5 400 -1 101 +7 100)", {0, 360, 0, 100, 7, 100}},
        {"(10 20 30 40 50)", {}},
        {"(10 20 30 40 50 x)", {}},
        {"(10 20 30 40 50 60 70)", {}},
        {"10 20 30 40 50 60", {}},
        {"[10 20 30 40 50 60]", {}},
        {"(10,20,30,40,50,60)", {}},
        {"(99999999999 20 30 40 50 60)", {}},
        {"(- 20 30 40 50 60)", {}},
        {"", {}},
        {"(", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Starts each case from a range that no accepted text yields, so an accepted paste has to
        // change it and signal once, and a refused one has to leave it whole.
        dialog.setRanges(1, 2, 3, 4, 5, 6);
        QSignalSpy valuesChanged(&dialog, &RangeFinderDialog::valuesChanged);
        pasteText(c.text);
        if (c.range.isEmpty()) {
            EXPECT_EQ(dialog.ranges(), IntVector({1, 2, 3, 4, 5, 6}));
            EXPECT_EQ(valuesChanged.size(), 0);
        } else {
            EXPECT_EQ(dialog.ranges(), c.range);
            EXPECT_EQ(valuesChanged.size(), 1);
        }
    }
}

TEST_F(ColorRangeDialog, OnlyARangeOfSixValuesIsSet) {
    // The two vectors after this one, of five and seven values, share no value with it, so even a
    // partly applied one would show.
    dialog.setRanges(IntVector{1, 2, 3, 4, 5, 6});
    dialog.setRanges(IntVector{7, 8, 9, 10, 11});
    dialog.setRanges(IntVector{7, 8, 9, 10, 11, 12, 13});
    EXPECT_EQ(dialog.ranges(), IntVector({1, 2, 3, 4, 5, 6}));
}

TEST_F(ColorRangeDialog, TheResultIsShownInsteadOfTheImageWithoutSelection) {
    const Image first = randomHsvImage(0, 40, 5);
    const Image second = randomHsvImage(0, 40, 6);
    const Image result = bgrImage(64, 48, Qt::white);
    dialog.setImage(first);
    dialog.setResultImage(result);
    // Comparing data addresses tells which image is shown without looking at pixels. It works as
    // long as copies of an Image share one buffer.
    EXPECT_EQ(view.image().constData(), first.constData());
    EXPECT_TRUE(view.isRoiSelectionEnabled());

    toggle(showResult);
    // Makes sure that the click hit the indicator, as the checks after it mean nothing otherwise.
    ASSERT_TRUE(showResult.isChecked());
    EXPECT_EQ(view.image().constData(), result.constData());
    EXPECT_FALSE(view.isRoiSelectionEnabled());
    // New images are kept, not shown.
    dialog.setImage(second);
    EXPECT_EQ(view.image().constData(), result.constData());
    EXPECT_EQ(dragOver({1, 1}, {0, 0}), Roi());

    toggle(showResult);
    // The view returns to the newest image, `second`, and not to the one shown before the switch.
    EXPECT_EQ(view.image().constData(), second.constData());
    EXPECT_TRUE(view.isRoiSelectionEnabled());
}

TEST_F(ColorRangeDialog, AFrozenViewKeepsItsImage) {
    const Image first = randomHsvImage(0, 40, 7);
    // The image has to arrive before the freeze, since a frozen view keeps what it has.
    dialog.setImage(first);
    toggle(freezeImage);
    EXPECT_TRUE(view.isFreezeImage());
    dialog.setImage(randomHsvImage(0, 40, 8));
    EXPECT_EQ(view.image().constData(), first.constData());
    toggle(freezeImage);
    EXPECT_FALSE(view.isFreezeImage());
}

TEST_F(ColorRangeDialog, DisabledModifiersLeaveOnlyCopying) {
    dialog.setImage(randomHsvImage(0, 40, 9));
    dialog.setRanges(1, 2, 3, 4, 5, 6);
    dialog.setRangeModifiersEnabled(false);
    EXPECT_FALSE(fields.isEnabled());
    EXPECT_FALSE(paste.isEnabled());
    EXPECT_TRUE(copy.isEnabled());
    EXPECT_FALSE(view.isRoiSelectionEnabled());
    // Showing the result and going back does not open a way to change the range.
    toggle(showResult);
    toggle(showResult);
    EXPECT_FALSE(view.isRoiSelectionEnabled());
    EXPECT_EQ(dragOver({1, 1}, {0, 0}), Roi());
    EXPECT_EQ(dialog.ranges(), IntVector({1, 2, 3, 4, 5, 6}));

    // Nor is a region selected on the result once modifiers are back.
    toggle(showResult);
    // Selecting needs two things at once: modifiers enabled and the image, not the result, on
    // view. Enabling the modifiers alone is therefore not enough here; the toggle that follows
    // supplies the second.
    dialog.setRangeModifiersEnabled(true);
    EXPECT_FALSE(view.isRoiSelectionEnabled());
    toggle(showResult);
    EXPECT_TRUE(view.isRoiSelectionEnabled());
    EXPECT_TRUE(fields.isEnabled());
    EXPECT_TRUE(paste.isEnabled());
}

TEST_F(ColorRangeDialog, ViewColourConversionIsTheViewsSwitch) {
    EXPECT_TRUE(dialog.isViewColorConversionEnabled());
    // Set through the dialog, then read from both the view and the dialog, which shows that they
    // share one state.
    dialog.setViewColorConversionEnabled(false);
    EXPECT_FALSE(view.isColorConversionEnabled());
    EXPECT_FALSE(dialog.isViewColorConversionEnabled());
}

TEST_F(ColorRangeDialog, TextsFollowTheLanguage) {
    EXPECT_EQ(showResult.text(), "Show result");
    EXPECT_EQ(freezeImage.text(), "Freeze image");
    EXPECT_EQ(copy.toolTip(), "Copy values to clipboard");
    EXPECT_EQ(paste.toolTip(), "Paste values from clipboard");
    // The dialog is already open, so its existing widgets have to take the new texts without being
    // rebuilt.
    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(showResult.text(), "Ergebnis anzeigen");
    EXPECT_EQ(freezeImage.text(), "Bild einfrieren");
    EXPECT_EQ(copy.toolTip(), "Werte in die Zwischenablage kopieren");
    EXPECT_EQ(paste.toolTip(), "Werte aus der Zwischenablage einfügen");
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(showResult.text(), "Show result");
}

TEST_F(ColorRangeDialog, Screenshot) {
    // A disc of radius 30 around (100, 60) with hues 5 to 12 stands on a background of hue 150.
    // The modulo and division terms vary the components while keeping them below 256: the disc's
    // value, for example, runs from 150 to 229.
    dialog.setImage(hsvImage(160, 120, [](int x, int y) {
        const bool ball = (x - 100) * (x - 100) + (y - 60) * (y - 60) < 30 * 30;
        return ball ? Hsv{5 + (x + y) % 8, 200 + x % 40, 150 + y % 80} : Hsv{150, 40 + y / 4, 90 + x / 3};
    }));
    // In image pixels the drag runs from about (88, 42) to (112, 72), wholly inside the disc, so
    // the range shown in the picture is that of the disc alone.
    dragOver({0.55, 0.35}, {0.7, 0.6});
    zeb_qt_testing::saveScreenshot(dialog, "colorrange_dialog");
}
