#pragma once

#include "tolvane/project/Pointers.h"

#include <QRegularExpression>
#include <QStringList>
#include <QValidator>

namespace tolvane::project {
class Project;
}

namespace tolvane::variablemanager {

// Accepts a global variable's name when it is a C-like name that no other
// global variable of the project holds. It never answers Invalid, so any
// text can be typed; only an acceptable one is taken.
class NameValidator : public QValidator {
    Q_OBJECT

public:
    // `variable` is the one being renamed (its own name counts as free), or
    // empty for a new variable.
    NameValidator(const project::Project& project, const project::GlobalVariablePtr& variable,
                  QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

private:
    // The names used when the validator was made.
    QStringList m_usedNames;
    QRegularExpression m_expression;
};

} // namespace tolvane::variablemanager
