// The hold element's dialog: the value of its input while no connection feeds
// it, and the value it kept from the previous step.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "plugin/gui/widgets/ValueEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace {

using plugin::gui::widgets::ValueEdit;
using zeb::core::variant::Variant;

class HoldElementDialog : public plugin::gui::UnitDialog {
public:
    explicit HoldElementDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate),
          m_input(new ValueEdit(readInput("input"), inputType(), inputFree(), false, nullptr)),
          m_inputLabel(new QLabel),
          m_previous(new ValueEdit(readStateVariable("value"), previousType(), false, false, nullptr)),
          m_previousLabel(new QLabel) {
        auto* layout = new QGridLayout(this);
        m_inputLabel->setBuddy(m_input);
        layout->addWidget(m_inputLabel, 0, 0);
        layout->addWidget(m_input, 0, 1);
        m_previousLabel->setBuddy(m_previous);
        layout->addWidget(m_previousLabel, 1, 0);
        layout->addWidget(m_previous, 1, 1);
        layout->setRowStretch(2, 1);
        connect(m_input, &ValueEdit::valueChanged, this, &HoldElementDialog::on_currEditValueChanged);
        connect(m_previous, &ValueEdit::valueChanged, this, &HoldElementDialog::on_prevEditValueChanged);
        delegate.registerInput("input", 1);
        delegate.registerStateVariable("value", 1);
    }

    void translate() override {
        m_inputLabel->setText(trans(QStringLiteral("in")) + QLatin1Char(':'));
        m_previousLabel->setText(trans(QStringLiteral("Previous value")) + QLatin1Char(':'));
    }

    // A refresh shows the block's values; nothing of it is written back.
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        const QSignalBlocker quietInput(m_input);
        m_input->update(blocks::gui::newestInput(bundle, "input").value_or(readInput("input")), inputType(),
                        inputFree());
        const QSignalBlocker quietPrevious(m_previous);
        m_previous->update(
            blocks::gui::newestStateVariable(bundle, "value").value_or(readStateVariable("value")),
            previousType(), false);
    }
    using UnitDialog::update;

private:
    QString inputType() const { return QString::fromStdString(getInputProperty("input", "type").toString()); }
    QString previousType() const {
        return QString::fromStdString(getStateVariableProperty("value", "type").toString());
    }
    bool inputFree() const { return getInputProperty("input", "connected-edges").toInt() == 0; }

    void on_currEditValueChanged(const Variant& value) { writeInput("input", value); }
    void on_prevEditValueChanged(const Variant& value) { writeStateVariable("value", value); }

    ValueEdit* m_input;
    QLabel* m_inputLabel;
    ValueEdit* m_previous;
    QLabel* m_previousLabel;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Hold Element",
                  unitWidget<HoldElementDialog>("ZEB GmbH Hold Element", "dialog"))
