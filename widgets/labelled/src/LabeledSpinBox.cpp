/*
 * Connects the captioned integer spin box to its inner box. Both constructors create the box first
 * and then call setup(), because the layout asks widget() for it.
 */
#include "zeb/qt/gui/widgets/LabeledSpinBox.h"

namespace zeb::qt::gui::widgets {

LabeledSpinBox::LabeledSpinBox(QWidget* parent)
    : AbstractLabeledWidget(parent), m_spinBox(new LabeledSpinBoxImpl(this)) {
    setup();
}

LabeledSpinBox::LabeledSpinBox(const QString& text, QWidget* parent)
    : AbstractLabeledWidget(text, parent), m_spinBox(new LabeledSpinBoxImpl(this)) {
    setup();
}

void LabeledSpinBox::setup() {
    setupLayout();
    // QSpinBox reports number and text under two names; here they become two overloads, so a
    // receiver has to pick one with qOverload.
    connect(m_spinBox, &QSpinBox::valueChanged, this, qOverload<int>(&LabeledSpinBox::valueChanged));
    connect(m_spinBox, &QSpinBox::textChanged, this,
            qOverload<const QString&>(&LabeledSpinBox::valueChanged));
    connect(m_spinBox, &QSpinBox::editingFinished, this, &LabeledSpinBox::editingFinished);
}

QWidget* LabeledSpinBox::widget() const {
    return m_spinBox;
}

// A value outside the range is cut to the nearest limit, and setting the present value again emits
// nothing.
void LabeledSpinBox::setValue(int v) {
    m_spinBox->setValue(v);
}

void LabeledSpinBox::clear() {
    m_spinBox->clear();
}

void LabeledSpinBox::selectAll() {
    m_spinBox->selectAll();
}

void LabeledSpinBox::stepUp() {
    m_spinBox->stepUp();
}

void LabeledSpinBox::stepDown() {
    m_spinBox->stepDown();
}

} // namespace zeb::qt::gui::widgets
