// The oscilloscope's dialog: the block's channels plotted over its time
// stamp, with each channel's display settings kept in the block's inputs.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "zeb/qt/gui/widgets/LabeledSpinBox.h"
#include "zeb/qt/scope/View.h"

#include <QBoxLayout>

namespace {

using zeb::core::variant::Variant;
using zeb::qt::scope::View;

constexpr int scopeChannels = 16;

// The input "ch<channel><setting>" ("ch3_color").
std::string channelInput(int channel, const char* setting = "") {
    return "ch" + std::to_string(channel) + setting;
}

class Scope : public plugin::gui::UnitDialog {
public:
    explicit Scope(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_view(new View(this)),
          m_count(new zeb::qt::gui::widgets::LabeledSpinBox(this)) {
        m_count->spinbox()->setRange(1, scopeChannels);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        layout->addWidget(m_count);
        store(&View::triggerChanged, "_trigger", [](int trigger) { return Variant::fromInt32(trigger); });
        store(&View::channelEnabled, "_enabled", [](bool enabled) { return Variant(enabled); });
        store(&View::xscaleChanged, "_xscale", [](double scale) { return Variant(scale); });
        store(&View::yscaleChanged, "_yscale", [](double scale) { return Variant(scale); });
        store(&View::colorChanged, "_color", [](std::uint32_t rgb) { return Variant::fromUInt32(rgb); });
        store(&View::yOffsetChanged, "_yoffset", [](double offset) { return Variant(offset); });
        store(&View::triggerPositionChanged, "_triggerPosition", [](double level) { return Variant(level); });
        connect(m_count, qOverload<int>(&zeb::qt::gui::widgets::LabeledSpinBox::valueChanged), this,
                &Scope::on_numChannelsSb_valueChanged);
        for (int channel = 0; channel < scopeChannels; ++channel)
            delegate.registerInput(channelInput(channel).c_str(), 1);
        delegate.registerStateVariable("timestamp", 1);
        applySettings();
        countChannels();
    }

    void translate() override { m_count->setLabelText(trans(QStringLiteral("Number of channels"))); }

    // One point a channel a refresh: the newest time stamp with the channel's
    // value now.
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        countChannels();
        const auto timestamp = blocks::gui::newestStateVariable(bundle, "timestamp");
        if (!timestamp)
            return;
        const double time = timestamp->toFloat();
        for (int channel = 0; channel < scopeChannels; ++channel)
            m_view->addPoint(channel, time, readInput(channelInput(channel).c_str()).toFloat());
        m_view->redraw();
    }
    using UnitDialog::update;

private:
    // Keeps what the user changes in the view in the channel's input.
    template <class Value, class Convert>
    void store(void (View::*changed)(int, Value), const char* setting, Convert convert) {
        connect(m_view, changed, this, [this, setting, convert](int channel, Value value) {
            writeInput(channelInput(channel, setting).c_str(), convert(value));
        });
    }

    // One setting for every channel at a time; the value scale before the
    // offset, which setting the scale resets. The view's setters announce
    // nothing, so nothing is written back.
    void applySettings() {
        auto setting = [this](int channel, const char* name) {
            return readInput(channelInput(channel, name).c_str());
        };
        for (int channel = 0; channel < scopeChannels; ++channel)
            m_view->setChannelEnabled(channel, setting(channel, "_enabled").toBool());
        for (int channel = 0; channel < scopeChannels; ++channel)
            m_view->setTrigger(channel, setting(channel, "_trigger").toInt());
        for (int channel = 0; channel < scopeChannels; ++channel)
            m_view->setXScale(channel, setting(channel, "_xscale").toFloat());
        for (int channel = 0; channel < scopeChannels; ++channel)
            m_view->setYScale(channel, setting(channel, "_yscale").toFloat());
        for (int channel = 0; channel < scopeChannels; ++channel)
            m_view->setColor(channel, static_cast<std::uint32_t>(setting(channel, "_color").toUInt()));
        for (int channel = 0; channel < scopeChannels; ++channel)
            m_view->setYOffset(channel, setting(channel, "_yoffset").toFloat());
        for (int channel = 0; channel < scopeChannels; ++channel)
            m_view->setTriggerPosition(channel, setting(channel, "_triggerPosition").toFloat());
    }

    // The channels shown are the leading ones the block shows.
    void countChannels() {
        int count = 0;
        while (count < scopeChannels && getInputProperty(channelInput(count).c_str(), "visible").toBool())
            ++count;
        const QSignalBlocker quiet(m_count);
        m_count->setValue(count);
        m_view->setNumChannels(count);
    }

    void on_numChannelsSb_valueChanged(int count) {
        beginTransaction(trans(QStringLiteral("Change number of channels")));
        for (int channel = 0; channel < scopeChannels; ++channel)
            setInputProperty(channelInput(channel).c_str(), "visible", Variant(channel < count));
        endTransaction();
    }

    View* m_view;
    zeb::qt::gui::widgets::LabeledSpinBox* m_count;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Oscilloscope", unitWidget<Scope>("ZEB GmbH Oscilloscope", "dialog"))
