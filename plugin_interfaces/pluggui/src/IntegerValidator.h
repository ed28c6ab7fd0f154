#pragma once

#include <QValidator>
#include <cstdint>

namespace plugin::gui::widgets::detail {

// Accepts decimal integers from a minimum at or below zero up to a maximum at
// or above zero, over the whole of the 64-bit signed and unsigned ranges
// (QIntValidator stops at int). Every prefix of a number in such a range is in
// the range too, so text is never left half-valid.
class IntegerValidator : public QValidator {
public:
    explicit IntegerValidator(QObject* parent) : QValidator(parent) {}

    void setRange(std::int64_t minimum, std::uint64_t maximum) {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    std::int64_t minimum() const { return m_minimum; }
    std::uint64_t maximum() const { return m_maximum; }

    State validate(QString& input, int& position) const override;

private:
    std::int64_t m_minimum = INT32_MIN;
    std::uint64_t m_maximum = INT32_MAX;
};

} // namespace plugin::gui::widgets::detail
