/*
 * Wraps the hexadecimal spin box with a caption, passing slots down to it and its signals back up.
 * The value stays a plain int; what differs from the decimal box lies in the inner class.
 */
#include "zeb/qt/gui/widgets/LabeledHexSpinBox.h"

namespace zeb::qt::gui::widgets {

LabeledHexSpinBox::LabeledHexSpinBox(QWidget* parent)
    : AbstractLabeledWidget(parent), m_spinBox(new LabeledHexSpinBoxImpl(this)) {
    setup();
}

LabeledHexSpinBox::LabeledHexSpinBox(const QString& text, QWidget* parent)
    : AbstractLabeledWidget(text, parent), m_spinBox(new LabeledHexSpinBoxImpl(this)) {
    setup();
}

void LabeledHexSpinBox::setup() {
    setupLayout();
    connect(m_spinBox, &QSpinBox::valueChanged, this, qOverload<int>(&LabeledHexSpinBox::valueChanged));
    // The text form carries what the box displays, prefix and suffix included, so a receiver that
    // wants the number should take the int overload.
    connect(m_spinBox, &QSpinBox::textChanged, this,
            qOverload<const QString&>(&LabeledHexSpinBox::valueChanged));
    connect(m_spinBox, &QSpinBox::editingFinished, this, &LabeledHexSpinBox::editingFinished);
}

QWidget* LabeledHexSpinBox::widget() const {
    return m_spinBox;
}

void LabeledHexSpinBox::setValue(int v) {
    m_spinBox->setValue(v);
}

void LabeledHexSpinBox::clear() {
    m_spinBox->clear();
}

void LabeledHexSpinBox::selectAll() {
    m_spinBox->selectAll();
}

void LabeledHexSpinBox::stepUp() {
    m_spinBox->stepUp();
}

void LabeledHexSpinBox::stepDown() {
    m_spinBox->stepDown();
}

} // namespace zeb::qt::gui::widgets
