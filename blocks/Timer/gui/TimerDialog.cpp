// The timer's dialog: the time since the timer started, in seconds and
// milliseconds.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Lcd.h"
#include "blocks/gui/Library.h"

#include <QGridLayout>
#include <QLabel>
#include <cmath>

namespace {

class TimerDialog : public plugin::gui::UnitDialog {
public:
    explicit TimerDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_seconds(blocks::gui::readingDisplay()), m_secondsUnit(new QLabel),
          m_milliseconds(blocks::gui::readingDisplay()), m_millisecondsUnit(new QLabel) {
        auto* layout = new QGridLayout(this);
        m_seconds->setDigitCount(3);
        m_milliseconds->setDigitCount(3);
        blocks::gui::enlarge(*m_secondsUnit);
        blocks::gui::enlarge(*m_millisecondsUnit);
        layout->addWidget(m_seconds, 0, 0);
        layout->addWidget(m_secondsUnit, 0, 1);
        layout->addWidget(m_milliseconds, 0, 2);
        layout->addWidget(m_millisecondsUnit, 0, 3);
        delegate.registerOutput("time", 1);
    }

    void translate() override {
        m_secondsUnit->setText(trans(QStringLiteral("s")));
        m_millisecondsUnit->setText(trans(QStringLiteral("ms")));
    }

    // The seconds are rounded down, the milliseconds up. The time is read in
    // 64 bits: in 32 it would wrap after 35.8 minutes.
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        const auto time = blocks::gui::newestOutput(bundle, "time");
        if (!time)
            return;
        const double milliseconds = static_cast<double>(time->toInt64()) / 1000.0;
        const auto seconds = static_cast<std::int64_t>(std::floor(milliseconds / 1000.0));
        m_seconds->setDigitCount(std::max(3, static_cast<int>(std::ceil(std::log10(seconds + 1.0)))));
        m_seconds->display(static_cast<double>(seconds));
        m_milliseconds->display(static_cast<int>(static_cast<std::int64_t>(std::ceil(milliseconds)) % 1000));
    }
    using UnitDialog::update;

private:
    QLCDNumber* m_seconds;
    QLabel* m_secondsUnit;
    QLCDNumber* m_milliseconds;
    QLabel* m_millisecondsUnit;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Timer", unitWidget<TimerDialog>("ZEB GmbH Timer", "dialog"))
