// The step function's counter on its symbol and in its dialog, where the
// block can also be held in reset and its interval and increment set.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "plugin/gui/UnitSchematic.h"
#include "zeb/qt/gui/widgets/DoubleSpinBox.h"
#include "zeb/qt/gui/widgets/SpinBox.h"

#include <QBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <climits>
#include <cmath>

namespace {

using zeb::core::variant::Variant;

class StepFunction : public plugin::gui::UnitSchematic {
public:
    explicit StepFunction(plugin::gui::UnitDelegate& delegate)
        : UnitSchematic(delegate), m_layout(new QVBoxLayout), m_pages(new QStackedWidget),
          m_counter(new QLCDNumber), m_noValue(new QLabel) {
        setLayout(m_layout);
        m_counter->setSmallDecimalPoint(true);
        m_counter->setSegmentStyle(QLCDNumber::Filled);
        m_counter->setForegroundRole(QPalette::WindowText);
        m_noValue->setAlignment(Qt::AlignCenter);
        m_pages->addWidget(m_counter);
        m_pages->addWidget(m_noValue);
        m_layout->addWidget(m_pages);
        showCounter(readStateVariable("counter"));
        delegate.registerStateVariable("counter", 1);
    }

    void translate() override { m_noValue->setText(trans(QStringLiteral("n/a"))); }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        if (const auto counter = blocks::gui::newestStateVariable(bundle, "counter"))
            showCounter(*counter);
    }
    using UnitSchematic::update;

protected:
    QVBoxLayout* m_layout;

private:
    // As many digits as the counter needs, and one for a sign, at least 5.
    void showCounter(const Variant& counter) {
        if (counter.isEmpty()) {
            m_pages->setCurrentWidget(m_noValue);
            return;
        }
        const double value = counter.toDouble();
        const int digits =
            static_cast<int>(std::ceil(std::log10(std::fabs(value) + 1))) + (value < 0 ? 1 : 0);
        m_counter->setDigitCount(std::max(digits, 5));
        m_counter->display(value);
        m_pages->setCurrentWidget(m_counter);
    }

    QStackedWidget* m_pages;
    QLCDNumber* m_counter;
    QLabel* m_noValue;
};

class StepFunctionSchematic : public StepFunction {
public:
    explicit StepFunctionSchematic(plugin::gui::UnitDelegate& delegate) : StepFunction(delegate) {
        // Like every symbol, the counter takes the whole of it: in a margin's
        // room its segments would be too thin to read.
        m_layout->setContentsMargins(0, 0, 0, 0);
        resize(80, 55);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
};

class StepFunctionDialog : public StepFunction {
public:
    explicit StepFunctionDialog(plugin::gui::UnitDelegate& delegate)
        : StepFunction(delegate), m_interval(new zeb::qt::gui::widgets::SpinBox), m_intervalLabel(new QLabel),
          m_increment(new zeb::qt::gui::widgets::DoubleSpinBox), m_incrementLabel(new QLabel),
          m_reset(new QPushButton) {
        m_interval->setRange(1, INT_MAX);
        m_intervalLabel->setBuddy(m_interval);
        m_increment->useMaximumRange();
        m_incrementLabel->setBuddy(m_increment);
        auto* row = new QHBoxLayout;
        row->addWidget(m_intervalLabel);
        row->addWidget(m_interval);
        row->addWidget(m_incrementLabel);
        row->addWidget(m_increment);
        m_reset->setCheckable(true);
        m_layout->addWidget(m_reset);
        m_layout->addLayout(row);
        for (const char* input : {"reset", "interval", "step"})
            delegate.registerInput(input, 1);
        m_reset->setChecked(readInput("reset").toBool());
        m_interval->setValue(static_cast<int>(std::min<unsigned>(readInput("interval").toUInt(), INT_MAX)));
        m_increment->setValue(readInput("step").toDouble());
        connect(m_interval, &QSpinBox::valueChanged, this, &StepFunctionDialog::on_intervalValueChanged);
        connect(m_increment, &QDoubleSpinBox::valueChanged, this,
                &StepFunctionDialog::on_incrementValueChanged);
        connect(m_reset, &QPushButton::clicked, this, &StepFunctionDialog::on_resetClicked);
    }

    void translate() override {
        m_intervalLabel->setText(trans(QStringLiteral("step")) + QLatin1Char(':'));
        m_incrementLabel->setText(trans(QStringLiteral("inc")) + QLatin1Char(':'));
        m_reset->setText(QStringLiteral("Hold in Reset"));
        StepFunction::translate();
    }

    // The block's inputs are shown without being written back.
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        if (const auto reset = blocks::gui::newestInput(bundle, "reset"))
            m_reset->setChecked(reset->toBool());
        if (const auto interval = blocks::gui::newestInput(bundle, "interval"))
            m_interval->directSetValue(interval->toInt());
        if (const auto increment = blocks::gui::newestInput(bundle, "step"))
            m_increment->directSetValue(increment->toDouble());
        StepFunction::update(bundle);
    }
    using StepFunction::update;

private:
    void on_resetClicked() { writeInput("reset", Variant(m_reset->isChecked())); }
    void on_intervalValueChanged(int value) { writeInput("interval", Variant::fromInt32(value)); }
    void on_incrementValueChanged(double value) { writeInput("step", Variant(value)); }

    zeb::qt::gui::widgets::SpinBox* m_interval;
    QLabel* m_intervalLabel;
    zeb::qt::gui::widgets::DoubleSpinBox* m_increment;
    QLabel* m_incrementLabel;
    QPushButton* m_reset;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Step Function",
                  unitWidget<StepFunctionDialog>("ZEB GmbH Step Function", "dialog"),
                  unitWidget<StepFunctionSchematic>("ZEB GmbH Step Function", "schematic"))
