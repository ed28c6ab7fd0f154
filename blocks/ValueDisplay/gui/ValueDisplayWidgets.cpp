// The value display's dialog, which edits the value and its unit, and its
// symbol, which shows both in large text.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "zeb/qt/gui/widgets/ScaledLabel.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

using plugin::gui::widgets::ValueEdit;
using zeb::core::variant::Variant;

class ValueDisplayDialog : public plugin::gui::UnitDialog {
public:
    explicit ValueDisplayDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate),
          m_value(new ValueEdit(readInput("value"), valueType(), !valueConnected(), false, nullptr)),
          m_valueLabel(new QLabel), m_unitEdit(new QLineEdit), m_unitEditLabel(new QLabel) {
        auto* layout = new QGridLayout(this);
        m_valueLabel->setBuddy(m_value);
        layout->addWidget(m_value, 0, 1);
        layout->addWidget(m_valueLabel, 0, 0);
        const QString unit = QString::fromStdString(readInput("unit").toString());
        m_unit = new QLabel(unit);
        layout->addWidget(m_unit, 0, 2);
        m_unitEdit->setText(unit);
        m_unitEditLabel->setBuddy(m_unitEdit);
        layout->addWidget(m_unitEdit, 1, 1);
        layout->addWidget(m_unitEditLabel, 1, 0);
        layout->setRowStretch(2, 1);
        connect(m_value, &ValueEdit::valueChanged, this, &ValueDisplayDialog::on_valueChanged);
        connect(m_unitEdit, &QLineEdit::textChanged, this, &ValueDisplayDialog::on_unitEdit_textChanged);
        delegate.registerInput("value", 1);
        delegate.registerInput("unit", 1);
    }

    void translate() override {
        m_valueLabel->setText(trans(QStringLiteral("val")) + QLatin1Char(':'));
        m_unitEditLabel->setText(trans(QStringLiteral("Unit")) + QLatin1Char(':'));
    }

    // A refresh shows the block's values; nothing of it is written back.
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        if (const auto value = blocks::gui::newestInput(bundle, "value")) {
            const QSignalBlocker quiet(m_value);
            m_value->update(*value, valueType(), !valueConnected());
        }
        if (const auto unit = blocks::gui::newestInput(bundle, "unit")) {
            m_unit->setText(QString::fromStdString(unit->toString()));
            if (m_unitEdit->text() != m_unit->text()) {
                const QSignalBlocker quiet(m_unitEdit);
                m_unitEdit->setText(m_unit->text());
                m_unitEdit->setEnabled(getInputProperty("unit", "connected-edges").toInt() <= 0);
            }
        }
    }
    using UnitDialog::update;

private:
    QString valueType() const { return QString::fromStdString(getInputProperty("value", "type").toString()); }
    bool valueConnected() const { return getInputProperty("value", "connected-edges").toInt() > 0; }

    void on_valueChanged(const Variant& value) { writeInput("value", value); }
    // Every keystroke is written.
    void on_unitEdit_textChanged(const QString& text) { writeInput("unit", Variant(text.toStdString())); }

    ValueEdit* m_value;
    QLabel* m_valueLabel;
    QLabel* m_unit = nullptr;
    QLineEdit* m_unitEdit;
    QLabel* m_unitEditLabel;
};

class ValueDisplaySchematic : public plugin::gui::UnitDialog {
public:
    explicit ValueDisplaySchematic(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_display(new zeb::qt::gui::widgets::ScaledLabel) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        setLayout(layout);
        m_display->setAlignment(Qt::AlignCenter);
        QPalette palette = m_display->palette();
        palette.setColor(QPalette::All, QPalette::Window, QColor(216, 227, 243, 255));
        m_display->setPalette(palette);
        m_display->setAutoFillBackground(true);
        m_display->setMinimumWidth(48);
        layout->addWidget(m_display);
        showValue();
        delegate.registerInput("value", 1);
        delegate.registerInput("unit", 1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    void translate() override {}
    void update(const plugin::gui::UnitHistoryBundle&) override { showValue(); }
    using UnitDialog::update;

private:
    // Reals keep the most decimals shown so far, so that the text does not
    // jump while the value changes.
    void showValue() {
        QString unit = QString::fromStdString(readInput("unit").toString());
        if (!unit.isEmpty())
            unit.prepend(QLatin1Char(' '));
        const std::string type = getInputProperty("value", "type").toString();
        QString text;
        if (type == "float" || type == "double") {
            const double value = readInput("value").toDouble();
            text = QString::number(value, 'g', 6);
            const qsizetype point = text.indexOf(QLatin1Char('.'));
            const int decimals = point < 0 ? 0 : static_cast<int>(text.size() - point - 1);
            if (decimals > m_decimals)
                m_decimals = decimals;
            else if (decimals < m_decimals)
                text = QString::number(value, 'f', m_decimals);
        } else {
            text = QString::fromStdString(readInput("value").toString());
        }
        m_display->setText(text + unit);
    }

    zeb::qt::gui::widgets::ScaledLabel* m_display;
    int m_decimals = 1;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Value Display",
                  unitWidget<ValueDisplayDialog>("ZEB GmbH Value Display", "dialog"),
                  unitWidget<ValueDisplaySchematic>("ZEB GmbH Value Display", "schematic"))
