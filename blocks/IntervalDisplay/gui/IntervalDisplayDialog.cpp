// The interval display's dialog: where "val" lies between "min" and "max", as
// a bar, with the three inputs' editors and the automatic range.
#include "blocks/gui/Library.h"
#include "plugin/gui/HistoryBundle.h"
#include "plugin/gui/widgets/ValueEdit.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <array>
#include <cmath>

namespace {

using plugin::gui::widgets::ValueEdit;
using zeb::core::variant::Variant;

constexpr int barSteps = 10000;

class IntervalDisplayDialog : public plugin::gui::UnitDialog {
public:
    explicit IntervalDisplayDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_bar(new QProgressBar), m_autoRange(new QPushButton) {
        auto* column = new QVBoxLayout(this);
        column->addStretch(1);
        m_bar->setTextVisible(false);
        column->addWidget(m_bar);
        column->addStretch(1);
        auto* grid = new QGridLayout;
        for (std::size_t index = 0; index < m_bounds.size(); ++index) {
            Bound& bound = m_bounds[index];
            const Variant value =
                delegate.getGuiCallback() ? delegate.getGuiCallback()->readInput(bound.input) : Variant();
            bound.value = value.toDouble();
            bound.editor =
                new ValueEdit(value, typeName(bound), isFree(bound.input, nullptr), false, nullptr);
            bound.label = new QLabel;
            bound.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bound.label->setBuddy(bound.editor);
            grid->addWidget(bound.label, static_cast<int>(index), 0);
            grid->addWidget(bound.editor, static_cast<int>(index), 1);
        }
        m_autoRange->setCheckable(true);
        grid->addWidget(m_autoRange, 3, 1);
        showBar();
        for (Bound& bound : m_bounds)
            connect(bound.editor, &ValueEdit::valueChanged, this,
                    [this, input = bound.input](const Variant& value) { writeInput(input, value); });
        connect(m_autoRange, &QPushButton::clicked, this, &IntervalDisplayDialog::on_autoRangeButton_clicked);
        column->addLayout(grid);
        column->addStretch(1);
        for (const Bound& bound : m_bounds)
            delegate.registerInput(bound.input, 1);
    }

    void translate() override {
        for (Bound& bound : m_bounds)
            bound.label->setText(trans(QString::fromLatin1(bound.input)) + QLatin1Char(':'));
        m_autoRange->setText(trans(QStringLiteral("Auto range")));
    }

    // Shows what the refresh brought (without writing it back), then widens
    // the range in auto range, which writes the new bounds.
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        for (Bound& bound : m_bounds) {
            plugin::gui::VariableHistoryBuffer* history = bundle.getInputHistory(bound.input);
            if (!history || history->empty())
                continue;
            bound.value = history->last().toDouble();
            const QSignalBlocker quiet(bound.editor);
            bound.editor->update(history->last(), typeName(bound),
                                 isFree(bound.input, bundle.getInputProperty(bound.input)) &&
                                     (&bound == &m_bounds[0] || !m_autoRange->isChecked()));
        }
        if (m_autoRange->isChecked() && !m_busy)
            widenRange();
        showBar();
    }
    using UnitDialog::update;

private:
    struct Bound {
        const char* input;
        ValueEdit* editor = nullptr;
        QLabel* label = nullptr;
        double value = 0;
    };

    QString typeName(const Bound& bound) const {
        return QString::fromStdString(getInputProperty(bound.input, "type").toString());
    }
    // Free when no connection ends at the input; a count the refresh brought
    // decides over the block's.
    bool isFree(const char* input, plugin::gui::PropertyBuffer* properties) const {
        Variant edges = getInputProperty(input, "connected-edges");
        if (properties && properties->containsProperty("connected-edges"))
            edges = properties->getProperty("connected-edges");
        return edges.toInt() <= 0;
    }

    void widenRange() {
        const Variant value = readInput("val");
        Bound& minimum = m_bounds[1];
        Bound& maximum = m_bounds[2];
        if (m_restart) {
            m_restart = false;
            m_busy = true;
            writeInput(minimum.input, value);
            writeInput(maximum.input, value);
            m_busy = false;
            return;
        }
        if (readInput(minimum.input).toDouble() > value.toDouble())
            widen(minimum, value);
        if (value.toDouble() > readInput(maximum.input).toDouble())
            widen(maximum, value);
    }

    void widen(Bound& bound, const Variant& value) {
        writeInput(bound.input, value);
        const QSignalBlocker quiet(bound.editor);
        bound.editor->update(value, typeName(bound), false);
    }

    // The bar fills from the smaller bound to the larger; equal bounds show
    // the busy bar.
    void showBar() {
        const double val = m_bounds[0].value;
        const double min = m_bounds[1].value;
        const double max = m_bounds[2].value;
        if (min == max) {
            m_bar->reset();
            m_bar->setRange(0, 0);
            return;
        }
        m_bar->setRange(0, barSteps);
        const double position =
            max > min ? (val - min) * barSteps / (max - min) : (val - max) * barSteps / (min - max);
        m_bar->setValue(std::isnan(position) ? 0
                                             : static_cast<int>(std::clamp(position, 0.0, double(barSteps))));
    }

    void on_autoRangeButton_clicked() {
        const bool on = m_autoRange->isChecked();
        m_bounds[1].editor->setEnabled(!on);
        m_bounds[2].editor->setEnabled(!on);
        m_restart = on;
    }

    QProgressBar* m_bar;
    QPushButton* m_autoRange;
    std::array<Bound, 3> m_bounds{Bound{"val"}, Bound{"min"}, Bound{"max"}};
    bool m_restart = false;
    bool m_busy = false;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Interval Display",
                  unitWidget<IntervalDisplayDialog>("ZEB GmbH Interval Display", "dialog"))
