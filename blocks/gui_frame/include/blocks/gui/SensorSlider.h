#pragma once

#include "plugin/gui/UnitSchematic.h"
#include "plugin/gui/widgets/Slider.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>

namespace blocks::gui {

// The slider of a board sensor block: in a simulation it is the user's hand on
// the sensor and writes the simulated input; otherwise it is disabled and
// follows the measured output. `Sensor` gives the names and the scale:
// `simulated` and `measured` (the variables), `configure(slider, widget)`
// (range and steps) and `reading(position, widget)` (the value label's text,
// for the dialog).
template <class Sensor, class Base> class SensorWidget : public Base {
protected:
    SensorWidget(plugin::gui::UnitDelegate& delegate, Qt::Orientation orientation)
        : Base(delegate), m_simulated(this->executionMode() == plugin::gui::SimulationMode),
          m_slider(new plugin::gui::widgets::Slider(orientation)) {
        Sensor::configure(*m_slider, *this);
        m_slider->setEnabled(m_simulated);
    }

    // Connects the slider and registers the sensor's variables; the widget
    // then shows the block's value.
    void start(plugin::gui::UnitDelegate& delegate) {
        QObject::connect(m_slider, &QSlider::valueChanged, this, &SensorWidget::on_slider_valueChanged);
        delegate.registerInput(Sensor::simulated, 1);
        delegate.registerOutput(Sensor::measured, 1);
        refreshDisplay();
    }

public:
    void update(const plugin::gui::UnitHistoryBundle&) override { refreshDisplay(); }
    using Base::update;

    void executionModeChanged(plugin::gui::ExecutionMode_t mode) override {
        m_simulated = mode == plugin::gui::SimulationMode;
        m_slider->setEnabled(m_simulated);
        refreshDisplay();
        this->translate();
    }

protected:
    // Shows the block's value: the simulated one in a simulation, else the
    // measured one. Showing it is no edit: a value the slider cannot hold is
    // shown at the range's end, but not written back.
    virtual void refreshDisplay() {
        const zeb::core::variant::Variant value =
            m_simulated ? this->readInput(Sensor::simulated) : this->readOutput(Sensor::measured);
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(value.toInt());
    }

    // The user's move of the slider, in a simulation.
    virtual void on_slider_valueChanged(int value) {
        if (m_simulated)
            this->writeInput(Sensor::simulated, zeb::core::variant::Variant(value));
    }

    bool m_simulated;
    plugin::gui::widgets::Slider* m_slider;
};

// The sensor's dialog: the slider with its caption and the reading below.
template <class Sensor> class SensorDialog : public SensorWidget<Sensor, plugin::gui::UnitDialog> {
    using Widget = SensorWidget<Sensor, plugin::gui::UnitDialog>;

public:
    explicit SensorDialog(plugin::gui::UnitDelegate& delegate)
        : Widget(delegate, Qt::Horizontal), m_caption(new QLabel), m_reading(new QLabel) {
        auto* layout = new QGridLayout(this);
        this->m_slider->setTickPosition(QSlider::TicksBelow);
        m_caption->setBuddy(this->m_slider);
        layout->addWidget(m_caption, 0, 0);
        layout->addWidget(this->m_slider, 0, 1);
        layout->addWidget(m_reading, 1, 1, Qt::AlignHCenter);
        layout->setRowStretch(2, 1);
        this->start(delegate);
    }

    void translate() override {
        m_caption->setText(
            this->trans(QString::fromLatin1(this->m_simulated ? "Simulated input" : "Measured input")) +
            QLatin1Char(':'));
    }

protected:
    void refreshDisplay() override {
        Widget::refreshDisplay();
        m_reading->setText(Sensor::reading(this->m_slider->value(), *this));
    }
    void on_slider_valueChanged(int value) override {
        Widget::on_slider_valueChanged(value);
        refreshDisplay();
    }

private:
    QLabel* m_caption;
    QLabel* m_reading;
};

// The sensor's symbol: a short vertical slider beside the block's icon.
template <class Sensor> class SensorSchematic : public SensorWidget<Sensor, plugin::gui::UnitSchematic> {
    using Widget = SensorWidget<Sensor, plugin::gui::UnitSchematic>;

public:
    explicit SensorSchematic(plugin::gui::UnitDelegate& delegate)
        : Widget(delegate, Qt::Vertical), m_icon(new QLabel) {
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setSizeConstraint(QLayout::SetMaximumSize);
        const QIcon blockIcon = delegate.getGuiCallback() ? delegate.getGuiCallback()->icon() : QIcon();
        const QList<QSize> sizes = blockIcon.availableSizes(QIcon::Normal, QIcon::Off);
        if (!sizes.isEmpty())
            m_blockIcon = blockIcon.pixmap(sizes.first(), QIcon::Normal, QIcon::Off);
        m_icon->setPixmap(m_blockIcon);
        this->m_slider->setMaximumHeight(25);
        layout->addWidget(this->m_slider, 0, 0);
        layout->addWidget(m_icon, 0, 1);
        this->start(delegate);
        this->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    QLabel* m_icon;
    QPixmap m_blockIcon;
};

} // namespace blocks::gui
