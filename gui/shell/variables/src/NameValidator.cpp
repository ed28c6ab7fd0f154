/*
 * Checks a typed name against a snapshot of the project's names and then against the core's name
 * pattern, which has to match the whole text.
 */
#include "tolvane/variablemanager/NameValidator.h"

#include "orvogen/model/GlobalVariable.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/Project.h"

namespace tolvane::variablemanager {

NameValidator::NameValidator(const project::Project& project, const project::GlobalVariablePtr& variable,
                             QObject* parent)
    : QValidator(parent), m_usedNames(project.globalVariableNames()),
      m_expression(QRegularExpression::anchoredPattern(
          QString::fromLatin1(orvogen::model::GlobalVariable::nameValidatorExpression))) {
    // With a and b in use and a being renamed, only b stays barred.
    if (variable)
        m_usedNames.removeAll(variable->name());
}

QValidator::State NameValidator::validate(QString& input, int&) const {
    if (m_usedNames.contains(input))
        return Intermediate;
    return m_expression.match(input).hasMatch() ? Acceptable : Intermediate;
}

} // namespace tolvane::variablemanager
