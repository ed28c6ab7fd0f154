/*
 * Checks how a scope view presents itself: its starting state, its channel buttons, the dragging
 * of its markers and the picture it draws. Setters are expected to show up in tooltips, colours
 * and button states, while mouse drags must change the channel and also send signals. The drawing
 * tests feed samples through addPoint and read pixels of the view's pixmap, so they depend on the
 * plot's position inside the widget. The last test draws the same samples itself and compares the
 * two pictures column by column.
 */
#include "zeb/qt/scope/View.h"
#include "zeb_qt_testing/Application.h"

#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace zeb::qt::scope;

namespace {

// The defaults are fixed here, among them 100 per horizontal and 1 per vertical division. Sixteen
// buttons exist from the start although four channels are shown.
TEST(ScopeView, StartsWithFourNamedChannelsInTheirDefaultColours) {
    View view;
    EXPECT_EQ(view.numChannels(), 4);
    EXPECT_EQ(view.minimumSize(), QSize(320, 240));
    EXPECT_EQ(view.currentChannel(), 0);
    const auto buttons = view.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 16);
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_EQ(buttons[5]->pos(), QPoint(0, 102));
    EXPECT_EQ(buttons[2]->toolTip(), QStringLiteral("Channel 3 100/XDiv  1/YDiv"));
    EXPECT_EQ(view.channel(15).name, QStringLiteral("Channel 16"));
    EXPECT_EQ(view.channel(6).color, QColor(Qt::darkRed));
    EXPECT_EQ(view.channel(6).icon.toImage().pixelColor(5, 5), QColor(Qt::darkRed));
    EXPECT_EQ(view.defaultColor()[12], QColor(Qt::white));
}

TEST(ScopeView, SettersAreReflectedInTheButtonsWithoutSignals) {
    View view;
    QSignalSpy offset(&view, &View::yOffsetChanged);
    QSignalSpy scale(&view, &View::yscaleChanged);
    view.setYOffset(1, 3.0);
    // Setting the scale puts the offset back to 0, which is why the 3.0 set just before is gone
    // below. The order of these two calls matters.
    view.setYScale(1, 0.25);
    view.setXScale(1, 1234567.0);
    view.setColor(1, std::uint32_t{0x123456});
    EXPECT_EQ(view.channel(1).yOffset, 0.0);
    EXPECT_EQ(view.channel(1).color, QColor(0x12, 0x34, 0x56));
    // Numbers in the tooltip have six significant digits, so 1234567 turns into 1.23457e+06.
    EXPECT_EQ(view.findChildren<QPushButton*>()[1]->toolTip(),
              QStringLiteral("Channel 2 1.23457e+06/XDiv  0.25/YDiv"));
    EXPECT_EQ(offset.size() + scale.size(), 0);
    // Disabling the current channel leaves none selected; the selection does not move on to
    // another enabled channel.
    view.setChannelEnabled(0, false);
    EXPECT_EQ(view.currentChannel(), -1);
    EXPECT_FALSE(view.findChildren<QPushButton*>()[0]->isEnabled());
    EXPECT_FALSE(view.findChildren<QPushButton*>()[0]->isChecked());
}

TEST(ScopeView, ClickingAChannelButtonSelectsTheChannel) {
    View view;
    QTest::mouseClick(view.findChildren<QPushButton*>()[2], Qt::LeftButton);
    EXPECT_EQ(view.currentChannel(), 2);
}

// A plot 300 pixels high at 1.5 values per division: 20 pixels per value.
class ScopeDrag : public ::testing::Test {
protected:
    ScopeDrag() {
        view.resize(400, 314);
        view.setYScale(0, 1.5);
        view.setTrigger(0, RisingEdge);
        view.setTriggerPosition(0, 2.0);
    }

    // Points are in the view's coordinates, where y grows downwards. The single move goes straight
    // to the end point, so a successful drag gives one signal.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
    }

    View view;
};

TEST_F(ScopeDrag, DraggingTheOffsetMarkerUpRaisesTheOffset) {
    // The other numbers in these tests rest on this scale: ten divisions of 1.5 make 15 values
    // over 300 pixels.
    ASSERT_EQ(view.channel(0).pixelsPerValue, 20.0);
    QSignalSpy offset(&view, &View::yOffsetChanged);
    // The marker's tip is on the plot's left edge at the centre row.
    drag(QPoint(24, 151), QPoint(24, 141));
    // Ten pixels up at 20 pixels per value is 0.5.
    EXPECT_EQ(view.channel(0).yOffset, 0.5);
    ASSERT_EQ(offset.size(), 1);
    EXPECT_EQ(offset.takeFirst(), (QVariantList{0, 0.5}));
}

TEST_F(ScopeDrag, DraggingTheTriggerMarkerDownLowersTheLevel) {
    QSignalSpy level(&view, &View::triggerPositionChanged);
    // A level of 2 lies 40 pixels above the centre.
    drag(QPoint(391, 111), QPoint(391, 131));
    // Twenty pixels down take one value off the level of 2.
    EXPECT_EQ(view.channel(0).triggerPosition, 1.0);
    EXPECT_EQ(level.size(), 1);
}

TEST_F(ScopeDrag, ADragOutsideTheMarkersOrTheirRangeChangesNothing) {
    QSignalSpy offset(&view, &View::yOffsetChanged);
    drag(QPoint(200, 151), QPoint(200, 100));
    // This one does start on the marker, but ends 146 pixels up, which would be an offset of 7.3.
    // Such a drag is refused as a whole and not cut to the nearest allowed offset.
    drag(QPoint(24, 151), QPoint(24, 5));
    EXPECT_EQ(view.channel(0).yOffset, 0.0);
    EXPECT_EQ(offset.size(), 0);
}

// Three recognisable traces for a person to look at: a sine scrolling in
// from the right, a step and noise restarted by the sine's rising edge.
TEST(ScopeView, RendersGridMarkersAndTraces) {
    View view;
    view.resize(640, 400);
    view.setNumChannels(3);
    view.setXScale(0, 0.5);
    view.setYScale(0, 0.5);
    view.setXScale(1, 0.2);
    view.setYScale(1, 1.0);
    view.setTrigger(1, RisingEdge);
    view.setTriggerPosition(1, 0.0);
    view.setYOffset(1, -2.0);
    view.setXScale(2, 0.2);
    view.setYScale(2, 2.0);
    view.setTrigger(2, 1);
    // The fixed seed gives the same noise, and so the same picture, on each run.
    QRandomGenerator noise(7);
    for (int i = 0; i < 10000; ++i) {
        const double t = i * 0.001;
        view.addPoint(0, t, 2.0 * std::sin(2 * M_PI * t));
        view.addPoint(1, t, std::sin(2 * M_PI * 0.5 * t) >= 0 ? 1.5 : -1.5);
        view.addPoint(2, t, 6.0 + noise.bounded(2.0));
    }
    QTest::mouseClick(view.findChildren<QPushButton*>()[1], Qt::LeftButton);
    view.redraw();
    zeb_qt_testing::saveScreenshot(view, "scope_view");
    const QImage image = view.pixmap().toImage();
    // The grid's fifth vertical line; the scrolling sine reaches the right edge.
    EXPECT_EQ(image.pixel(27 + 5 * 602 / 10, 10), view.palette().color(QPalette::Dark).rgb());
    bool redAtRightEdge = false;
    // The plot's last column is 628. Three columns are searched because the newest sample need not
    // fall exactly on the last one.
    for (int x = 626; x <= 628; ++x) {
        for (int y = 2; y < 388; ++y)
            redAtRightEdge = redAtRightEdge || image.pixel(x, y) == QColor(Qt::red).rgb();
    }
    EXPECT_TRUE(redAtRightEdge);
}

} // namespace

namespace {

// The rows of each column that a colour covers.
std::vector<std::pair<int, int>> rowExtents(const QImage& image, QRgb colour) {
    std::vector<std::pair<int, int>> extents;
    for (int x = 0; x < image.width(); ++x) {
        // A column without the colour keeps the image height and -1, a range that is upside down.
        // Two such columns compare equal, and one against a covered column differs by far more
        // than the tolerance.
        int low = image.height(), high = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == colour) {
                low = std::min(low, y);
                high = std::max(high, y);
            }
        }
        extents.emplace_back(low, high);
    }
    return extents;
}

// Many samples per pixel column are merged before drawing; the result must
// cover what a line through every sample covers, drawn here naively.
TEST(ScopeView, AMergedTraceCoversWhatEverySampleWouldCover) {
    View view;
    view.resize(400, 300);
    view.setNumChannels(1);
    view.setXScale(0, 1.0);
    QRandomGenerator noise(3);
    std::vector<QPointF> samples;
    for (int i = 0; i < 10000; ++i) {
        samples.emplace_back(i * 0.001, std::sin(i * 0.003) * 3.0 + noise.bounded(1.0));
        view.addPoint(0, samples.back().x(), samples.back().y());
    }
    // With its only channel disabled the view shows everything but the trace, which gives the
    // background for the naive drawing. Enabling the channel again brings its samples back.
    view.setChannelEnabled(0, false);
    QImage reference = view.pixmap().toImage();
    view.setChannelEnabled(0, true);
    const QImage merged = view.pixmap().toImage();

    const Channel& channel = view.channel(0);
    const QRect plot(QPoint(27, 2), QPoint(388, 287));
    const int centre = (plot.top() + plot.bottom()) / 2;
    QPolygonF everySample;
    bool allDrawn = true;
    for (const QPointF& sample : samples) {
        const double x = (sample.x() - samples.front().x()) * channel.pixelsPerTime + plot.left();
        // At 36.2 pixels per time unit the sample at 9.972 still falls inside the plot, while
        // 9.973 lands at 388.02, past the last column, and ends the line.
        if (x > plot.right()) {
            allDrawn = false;
            break;
        }
        // Values grow upwards and rows downwards, hence the minus sign. Values beyond the plot are
        // drawn on its border.
        const double y = std::clamp((-sample.y() - channel.yOffset) * channel.pixelsPerValue + centre,
                                    double(plot.top()), double(plot.bottom()));
        everySample << QPointF(x, int(y));
    }
    // A trace that ends before the right edge is closed by a line to the centre row and along it
    // to the edge. The samples used here reach the edge, so nothing is added.
    if (allDrawn)
        everySample << QPointF(everySample.back().x(), centre) << QPointF(plot.right(), centre);
    {
        QPainter painter(&reference);
        painter.setPen(channel.color);
        painter.drawPolyline(everySample);
    }
    // Steep segments between neighbouring columns may fall one way or the
    // other: rows agree within two pixels.
    const auto mergedRows = rowExtents(merged, channel.color.rgb());
    const auto everyRow = rowExtents(reference, channel.color.rgb());
    ASSERT_EQ(mergedRows.size(), everyRow.size());
    int differences = 0;
    for (std::size_t x = 0; x < mergedRows.size(); ++x) {
        EXPECT_NEAR(mergedRows[x].first, everyRow[x].first, 2) << x;
        EXPECT_NEAR(mergedRows[x].second, everyRow[x].second, 2) << x;
        differences += mergedRows[x] != everyRow[x];
    }
    // Being two rows off is tolerated in a single column, but fewer than 10 of the 400 columns may
    // differ at all, so a general shift by one row would still fail.
    EXPECT_LT(differences, 10);
}

} // namespace
