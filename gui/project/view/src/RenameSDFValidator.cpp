#include "tolvane/project/RenameSDFValidator.h"

#include "util/OneLineName.h"

#include <QRegularExpression>

namespace tolvane::project {

QValidator::State RenameSDFValidator::validate(QString& input, int&) const {
    input = util::oneLineName(input);
    return refusal(input).isEmpty() ? Acceptable : Intermediate;
}

QString RenameSDFValidator::refusal(const QString& input) const {
    if (input.isEmpty())
        return tr("Enter a name.");
    if (m_taken.contains(input))
        return tr("A subprogram of this name exists already.");
    if (input == QLatin1String("nop"))
        return tr("\"nop\" is no name for a subprogram.");
    if (input.startsWith(QLatin1Char('-')) || input.startsWith(QLatin1Char(' ')) ||
        input.endsWith(QLatin1Char(' ')))
        return tr("A name starts with neither \"-\" nor a blank, and ends with no blank.");
    static const QRegularExpression allowed(QStringLiteral("^[a-z|A-Z|0-9| |#|_|-]+$"));
    if (!allowed.match(input).hasMatch())
        return tr("A name holds letters, digits, blanks, \"#\", \"_\", \"-\" and \"|\" only.");
    return QString();
}

} // namespace tolvane::project
