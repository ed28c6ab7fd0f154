// The image view: scaling into the widget, selecting a region with the mouse
// and placing it, freezing, the picture's overlays and their order, read from
// the pixels the view shows.

#include "zeb_qt_testing/Application.h"

#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <zeb/core/image/Overlays.h>
#include <zeb/qt/gui/widgets/ImageView.h>

namespace {

using zeb::core::Roi;
using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;
using zeb::qt::gui::widgets::ImageView;

// A BGR image whose pixel (x, y) has the colour `colorAt(x, y)`.
template <class ColorAt> Image imageViewTestImage(int width, int height, ColorAt colorAt) {
    // Rows may be longer than 3 * width bytes, so each one starts at y * step() instead of where
    // the last one ended.
    Image image(ImageInfo(width, height, Format::BGR));
    for (int y = 0; y < height; ++y) {
        unsigned char* pixel = image.data() + y * image.step();
        for (int x = 0; x < width; ++x, pixel += 3) {
            const QColor color = colorAt(x, y);
            pixel[0] = static_cast<unsigned char>(color.blue());
            pixel[1] = static_cast<unsigned char>(color.green());
            pixel[2] = static_cast<unsigned char>(color.red());
        }
    }
    return image;
}

Image uniformImage(int width, int height, const QColor& color) {
    return imageViewTestImage(width, height, [&](int, int) { return color; });
}

// Two by two blocks of distinct colours, so that any pixel a halving scale
// picks from a block shows that block's colour.
QColor blockColor(int x, int y) {
    // The remainders keep each channel within 0 to 255, as QColor requires, since x / 2 reaches
    // 319 in a 640 pixel wide image. Pixel (34, 6) gives 17, 3 and 17 * 7 + 3 * 13 = 158.
    return QColor((x / 2) % 256, (y / 2) % 256, ((x / 2) * 7 + (y / 2) * 13) % 256);
}

zeb::core::Color coreColor(const QColor& color) {
    return zeb::core::Color(color.red(), color.green(), color.blue());
}

// grab() renders the widget on the spot, so a test sees the present state without waiting for a
// paint event. Every call renders again; tests that read many pixels keep one grabbed image
// instead.
QColor shownColor(ImageView& view, int x, int y) {
    return view.grab().toImage().pixelColor(x, y);
}

// What the view shows: widgets of a known size, shown.
struct ImageViewFixture : ::testing::Test {
    ImageView view;

    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // test that called it.
    void showAt(int width, int height) {
        view.resize(width, height);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Finds the band by type among the view's children. The result is dereferenced unchecked, so
    // the view must have made its band by then.
    QRubberBand& band() const { return *view.findChild<QRubberBand*>(); }
};

// A 640 x 480 image in a 320 x 320 view, selection on.
struct ImageViewSelection : ImageViewFixture {
    // The scale is the smaller of 320 / 640 and 320 / 480, that is 0.5. The picture covers 320 x
    // 240 widget pixels, rows 240 to 319 stay empty, and a widget length doubles when turned into
    // image pixels.
    void SetUp() override {
        showAt(320, 320);
        view.setRoiSelectionEnabled(true);
        view.setImage(imageViewTestImage(640, 480, blockColor), true);
    }
    // Positions are widget pixels and may lie outside the widget. The move is sent on its own so
    // that the band has followed the mouse before the release.
    void drag(const QPoint& from, const QPoint& to) {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    }
};

} // namespace

using ImageViewScaling = ImageViewFixture;

TEST_F(ImageViewScaling, ShowsTheImageAtTheTopLeftWithItsAspectRatio) {
    showAt(320, 320);
    // Made before setImage so that the first change of the rectangle is counted too.
    QSignalSpy rectChanged(&view, &ImageView::imageRectChanged);
    view.setImage(imageViewTestImage(640, 480, blockColor), true);
    EXPECT_EQ(view.imageSize(), QSize(640, 480));
    EXPECT_EQ(view.imageOffset(), QPoint(0, 0));
    EXPECT_EQ(view.imageRect(), QRect(0, 0, 320, 240));
    ASSERT_EQ(rectChanged.size(), 1);
    // The signal carries the rectangle from before the change: empty here, and the 320 x 240 one
    // after the next resize.
    EXPECT_EQ(rectChanged[0][0].toRect(), QRect());
    // Each widget pixel shows the 2 x 2 block of the image under it.
    const QImage shown = view.grab().toImage();
    // Widget pixel (17, 3) lies over the block that starts at image pixel (34, 6), so it shows the
    // colour 17, 3, 158.
    for (const QPoint& at : {QPoint(0, 0), QPoint(17, 3), QPoint(160, 120), QPoint(319, 239)})
        EXPECT_EQ(shown.pixelColor(at), blockColor(2 * at.x(), 2 * at.y())) << at.x() << "," << at.y();

    // Width is the limit now: 480 * 100 / 640 = 75 rows. Taking the height from 200 to 190 below
    // leaves the limit alone, so no signal follows.
    view.resize(100, 200);
    EXPECT_EQ(view.imageRect(), QRect(0, 0, 100, 75));
    ASSERT_EQ(rectChanged.size(), 2);
    EXPECT_EQ(rectChanged[1][0].toRect(), QRect(0, 0, 320, 240));
    // The same size again changes nothing.
    view.resize(100, 190);
    EXPECT_EQ(rectChanged.size(), 2);
}

// With selection on and an image shown, the band is visible before any drag. The null image must
// take away both the band and the old red pixels, leaving the palette's window colour.
TEST_F(ImageViewScaling, ANullImageErasesTheViewAndHidesTheBand) {
    showAt(320, 320);
    view.setRoiSelectionEnabled(true);
    view.setImage(uniformImage(64, 48, Qt::red), true);
    EXPECT_TRUE(band().isVisible());
    view.setImage(Image(), true);
    EXPECT_FALSE(band().isVisible());
    EXPECT_TRUE(view.imageSize().isEmpty());
    EXPECT_EQ(shownColor(view, 10, 10), view.palette().color(QPalette::Window));
}

TEST_F(ImageViewSelection, ADragSelectsTheRegionUnderTheBandInImagePixels) {
    struct Case {
        const char* title;
        QPoint from, to;
        QRect band;
        Roi roi;
    };
    // Both end pixels belong to the band: columns 10 to 109 make 100 and rows 20 to 79 make 60,
    // which double to 200 x 120 image pixels. Dragging backwards gives the same rectangle. Past
    // the right edge the band keeps columns 300 to 319, so 20 become 40; past the bottom left it
    // keeps columns 0 to 50 and rows 200 to 239. A click is one widget pixel, so 2 x 2 in the
    // image.
    const std::vector<Case> cases = {
        {"down and right", {10, 20}, {109, 79}, {10, 20, 100, 60}, {20, 40, zeb::core::Color::red, 200, 120}},
        {"up and left", {109, 79}, {10, 20}, {10, 20, 100, 60}, {20, 40, zeb::core::Color::red, 200, 120}},
        // The band stops at the picture's last column and row.
        {"past the right edge",
         {300, 100},
         {400, 150},
         {300, 100, 20, 51},
         {600, 200, zeb::core::Color::red, 40, 102}},
        {"past the bottom left",
         {50, 200},
         {-30, 300},
         {0, 200, 51, 40},
         {0, 400, zeb::core::Color::red, 102, 80}},
        {"a click", {40, 40}, {40, 40}, {40, 40, 1, 1}, {80, 80, zeb::core::Color::red, 2, 2}},
    };
    // The cases share one view, so each drag also has to replace the region left by the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new spy for each case, so that the count of one covers this press, move and release
        // together.
        QSignalSpy roiChanged(&view, &ImageView::roiChanged);
        QTest::mousePress(&view, Qt::LeftButton, {}, c.from);
        EXPECT_TRUE(band().isVisible());
        QTest::mouseMove(&view, c.to);
        EXPECT_EQ(band().geometry(), c.band);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, c.to);
        ASSERT_EQ(roiChanged.size(), 1);
        EXPECT_EQ(roiChanged[0][0].value<Roi>(), c.roi);
        EXPECT_EQ(view.roi(), c.roi);
    }
}

TEST_F(ImageViewSelection, OnlyAPressOnTheShownPictureStartsASelection) {
    // One spy watches all three attempts, so its count must stay at 0 to the end. The first drag
    // starts at row 300, below the picture's last row 239, and selects nothing although it ends
    // inside the picture.
    QSignalSpy roiChanged(&view, &ImageView::roiChanged);
    // Below the picture, inside the widget.
    drag({100, 300}, {200, 100});
    EXPECT_EQ(roiChanged.size(), 0);

    // Switching selection off also hides the band, and a drag that would otherwise select is
    // ignored.
    view.setRoiSelectionEnabled(false);
    EXPECT_FALSE(band().isVisible());
    drag({10, 20}, {109, 79});
    EXPECT_EQ(roiChanged.size(), 0);

    // Nothing shown: no scale maps the band to image pixels.
    view.setRoiSelectionEnabled(true);
    view.setImage(Image(), true);
    drag({10, 20}, {109, 79});
    EXPECT_EQ(roiChanged.size(), 0);
}

TEST_F(ImageViewSelection, ARegionSetIsShownAsTheBandAndClearedWithoutASignal) {
    QSignalSpy roiChanged(&view, &ImageView::roiChanged);
    // Given in image pixels; at scale 0.5 the band is at (50, 25) with size 100 x 50.
    const Roi roi{100, 50, zeb::core::Color::red, 200, 100};
    view.setRoi(roi);
    EXPECT_EQ(band().geometry(), QRect(50, 25, 100, 50));
    ASSERT_EQ(roiChanged.size(), 1);
    EXPECT_EQ(roiChanged[0][0].value<Roi>(), roi);
    EXPECT_EQ(view.roi(), roi);

    // The band follows the picture's scale.
    view.resize(160, 160);
    // The scale is 0.25 now, so the top edge falls on 50 * 0.25 = 12.5 and the band starts at row
    // 12.
    EXPECT_EQ(band().geometry(), QRect(25, 12, 50, 25));

    view.clearRoi();
    EXPECT_FALSE(band().isVisible());
    EXPECT_EQ(view.roi(), Roi());
    // Still the one signal from setRoi: neither the resize nor clearRoi sent another.
    EXPECT_EQ(roiChanged.size(), 1);
}

using ImageViewUpdates = ImageViewFixture;

TEST_F(ImageViewUpdates, AFrozenViewKeepsItsPictureAndThawsToTheImageStoredBefore) {
    // View and image have the same size, so widget and image pixels coincide in this and the
    // following overlay tests.
    showAt(40, 30);
    const Image red = uniformImage(40, 30, Qt::red);
    const Image blue = uniformImage(40, 30, Qt::blue);
    view.setImage(red, true);
    view.setFreezeImage(true);
    EXPECT_TRUE(view.isFreezeImage());
    view.setImage(blue, true);
    // Equal addresses show that the view still holds the red image's own pixels, not merely an
    // equal picture.
    EXPECT_EQ(view.image().constData(), red.constData());
    EXPECT_EQ(shownColor(view, 5, 5), QColor(Qt::red));
    // The blue image given during the freeze was dropped, not kept for later, so thawing still
    // shows red.
    view.setFreezeImage(false);
    EXPECT_EQ(shownColor(view, 5, 5), QColor(Qt::red));

    // Stored, sharing the caller's pixels, but not drawn.
    view.setImage(blue, false);
    EXPECT_EQ(view.image().constData(), blue.constData());
    EXPECT_EQ(shownColor(view, 5, 5), QColor(Qt::red));
    view.setImage(blue, true);
    EXPECT_EQ(shownColor(view, 5, 5), QColor(Qt::blue));
}

TEST_F(ImageViewUpdates, LinesPointsAndCirclesAreDrawnInThatOrderWithTheNextImage) {
    showAt(40, 30);
    Image image = uniformImage(40, 30, Qt::black);
    // The line runs along row 15, the point sits on it at (20, 15), and the circle of radius 6
    // around that point crosses the line at columns 14 and 26. Each crossing shows which overlay
    // was drawn last.
    zeb::core::image::addLine(image, {{2, 15}, {37, 15}, coreColor(Qt::red)});
    zeb::core::image::addPoint(image, {20, 15, coreColor(Qt::blue)});
    zeb::core::image::addCircle(image, {{20, 15}, 6.0f, coreColor(Qt::green)});
    view.setImage(image, true);
    view.setLineDrawingEnabled(true);
    EXPECT_TRUE(view.isLineDrawingEnabled());
    // (10, 15) is on the line but still black: enabling lines does not redraw the picture already
    // shown, which is why the image is set again.
    EXPECT_EQ(shownColor(view, 10, 15), QColor(Qt::black));

    view.setImage(image, true);
    const QImage shown = view.grab().toImage();
    // The line is 4 pixels wide; the point over it, the circle over both.
    EXPECT_EQ(shown.pixelColor(10, 14), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(10, 16), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(10, 19), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(20, 15), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(26, 15), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(14, 15), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(20, 9), QColor(Qt::green));
}

TEST_F(ImageViewUpdates, WithoutTheImageThePictureIsWhiteWithItsOverlays) {
    showAt(40, 30);
    Image image = uniformImage(40, 30, Qt::black);
    zeb::core::image::addLine(image, {{2, 15}, {37, 15}, coreColor(Qt::red)});
    view.setLineDrawingEnabled(true);
    view.setImage(image, true);
    // Unlike enabling lines, this changes the shown picture without another setImage. Lines were
    // enabled before the image was set, so they are already part of it.
    view.setShowImageEnabled(false);
    EXPECT_FALSE(view.isShowImageEnabled());
    EXPECT_EQ(shownColor(view, 5, 5), QColor(Qt::white));
    EXPECT_EQ(shownColor(view, 10, 15), QColor(Qt::red));
}

namespace {

// The cross's colour: each channel of the pixel under the centre turned to its
// opposite extreme, with 127 counting as bright.
QColor crossColorOver(const QColor& under) {
    // A channel of 126 becomes 255 and one of 127 becomes 0.
    const auto opposite = [](int channel) { return channel <= 126 ? 255 : 0; };
    return QColor(opposite(under.red()), opposite(under.green()), opposite(under.blue()));
}

// x and y are the centre and must not be negative, as they are cast to unsigned. The size is
// always 10, whatever the line covers, and the line is appended even when it is a default one.
zeb::core::image::Segment segmentAt(int index, const QColor& color, int x, int y, zeb::core::Line line) {
    zeb::core::image::Segment segment;
    segment.size = 10;
    segment.index = index;
    segment.color = coreColor(color);
    segment.x = static_cast<std::uint32_t>(x);
    segment.y = static_cast<std::uint32_t>(y);
    segment.lines << line;
    return segment;
}

// Over black: segment 0 (green, centre (10, 10)) and segment 1 (dark red,
// centre (30, 20)), whose line runs through segment 0's centre.
Image segmentedImage() {
    Image image = uniformImage(40, 30, Qt::black);
    const QColor darkRed(200, 10, 10);
    // The unqualified call is found through the namespace of its Image argument. Segment 0's line
    // is on row 25, away from its centre, so that only segment 1's line passes under its cross.
    setSegmentList(image, {segmentAt(0, Qt::green, 10, 10, {{5, 25}, {15, 25}}),
                           segmentAt(1, darkRed, 30, 20, {{0, 10}, {39, 10}})});
    return image;
}

} // namespace

TEST_F(ImageViewUpdates, EverySegmentIsDrawnBeforeAnyCross) {
    showAt(40, 30);
    view.setImage(segmentedImage(), true);
    view.setHighlightedSegment(1);
    // An index of -1 draws both segments; any other value picks one.
    view.setSegmentDrawingEnabled(true, -1);
    EXPECT_TRUE(view.isSegmentDrawingEnabled());
    const QImage shown = view.grab().toImage();
    const QColor darkRed(200, 10, 10);
    EXPECT_EQ(shown.pixelColor(8, 25), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(35, 10), darkRed);
    // Segment 0's cross lies on segment 1's line, in the colour that stands
    // out from it: arms of 3, one pixel wide.
    const QColor overDarkRed = crossColorOver(darkRed);
    EXPECT_EQ(overDarkRed, QColor(0, 255, 255));
    // The ends of the arms, 3 pixels from (10, 10). Had segment 1's line come after this cross,
    // (7, 10) and (13, 10) would be dark red; had the colour been taken before that line was
    // drawn, the cross would be white.
    for (const QPoint& at : {QPoint(7, 10), QPoint(13, 10), QPoint(10, 7), QPoint(10, 13)})
        EXPECT_EQ(shown.pixelColor(at), overDarkRed) << at.x() << "," << at.y();
    EXPECT_EQ(shown.pixelColor(15, 10), darkRed);
    // One column beside the lower arm, so a wider arm would show here.
    EXPECT_EQ(shown.pixelColor(11, 13), QColor(Qt::black));
    // The highlighted segment 1's cross: arms of 5, three pixels wide, over black.
    const QColor overBlack = crossColorOver(Qt::black);
    // The first four points are the arm ends, 5 pixels from (30, 20). The last two lie one pixel
    // beside an arm end and show the width of three.
    for (const QPoint& at :
         {QPoint(25, 20), QPoint(35, 20), QPoint(30, 15), QPoint(30, 25), QPoint(35, 21), QPoint(31, 25)})
        EXPECT_EQ(shown.pixelColor(at), overBlack) << at.x() << "," << at.y();
    EXPECT_EQ(shown.pixelColor(38, 20), QColor(Qt::black));
}

TEST_F(ImageViewUpdates, ASelectedSegmentIsDrawnAlone) {
    showAt(40, 30);
    view.setImage(segmentedImage(), true);
    view.setSegmentDrawingEnabled(true, 1);
    QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(35, 10), QColor(200, 10, 10));
    EXPECT_EQ(shown.pixelColor(8, 25), QColor(Qt::black));
    // Three pixels right of segment 1's centre, on its cross, which is white over black.
    EXPECT_EQ(shown.pixelColor(33, 20), QColor(Qt::white));

    // No segment at that index: nothing is drawn.
    view.setSegmentDrawingEnabled(true, 2);
    shown = view.grab().toImage();
    for (const QPoint& at : {QPoint(35, 10), QPoint(8, 25), QPoint(33, 20), QPoint(13, 10)})
        EXPECT_EQ(shown.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
}

// Checks no pixels; it draws every kind of overlay together with a region and saves the picture.
TEST_F(ImageViewUpdates, Screenshot) {
    showAt(400, 300);
    // Hue runs from 0 to 359 over columns 0 to 319 and saturation from 80 to 255 over rows 0 to
    // 239, so both ends stay within QColor's ranges.
    Image image = imageViewTestImage(
        320, 240, [](int x, int y) { return QColor::fromHsv((x * 359) / 319, 80 + (y * 175) / 239, 220); });
    zeb::core::image::addLine(image, {{20, 200}, {300, 40}, coreColor(Qt::blue)});
    zeb::core::image::addPoint(image, {60, 60, coreColor(Qt::red)});
    zeb::core::image::addCircle(image, {{240, 170}, 30.0f, coreColor(Qt::yellow)});
    zeb::core::image::SegmentList segments;
    for (int i = 0; i < 3; ++i) {
        // The centres are at columns 80, 150 and 220. Each segment gets the 41 rows from 100 to
        // 140, reaching 10 columns to either side of its centre.
        zeb::core::image::Segment segment = segmentAt(i, QColor(20, 20, 20), 80 + 70 * i, 120, {});
        for (int row = 100; row <= 140; ++row)
            segment.lines << zeb::core::Line{{70 + 70 * i, row}, {90 + 70 * i, row}};
        segments << segment;
    }
    // Overlays travel with the image, so the list has to be attached before setImage.
    setSegmentList(image, segments);
    view.setLineDrawingEnabled(true);
    view.setRoiSelectionEnabled(true);
    view.setImage(image, true);
    view.setHighlightedSegment(1);
    view.setSegmentDrawingEnabled(true, -1);
    view.setRoi({40, 30, zeb::core::Color::red, 100, 60});
    zeb_qt_testing::saveScreenshot(view, "imageview");
}
