#pragma once

#include <QSpinBox>
#include <QValidator>

class QRegularExpressionValidator;

namespace zeb::qt::gui::widgets {

// An integer field shown and typed in hexadecimal, in a fixed-pitch font.
class HexSpinBox : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(int textWidth READ textWidth WRITE setTextWidth)

public:
    explicit HexSpinBox(QWidget* parent = nullptr);

    // The least number of digits shown; takes effect at the next text update.
    int textWidth() const { return m_textWidth; }
    void setTextWidth(int textWidth) { m_textWidth = textWidth; }
    bool upperCase() const { return m_upperCase; }
    void setUpperCase(bool upperCase) { m_upperCase = upperCase; }

    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    int interpretText(QString& text, int& pos, QValidator::State& state) const;

    QRegularExpressionValidator* m_validator;
    int m_textWidth = 2;
    bool m_upperCase = false;
};

} // namespace zeb::qt::gui::widgets
