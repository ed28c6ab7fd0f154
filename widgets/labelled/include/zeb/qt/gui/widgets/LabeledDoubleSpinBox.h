/*
 * Pairs a caption with a QDoubleSpinBox. The forwarding base takes this class as a template
 * argument and supplies value(), which the property reads. Slots and signals are declared here
 * because moc does not handle Q_OBJECT in class templates.
 */
#pragma once

#include "zeb/qt/gui/widgets/AbstractLabeledWidget.h"
#include "zeb/qt/gui/widgets/detail/LabeledSpinForwards.h"

#include <QDoubleSpinBox>

namespace zeb::qt::gui::widgets {

// A caption beside a plain double spin box.
class LabeledDoubleSpinBox
    : public AbstractLabeledWidget,
      public detail::LabeledSpinForwards<LabeledDoubleSpinBox, QDoubleSpinBox, double> {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit LabeledDoubleSpinBox(QWidget* parent = nullptr);
    explicit LabeledDoubleSpinBox(const QString& text, QWidget* parent = nullptr);

    QWidget* widget() const override;
    int decimals() const { return m_spinBox->decimals(); }
    // Qt rounds the value and the range to the new number of decimals, so fewer decimals can
    // change the value.
    void setDecimals(int decimals) { m_spinBox->setDecimals(decimals); }

public slots:
    void setValue(double v);
    void clear();
    void selectAll();
    void stepUp();
    void stepDown();

signals:
    void valueChanged(double value);
    void valueChanged(const QString& text);
    void editingFinished();

private:
    void setup();

    QDoubleSpinBox* m_spinBox;
};

} // namespace zeb::qt::gui::widgets
