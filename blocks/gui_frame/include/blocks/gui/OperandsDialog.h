/*
 * Keeps a fixed grid of operand editors in step with the block's inputs. The constructor builds
 * every row, shown or not, and countVisible then derives from the inputs' visibility which rows
 * appear, which editors are usable and what the count field says. An edited value goes straight to
 * its input, while an edited count changes the visibility of the inputs and is then counted again.
 * Both the constructor and each refresh pass through countVisible, so the inputs, not the dialog,
 * decide what is shown.
 */
#pragma once

#include "blocks/gui/Histories.h"
#include "blocks/gui/Visible.h"
#include "plugin/gui/UnitWidget.h"
#include "zeb/qt/gui/widgets/DoubleSpinBox.h"
#include "zeb/qt/gui/widgets/SpinBox.h"

#include <QGridLayout>
#include <QLabel>
#include <array>

namespace blocks::gui {

// The dialog of a variadic arithmetic block: how many of its eight operand
// inputs (`Operands::prefix` 1 to 8) the block shows, and the value of every
// shown one that no connection feeds. `Operands` gives the names and bounds:
// `prefix`, `minimum` (fewest shown), `firstLabel` (the number the first
// operand is labelled with), `countText` and `transactionText`.
template <class Operands> class OperandsDialog : public plugin::gui::UnitDialog {
public:
    static constexpr int operandCount = 8;

    explicit OperandsDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_count(new zeb::qt::gui::widgets::SpinBox), m_countLabel(new QLabel) {
        auto* layout = new QGridLayout(this);
        m_count->setRange(Operands::minimum, operandCount);
        m_countLabel->setBuddy(m_count);
        layout->addWidget(m_countLabel, 0, 0);
        layout->addWidget(m_count, 0, 1);
        for (int index = 0; index < operandCount; ++index) {
            Operand& operand = m_operands[static_cast<std::size_t>(index)];
            // The pointer carries the operand's index, not an address: on_inputEditingFinished
            // casts it back, so one slot serves all the editors. It must never be dereferenced.
            operand.editor =
                new zeb::qt::gui::widgets::DoubleSpinBox(reinterpret_cast<void*>(std::intptr_t{index}));
            operand.editor->useMaximumRange();
            operand.editor->directSetValue(readInput(name(index).c_str()).toDouble());
            operand.label = new QLabel;
            operand.label->setBuddy(operand.editor);
            // Row 0 holds the count, so operand index 7 lands in row 8 and the stretch goes to row
            // 9.
            layout->addWidget(operand.label, index + 1, 0);
            layout->addWidget(operand.editor, index + 1, 1);
        }
        layout->setRowStretch(operandCount + 1, 1);
        countVisible();
        for (int index = 0; index < operandCount; ++index) {
            delegate.registerInput(name(index).c_str(), 1);
            connect(m_operands[static_cast<std::size_t>(index)].editor,
                    &zeb::qt::gui::widgets::DoubleSpinBox::editingFinished, this,
                    &OperandsDialog::on_inputEditingFinished);
        }
        connect(m_count, &zeb::qt::gui::widgets::SpinBox::editingFinished, this,
                &OperandsDialog::on_numConnectorsEditingFinished);
    }

    void translate() override {
        // Only the label shifts with `firstLabel`: with 0, the input numbered 1 is labelled 0.
        for (int index = 0; index < operandCount; ++index)
            m_operands[static_cast<std::size_t>(index)].label->setText(
                trans(QStringLiteral("op[ %1]")).arg(index + Operands::firstLabel) + QLatin1Char(':'));
        m_countLabel->setText(trans(QString::fromLatin1(Operands::countText)) + QLatin1Char(':'));
    }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        countVisible();
        for (int index = 0; index < operandCount; ++index)
            if (const auto value = newestInput(bundle, name(index).c_str()))
                m_operands[static_cast<std::size_t>(index)].editor->directSetValue(value->toDouble());
    }
    using UnitDialog::update;

private:
    struct Operand {
        zeb::qt::gui::widgets::DoubleSpinBox* editor = nullptr;
        QLabel* label = nullptr;
    };

    // The input of the operand at `index` (0 to 7).
    static std::string name(int index) { return numberedName(Operands::prefix, index + 1); }

    // Shows the rows of the shown inputs, an editor usable while no connection
    // feeds its input, and their number.
    void countVisible() {
        // A refresh arriving while the inputs are being changed would otherwise count a
        // half-finished state and overwrite the number the user entered.
        if (m_updating)
            return;
        int count = 0;
        for (int index = 0; index < operandCount; ++index) {
            const Operand& operand = m_operands[static_cast<std::size_t>(index)];
            const bool shown = isInputVisible(*this, name(index));
            operand.label->setVisible(shown);
            operand.editor->setVisible(shown);
            if (shown) {
                ++count;
                operand.editor->setEnabled(getInputProperty(name(index).c_str(), "connected-edges").toInt() <=
                                           0);
            }
        }
        // The count found here is the starting point of the next change in
        // on_numConnectorsEditingFinished.
        m_applied = count;
        m_count->directSetValue(count);
    }

    void on_numConnectorsEditingFinished() {
        m_updating = true;
        const int wanted = m_count->value();
        changeVisibleInputs(*this, Operands::prefix, operandCount, m_applied, wanted,
                            trans(QString::fromLatin1(Operands::transactionText)));
        m_applied = wanted;
        // The flag must fall before the recount, which would otherwise return at once. With 3
        // inputs shown and 5 entered, the change runs from 3 to 5; if only 4 are visible
        // afterwards, the recount sets both the field and `m_applied` to 4.
        m_updating = false;
        countVisible();
    }

    void on_inputEditingFinished(void* userData) {
        const auto index = static_cast<int>(reinterpret_cast<std::intptr_t>(userData));
        writeInput(name(index).c_str(),
                   zeb::core::variant::Variant(m_operands[static_cast<std::size_t>(index)].editor->value()));
    }

    // The dialog's layout makes the dialog the Qt parent of the widgets, which deletes them; these
    // pointers do not own them.
    zeb::qt::gui::widgets::SpinBox* m_count;
    QLabel* m_countLabel;
    std::array<Operand, operandCount> m_operands;
    // The number of shown inputs at the last count; -1 lasts only until the constructor calls
    // countVisible.
    int m_applied = -1;
    bool m_updating = false;
};

} // namespace blocks::gui
