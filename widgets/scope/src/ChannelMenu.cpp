/*
 * Builds the popup menu for one channel, or for all shown channels when the index is negative. The
 * check marks are worked out once, in the constructor, so a menu reflects the view only as it was
 * when built. A chosen entry runs a handler that goes through targets(), calls the view's setter
 * for each channel and then emits the matching signal, because those setters change and repaint
 * but report nothing.
 */
#include "zeb/qt/scope/ChannelMenu.h"

#include "zeb/qt/scope/View.h"

#include <QColorDialog>
#include <algorithm>
#include <array>

namespace zeb::qt::scope {
namespace {

// The scale steps: 1, 2, 5 times the powers of ten up to 10000.
QList<int> scaleSteps() {
    QList<int> steps;
    int power = 1;
    // The power grows after each 5, at k = 2, 5, 8 and 11, so the steps run 1, 2, 5, 10 and so on,
    // and the last one, k = 12, is 1 * 10000.
    for (int k = 0; k <= 12; ++k) {
        steps << power * std::array{1, 2, 5}[static_cast<std::size_t>(k % 3)];
        if (k % 3 == 2)
            power *= 10;
    }
    return steps;
}

// The value scale of an amplification step.
constexpr double amplificationPerStep = 0.1;

} // namespace

ChannelMenu::ChannelMenu(int channel, View& view, QWidget* parent)
    : QMenu(parent), m_channel(channel), m_view(view) {
    if (channel < 0) {
        setTitle(tr("All channels"));
        addAction(tr("Enable"), this, &ChannelMenu::on_enable_channel);
    } else {
        setTitle(view.channel(channel).name);
        setIcon(view.channel(channel).icon);
    }
    addAction(tr("Disable"), this, &ChannelMenu::on_disable_channel);
    addScaleMenu(tr("Time"), tr("%1ms"), 1.0, &Channel::xScale, &ChannelMenu::on_xscale);
    addScaleMenu(tr("Amplification"), tr("%1 / Div"), amplificationPerStep, &Channel::yScale,
                 &ChannelMenu::on_yscale);
    addTriggerMenu();
    if (channel >= 0)
        addAction(tr("Set color"), this, &ChannelMenu::on_color);
}

ChannelMenu::~ChannelMenu() = default;

QList<int> ChannelMenu::targets() const {
    if (m_channel >= 0)
        return {m_channel};
    QList<int> shown;
    for (int i = 0; i < m_view.numChannels(); ++i)
        shown << i;
    return shown;
}

void ChannelMenu::addScaleMenu(const QString& title, const QString& label, double factor,
                               double Channel::*scale, void (ChannelMenu::*choose)(int)) {
    QMenu* menu = addMenu(title);
    const QList<int> channels = targets();
    for (int step : scaleSteps()) {
        const double value = step * factor;
        QAction* action = menu->addAction(label.arg(QString::number(value, 'g', 6)));
        action->setCheckable(true);
        // The exact comparison works because on_yscale stores the same product, step * 0.1, as is
        // computed here. A scale between the steps leaves every entry unchecked. The test for an
        // empty list is needed since std::all_of is true for no channels.
        action->setChecked(!channels.isEmpty() && std::all_of(channels.begin(), channels.end(), [&](int i) {
            return m_view.channel(i).*scale == value;
        }));
        connect(action, &QAction::triggered, this, [this, choose, step] { (this->*choose)(step); });
    }
}

void ChannelMenu::addTriggerMenu() {
    QMenu* menu = addMenu(tr("Trigger"));
    QList<std::pair<QString, Trigger_t>> entries{
        {tr("Off"), FreeRunning}, {tr("Rising edge"), RisingEdge}, {tr("Falling edge"), FallingEdge}};
    for (int i = 0; i < m_view.numChannels(); ++i) {
        if (i != m_channel)
            entries.append({m_view.channel(i).name, i});
    }
    for (const auto& [text, trigger] : entries) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        // The index test comes first because a negative index has no channel to look up; the menu
        // for all channels therefore checks no trigger.
        action->setChecked(m_channel >= 0 && m_view.channel(m_channel).trigger == trigger);
        connect(action, &QAction::triggered, this, [this, trigger = trigger] { on_trigger(trigger); });
    }
}

void ChannelMenu::on_enable_channel() {
    for (int i : targets()) {
        m_view.setChannelEnabled(i, true);
        emit channelEnabled(i, true);
    }
}

void ChannelMenu::on_disable_channel() {
    for (int i : targets()) {
        m_view.setChannelEnabled(i, false);
        emit channelEnabled(i, false);
    }
}

void ChannelMenu::on_xscale(int value) {
    for (int i : targets()) {
        m_view.setXScale(i, value);
        emit xscaleChanged(i, value);
    }
}

void ChannelMenu::on_yscale(int value) {
    const double scale = value * amplificationPerStep;
    for (int i : targets()) {
        m_view.setYScale(i, scale);
        emit yscaleChanged(i, scale);
    }
}

void ChannelMenu::on_trigger(int trigger) {
    for (int i : targets()) {
        m_view.setTrigger(i, trigger);
        emit triggerChanged(i, trigger);
    }
}

void ChannelMenu::on_color() {
    // Only a single channel's menu offers this entry, so m_channel is a valid index. A cancelled
    // dialog returns an invalid color, which changes nothing and sends no signal.
    const QColor color = QColorDialog::getColor(m_view.channel(m_channel).color, &m_view);
    if (!color.isValid())
        return;
    m_view.setColor(m_channel, color);
    emit colorChanged(m_channel, color.rgb());
}

} // namespace zeb::qt::scope
