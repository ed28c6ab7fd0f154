/*
 * Judges text as it is typed, parsing it as signed or unsigned by its leading minus sign, since no
 * single 64-bit type holds both ends of the range.
 */
#include "IntegerValidator.h"

namespace plugin::gui::widgets::detail {

QValidator::State IntegerValidator::validate(QString& input, int&) const {
    const QString text = input.trimmed();
    if (text.isEmpty() || text == QLatin1String("+"))
        return Intermediate;
    if (text == QLatin1String("-"))
        return m_minimum < 0 ? Intermediate : Invalid;
    bool ok = false;
    // With a range of -128 to 127, "-129" is refused in this branch and "128" by the unsigned
    // parse below.
    if (text.startsWith(QLatin1Char('-'))) {
        const qlonglong value = text.toLongLong(&ok);
        return ok && value >= m_minimum ? Acceptable : Invalid;
    }
    const qulonglong value = text.toULongLong(&ok);
    return ok && value <= m_maximum ? Acceptable : Invalid;
}

} // namespace plugin::gui::widgets::detail
