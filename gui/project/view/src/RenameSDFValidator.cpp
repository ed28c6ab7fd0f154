#include "tolvane/project/RenameSDFValidator.h"

#include <QRegularExpression>

namespace tolvane::project {

QValidator::State RenameSDFValidator::validate(QString& input, int&) const {
    if (m_taken.contains(input) || input == QLatin1String("nop"))
        return Intermediate;
    if (input.startsWith(QLatin1Char('-')) || input.startsWith(QLatin1Char(' ')) ||
        input.endsWith(QLatin1Char(' ')))
        return Intermediate;
    static const QRegularExpression allowed(QStringLiteral("^[a-z|A-Z|0-9| |#|_|-]+$"));
    return allowed.match(input).hasMatch() ? Acceptable : Intermediate;
}

} // namespace tolvane::project
