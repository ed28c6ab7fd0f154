#pragma once

#include <QMenu>
#include <cstdint>

namespace zeb::qt::scope {

struct Channel;
class View;

// The settings menu of one channel of a view, or of all shown channels
// (channel -1): enable and disable, time and value scale, trigger, colour.
// It changes the view through its setters and reports each change per channel.
class ChannelMenu : public QMenu {
    Q_OBJECT

public:
    ChannelMenu(int channel, View& view, QWidget* parent = nullptr);
    ~ChannelMenu() override;

signals:
    void triggerChanged(int channel, int trigger);
    void channelEnabled(int channel, bool enable);
    void xscaleChanged(int channel, double scale);
    void yscaleChanged(int channel, double scale);
    void colorChanged(int channel, std::uint32_t rgb);

private slots:
    void on_enable_channel();
    void on_disable_channel();
    void on_xscale(int value);
    void on_yscale(int value);
    void on_trigger(int trigger);
    void on_color();

private:
    // The channels the menu acts on, in index order.
    QList<int> targets() const;
    // A submenu of the 13 steps 1, 2, 5, 10, ... 10000, each labelled with
    // step * factor and checked when the channels' scale equals it.
    void addScaleMenu(const QString& title, const QString& label, double factor, double Channel::*scale,
                      void (ChannelMenu::*choose)(int));
    void addTriggerMenu();

    int m_channel;
    View& m_view;
};

} // namespace zeb::qt::scope
