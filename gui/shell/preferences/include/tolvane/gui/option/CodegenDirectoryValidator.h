#pragma once

#include <QValidator>

namespace tolvane::gui::option {

// Judges a code-generation directory as typed: Acceptable when it exists,
// Intermediate while it may still become one (its parent exists, a ${NAME}
// is being typed), Invalid when it cannot (a forbidden character, an unknown
// variable, a parent that does not exist). Variables are expanded and "\"
// counts as "/" first.
class CodegenDirectoryValidator : public QValidator {
    Q_OBJECT

public:
    explicit CodegenDirectoryValidator(QObject* parent);

    State validate(QString& input, int& pos) const override;
};

} // namespace tolvane::gui::option
