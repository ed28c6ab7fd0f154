#pragma once

#include "zeb/core/Roi.h"
#include "zeb/core/image/Image.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QPainter;
class QRubberBand;

namespace zeb::core::image {
struct Segment;
}

namespace zeb::qt::gui::widgets {

// Shows an image scaled to the widget with its aspect ratio kept, at the
// top-left corner, optionally with the overlays the image carries (lines,
// points, circles, colour segments with their centre crosses). With region
// selection on, the user drags a rubber band over the picture; the region is
// reported in image coordinates.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Ignored while frozen. The image is drawn at once only with `redraw` and
    // while the view is visible; otherwise when it is next shown.
    void setImage(const zeb::core::image::Image& image, bool redraw);
    zeb::core::image::Image image() const;

    // The size of the picture before scaling.
    QSize imageSize() const;
    QPoint imageOffset() const;
    // Where the scaled picture lies in the widget.
    QRect imageRect() const;

    void setShowImageEnabled(bool enabled);
    void setColorConversionEnabled(bool enabled);
    void setHighlightedSegment(int index);
    // Draws the image's segments: all of them for -1, else only the one at that index.
    void setSegmentDrawingEnabled(bool enabled, int selectedSegment);
    // Takes effect with the next image drawn.
    void setLineDrawingEnabled(bool enabled);
    void setFreezeImage(bool freeze);
    void setRoiSelectionEnabled(bool enabled);

    bool isShowImageEnabled() const { return m_showImage; }
    bool isColorConversionEnabled() const { return m_colorConversion; }
    bool isLineDrawingEnabled() const { return m_lineDrawing; }
    bool isSegmentDrawingEnabled() const { return m_segmentDrawing; }
    bool isRoiSelectionEnabled() const { return m_roiSelection; }
    bool isFreezeImage() const { return m_freeze; }

    zeb::core::Roi roi() const { return m_roi; }
    void setRoi(const zeb::core::Roi& roi);
    // Back to the empty region, without a signal.
    void clearRoi();

signals:
    void imageRectChanged(QRect oldRect);
    void roiChanged(zeb::core::Roi roi);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateImage();
    void updateScaledImage();
    void updateRubberBand();
    void drawLines(QPainter* painter);
    void drawSegments(QPainter* painter);
    void drawSegment(QPainter* painter, const zeb::core::image::Segment& segment);
    void drawCross(QPainter* painter, const zeb::core::image::Segment& segment);
    // Whether a picture is shown, so that widget and image coordinates map.
    bool isPictureShown() const;
    // Shown width and height over the picture's: widget pixels per image pixel.
    QPointF scale() const;

    QPoint m_pressPoint;
    // A press on the picture starts a selection; only its release reports a region.
    bool m_selecting = false;
    QRubberBand* m_rubberBand;
    zeb::core::Roi m_roi;
    zeb::core::image::Image m_image;
    QImage m_pictureImage;
    QImage m_scaledImage;
    QPoint m_imageOffset;
    QRect m_imageRect;
    bool m_lineDrawing = false;
    bool m_segmentDrawing = false;
    int m_selectedSegment = -1;
    bool m_showImage = true;
    bool m_freeze = false;
    bool m_roiSelection = false;
    int m_highlightedSegment = -1;
    bool m_colorConversion = true;
};

} // namespace zeb::qt::gui::widgets
