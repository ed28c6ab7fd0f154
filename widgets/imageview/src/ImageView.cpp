#include "zeb/qt/gui/widgets/ImageView.h"

#include "zeb/qt/Convert.h"
#include "zeb/qt/ImageConvert.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>
#include <utility>
#include <zeb/core/image/Overlays.h>

namespace zeb::qt::gui::widgets {

namespace {

QPen imageViewPen(const zeb::core::Color& color, int width) {
    return QPen(QBrush(convert(color)), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPoint imageViewPoint(const zeb::core::Point& point) {
    return QPoint(point.x, point.y);
}

} // namespace

ImageView::ImageView(QWidget* parent)
    : QWidget(parent), m_rubberBand(new QRubberBand(QRubberBand::Rectangle, this)) {
    m_rubberBand->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ImageView::sizeHint() const {
    return QSize(320, 240);
}

void ImageView::setImage(const zeb::core::image::Image& image, bool redraw) {
    if (m_freeze)
        return;
    m_image = image;
    if (redraw && isVisible()) {
        updateImage();
        repaint();
    }
}

zeb::core::image::Image ImageView::image() const {
    return m_image;
}

QSize ImageView::imageSize() const {
    return m_pictureImage.size();
}

QPoint ImageView::imageOffset() const {
    return m_imageOffset;
}

QRect ImageView::imageRect() const {
    return m_imageRect;
}

void ImageView::setShowImageEnabled(bool enabled) {
    m_showImage = enabled;
    updateImage();
    update();
}

void ImageView::setColorConversionEnabled(bool enabled) {
    m_colorConversion = enabled;
    updateImage();
    update();
}

void ImageView::setHighlightedSegment(int index) {
    m_highlightedSegment = index;
    updateImage();
    update();
}

void ImageView::setSegmentDrawingEnabled(bool enabled, int selectedSegment) {
    m_segmentDrawing = enabled;
    m_selectedSegment = selectedSegment;
    updateImage();
    update();
}

void ImageView::setLineDrawingEnabled(bool enabled) {
    m_lineDrawing = enabled;
}

void ImageView::setFreezeImage(bool freeze) {
    if (freeze == m_freeze)
        return;
    // Thawing shows the image that was stored before the freeze.
    if (!freeze) {
        updateImage();
        update();
    }
    m_freeze = freeze;
}

void ImageView::setRoiSelectionEnabled(bool enabled) {
    m_roiSelection = enabled;
    m_rubberBand->setVisible(enabled);
}

void ImageView::setRoi(const zeb::core::Roi& roi) {
    m_roi = roi;
    updateRubberBand();
    emit roiChanged(roi);
}

void ImageView::clearRoi() {
    m_roi = zeb::core::Roi();
    m_rubberBand->hide();
    updateRubberBand();
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    if (!m_roiSelection || m_image.isNull() || !isPictureShown() ||
        !m_imageRect.contains(event->position().toPoint()))
        return;
    m_selecting = true;
    m_pressPoint = event->position().toPoint();
    m_rubberBand->setGeometry(QRect(m_pressPoint, QSize()));
    m_rubberBand->show();
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_roiSelection || !m_selecting)
        return;
    const QPoint position = event->position().toPoint();
    const QPoint clamped(std::clamp(position.x(), m_imageRect.left(), m_imageRect.right()),
                         std::clamp(position.y(), m_imageRect.top(), m_imageRect.bottom()));
    // Spans both points whichever way the drag goes (QRect::normalized leaves
    // out the corner pixels of a rectangle given backwards).
    m_rubberBand->setGeometry(
        QRect(QPoint(std::min(m_pressPoint.x(), clamped.x()), std::min(m_pressPoint.y(), clamped.y())),
              QPoint(std::max(m_pressPoint.x(), clamped.x()), std::max(m_pressPoint.y(), clamped.y()))));
}

void ImageView::mouseReleaseEvent(QMouseEvent*) {
    // Only a selection begun on the picture reports a region, and only while
    // the picture is still there to map the band to image pixels.
    if (!std::exchange(m_selecting, false) || !m_roiSelection || !isPictureShown())
        return;
    const QPointF factor = scale();
    const QRect band = m_rubberBand->geometry();
    zeb::core::Roi region;
    region.x = static_cast<int>((band.left() - m_imageRect.left()) / factor.x());
    region.y = static_cast<int>((band.top() - m_imageRect.top()) / factor.y());
    region.width = static_cast<int>(band.width() / factor.x());
    region.height = static_cast<int>(band.height() / factor.y());
    m_roi = region;
    emit roiChanged(region);
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_scaledImage.isNull())
        painter.eraseRect(rect());
    else
        painter.drawImage(m_imageOffset, m_scaledImage);
}

void ImageView::resizeEvent(QResizeEvent*) {
    updateScaledImage();
}

void ImageView::showEvent(QShowEvent*) {
    if (!m_freeze)
        updateImage();
}

void ImageView::updateImage() {
    if (m_image.isNull()) {
        m_pictureImage = QImage();
        m_rubberBand->hide();
    } else {
        if (m_roiSelection)
            m_rubberBand->show();
        const auto& info = m_image.info();
        if (m_showImage) {
            m_pictureImage = convert(m_image, m_colorConversion);
        } else {
            m_pictureImage = QImage(info.width, info.height, QImage::Format_RGB32);
            m_pictureImage.fill(Qt::white);
        }
        // An image the conversion refuses (it logs why) shows nothing to draw on.
        if (!m_pictureImage.isNull()) {
            QPainter painter(&m_pictureImage);
            if (m_lineDrawing)
                drawLines(&painter);
            if (m_segmentDrawing)
                drawSegments(&painter);
        }
    }
    updateScaledImage();
}

void ImageView::drawLines(QPainter* painter) {
    for (const zeb::core::Line& line : zeb::core::image::getLines(m_image)) {
        painter->setPen(imageViewPen(line.color, 4));
        painter->drawLine(imageViewPoint(line.start), imageViewPoint(line.end));
    }
    for (const zeb::core::Point& point : zeb::core::image::getPoints(m_image)) {
        painter->setPen(imageViewPen(point.color, 6));
        painter->drawPoint(imageViewPoint(point));
    }
    for (const zeb::core::Circle& circle : zeb::core::image::getCircles(m_image)) {
        painter->setPen(imageViewPen(circle.color, 6));
        const float x = static_cast<float>(circle.center.x);
        const float y = static_cast<float>(circle.center.y);
        const float r = circle.radius;
        const int side = static_cast<int>(2 * r);
        painter->drawEllipse(QRect(static_cast<int>(x - r), static_cast<int>(y - r), side, side));
    }
}

void ImageView::drawSegments(QPainter* painter) {
    const zeb::core::image::SegmentList segments = zeb::core::image::getSegmentList(m_image);
    if (m_selectedSegment == -1) {
        // Every cross on top of every segment.
        for (const zeb::core::image::Segment& segment : segments)
            drawSegment(painter, segment);
        for (const zeb::core::image::Segment& segment : segments)
            drawCross(painter, segment);
        return;
    }
    const zeb::core::image::Segment segment = segments.value(m_selectedSegment);
    if (segment.size != 0) {
        drawSegment(painter, segment);
        drawCross(painter, segment);
    }
}

void ImageView::drawSegment(QPainter* painter, const zeb::core::image::Segment& segment) {
    painter->setPen(imageViewPen(segment.color, 1));
    for (const zeb::core::Line& line : segment.lines)
        painter->drawLine(imageViewPoint(line.start), imageViewPoint(line.end));
}

void ImageView::drawCross(QPainter* painter, const zeb::core::image::Segment& segment) {
    const int x = static_cast<int>(segment.x);
    const int y = static_cast<int>(segment.y);
    // The cross contrasts with what lies under its centre, channel by channel;
    // a centre off the picture counts as black.
    const QRgb under = m_pictureImage.valid(x, y) ? m_pictureImage.pixel(x, y) : qRgb(0, 0, 0);
    const auto contrast = [](int channel) { return channel < 127 ? 255 : 0; };
    const zeb::core::Color color(contrast(qRed(under)), contrast(qGreen(under)), contrast(qBlue(under)));
    const bool highlighted = segment.index == m_highlightedSegment;
    const int arm = highlighted ? 5 : 3;
    painter->setPen(imageViewPen(color, highlighted ? 3 : 1));
    painter->drawLine(QPoint(x - arm, y), QPoint(x + arm, y));
    painter->drawLine(QPoint(x, y + arm), QPoint(x, y - arm));
}

void ImageView::updateScaledImage() {
    if (m_pictureImage.isNull()) {
        m_scaledImage = QImage();
        return;
    }
    m_scaledImage = m_pictureImage.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    const QRect newRect(m_imageOffset, m_scaledImage.size());
    if (newRect == m_imageRect)
        return;
    const QRect oldRect = std::exchange(m_imageRect, newRect);
    emit imageRectChanged(oldRect);
    if (m_roiSelection)
        updateRubberBand();
}

void ImageView::updateRubberBand() {
    // Without a picture the band cannot be placed; it is once one is shown.
    if (!isPictureShown())
        return;
    const QPointF factor = scale();
    m_rubberBand->setGeometry(static_cast<int>(m_roi.x * factor.x()), static_cast<int>(m_roi.y * factor.y()),
                              static_cast<int>(factor.x() * m_roi.width),
                              static_cast<int>(factor.y() * m_roi.height));
}

bool ImageView::isPictureShown() const {
    return !m_pictureImage.isNull() && !m_imageRect.isEmpty();
}

QPointF ImageView::scale() const {
    return QPointF(static_cast<double>(m_imageRect.width()) / m_pictureImage.width(),
                   static_cast<double>(m_imageRect.height()) / m_pictureImage.height());
}

} // namespace zeb::qt::gui::widgets
