#pragma once

#include "zeb/qt/scope/Channel.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class QPushButton;

namespace zeb::qt::scope {

// The oscilloscope's plot: up to 16 channels of (time, value) samples over a
// 10 x 10 division grid. The owner applies the settings, feeds samples with
// addPoint and calls redraw; the signals report what the user changed. The
// plot is rendered once per change into a pixmap that paint events only copy.
class View : public QWidget {
    Q_OBJECT

public:
    static const unsigned MAX_CHANNELS;
    // The most samples a trace tied to an edge trigger holds.
    static constexpr std::size_t MAX_TRIGGERED_POINTS = 10000;

    explicit View(QWidget* parent = nullptr);
    ~View() override;

    int numChannels() const { return m_numChannels; }
    void setNumChannels(int count);
    void setChannelEnabled(int channel, bool enable);
    void setChannelName(int channel, const QString& name);
    void setXAxisTitle(const QString& title);
    void setXScale(int channel, double scale);
    void setYScale(int channel, double scale);
    void setYOffset(int channel, double offset);
    void setTriggerPosition(int channel, double level);
    void setTrigger(int channel, Trigger_t trigger);
    void setInterpolationMethod(int channel, InterpolationMethod_t method);
    void setColor(int channel, const QColor& color);
    void setColor(int channel, std::uint32_t rgb);
    // Appends a sample by the channel's trigger rule; renders nothing.
    void addPoint(int channel, double time, double value);
    void redraw();
    std::array<QColor, 16> defaultColor() const { return m_defaultColors; }

    // What a channel holds and shows, for the menus and the exports.
    const Channel& channel(int index) const { return m_channels[static_cast<std::size_t>(index)]; }
    int currentChannel() const { return m_currentChannel; }
    const QPixmap& pixmap() const { return m_pixmap; }

signals:
    void triggerChanged(int channel, int trigger);
    void triggerPositionChanged(int channel, double level);
    void channelEnabled(int channel, bool enable);
    void xscaleChanged(int channel, double scale);
    void yscaleChanged(int channel, double scale);
    void yOffsetChanged(int channel, double offset);
    void colorChanged(int channel, std::uint32_t rgb);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_enable_channel(int channel);
    void on_channelButtonGroup_buttonClicked(int channel);
    void on_copy_image();
    void on_copy_data();

private:
    enum class DragMode { None, Offset, TriggerLevel };

    Channel& at(int index) { return m_channels[static_cast<std::size_t>(index)]; }
    void setCurrentChannel(int channel);
    void updateChannelButtonTooltip(int channel);
    void refreshPixmap();
    void showContextMenu(const QPoint& globalPosition);

    std::vector<Channel> m_channels;
    int m_numChannels = 4;
    QPixmap m_pixmap;
    QRect m_plotRect;
    QString m_xAxisTitle;
    int m_currentChannel = 0;
    DragMode m_dragMode = DragMode::None;
    QPointF m_lastMousePos;
    std::array<QColor, 16> m_defaultColors;
    std::array<QPushButton*, 16> m_buttons{};
};

} // namespace zeb::qt::scope
