#pragma once

#include "zeb/qt/scope/Channel.h"

#include <QRect>
#include <vector>

class QColor;
class QPainter;
class QSize;

// Rendering of the oscilloscope's plot: grid, the current channel's markers
// and the traces.
namespace zeb::qt::scope::plot {

// Where the plot lies in a view of a given size: margins for the channel
// buttons and offset markers on the left, the trigger markers on the right.
struct Frame {
    explicit Frame(const QSize& viewSize);

    QRect rect;
    // The pixel row of value 0 at offset 0.
    int yCentre;
};

// The pixel row of a channel's value, inside the plot.
int valueToPixel(const Frame& frame, const Channel& channel, double value);

// Paints grid, markers and traces. Sets every channel's pixel factors and the
// current channel's markers, and drops the samples of scrolling traces that
// left the plot.
void render(QPainter& painter, const Frame& frame, std::vector<Channel>& channels, int numChannels,
            int currentChannel, const QColor& gridColor);

} // namespace zeb::qt::scope::plot
