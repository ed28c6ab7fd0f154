#include "Plot.h"

#include "Trace.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace zeb::qt::scope::plot {
namespace {

// Marker shapes, tip at the origin: the offset marker points right at the
// channel's zero line, the trigger marker left at the trigger level.
const QPolygon offsetArrow({QPoint(0, 0), QPoint(-9, -4), QPoint(-9, 4)});
const QPolygon triggerArrow({QPoint(0, 0), QPoint(9, -4), QPoint(9, 4)});

// A pixel column inside the plot; a position without value goes to the left edge.
double clampToColumns(double x, const QRect& rect) {
    if (!(x >= rect.left()))
        return rect.left();
    return std::min(x, static_cast<double>(rect.right()));
}

// Collects a trace's pixel points, merging the samples that fall into one
// pixel column into their first, lowest, highest and last: the drawn line
// covers the same pixels, and a trace costs at most four points per column
// however many samples it holds.
class ColumnReducer {
public:
    explicit ColumnReducer(QPolygonF& output) : m_output(output) {}

    void add(const QPointF& point) {
        const auto column = static_cast<long>(std::floor(point.x()));
        if (m_count > 0 && column != m_column)
            flush();
        if (m_count == 0) {
            m_column = column;
            m_first = m_low = m_high = m_last = point;
            m_lowIndex = m_highIndex = 0;
        } else {
            if (point.y() < m_low.y()) {
                m_low = point;
                m_lowIndex = m_count;
            }
            if (point.y() > m_high.y()) {
                m_high = point;
                m_highIndex = m_count;
            }
            m_last = point;
        }
        ++m_count;
    }

    void flush() {
        if (m_count == 0)
            return;
        m_output << m_first;
        const int lastIndex = m_count - 1;
        const bool lowFirst = m_lowIndex < m_highIndex;
        for (const auto& [point, index] :
             {lowFirst ? std::pair(m_low, m_lowIndex) : std::pair(m_high, m_highIndex),
              lowFirst ? std::pair(m_high, m_highIndex) : std::pair(m_low, m_lowIndex)}) {
            if (index != 0 && index != lastIndex)
                m_output << point;
        }
        if (lastIndex > 0)
            m_output << m_last;
        m_count = 0;
    }

private:
    QPolygonF& m_output;
    long m_column = 0;
    int m_count = 0;
    QPointF m_first, m_low, m_high, m_last;
    int m_lowIndex = 0;
    int m_highIndex = 0;
};

void drawGrid(QPainter& painter, const QRect& rect) {
    const int width = rect.width();
    const int height = rect.height();
    for (int i = 1; i <= 9; ++i) {
        const int x = rect.left() + (i * width) / 10;
        painter.drawLine(x, rect.top(), x, rect.bottom());
        const int y = rect.bottom() - (i * height) / 10;
        painter.drawLine(rect.left(), y, rect.right(), y);
    }
    // A rectangle's outline is drawn one pixel beyond its right and bottom edges.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void drawMarkers(QPainter& painter, const Frame& frame, Channel& channel) {
    painter.setBrush(channel.color);
    channel.offsetMarker = offsetArrow.translated(frame.rect.left(), valueToPixel(frame, channel, 0.0));
    painter.drawPolygon(channel.offsetMarker);
    if (channel.trigger != FreeRunning) {
        channel.triggerMarker = triggerArrow.translated(
            frame.rect.right(), valueToPixel(frame, channel, channel.triggerPosition));
        painter.drawPolygon(channel.triggerMarker);
    }
    painter.setBrush(Qt::black);
}

// From the left edge at the first sample's time; ends at the first sample
// beyond the right edge, or, when all fit, goes on along the zero line.
QPolygonF leftAlignedTrace(const Frame& frame, const Channel& channel) {
    QPolygonF trace;
    ColumnReducer reducer(trace);
    const double start = channel.points.front().x();
    bool allDrawn = true;
    for (const QPointF& sample : channel.points) {
        const double x = (sample.x() - start) * channel.pixelsPerTime + frame.rect.left();
        if (x > frame.rect.right()) {
            allDrawn = false;
            break;
        }
        reducer.add(QPointF(clampToColumns(x, frame.rect), valueToPixel(frame, channel, sample.y())));
    }
    reducer.flush();
    if (allDrawn) {
        const int zero = valueToPixel(frame, channel, 0.0);
        trace << QPointF(trace.back().x(), zero) << QPointF(frame.rect.right(), zero);
    }
    return trace;
}

// From the newest sample at the right edge back to the oldest, then along
// the zero line to the left edge.
QPolygonF rightAlignedTrace(const Frame& frame, const Channel& channel) {
    QPolygonF trace;
    ColumnReducer reducer(trace);
    const double end = channel.points.back().x();
    for (auto sample = channel.points.rbegin(); sample != channel.points.rend(); ++sample) {
        const double x = frame.rect.right() - (end - sample->x()) * channel.pixelsPerTime;
        reducer.add(QPointF(clampToColumns(x, frame.rect), valueToPixel(frame, channel, sample->y())));
    }
    reducer.flush();
    const int zero = valueToPixel(frame, channel, 0.0);
    trace << QPointF(trace.back().x(), zero) << QPointF(frame.rect.left(), zero);
    return trace;
}

void drawCurve(QPainter& painter, const Frame& frame, Channel& channel) {
    const double width = frame.rect.width();
    const double span = (channel.points.back().x() - channel.points.front().x()) * channel.pixelsPerTime;
    painter.setPen(channel.color);
    if (channel.synchronised || span <= width) {
        painter.drawPolyline(leftAlignedTrace(frame, channel));
        return;
    }
    trace::trimToWidth(channel, width);
    painter.drawPolyline(rightAlignedTrace(frame, channel));
}

} // namespace

Frame::Frame(const QSize& viewSize)
    : rect(QPoint(27, 2), QPoint(viewSize.width() - 12, viewSize.height() - 13)),
      yCentre((rect.top() + rect.bottom()) / 2) {}

int valueToPixel(const Frame& frame, const Channel& channel, double value) {
    double y = (-value - channel.yOffset) * channel.pixelsPerValue + frame.yCentre;
    // Zero times an infinite factor: the value sits on the centre line.
    if (std::isnan(y))
        y = frame.yCentre;
    // Clamped before the conversion, which no double outside int may reach.
    return static_cast<int>(
        std::clamp(y, static_cast<double>(frame.rect.top()), static_cast<double>(frame.rect.bottom())));
}

void render(QPainter& painter, const Frame& frame, std::vector<Channel>& channels, int numChannels,
            int currentChannel, const QColor& gridColor) {
    for (Channel& channel : channels) {
        channel.pixelsPerTime = frame.rect.width() / (10.0 * channel.xScale);
        channel.pixelsPerValue = frame.rect.height() / (10.0 * channel.yScale);
    }
    painter.setPen(QPen(gridColor, 1, Qt::SolidLine));
    drawGrid(painter, frame.rect);
    if (currentChannel >= 0)
        drawMarkers(painter, frame, channels[static_cast<std::size_t>(currentChannel)]);
    for (int i = 0; i < numChannels; ++i) {
        Channel& channel = channels[static_cast<std::size_t>(i)];
        if (channel.enabled && !channel.points.empty() && trace::isUsableFactor(channel.pixelsPerTime) &&
            trace::isUsableFactor(channel.pixelsPerValue))
            drawCurve(painter, frame, channel);
    }
}

} // namespace zeb::qt::scope::plot
