/*
 * Pairs a caption with a hexadecimal spin box whose line edit can be exchanged. Calls go from the
 * row to LabeledHexSpinBoxImpl and from there to HexSpinBox, which holds the value and the text
 * settings. The value itself is a plain int, and value() comes from the forwarding base.
 */
#pragma once

#include "zeb/qt/gui/widgets/AbstractLabeledWidget.h"
#include "zeb/qt/gui/widgets/HexSpinBox.h"
#include "zeb/qt/gui/widgets/detail/LabeledSpinForwards.h"

namespace zeb::qt::gui::widgets {

// The inner spin box of LabeledHexSpinBox, whose line edit a caller may replace.
class LabeledHexSpinBoxImpl : public HexSpinBox {
public:
    using HexSpinBox::HexSpinBox;
    // The qualified name is needed: a plain setLineEdit would call this method again without end.
    void setLineEdit(QLineEdit* edit) { HexSpinBox::setLineEdit(edit); }
};

// A caption beside a hexadecimal spin box.
class LabeledHexSpinBox : public AbstractLabeledWidget,
                          public detail::LabeledSpinForwards<LabeledHexSpinBox, LabeledHexSpinBoxImpl, int> {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit LabeledHexSpinBox(QWidget* parent = nullptr);
    explicit LabeledHexSpinBox(const QString& text, QWidget* parent = nullptr);

    QWidget* widget() const override;
    int textWidth() const { return m_spinBox->textWidth(); }
    void setTextWidth(int textWidth) { m_spinBox->setTextWidth(textWidth); }
    bool upperCase() const { return m_spinBox->upperCase(); }
    void setUpperCase(bool upperCase) { m_spinBox->setUpperCase(upperCase); }
    // Gives direct access to the inner box for settings this class does not forward.
    LabeledHexSpinBoxImpl* spinbox() const { return m_spinBox; }
    void setLineEdit(QLineEdit* edit) { m_spinBox->setLineEdit(edit); }

public slots:
    void setValue(int v);
    void clear();
    void selectAll();
    void stepUp();
    void stepDown();

signals:
    void valueChanged(int value);
    void valueChanged(const QString& text);
    void editingFinished();

private:
    void setup();

    // Declared as the derived type so that its public setLineEdit can be called.
    LabeledHexSpinBoxImpl* m_spinBox;
};

} // namespace zeb::qt::gui::widgets
