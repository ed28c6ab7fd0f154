/*
 * Keeps the channels' settings and samples and turns them into a pixmap. Setters that affect the
 * picture end in refreshPixmap, while addPoint only stores, so new samples appear at the next
 * redraw. Rendering also writes into the channels: the pixel factors, which addPoint and the mouse
 * handlers use later, and the marker shapes, which mousePressEvent tests for hits. A current
 * channel of -1 means that none is selected. The setters take a channel index unchecked, so
 * callers must keep it within 0 to 15.
 */
#include "zeb/qt/scope/View.h"

#include "Plot.h"
#include "Trace.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace zeb::qt::scope {

// m_buttons and m_defaultColors are declared with their own size of 16 and must change together
// with this number.
const unsigned View::MAX_CHANNELS = 16;

View::View(QWidget* parent)
    : QWidget(parent), m_channels(MAX_CHANNELS), m_xAxisTitle(QStringLiteral("Time [s]")),
      m_defaultColors{
          QColor(Qt::red),      QColor(Qt::green),    QColor(Qt::blue),        QColor(Qt::cyan),
          QColor(Qt::magenta),  QColor(Qt::yellow),   QColor(Qt::darkRed),     QColor(Qt::darkGreen),
          QColor(Qt::darkBlue), QColor(Qt::darkCyan), QColor(Qt::darkMagenta), QColor(Qt::darkYellow),
          QColor(Qt::white),    QColor(Qt::black),    QColor(Qt::red),         QColor(Qt::green)} {
    setMinimumSize(320, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* buttonGroup = new QButtonGroup(this);
    buttonGroup->setExclusive(true);
    for (int i = 0; i < static_cast<int>(MAX_CHANNELS); ++i) {
        at(i).name = QStringLiteral("Channel %1").arg(i + 1);
        auto* button = new QPushButton(this);
        button->setFlat(true);
        button->setCheckable(true);
        button->setFixedSize(20, 20);
        button->move(0, 2 + 20 * i);
        button->setVisible(i < m_numChannels);
        buttonGroup->addButton(button, i);
        m_buttons[static_cast<std::size_t>(i)] = button;
    }
    connect(buttonGroup, &QButtonGroup::idClicked, this, &View::on_channelButtonGroup_buttonClicked);
    // setColor also sets the icon of the channel's button, so it can run only once m_buttons holds
    // that button.
    for (int i = 0; i < static_cast<int>(MAX_CHANNELS); ++i) {
        setColor(i, m_defaultColors[static_cast<std::size_t>(i)]);
        updateChannelButtonTooltip(i);
    }
    m_buttons[0]->setChecked(true);
    refreshPixmap();
}

View::~View() = default;

void View::setNumChannels(int count) {
    m_numChannels = std::clamp(count, 0, static_cast<int>(MAX_CHANNELS));
    for (int i = 0; i < static_cast<int>(MAX_CHANNELS); ++i) {
        m_buttons[static_cast<std::size_t>(i)]->setVisible(i < m_numChannels);
        // Hidden channels lose their samples but keep their settings. They stay empty, since
        // addPoint ignores indices from m_numChannels on.
        if (i >= m_numChannels)
            at(i).points.clear();
    }
    if (m_currentChannel >= m_numChannels)
        setCurrentChannel(-1);
    refreshPixmap();
}

// Disabling hides the trace and blocks the button, but addPoint goes on storing samples, so the
// trace is up to date when the channel is enabled again.
void View::setChannelEnabled(int channel, bool enable) {
    at(channel).enabled = enable;
    m_buttons[static_cast<std::size_t>(channel)]->setEnabled(enable);
    if (!enable && channel == m_currentChannel)
        setCurrentChannel(-1);
    refreshPixmap();
}

void View::setChannelName(int channel, const QString& name) {
    at(channel).name = name;
}

// The title heads the time columns of the data export and is not part of the pixmap, so nothing is
// rendered here.
void View::setXAxisTitle(const QString& title) {
    m_xAxisTitle = title;
}

void View::setXScale(int channel, double scale) {
    at(channel).xScale = scale;
    updateChannelButtonTooltip(channel);
    refreshPixmap();
}

void View::setYScale(int channel, double scale) {
    at(channel).yOffset = 0.0;
    at(channel).yScale = scale;
    updateChannelButtonTooltip(channel);
    refreshPixmap();
}

void View::setYOffset(int channel, double offset) {
    at(channel).yOffset = offset;
    refreshPixmap();
}

void View::setTriggerPosition(int channel, double level) {
    at(channel).triggerPosition = level;
    refreshPixmap();
}

void View::setTrigger(int channel, Trigger_t trigger) {
    Channel& changed = at(channel);
    const auto isChannelIndex = [](Trigger_t value) {
        return value >= 0 && value < static_cast<Trigger_t>(MAX_CHANNELS);
    };
    // Each source lists its followers in triggeredChannels, the reverse of their trigger fields.
    // The old entry must go while the old trigger is still known, or the former source would keep
    // restarting this channel.
    if (isChannelIndex(changed.trigger))
        at(changed.trigger).triggeredChannels.erase(channel);
    changed.trigger = trigger;
    if (isChannelIndex(trigger)) {
        // A follower takes over its source's flag and passes it on to its own followers. If
        // channel 0 has an edge trigger and channel 2 follows channel 1, tying 1 to 0 marks both 1
        // and 2 as synchronised.
        trace::setSynchronised(m_channels, channel, at(trigger).synchronised);
        at(trigger).triggeredChannels.insert(channel);
    } else {
        trace::setSynchronised(m_channels, channel, trigger == RisingEdge || trigger == FallingEdge);
    }
    refreshPixmap();
}

void View::setInterpolationMethod(int channel, InterpolationMethod_t method) {
    at(channel).interpolation = method;
    refreshPixmap();
}

void View::setColor(int channel, const QColor& color) {
    Channel& changed = at(channel);
    changed.color = color;
    changed.icon = QPixmap(12, 12);
    changed.icon.fill(color);
    m_buttons[static_cast<std::size_t>(channel)]->setIcon(changed.icon);
    refreshPixmap();
}

void View::setColor(int channel, std::uint32_t rgb) {
    setColor(channel, QColor::fromRgb(rgb));
}

void View::addPoint(int channel, double time, double value) {
    if (channel < 0 || channel >= m_numChannels)
        return;
    Channel& target = at(channel);
    const QPointF sample(time, value);
    if (target.trigger == RisingEdge || target.trigger == FallingEdge) {
        // A crossing needs the previous value on the other side. With a level of 1.0, a rising
        // trigger fires on 0.8 then 1.0, but not on a following 1.2; a falling one fires on 1.0
        // then 0.9.
        const bool crossed =
            target.trigger == RisingEdge
                ? target.triggerPosition > target.lastValue && value >= target.triggerPosition
                : target.lastValue >= target.triggerPosition && value < target.triggerPosition;
        // Clearing comes before the sample is stored, so the crossing sample becomes the first of
        // the new trace and is drawn at the left edge.
        if (crossed)
            trace::restart(m_channels, channel);
        if (target.points.size() < MAX_TRIGGERED_POINTS)
            target.points.push_back(sample);
    } else {
        // A time that runs backwards starts the trace afresh; an equal time is kept as a further
        // sample.
        if (!target.points.empty() && time < target.points.back().x())
            target.points.clear();
        // Only what can be shown is kept, also while the channel is not drawn:
        // a trace tied to an edge trigger as much as its source, a scrolling
        // one what spans the plot.
        if (!target.synchronised) {
            target.points.push_back(sample);
            trace::boundToWidth(target, m_plotRect.width());
        } else if (target.points.size() < MAX_TRIGGERED_POINTS) {
            target.points.push_back(sample);
        }
    }
    // Updated even when a full trace dropped the sample, so that the next crossing is still
    // noticed and can empty the trace.
    target.lastValue = value;
}

void View::redraw() {
    refreshPixmap();
}

void View::setCurrentChannel(int channel) {
    m_currentChannel = channel;
    auto* group = m_buttons[0]->group();
    // An exclusive group keeps one button checked; here none may be.
    group->setExclusive(false);
    for (QPushButton* button : m_buttons)
        button->setChecked(false);
    if (channel >= 0)
        m_buttons[static_cast<std::size_t>(channel)]->setChecked(true);
    group->setExclusive(true);
    refreshPixmap();
}

// The exclusive group has already moved the check mark, so only the index is left to store.
void View::on_channelButtonGroup_buttonClicked(int channel) {
    m_currentChannel = channel;
    refreshPixmap();
}

void View::on_enable_channel(int channel) {
    at(channel).enabled = true;
    m_buttons[static_cast<std::size_t>(channel)]->setEnabled(true);
    refreshPixmap();
    emit channelEnabled(channel, true);
}

void View::updateChannelButtonTooltip(int channel) {
    const Channel& shown = at(channel);
    // The three-argument arg fills all places in one pass, so a "%2" inside a channel name stays
    // as it is.
    m_buttons[static_cast<std::size_t>(channel)]->setToolTip(
        QStringLiteral("%1 %2/XDiv  %3/YDiv")
            .arg(shown.name, QString::number(shown.xScale, 'g', 6), QString::number(shown.yScale, 'g', 6)));
}

void View::refreshPixmap() {
    const plot::Frame frame(size());
    m_plotRect = frame.rect;
    m_pixmap = QPixmap(size());
    m_pixmap.fill(palette().color(backgroundRole()));
    QPainter painter(&m_pixmap);
    plot::render(painter, frame, m_channels, m_numChannels, m_currentChannel,
                 palette().color(QPalette::Dark));
    // This only schedules a paint event, so the painter above has finished with the pixmap before
    // paintEvent copies it.
    update();
}

void View::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, m_pixmap);
}

void View::resizeEvent(QResizeEvent*) {
    refreshPixmap();
}

void View::mousePressEvent(QMouseEvent* event) {
    if (m_currentChannel >= 0) {
        m_lastMousePos = event->position();
        const QPoint position = event->position().toPoint();
        const Channel& current = at(m_currentChannel);
        if (current.offsetMarker.containsPoint(position, Qt::OddEvenFill))
            m_dragMode = DragMode::Offset;
        else if (current.triggerMarker.containsPoint(position, Qt::OddEvenFill))
            m_dragMode = DragMode::TriggerLevel;
        else
            m_dragMode = DragMode::None;
    }
    if (event->button() == Qt::RightButton)
        showContextMenu(event->globalPosition().toPoint());
}

void View::mouseMoveEvent(QMouseEvent* event) {
    const double y = event->position().y();
    // Moves within 9 pixels of the plot's top or bottom are skipped without updating
    // m_lastMousePos, so the next accepted move makes up the whole distance.
    if (m_currentChannel < 0 || m_dragMode == DragMode::None || y < m_plotRect.top() + 9 ||
        y > m_plotRect.bottom() - 9)
        return;
    const Channel& current = at(m_currentChannel);
    // Rows count downwards, so dragging up gives a positive change. At 40 pixels per value, moving
    // up by 20 pixels adds 0.5.
    const double change = (m_lastMousePos.y() - y) / current.pixelsPerValue;
    m_lastMousePos = event->position();
    if (m_dragMode == DragMode::Offset) {
        setYOffset(m_currentChannel, current.yOffset + change);
        // current is a reference into m_channels, so the signal carries the offset just set.
        emit yOffsetChanged(m_currentChannel, current.yOffset);
    } else {
        setTriggerPosition(m_currentChannel, current.triggerPosition + change);
        emit triggerPositionChanged(m_currentChannel, current.triggerPosition);
    }
}

void View::mouseReleaseEvent(QMouseEvent*) {
    m_dragMode = DragMode::None;
}

} // namespace zeb::qt::scope
