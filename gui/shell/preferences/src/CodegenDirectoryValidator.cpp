/*
 * Judges a typed output directory on an expanded copy with forward slashes: reference, character
 * and existence checks run in turn, and the first one that applies decides the state.
 */
#include "tolvane/gui/option/CodegenDirectoryValidator.h"

#include "tolvane/gui/option/Codegen.h"

#include <QDir>
#include <QRegularExpression>

namespace tolvane::gui::option {

CodegenDirectoryValidator::CodegenDirectoryValidator(QObject* parent) : QValidator(parent) {}

QValidator::State CodegenDirectoryValidator::validate(QString& input, int&) const {
    static const QRegularExpression unresolvedReference(QStringLiteral("\\$\\{\\w*\\}"));
    static const QRegularExpression referenceBeingTyped(QStringLiteral("\\$\\{\\w*$"));
    QString path = Codegen::expandEnvironmentVariables(input);
    path.replace(u'\\', u'/');
    if (path.contains(unresolvedReference))
        return Invalid;
    // Has to precede the character check, which refuses "$": "${HOM", still being typed, would
    // otherwise be Invalid and could not be completed.
    if (path.contains(referenceBeingTyped))
        return Intermediate;
    if (!Codegen::isAcceptablePath(path))
        return Invalid;
    if (path.size() == 1)
        return Intermediate;
    // An empty path names the working directory.
    if (!QDir(path.left(path.lastIndexOf(u'/'))).exists())
        return Invalid;
    return QDir(path).exists() ? Acceptable : Intermediate;
}

} // namespace tolvane::gui::option
