#include "tolvane/componentlibrary/RenameDeviceValidator.h"

#include <QRegularExpression>

namespace tolvane::componentlibrary {

RenameDeviceValidator::RenameDeviceValidator(QObject* parent) : QValidator(parent) {}

QValidator::State RenameDeviceValidator::validate(QString& input, int&) const {
    if (m_usedNames.contains(input))
        return Intermediate;
    // Anchored at the very end: "$" alone would let a final line break pass.
    static const QRegularExpression deviceName(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z|A-Z|0-9| |#|_|-]+")));
    return deviceName.match(input).hasMatch() ? Acceptable : Intermediate;
}

} // namespace tolvane::componentlibrary
