#pragma once

#include <QDoubleSpinBox>
#include <QValidator>
#include <cstdint>

class QDoubleValidator;

namespace zeb::qt::gui::widgets {

// A double field over the whole range of double that shows and accepts
// scientific notation and never rounds the stored value to a number of
// decimals. A step lands on the decimals of the value and the step, as a
// person counts (1.6 less 1 is 0.6), not on the binary sum next to them.
class ScienceSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    explicit ScienceSpinBox(QWidget* parent = nullptr);

    // Significant digits of the shown text (digits after the point in fixed
    // notation); takes effect at the next text update.
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals) { m_decimals = decimals; }
    // Steps multiply or divide by ten instead of adding the single step.
    bool stepMagnitude() const { return m_stepMagnitude; }
    void setStepMagnitude(bool stepMagnitude) { m_stepMagnitude = stepMagnitude; }
    bool forceNonScientific() const { return m_forceNonScientific; }
    void setForceNonScientific(bool forceNonScientific) { m_forceNonScientific = forceNonScientific; }

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    void stepBy(int steps) override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

    // Whether a candidate between max and min (tried from max down, at most
    // 500001 of them, after which the answer is yes) holds the decimal digits
    // of num in their order, read from the right; match gets the candidate.
    static bool isIntermediateValueHelper(std::int64_t num, std::int64_t min, std::int64_t max,
                                          std::int64_t* match = nullptr);

public slots:
    void stepUp();
    void stepDown();

private:
    QString stripped(const QString& text, int* pos) const;
    double validateAndInterpret(QString& text, int& pos, QValidator::State& state) const;
    bool isIntermediateValue(const QString& text) const;
    void initLocalValues(QWidget* parent);

    int m_decimals = 12;
    QChar m_delimiter;
    QChar m_thousand;
    QDoubleValidator* m_validator;
    bool m_stepMagnitude = false;
    bool m_forceNonScientific = false;
};

} // namespace zeb::qt::gui::widgets
