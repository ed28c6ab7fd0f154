#pragma once

#include <QStringList>
#include <QValidator>

namespace tolvane::project {

// Accepts a subprogram name that is free and made of ASCII letters, digits,
// spaces and "#", "_", "-", "|", without a leading "-" or space and without a
// trailing space. It never refuses a keystroke: a name it does not accept
// only keeps the dialog from being confirmed, and `refusal` says why. A name
// is one line (util::oneLineName).
class RenameSDFValidator : public QValidator {
    Q_OBJECT

public:
    explicit RenameSDFValidator(QObject* parent = nullptr) : QValidator(parent) {}

    void setTakenNames(const QStringList& names) { m_taken = names; }
    State validate(QString& input, int& position) const override;
    // Why the name is not accepted, for the person who typed it; empty when it is.
    QString refusal(const QString& input) const;

private:
    QStringList m_taken;
};

} // namespace tolvane::project
