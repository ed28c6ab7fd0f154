#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QPolygon>
#include <QString>
#include <deque>
#include <set>

namespace zeb::qt::scope {

// A channel's trigger: the index of another channel (0 ... 15) to restart
// with it, or one of the values below.
using Trigger_t = int;
inline constexpr Trigger_t FreeRunning = 16;
inline constexpr Trigger_t RisingEdge = 17;
inline constexpr Trigger_t FallingEdge = 18;

// How samples would be joined; kept for the owner, the drawing joins them by lines.
using InterpolationMethod_t = int;

// One trace of the oscilloscope with its display settings.
struct Channel {
    bool enabled = true;
    // (time, value) samples, oldest first.
    std::deque<QPointF> points;
    double yOffset = 0.0;
    // Time and value per division.
    double xScale = 100.0;
    double yScale = 1.0;
    InterpolationMethod_t interpolation = 0;
    QColor color = Qt::black;
    QString name;
    Trigger_t trigger = FreeRunning;
    double triggerPosition = 0.0;
    // Derived from the plot size at every render.
    double pixelsPerTime = 1.0;
    double pixelsPerValue = 1.0;
    // Where the markers were last drawn, for dragging them.
    QPolygon offsetMarker;
    QPolygon triggerMarker;
    double lastValue = 0.0;
    QPixmap icon;
    // The channels whose trigger is this channel's index.
    std::set<int> triggeredChannels;
    // Tied to an edge trigger (its own or its source's): drawn from the left edge.
    bool synchronised = false;
};

} // namespace zeb::qt::scope
