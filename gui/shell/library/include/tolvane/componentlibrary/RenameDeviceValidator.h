#pragma once

#include <QStringList>
#include <QValidator>

namespace tolvane::componentlibrary {

// Accepts a device name made of ASCII letters, digits, blanks and the
// characters #, _, - and | that no device of the project holds yet (the
// current name included, so that a rename changes something). Never answers
// Invalid, so any text can be typed.
class RenameDeviceValidator : public QValidator {
    Q_OBJECT

public:
    explicit RenameDeviceValidator(QObject* parent = nullptr);

    void setUsedNames(const QStringList& names) { m_usedNames = names; }
    State validate(QString& input, int& position) const override;

private:
    QStringList m_usedNames;
};

} // namespace tolvane::componentlibrary
