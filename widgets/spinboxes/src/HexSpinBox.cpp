/*
 * Shows and reads the value of a QSpinBox as base-16 digits; validate and valueFromText share
 * interpretText, which strips the affixes, checks the digits against a pattern and converts them.
 */
#include "zeb/qt/gui/widgets/HexSpinBox.h"

#include "Affixes.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zeb::qt::gui::widgets {

HexSpinBox::HexSpinBox(QWidget* parent)
    : QSpinBox(parent),
      m_validator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{1,8}"), this)) {
    // The default range ends at ff, which just fills the default width of two digits.
    setRange(0, 255);
    QFont fixedPitch = font();
    fixedPitch.setFamily("Courier");
    setFont(fixedPitch);
}

QValidator::State HexSpinBox::validate(QString& text, int& pos) const {
    QValidator::State state;
    interpretText(text, pos, state);
    return state;
}

int HexSpinBox::valueFromText(const QString& text) const {
    QString copy = text;
    int pos = lineEdit()->cursorPosition();
    QValidator::State state;
    return interpretText(copy, pos, state);
}

QString HexSpinBox::textFromValue(int value) const {
    // Pads on the left and does not cut: at width 2, 10 gives 0a and 4096 gives 1000.
    const QString digits = QString::number(value, 16).rightJustified(m_textWidth, '0');
    return m_upperCase ? digits.toUpper() : digits.toLower();
}

int HexSpinBox::interpretText(QString& text, int& pos, QValidator::State& state) const {
    QString digits = detail::withoutAffixes(text, prefix(), suffix());
    state = m_validator->validate(digits, pos);
    if (state != QValidator::Acceptable) {
        // Empty or unreadable text keeps the current value instead of turning into 0.
        return value();
    }
    // Eight digits from 80000000 on do not fit an int and read as 0.
    return digits.toInt(nullptr, 16);
}

} // namespace zeb::qt::gui::widgets
